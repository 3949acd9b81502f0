/*
 * Tests scenario scripts at three levels: single state checks, the parser, and the built game run
 * as a separate process. The first two call StateCheck and ScenarioScript directly. The process
 * tests write a script to a temporary folder, start the binary headless through the shell and
 * judge it by its exit code, its printed JSON lines or its error text. Exit code 0 means that the
 * checks held, 1 that something failed while running, and 2 that the script could not be read or
 * parsed.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "src/scenario/ScenarioScript.h"
#include "src/scenario/StateCheck.h"

namespace {

using nlohmann::json;

// A path steps through object keys and array indices, and "length" gives the size of an array or
// string: "Best 12" has 7 characters. The "~" operator forgives a difference of 0.0004 but not
// 0.002, and arrays must also match in length. "contains" looks for a substring in a string and
// for an element in an array. A path that leads nowhere makes "==" false.
TEST(Scenario_Check, PathsAndOperators) {
    json state = json::parse(R"({"frame": 3, "rings": [{"type": "rainbow", "scale": 0.5}],
        "ui": {"text": {"bestScoreText": "Best 12"}}, "color": [0.52, 0.52, 0.52, 1],
        "scene": ["MainScene", "GameMode_0_Scene"]})");
    struct Case {
        const char* path;
        const char* op;
        const char* value;
        bool holds;
    } cases[] = {
        {"frame", "==", "3", true},
        {"frame", "!=", "3", false},
        {"frame", "<", "4", true},
        {"frame", ">=", "3", true},
        {"rings.length", "==", "1", true},
        {"rings.0.type", "==", "rainbow", true},  // a bare word is a string
        {"rings.0.type", "==", "\"rainbow\"", true},
        {"rings.0.scale", "~", "0.5004", true},
        {"rings.0.scale", "~", "0.502", false},
        {"rings.1.type", "==", "normal", false},  // absent
        {"color", "~", "[0.52,0.52,0.52,1]", true},
        {"color", "~", "[0.52,0.52,0.52]", false},
        {"ui.text.bestScoreText", "contains", "12", true},
        {"scene", "contains", "MainScene", true},
        {"scene", "contains", "GameMode_1_Scene", false},
        {"ui.text.bestScoreText.length", "==", "7", true},
    };
    for (auto& c : cases) {
        std::string why;
        EXPECT_EQ(twq::StateCheck::holds(state, c.path, c.op, twq::StateCheck::parseValue(c.value), why), c.holds)
            << c.path << " " << c.op << " " << c.value << " (" << why << ")";
    }
}

// Each bad text must fail with an error that contains the given fragment, so the line number is
// checked as well. Limits are tested on both sides: a pref int takes -2147483648 but not
// 2147483648, and a seed takes 18446744073709551615 but not one more. "1e9" is refused as an int
// although its value is whole. The last text is built with an explicit length of 15, because a
// plain C string would stop at its NUL.
TEST(Scenario_Script, RejectsWhatItCannotRunWithTheLine) {
    struct Case {
        std::string text;
        const char* error;  // empty: accepted
    } cases[] = {
        {"boot\nframes 3\n# comment\n\ntap 10 20\nexpect rings.0.colors ~ [0.5, 0.5, 0.5, 1]\n", ""},
        {"until ui.canStartGame == true max 5\nclick SaveMeBtn\nkey back\napp blur\n", ""},
        {"frames\n", "line 1"},
        {"boot\nexpect frame = 3\n", "line 2"},
        {"ads Echo rewarded ready\n", "line 1"},
        {"tap 10\n", "line 1"},
        {"pref int currency lots\n", "line 1"},
        {"wait -1\n", "line 1"},
        {"fly away\n", "line 1"},
        // Numbers the runner cannot hold, or that would be stored as something else.
        {"frames 1e999\n", "line 1: frames needs a whole number"},
        {"frames 2.5\n", "line 1: frames"},
        {"boot\npref int currency 99999999999999999999\n", "line 2: pref int needs a whole number"},
        {"pref int currency 1e9\n", "line 1: pref int"},
        {"pref int currency 2147483648\n", "line 1"},
        {"pref int currency -2147483648\n", ""},
        {"seed 18446744073709551616\n", "line 1: seed"},
        {"seed 18446744073709551615\n", ""},
        {"seed -1\n", "line 1"},
        {"clock +1e400\n", "line 1: clock"},
        {"clock +nan\n", "line 1"},
        {"clock +90.5\nclock 1500000000\n", ""},
        {"wait inf\n", "line 1: wait"},
        {"wait 0x10\n", "line 1"},
        {"until frame == 3 max 1e999\n", "line 1: max"},
        {"tap 1e40 5\n", "line 1"},
        {"call Controllers UpdateCurrency 99999999999\n", "line 1: call"},
        {std::string("boot\nframes 3\0\n", 15), "line 2: a NUL byte"},
    };
    for (auto& c : cases) {
        std::string error;
        auto script = twq::ScenarioScript::parse(c.text, error);
        if (*c.error == 0) {
            EXPECT_TRUE(script.has_value()) << c.text << " -> " << error;
        } else {
            EXPECT_FALSE(script.has_value()) << c.text;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}

// Runs a script with extra options; with `out`, its standard output goes there.
int runScript(const std::string& text, const std::string& extra = "", std::string* out = nullptr) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() / ("twirqs-runner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "s.twq";
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before the program opens it.
    std::ofstream(file) << text;
    auto printed = dir / "out.jsonl";
    // The extra options come last, before the redirections. Standard output goes to a file that
    // can be read back, and error output is dropped.
    std::string cmd = std::string(TWIRQS_BINARY) + " --headless --script " + file.string() + " --data-dir " +
                      (dir / "data").string() + " --fresh-data " + extra + " >" + printed.string() + " 2>/dev/null";
    int status = std::system(cmd.c_str());
    if (out) {
        // std::system waits for the command, so the file is complete by now.
        std::ifstream in(printed);
        out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A status that is not a normal exit becomes -1, which matches none of the codes the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Scenario_Runner, ExitCodesTellHeldFailedAndUnreadable) {
    EXPECT_EQ(runScript("frames 2\nexpect frame == 2\n"), 0);
    // The second expect holds, yet the exit code stays 1: a later success does not wipe out an
    // earlier failure.
    EXPECT_EQ(runScript("frames 2\nexpect frame == 5\nexpect frame == 2\n"), 1);
    // Running out of time in an until counts as a failure too.
    EXPECT_EQ(runScript("frames 2\nuntil frame == 1000 max 1\n"), 1);
    EXPECT_EQ(runScript("frames two\n"), 2);
    // Numbers it cannot hold are refused, never an abort.
    for (const char* text : {"frames 1e999\n", "pref int currency 99999999999999999999\n", "seed 99999999999999999999\n",
                             "clock +1e400\n", "pref int currency 1e9\n"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(runScript(text), 2);
    }
    // A screenshot asked for with a script is taken while it runs; one it never reaches fails.
    auto shot = std::filesystem::temp_directory_path() / ("twirqs-runner-shot-" + std::to_string(::getpid()) + ".png");
    // A picture left by an earlier process would pass the check below, so it is removed first.
    std::filesystem::remove(shot);
    EXPECT_EQ(runScript("wait 3\nexpect time > 2.9\n", "--screenshot " + shot.string() + " --at 2"), 0);
    // file_size throws on a missing file, so absence is turned into 0 and fails the comparison.
    // The 1000 bytes rule out an empty or stub file.
    EXPECT_GT(std::filesystem::exists(shot) ? std::filesystem::file_size(shot) : 0u, 1000u);
    std::filesystem::remove(shot);
    // The script ends after one second and never reaches second 10. The picture was deleted just
    // before, so its absence shows that this run wrote none.
    EXPECT_EQ(runScript("wait 1\n", "--screenshot " + shot.string() + " --at 10"), 1);
    EXPECT_FALSE(std::filesystem::exists(shot));
    // Quitting ends the script as if it had ended there.
    EXPECT_EQ(runScript("frames 2\napp quit\nexpect frame == 999\n"), 0);
}

TEST(Scenario_Runner, QuittingPrintsTheQuitLineThenTheLastState) {
    // The second back press on the bare menu quits, like the app's own quit event.
    for (const char* how : {"app quit\n", "key back\nkey back\n"}) {
        std::string out;
        // The until comes first so that the back presses arrive once a game can be started, not
        // during start-up.
        ASSERT_EQ(runScript(std::string("pref int keyIsFirstTimeLaunch 1\nboot\nuntil ui.canStartGame == true max 10\n") + how,
                            "", &out),
                  0);
        std::vector<json> lines;
        size_t at = 0;
        while (at < out.size()) {
            size_t end = out.find('\n', at);
            // If the last line has no newline, end is npos; substr then takes the rest of the text
            // and the next step ends the loop. Anything printed that is not JSON makes parse throw
            // and fails the test.
            lines.push_back(json::parse(out.substr(at, end - at)));
            at = end == std::string::npos ? out.size() : end + 1;
        }
        ASSERT_EQ(lines.size(), 2u) << how;
        EXPECT_EQ(lines[0]["quit"], true);
        // What quitting scheduled: the reminders (the gift is ready, so two), after "Exit".
        const json& last = lines[1];
        // Both lines carry the same frame, so the last state is taken without another frame being
        // played after quitting.
        EXPECT_EQ(last["frame"], lines[0]["frame"]);
        EXPECT_EQ(last["platform"]["notifications"].size(), 2u) << how;
        EXPECT_EQ(last["log"].back(), "Exit") << how;
    }
}

}  // namespace

namespace {

// A script that cannot be read runs nothing: exit 2 and the reason, never a quiet 0.
TEST(Scenario_Runner, AScriptThatCannotBeReadIsRefused) {
    auto dir = std::filesystem::temp_directory_path() / ("twirqs-unreadable-" + std::to_string(::getpid()));
    // Creating a symlink fails if the name exists, so remains of an earlier process with the same
    // id are cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "a-folder");
    std::filesystem::create_symlink("/proc/self/mem", dir / "eio.twq");  // reads fail with EIO
    // A relative target is resolved from the link's own folder, so this link points to itself and
    // opening it fails with too many levels of links.
    std::filesystem::create_symlink("loop.twq", dir / "loop.twq");
    // The last three reasons are pieces of the system's own error messages, so a different message
    // wording would break them.
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {(dir / "a-folder").string(), "is a directory"},
        {(dir / "missing.twq").string(), "No such file"},
        {(dir / "eio.twq").string(), "Input/output error"},
        {(dir / "loop.twq").string(), "symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto err = dir / "err.txt";
        std::string cmd = std::string(TWIRQS_BINARY) + " --headless --script " + c.path + " --data-dir " +
                          (dir / "data").string() + " >/dev/null 2>" + err.string();
        int status = std::system(cmd.c_str());
        // A file that cannot be read gives the same code as a script that cannot be parsed; the
        // error text checked below tells them apart.
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
        std::ifstream in(err);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find("cannot read script"), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
