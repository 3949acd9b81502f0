#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "../prefs/TestDir.h"

// The game binary records runs and plays them back: the same frames give the same state.
namespace {

using nlohmann::json;

struct GameRun {
    int code = -1;
    std::string out;  // standard output
    std::string err;
};

GameRun game(const std::string& args, const TestDir& dir) {
    std::string outFile = (dir / "out.txt").string(), errFile = (dir / "err.txt").string();
    std::string cmd = std::string(TWIRQS_BINARY) + " " + args + " >" + outFile + " 2>" + errFile;
    int status = std::system(cmd.c_str());
    GameRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(outFile);
    r.err = readFile(errFile);
    return r;
}

json lastLine(const std::string& out) {
    std::string s = out;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return json::parse(s.substr(s.rfind('\n') + 1), nullptr, false);
}

std::string sealed(const std::string& body) {
    // The file's own checksum, FNV-1a 64, so a test can change what a replay holds.
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : body) {
        h ^= c;
        h *= 1099511628211ull;
    }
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
    GameRun rec = game("--headless --autoplay --frames 2400 --data-dir " + (dir / "data").string() +
                       " --record " + file,
                   dir);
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
    // Everything else too, the log included: a replay leaves nothing of its own in it.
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

TEST(Replay_Run, AReplayThatEndsElsewhereOrCannotBeReadSaysSo) {
    TestDir dir;
    std::string file = (dir / "run.replay").string();
    ASSERT_EQ(game("--headless --autoplay --frames 600 --data-dir " + (dir / "data").string() + " --fresh-data --record " +
                       file,
                   dir)
                  .code,
              0);
    std::string text = readFile(file);
    std::string body = text.substr(0, text.rfind("sum "));

    struct Case {
        const char* name;
        std::string text;
        int code;
        const char* message;
    } cases[] = {
        {"another end", sealed(body.substr(0, body.find("\"score\":")) + "\"score\":999" +
                               body.substr(body.find(',', body.find("\"score\":")))),
         1, "the replay went another way: score 999 recorded"},
        {"cut short", text.substr(0, text.size() / 2), 2, "cut short"},
        {"another version", sealed("twirqs-replay 1\nversion 0.0.0-old\n" + body.substr(body.find("seed"))), 2,
         "recorded by twirqs 0.0.0-old"},
        {"a command no recording makes", sealed(body.substr(0, body.find("end ")) + "599 cmd frames 100000\n" +
                                                body.substr(body.find("end "))),
         2, "not a command a replay plays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / "bad.replay", c.text);
        GameRun r = game("--headless --replay " + (dir / "bad.replay").string(), dir);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
