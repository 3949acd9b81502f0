// The game's side against a real server: a run waits on disk until the server has it, survives a
// restart of the game while the server is away, is sent once, and the boards and the chosen name
// come back; the leaderboards screen shows the world's rows.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/net/HttpTransport.h"
#include "server/tests/Fixtures.h"
#include "server/tests/ServerProcess.h"
#include "src/app/GameApp.h"
#include "src/scores/ScoreClient.h"

namespace twq::server {
namespace {

using nlohmann::json;
using test::call;
using test::fixtureRuns;
using test::scratch;
using test::ServerProcess;

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Frames of the game until `done`, at most `limit` seconds of them.
bool runUntil(ScoreClient& c, const std::function<bool()>& done, double limit = 30) {
    auto until = seconds() + limit;
    while (seconds() < until) {
        c.Update(seconds());
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::unique_ptr<ScoreClient> client(const std::filesystem::path& data, int port) {
    return std::make_unique<ScoreClient>(data, "http://127.0.0.1:" + std::to_string(port), eng::HttpTransport::make(), false);
}

size_t outboxFiles(const std::filesystem::path& data) {
    size_t n = 0;
    for (auto& e : std::filesystem::directory_iterator(data))
        n += e.path().filename().string().rfind(ScoreClient::kOutboxPrefix, 0) == 0;
    return n;
}

// The game itself, headless, playing DIR/SCRIPT with DIR/data as its data folder and
// scores.server set to a loopback port. Gives what it printed when it failed, empty when it did not.
std::string playGame(const std::filesystem::path& dir, const std::string& script, int port) {
    std::filesystem::create_directories(dir / "data");
    std::filesystem::create_directories(dir / "game-data");
    std::filesystem::copy(GameApp::defaultGameDataDir(), dir / "game-data",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(dir / "game-data/game.json");
    json config = json::parse(in);
    in.close();
    config["scores"]["server"] = "http://127.0.0.1:" + std::to_string(port);
    std::ofstream(dir / "game-data/game.json") << config.dump();
    std::string cmd = std::string("env -u DISPLAY ") + TWIRQS_BINARY + " --headless --script " + (dir / script).string() +
                      " --data-dir " + (dir / "data").string() + " --game-data " + (dir / "game-data").string() + " >" +
                      (dir / "out.txt").string() + " 2>&1";
    if (std::system(cmd.c_str()) == 0) return "";
    std::ifstream out(dir / "out.txt");
    std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    return "the game failed: " + text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
}

TEST(GameClient, ARunWaitsOnDiskUntilTheServerHasItAndGoesOnce) {
    const auto& run = fixtureRuns()[1];
    auto data = scratch("client-data");
    int port = test::freePort();
    {
        // No server yet: the run is kept.
        auto c = client(data, port);
        c->SubmitText("classic-normal", int(run.score), run.replay);
        c->Update(seconds());
        EXPECT_TRUE(runUntil(*c, [&] { return c->Version() > 1 && !c->Reachable(); }));
        EXPECT_EQ(c->Waiting(), 1u);
    }
    EXPECT_EQ(outboxFiles(data), 1u);

    // The game starts again with the server there: the run goes, and leaves the outbox.
    ServerProcess s("sqlite:" + (scratch("client-db") / "scores.db").string(), scratch("client-db"), {}, port);
    auto c = client(data, port);
    EXPECT_EQ(c->Waiting(), 1u);
    ASSERT_TRUE(runUntil(*c, [&] { return c->Waiting() == 0; }));
    EXPECT_TRUE(c->Reachable());
    // The file goes on the transport's thread right after the answer.
    ASSERT_TRUE(runUntil(*c, [&] { return outboxFiles(data) == 0; }));

    // The same run kept again (a second copy of a best) is the same run on the server.
    c->SubmitText("classic-normal", int(run.score), run.replay);
    ASSERT_TRUE(runUntil(*c, [&] { return c->Waiting() == 0; }));

    c->ChooseNextName();
    ASSERT_TRUE(runUntil(*c, [&] { return !c->Name().empty(); }));
    // The run may still be checked (202): the screen asks again each time it opens.
    bool shown = false;
    for (int i = 0; i < 60 && !shown; ++i) {
        c->RefreshBoards({"classic-normal", "daily-2027-01-02"});
        shown = runUntil(
            *c,
            [&] {
                auto* b = c->BoardOf("classic-normal");
                return b && !b->top.empty() && c->BoardOf("daily-2027-01-02");
            },
            1);
    }
    ASSERT_TRUE(shown);
    const ScoreClient::Board* b = c->BoardOf("classic-normal");
    // Checked and accepted: one entry, the player's own, under the chosen name.
    ASSERT_EQ(b->top.size(), 1u);
    EXPECT_EQ(b->top[0].score, run.score);
    EXPECT_EQ(b->top[0].name, c->Name());
    ASSERT_TRUE(b->me);
    EXPECT_EQ(b->me->rank, 1);
    EXPECT_TRUE(c->BoardOf("daily-2027-01-02")->top.empty());
}

TEST(GameClient, KeepsOneKeyAndTellsADamagedOneApart) {
    auto data = scratch("client-key");
    { ScoreClient c(data, "http://127.0.0.1:9", eng::HttpTransport::make(), true); }
    auto read = [&] {
        std::ifstream in(data / ScoreClient::kKeyFile);
        std::string k;
        in >> k;
        return k;
    };
    std::string first = read();
    EXPECT_EQ(first.size(), 64u);
    { ScoreClient c(data, "http://127.0.0.1:9", eng::HttpTransport::make(), true); }
    EXPECT_EQ(read(), first);
    EXPECT_EQ(std::filesystem::status(data / ScoreClient::kKeyFile).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::none);
    std::ofstream(data / ScoreClient::kKeyFile) << "not a key";
    { ScoreClient c(data, "http://127.0.0.1:9", eng::HttpTransport::make(), true); }
    EXPECT_EQ(read().size(), 64u);
    EXPECT_NE(read(), first);
}

TEST(GameClient, TheLeaderboardsScreenShowsTheWorldsTopAndThePlayersOwnRow) {
    auto dir = scratch("client-screen");
    ServerProcess s("sqlite:" + (dir / "scores.db").string(), dir);
    // Three players' runs; the game's player has the middle one.
    const auto& runs = fixtureRuns();
    const char* names[] = {"KeenGecko80", "BraveOtter42", "MightyHeron27"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(call(s.port(), "PUT", "/v1/players/me", test::keyFor(40 + i), json{{"name", names[i]}}.dump()).code, 200);
        auto sent = call(s.port(), "POST", "/v1/runs", test::keyFor(40 + i), test::runBody(runs[i], runs[i].score));
        ASSERT_EQ(test::verdict(s.port(), sent.body.value("id", "")).code, 201) << sent.body;
    }
    ASSERT_LT(runs[0].score, runs[1].score);
    ASSERT_LT(runs[1].score, runs[2].score);
    auto data = dir / "data";
    std::filesystem::create_directories(data);
    std::ofstream(data / ScoreClient::kKeyFile) << test::keyFor(41) << "\n";
    std::ofstream(dir / "screen.twq") << "pref int keyIsFirstTimeLaunch 1\n"
                                         "pref int lifeTimePlays 12\n"
                                         "boot\n"
                                         "until ui.canStartGame == true max 10\n"
                                         "wait 1\n"
                                         "click leaderboardsBtn\n"
                                         // The game's frames do not wait for the server's answer.
                                         "until ui.text.LeaderboardName_0 == \"World: Classic\" max 600\n"
                                         "until ui.text.LeaderboardName_5 contains You max 600\n"
                                         "expect ui.text.LeaderboardValue_0 == \"Rank 2\"\n"
                                         "expect ui.text.LeaderboardName_1 == \"1. MightyHeron27\"\n"
                                         "expect ui.text.LeaderboardValue_1 == \""
                                      << runs[2].score
                                      << "\"\n"
                                         "expect ui.text.LeaderboardName_2 == \"2. BraveOtter42\"\n"
                                         "expect ui.text.LeaderboardName_3 == \"3. KeenGecko80\"\n"
                                         "expect ui.colour.LeaderboardRow_2 != @ui.colour.LeaderboardRow_1\n"
                                         "expect ui.colour.LeaderboardRow_1 ~ @ui.colour.LeaderboardRow_3\n"
                                         "expect ui.text.LeaderboardName_4 contains \"World: Daily\"\n"
                                         "expect ui.text.LeaderboardValue_4 == \"No run yet\"\n"
                                         "expect ui.text.LeaderboardName_5 == \"You: BraveOtter42\"\n"
                                         // The bests kept on this machine follow.
                                         "expect ui.text.LeaderboardName_6 == Classic\n";
    EXPECT_EQ(playGame(dir, "screen.twq", s.port()), "");
}

TEST(GameClient, ADailyEntryGoesToItsDaysBoardAndPracticeNowhere) {
    auto dir = scratch("client-daily");
    // The daily run of 2 January 2027: a tap early loses the entry at 0 points; the practice run
    // after it, left alone, makes a point, the best classic run so far.
    std::ofstream(dir / "daily.twq") << "pref int keyIsFirstTimeLaunch 1\n"
                                        "pref int lifeTimePlays 2\n"
                                        "pref int RuleCardSeen_classic 1\n"
                                        "clock 1798848000\n"
                                        "boot\n"
                                        "until ui.canStartGame == true max 10\n"
                                        "click modesBtn\n"
                                        "until ui.active.gameModeUI == true max 1\n"
                                        "click DailyBtn\n"
                                        "until ui.canStartGame == true max 10\n"
                                        "tap\n"
                                        "until rings.length >= 1 max 5\n"
                                        "frames 30\n"
                                        "tap\n"
                                        "until game.isGameStarted == false max 40\n"
                                        "expect daily.entryScore == 0\n"
                                        "until ui.canStartGame == true max 10\n"
                                        "tap\n"
                                        "until game.state == \"Playing\" max 2\n"
                                        "until game.isGameStarted == false max 40\n"
                                        "expect daily.practice == true\n"
                                        "expect prefs.highScoreFalse == 1\n"
                                        "expect log contains \"Best run kept: best-classic-normal.replay\"\n";
    // No server answers: what the game would send stays in its outbox.
    ASSERT_EQ(playGame(dir, "daily.twq", test::freePort()), "");
    std::vector<json> kept;
    for (auto& e : std::filesystem::directory_iterator(dir / "data"))
        if (e.path().filename().string().rfind(ScoreClient::kOutboxPrefix, 0) == 0) {
            std::ifstream in(e.path());
            kept.push_back(json::parse(in));
        }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["board"], "daily-2027-01-02");
    EXPECT_EQ(kept[0]["score"], 0);
}

}  // namespace
}  // namespace twq::server
