/*
 * Tests the replay format and the recorder and replayer built around it. A Replay is turned into
 * text and parsed back, then the text is cut, altered or filled with bad lines to see that parse
 * refuses it with a useful message. Hand-made files come from body, which supplies a valid header
 * and end, and sealed, which adds a correct checksum so that the fault under test is reached. The
 * last tests run the full path: frames go into a recorder, its result into a replayer, and inputs,
 * clock readings and clipboard answers must come out in the same frames.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/backend/InputRecorder.h"
#include "engine/backend/InputReplayer.h"
#include "engine/backend/Replay.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/ScriptedClock.h"
#include "tests/unit/prefs/TestDir.h"

namespace {

using eng::FrameInput;
using eng::Replay;
using eng::ReplayEvent;

// Builds a replay that holds each kind of event these tests know, with values chosen to be hard to
// write as text. The parse, truncation and error tests share it, so a change here alters what they
// all cover.
Replay sample() {
    Replay r;
    r.version = "9.9.9";
    // This is 2^64 - 1, the largest 64-bit value; it would not survive a trip through a signed
    // integer or a double.
    r.seed = 18446744073709551615ull;
    r.settings = {{"services", "desktop"}, {"note", "two words"}};
    // Sorted by key, as the store lists them.
    r.prefs = {{"CharUnlockList", eng::PrefValue(std::string("1,0 \"é\""))}, {"currency", eng::PrefValue(140)}};
    ReplayEvent in;
    in.frame = 3;
    in.input.pointerDown = in.input.pointerHeld = true;
    // Neither number has an exact binary form, so the text needs enough digits to lead back to the
    // same float.
    in.input.pointerPos = {123.456789f, -0.1f};
    ReplayEvent clock;
    clock.frame = 3;
    clock.kind = ReplayEvent::Kind::Clock;
    clock.utc = 5;
    ReplayEvent copy;
    copy.frame = 7;
    copy.kind = ReplayEvent::Kind::Clipboard;
    copy.copied = true;
    ReplayEvent cmd;
    cmd.frame = 10;  // after the last frame: a command may come there
    cmd.kind = ReplayEvent::Kind::Command;
    // The two spaces between a and b are deliberate: the text must come back whole, not split into
    // words and joined again.
    cmd.text = "pref str name a  b";
    ReplayEvent back;
    back.frame = 9;
    back.input.backKey = back.input.quit = back.input.focusLost = true;
    ReplayEvent turned;
    turned.frame = 8;
    turned.kind = ReplayEvent::Kind::Screen;
    const float shape[6] = {390.5f, 844, 47, 0, 34.25f, 0};
    for (int i = 0; i < 6; ++i) turned.screen[i] = shape[i];
    // Events are listed by rising frame (3, 3, 7, 8, 9, 10), since parse refuses a frame lower
    // than the one before it. Two events may share a frame. With frames set to 10 the last input
    // can be at 9, while the command may stand at 10.
    r.events = {in, clock, copy, turned, back, cmd};
    r.watchFrom = 2;
    r.frames = 10;
    r.check = {{"score", 12}, {"ballRotation", 33.25}};
    return r;
}

// A body closed with its checksum, as the game writes one.
std::string sealed(const std::string& body) {
    // Sixteen hex digits for the 64-bit sum plus the terminating zero. The zero padding keeps the
    // width fixed, and the cast gives the argument the exact type that the format asks for.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Replay::checksum(body)));
    return body + "sum " + hex + "\n";
}

std::string body(const std::string& events, const std::string& end = "end 10 {}\n") {
    return "twirqs-replay 1\nversion 9.9.9\nseed 1\nprefs {}\n" + events + end;
}

TEST(Backend_Replay, TextReadsBackAsWritten) {
    Replay r = sample();
    std::string error;
    auto back = Replay::parse(r.toText(), "9.9.9", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->settings, r.settings);
    EXPECT_EQ(back->prefs, r.prefs);
    EXPECT_EQ(back->watchFrom, r.watchFrom);
    EXPECT_EQ(back->frames, r.frames);
    EXPECT_EQ(back->check, r.check);
    // This must stop the test on a mismatch, because the loop below indexes both lists by the same
    // i.
    ASSERT_EQ(back->events.size(), r.events.size());
    for (size_t i = 0; i < r.events.size(); ++i) {
        SCOPED_TRACE(i);
        const ReplayEvent &a = r.events[i], &b = back->events[i];
        EXPECT_EQ(a.frame, b.frame);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_TRUE(eng::InputRecorder::same(a.input, b.input));
        EXPECT_EQ(a.utc, b.utc);
        EXPECT_EQ(a.copied, b.copied);
        EXPECT_EQ(a.text, b.text);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(a.screen[k], b.screen[k]);
    }
    // Writing the parsed copy again must give identical text, which also catches differences that
    // the field comparisons above do not look at.
    EXPECT_EQ(back->toText(), r.toText());
}

TEST(Backend_Replay, EveryCutOfTheFileIsRefusedAsSuch) {
    const std::string text = sample().toText();
    // The longest cut tried drops the line break and the character before it, so the final
    // checksum line is cut at each of its places too. The cut that loses just the line break is
    // left out, because it is valid and is tested after the loop.
    for (size_t n = 0; n + 1 < text.size(); ++n) {
        std::string error;
        auto r = Replay::parse(std::string_view(text).substr(0, n), "9.9.9", error);
        ASSERT_FALSE(r) << "cut at " << n;
        EXPECT_TRUE(error.find("cut short") != std::string::npos || error.find("empty") != std::string::npos)
            << "cut at " << n << ": " << error;
    }
    // Without its last line break nothing is lost.
    std::string error;
    EXPECT_TRUE(Replay::parse(std::string_view(text).substr(0, text.size() - 1), "9.9.9", error)) << error;
}

TEST(Backend_Replay, BrokenFilesSayWhatIsWrong) {
    std::string good = sample().toText();
    std::string flipped = good;
    // Offset 3 skips "in " and lands on the flag d, which becomes u. The sum line still belongs to
    // the old text, so the checksum has to be what catches the change.
    flipped[flipped.find("in dh") + 3] = 'u';
    // Unsealed entries test what is reported before any checksum matters: "twirqs-replay 2" must
    // be called format 2, not cut short. Sealed ones carry a correct sum, so the message has to
    // come from the line itself. Limits are tried one step outside: the largest clock value is
    // 2^40 = 1099511627776, and the case uses 1099511627777. The overlong line is kMaxLineBytes of
    // x plus the six bytes of "3 cmd ".
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"another version", good, "recorded by twirqs 9.9.9 and this is twirqs 1.0.0"},
        {"another format", "twirqs-replay 2\nversion 9.9.9\n", "format 2"},
        {"not a replay", "hello\n", "not a twirqs replay"},
        {"a changed byte", flipped, "checksum"},
        {"no checksum", body(""), "cut short"},
        {"unknown line", sealed(body("fly away\n")), "line 5: unknown line"},
        {"unknown event", sealed(body("3 jump\n")), "unknown event"},
        {"bad flags", sealed(body("3 in dz 1 2\n")), "FLAGS X Y"},
        {"a flag twice", sealed(body("3 in dd 1 2\n")), "FLAGS X Y"},
        {"no position", sealed(body("3 in d\n")), "FLAGS X Y"},
        {"not a number", sealed(body("3 in d inf 2\n")), "FLAGS X Y"},
        {"frames going back", sealed(body("5 clock 1\n4 clock 2\n")), "comes after frame 5"},
        {"input past the end", sealed(body("10 in d 1 2\n")), "past the end"},
        {"bad clipboard", sealed(body("3 clipboard yes\n")), "0 or 1"},
        {"a screen of no size", sealed(body("3 screen 0 844 0 0 0 0\n")), "WIDTH HEIGHT"},
        {"a screen without insets", sealed(body("3 screen 390 844\n")), "WIDTH HEIGHT"},
        {"a negative inset", sealed(body("3 screen 390 844 -1 0 0 0\n")), "WIDTH HEIGHT"},
        {"a screen past belief", sealed(body("3 screen 390 844000 0 0 0 0\n")), "WIDTH HEIGHT"},
        {"bad stored settings", sealed("twirqs-replay 1\nversion 9.9.9\nseed 1\nprefs {\"a\":1.5}\nend 1 {}\n"),
         "neither a whole number nor a text"},
        {"a stored number past 32 bits",
         sealed("twirqs-replay 1\nversion 9.9.9\nseed 1\nprefs {\"a\":18446744073709551615}\nend 1 {}\n"),
         "neither a whole number nor a text"},
        {"nested stored settings", sealed("twirqs-replay 1\nversion 9.9.9\nseed 1\nprefs {\"a\":[1]}\nend 1 {}\n"),
         "not a JSON object of whole numbers and texts"},
        // Printing a deeply nested end would recurse once per level: the end is flat data.
        {"a nested end", sealed(body("", "end 10 {\"score\":" + std::string(52000, '[') + std::string(52000, ']') + "}\n")),
         "not a JSON object of plain values"},
        {"a clock before 1970", sealed(body("3 clock -1\n")), "from 0 to 1099511627776"},
        {"a clock past 2^40", sealed(body("3 clock 1099511627777\n")), "from 0 to 1099511627776"},
        {"the clock at 2^63-1", sealed(body("3 clock 9223372036854775807\n")), "from 0 to 1099511627776"},
        {"the clock at -2^63", sealed(body("3 clock -9223372036854775808\n")), "from 0 to 1099511627776"},
        {"a pointer far away", sealed(body("3 in d 1e7 2\n")), "from -1000000 to 1000000"},
        {"a line too long", sealed(body("3 cmd " + std::string(Replay::kMaxLineBytes, 'x') + "\n")), "line 5: longer than"},
        // The file's bytes in a message are escaped: no terminal escape, no line break of any kind.
        {"control bytes", sealed(body("fly\x1b[2J\x0b\\away\n")), "line 5: unknown line 'fly\\x1b[2J\\x0b\\\\away'"},
        {"no seed", sealed("twirqs-replay 1\nversion 9.9.9\nprefs {}\nend 1 {}\n"), "seed is missing"},
        {"no end", sealed(body("3 clock 1\n", "")), "cut short"},
        {"after the end", sealed(body("", "end 10 {}\nwatch 2\n")), "nothing may follow"},
        {"bad check", sealed(body("", "end 10 [1]\n")), "check is not a JSON object"},
        {"an endless end", sealed(body("", "end 100000000000000 {}\n")), "more than a day of play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Only the first case asks for a different version than the file names; the others ask for
        // 9.9.9, so that a version mismatch cannot hide the fault they are about.
        std::string want = std::string(c.name) == "another version" ? "1.0.0" : "9.9.9";
        EXPECT_FALSE(Replay::parse(c.text, want, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Some cases hold lines of many thousand bytes, so a message may quote only part of the
        // input. The next check wants printable ASCII throughout, which also rules out raw line
        // breaks.
        EXPECT_LT(error.size(), 400u);
        for (unsigned char ch : error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << error;
    }
}

// A file that is there but cannot be read is refused in a line, never an exception; a FIFO is not
// waited on.
TEST(Backend_Replay, FilesThatCannotBeReadAreRefused) {
    TestDir dir;
    std::filesystem::create_directory(dir / "folder");
    // Nothing ever opens this FIFO for writing, so an ordinary blocking open for reading would
    // hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    struct Case {
        std::filesystem::path file;
        const char* error;
    } cases[] = {
        {"/proc/self/mem", "Input/output error"},
        {dir / "folder", "is a directory"},
        {dir / "fifo", "not a regular file"},
        {dir / "missing", "No such file"},
    };
    // The cases fail at different stages. On Linux /proc/self/mem opens normally, but a read from
    // address 0 gives an input/output error, so it stands for a file that fails only once reading
    // has begun.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_FALSE(Replay::load(c.file, "", error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// What the recorder writes, a replayer hands back frame by frame: the input of every frame, and a
// clock that reads what the recorded frames read.
TEST(Backend_Replay, RecordedFramesComeBackTheSame) {
    // The fixed seed makes the frames the same on each run, so a frame number in a failure message
    // can be looked up again.
    eng::Random rng(7);
    const int kFrames = 5000;
    std::vector<FrameInput> inputs(kFrames);
    std::vector<int64_t> clock(kFrames);
    FrameInput last;
    int64_t utc = 1'700'000'000;
    double wall = 0;
    for (int f = 0; f < kFrames; ++f) {
        // Each frame starts from what would follow the previous one if nothing happened, then at
        // most one roll changes it. Pressing needs a pointer that is not held and releasing needs
        // one that is, so the sequence stays one a real pointer could produce.
        FrameInput in = eng::InputRecorder::quietAfter(last);
        int roll = rng.range(0, 40);
        if (roll == 0 && !in.pointerHeld) in.pointerDown = in.pointerHeld = true;
        if (roll == 1 && in.pointerHeld) {
            in.pointerUp = true;
            in.pointerHeld = false;
        }
        if (roll == 2) in.pointerPos = {rng.range(0.0f, 640.0f), rng.range(0.0f, 960.0f)};
        if (roll == 3) in.backKey = true;
        if (roll == 4) in.paused = in.focusLost = true;
        inputs[f] = last = in;
        // A wall clock that runs a little unevenly and now and then jumps.
        wall += 1.0 / 60.0 * rng.range(0.9f, 1.1f);
        if (rng.range(0, 1000) == 0) wall += 3600;
        // The fraction is cut off, so around sixty frames in a row read the same second, and an
        // hour's jump shows up as a sudden step of 3600.
        clock[f] = utc + int64_t(wall);
    }

    Replay header;
    header.version = "1";
    eng::InputRecorder rec(header);
    for (int f = 0; f < kFrames; ++f) {
        // Both calls are made for each frame, 10000 in all, whether or not anything changed.
        // Leaving out what can be predicted is the recorder's job, and the bound on the event
        // count below tests that it does so.
        rec.input(uint64_t(f), inputs[f]);
        rec.clockRead(uint64_t(f), clock[f]);
    }
    std::string error;
    auto replay = Replay::parse(rec.finish(kFrames, nlohmann::json::object()).toText(), "", error);
    ASSERT_TRUE(replay) << error;
    // Quiet frames cost nothing: far fewer lines than frames.
    EXPECT_LT(replay->events.size(), size_t(kFrames) / 2);

    eng::InputReplayer player(*replay);
    eng::ScriptedClock replayClock;
    for (int f = 0; f < kFrames; ++f) {
        // Events other than input reach the caller through this callback. The order within a frame
        // matters: beginFrame may set the clock, update then moves it on by one frame, and only
        // after that is the reading compared.
        FrameInput in = player.beginFrame(uint64_t(f), [&](const ReplayEvent& e) {
            if (e.kind == ReplayEvent::Kind::Clock) replayClock.set(e.utc);
        });
        replayClock.update(eng::Engine::kFrameTime);  // the frame's services step
        // An assertion that ends the test is used since one wrong frame would usually spoil those
        // after it and bury the first fault under thousands of messages.
        ASSERT_TRUE(eng::InputRecorder::same(in, inputs[f])) << "frame " << f;
        ASSERT_EQ(replayClock.utcSeconds(), clock[f]) << "frame " << f;
    }
}

TEST(Backend_Replay, ClipboardAnswersComeInTheirFrames) {
    Replay header;
    header.version = "1";
    eng::InputRecorder rec(header);
    // Both recorded answers are true, so a false reading below can only mean that no answer was
    // waiting.
    rec.clipboard(2, true);
    rec.clipboard(5, true);
    auto replay = rec.finish(8, nlohmann::json::object());
    eng::InputReplayer player(replay);
    player.beginFrame(0, {});
    EXPECT_FALSE(player.nextClipboardAnswer());  // none recorded yet
    player.beginFrame(2, {});
    EXPECT_TRUE(player.nextClipboardAnswer());
    // An answer is used up by reading it, and the one recorded for frame 5 must not be handed out
    // early in frame 2.
    EXPECT_FALSE(player.nextClipboardAnswer());
    player.beginFrame(5, {});
    EXPECT_TRUE(player.nextClipboardAnswer());
}

}  // namespace
