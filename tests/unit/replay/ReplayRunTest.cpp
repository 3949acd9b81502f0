#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "../prefs/TestDir.h"

// The game binary records runs and plays them back: the same frames give the same state.
namespace {

using nlohmann::json;

struct GameRun {
    // Stays -1 for a process that did not exit normally, for instance one ended by a signal.
    int code = -1;
    std::string out;  // standard output
    std::string err;
};

// Both output files are reused by the next call with the same dir. They are read into the result
// before returning, so an earlier GameRun stays valid. args goes to the shell as it stands and is
// split at spaces.
GameRun game(const std::string& args, const TestDir& dir) {
    std::string outFile = (dir / "out.txt").string(), errFile = (dir / "err.txt").string();
    std::string cmd = std::string(TWIRQS_BINARY) + " " + args + " >" + outFile + " 2>" + errFile;
    int status = std::system(cmd.c_str());
    GameRun r;
    // system() returns a wait status, not the exit code: on Linux an exit code of 2 arrives as
    // 512, and WEXITSTATUS turns it back into 2.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(outFile);
    r.err = readFile(errFile);
    return r;
}

json lastLine(const std::string& out) {
    std::string s = out;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    // Without a newline rfind gives npos, and npos + 1 wraps to 0, so a single line is taken
    // whole. Text that is not JSON gives a discarded value, which callers can test for.
    return json::parse(s.substr(s.rfind('\n') + 1), nullptr, false);
}

// body has to end with a newline, since the sum goes on a line of its own and covers everything
// before it.
std::string sealed(const std::string& body) {
    // The file's own checksum, FNV-1a 64, so a test can change what a replay holds.
    uint64_t h = 14695981039346656037ull;
    // The unsigned type matters: a byte above 127 taken as a negative char would also flip the
    // high bits of the hash.
    for (unsigned char c : body) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits, padded with leading zeros, and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return body + "sum " + hex + "\n";
}

TEST(Replay_Run, AnAutoplayedRunReplaysToTheSameEnd) {
    TestDir dir;
    std::string file = (dir / "run.replay").string();
    // A returning player: a first launch would run the tutorial, which the built-in player leaves
    // alone.
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << R"({"version":1,"values":{"keyIsFirstTimeLaunch":1}})";
    GameRun rec = game("--headless --autoplay --frames 2400 --data-dir " + (dir / "data").string() + " --record " + file, dir);
    ASSERT_EQ(rec.code, 0) << rec.err;
    // The built-in player tapped, and scored.
    std::string text = readFile(file);
    EXPECT_NE(text.find(" in dh "), std::string::npos);
    json recorded = lastLine(rec.out);
    ASSERT_FALSE(recorded.is_discarded()) << rec.out;
    EXPECT_GT(recorded["player"]["currentScore"].get<int>(), 0);

    GameRun play = game("--headless --replay " + file, dir);
    ASSERT_EQ(play.code, 0) << play.err;
    json played = lastLine(play.out);
    ASSERT_FALSE(played.is_discarded()) << play.out;
    EXPECT_EQ(played["frame"], 2400);
    EXPECT_EQ(played["frame"], recorded["frame"]);
    EXPECT_EQ(played["player"]["currentScore"], recorded["player"]["currentScore"]);
    EXPECT_EQ(played["player"]["currency"], recorded["player"]["currency"]);
    EXPECT_EQ(played["ball"]["rotation"], recorded["ball"]["rotation"]);
    // Everything else too, the log included: a replay leaves nothing of its own in it. The run
    // tracks' pace and ghost come from other runs' files, which a replay does not hold.
    played.erase("track");
    recorded.erase("track");
    EXPECT_EQ(played, recorded);
}

TEST(Replay_Run, ABestRunIsKeptAndReplays) {
    TestDir dir;
    std::string data = (dir / "data").string();
    GameRun rec = game("--headless --script " + std::string(TWIRQS_TEST_DIR) + "/scenarios/classic_run_to_death.twq" +
                           " --data-dir " + data + " --fresh-data",
                       dir);
    ASSERT_EQ(rec.code, 0) << rec.err;
    auto best = dir / "data" / "replays" / "best-classic-normal.replay";
    ASSERT_TRUE(std::filesystem::exists(best));
    // The run alone, from its own start.
    std::string kept = readFile(best);
    EXPECT_NE(kept.find("\nrun classic normal\n"), std::string::npos);
    EXPECT_NE(kept.find("\nrules "), std::string::npos);
    EXPECT_NE(kept.find("\nstart "), std::string::npos);
    GameRun play = game("--headless --replay " + best.string(), dir);
    EXPECT_EQ(play.code, 0) << play.err;
    json end = lastLine(play.out);
    EXPECT_EQ(end["game"]["isGameStarted"], false);
    EXPECT_GE(end["prefs"]["highScoreFalse"].get<int>(), 12);
}

// A crash after a new best was stored but before its replay was written leaves the stored best
// ahead of the kept replay: the next run that beats the kept replay is kept, one that does not
// leaves it be.
TEST(Replay_Run, AStoredBestWithoutItsReplayIsKeptAgain) {
    const std::string script = std::string(TWIRQS_TEST_DIR) + "/scenarios/classic_run_to_death.twq";
    // The score in a replay's end line: "end FRAMES {...}".
    auto endScore = [](const std::string& text) {
        size_t at = text.rfind("\nend ");
        if (at == std::string::npos) return -1;
        std::string line = text.substr(at + 5, text.find('\n', at + 1) - at - 5);
        json end = json::parse(line.substr(line.find(' ') + 1), nullptr, false);
        return end.is_object() ? end.value("score", -1) : -1;
    };
    struct Case {
        const char* name;
        int keptScore;  // of the kept replay before the run; 0: none
        bool rewritten;
    } cases[] = {
        {"no kept replay", 0, true}, {"a kept replay of a lower score", 3, true}, {"a kept replay of a higher score", 5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDir dir;
        auto data = dir / "data";
        std::filesystem::create_directories(data / "replays");
        // The best stored before the crash, far above what the script's run scores.
        writeFile(data / "prefs.json", R"({"version":1,"values":{"keyIsFirstTimeLaunch":1,"highScoreFalse":100000}})");
        auto kept = data / "replays" / "best-classic-normal.replay";
        const std::string before = sealed(
            "twirqs-replay 1\nversion 0.1.0\nseed 1\nprefs {}\nend 1 {\"score\":" + std::to_string(c.keptScore) + "}\n");
        if (c.keptScore) writeFile(kept, before);
        GameRun run = game("--headless --script " + script + " --data-dir " + data.string(), dir);
        ASSERT_EQ(run.code, 0) << run.err;
        ASSERT_TRUE(std::filesystem::exists(kept));
        std::string after = readFile(kept);
        if (c.rewritten) {
            EXPECT_GE(endScore(after), 12) << after.substr(after.rfind("\nend "));
            EXPECT_EQ(game("--headless --replay " + kept.string(), dir).code, 0);
        } else {
            EXPECT_EQ(after, before);
        }
        EXPECT_NE(readFile(data / "prefs.json").find("\"highScoreFalse\": 100000"), std::string::npos);
    }
}

TEST(Replay_Run, AReplayThatEndsElsewhereOrCannotBeReadSaysSo) {
    TestDir dir;
    std::string file = (dir / "run.replay").string();
    ASSERT_EQ(
        game("--headless --autoplay --frames 600 --data-dir " + (dir / "data").string() + " --fresh-data --record " + file, dir).code,
        0);
    std::string text = readFile(file);
    std::string body = text.substr(0, text.rfind("sum "));

    auto withLine = [&](const std::string& before, const std::string& line) {
        return sealed(body.substr(0, body.find(before)) + line + body.substr(body.find(before)));
    };
    auto replaced = [&](const std::string& what, const std::string& with) {
        std::string b = body;
        b.replace(b.find(what), what.size(), with);
        return sealed(b);
    };
    const std::string deep = std::string(52000, '[') + std::string(52000, ']');
    ASSERT_EQ(::mkfifo((dir / "fifo.replay").c_str(), 0644), 0);

    struct Case {
        const char* name;
        std::string text;  // written to bad.replay; empty: play `file`
        int code;
        const char* message;
        std::string file = "";
        const char* extra = "";
    } cases[] = {
        {"another end", replaced("\"score\":", "\"score\":999,\"was\":"), 2, "checks 'was'"},
        {"another score",
         sealed(body.substr(0, body.find("\"score\":")) + "\"score\":999" + body.substr(body.find(',', body.find("\"score\":")))),
         1, "the replay went another way: score 999 recorded"},
        {"cut short", text.substr(0, text.size() / 2), 2, "cut short"},
        {"another version", sealed("twirqs-replay 1\nversion 0.0.0-old\n" + body.substr(body.find("seed"))), 2,
         "recorded by twirqs 0.0.0-old"},
        // From outside a replay holds what a run needs, nothing that changes the surroundings.
        {"a command", withLine("end ", "599 cmd link store https://example.com/\n"), 2, "a replay holds no commands"},
        {"a call by name", withLine("end ", "599 cmd call GameController Quit\n"), 2, "a replay holds no commands"},
        {"a command no recording makes", withLine("end ", "599 cmd frames 100000\n"), 2, "not a command a replay plays", "",
         "--script-commands"},
        {"a setting a run does not read", withLine("prefs ", "set store https://example.com/\n"), 2,
         "the setting 'store' is not one a replay holds"},
        {"services of another kind", replaced("set services scripted", "set services remote"), 2,
         "services takes desktop or scripted"},
        {"a setting twice", withLine("prefs ", "set dev 1\n"), 2, "dev is given twice"},
        {"an end without its digest", replaced("\"digest\":", "\"digests\":"), 2, "checks 'digests'"},
        // Printed when it differs, a deep end would overflow the stack.
        {"a deeply nested end", replaced("\"score\":", "\"score\":" + deep + ",\"x\":"), 2, "plain values"},
        {"a clock at 2^63", withLine("end ", "599 clock 9223372036854775807\n"), 2, "the clock needs whole seconds"},
        {"an escape sequence", withLine("end ", "\x1b]0;owned\x07\n"), 2, "unknown line '\\x1b]0;owned\\x07'"},
        {"a read error", "", 2, "Input/output error", "/proc/self/mem"},
        {"a FIFO", "", 2, "not a regular file", (dir / "fifo.replay").string()},
        {"a folder", "", 2, "is a directory", dir.path().string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.file.empty() ? (dir / "bad.replay").string() : c.file;
        if (c.file.empty()) writeFile(path, c.text);
        GameRun r = game("--headless --replay " + path + " " + c.extra, dir);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One line of printable text.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        for (unsigned char ch : r.err) EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f)) << r.err;
    }
    // The file itself plays, and so does a script's recording with its commands, as one.
    EXPECT_EQ(game("--headless --replay " + file, dir).code, 0);
}

}  // namespace

// The wide screen's own arrangement came with rules 5: a replay of rules 4 that stays upright
// plays the same and is still played; one that turns wide is refused as of other rules.
TEST(Replay_Run, AReplayOfTheRulesBeforeTheWideArrangementPlaysWhileItStaysUpright) {
    TestDir dir;
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "prefs.json") << R"({"version":1,"values":{"keyIsFirstTimeLaunch":1}})";
    const std::string recorded = (dir / "run.replay").string();
    GameRun rec = game("--headless --autoplay --frames 600 --data-dir " + (dir / "data").string() + " --record " + recorded, dir);
    ASSERT_EQ(rec.code, 0) << rec.err;
    std::string body = readFile(recorded);
    body = body.substr(0, body.rfind("sum "));
    const std::string rules = "\nrules 5\n";
    ASSERT_NE(body.find(rules), std::string::npos);
    body.replace(body.find(rules), rules.size(), "\nrules 4\n");
    const size_t events = body.find("\n0 clock ");
    ASSERT_NE(events, std::string::npos);
    struct Case {
        const char* what;
        const char* screen;  // an event line after the clock, or none
        bool plays;
    } cases[] = {
        {"upright throughout", "", true},
        {"turned on its side", "1 screen 844 390 0 0 0 0\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = body;
        const size_t afterClock = text.find('\n', events + 1) + 1;
        text.insert(afterClock, c.screen);
        const std::string file = (dir / "old.replay").string();
        std::ofstream(file, std::ios::trunc) << sealed(text);
        GameRun play = game("--headless --replay " + file, dir);
        if (c.plays) {
            EXPECT_EQ(play.code, 0) << play.err;
            EXPECT_EQ(lastLine(play.out)["player"]["currentScore"], lastLine(rec.out)["player"]["currentScore"]);
        } else {
            EXPECT_NE(play.code, 0);
            EXPECT_NE(play.err.find("rules 4; this twirqs plays rules 5 on a wide screen"), std::string::npos) << play.err;
        }
    }
}
