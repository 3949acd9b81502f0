// The API as a client meets it: a real twirqs-server process on a loopback port with SQLite.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/tests/Fixtures.h"
#include "server/tests/ServerProcess.h"

namespace twq::server {
namespace {

using nlohmann::json;
using test::Answer;
using test::call;
using test::fixtureRuns;
using test::keyFor;
using test::runBody;
using test::scratch;
using test::ServerProcess;
using test::verdict;

// Each test starts a server process on a database of its own, sends requests as numbered players
// and judges the status codes and JSON bodies. A posted run answers 201 when it is already
// accepted or 202 while it is still being checked; verdict() then takes its id and gives the
// answer the test treats as final. Servers in one test may follow each other on the same database,
// and some are started with tight limits to bring out refusals and waiting.
std::string dbIn(const std::string& name) { return "sqlite:" + (scratch(name) / "scores.db").string(); }

// Relies on the fixture runs rising in score and belonging to classic-normal. Player 1 ends with
// runs[1], player 2 with runs[2] and player 3 with runs[0], so the board must read 2, 1, 3.
TEST(Api, ProvesRunsAndRanksThem) {
    const auto& runs = fixtureRuns();
    std::string db = dbIn("proves");
    std::string id;
    {
        ServerProcess s(db, scratch("proves"));
        Answer first = call(s.port(), "POST", "/v1/runs", keyFor(1), runBody(runs[1], runs[1].score));
        // Both codes are right here: it depends on whether the check is done by the time the
        // server answers.
        ASSERT_TRUE(first.code == 201 || first.code == 202) << first.body;
        id = first.body["id"];
        Answer done = verdict(s.port(), id);
        ASSERT_EQ(done.code, 201) << done.body;
        EXPECT_EQ(done.body["score"], runs[1].score);
        // Sent again after a lost answer: the same run, stored once.
        Answer again = call(s.port(), "POST", "/v1/runs", keyFor(1), runBody(runs[1], runs[1].score));
        // No 202 this time, as the verdict is already stored; the same id shows that no second run
        // was made.
        EXPECT_EQ(again.code, 201);
        EXPECT_EQ(again.body["id"], id);
        // A lower run of the same player does not lower the best; a better player goes first.
        ASSERT_EQ(
            verdict(s.port(), call(s.port(), "POST", "/v1/runs", keyFor(1), runBody(runs[0], runs[0].score)).body["id"]).code, 201);
        ASSERT_EQ(
            verdict(s.port(), call(s.port(), "POST", "/v1/runs", keyFor(2), runBody(runs[2], runs[2].score)).body["id"]).code, 201);
        ASSERT_EQ(
            verdict(s.port(), call(s.port(), "POST", "/v1/runs", keyFor(3), runBody(runs[0], runs[0].score)).body["id"]).code, 201);
        // The name is set on the first server and looked for on the second.
        EXPECT_EQ(call(s.port(), "PUT", "/v1/players/me", keyFor(2), R"({"name":"Bea"})").code, 200);
    }
    // A new server on the same database knows it all: nothing lives in a server.
    ServerProcess s(db, scratch("proves"));
    Answer top = call(s.port(), "GET", "/v1/boards/classic-normal?top=10", keyFor(1));
    ASSERT_EQ(top.code, 200);
    // Four different runs were accepted, but a player has one entry, so there are three.
    ASSERT_EQ(top.body["entries"].size(), 3u) << top.body;
    EXPECT_EQ(top.body["entries"][0]["score"], runs[2].score);
    EXPECT_EQ(top.body["entries"][0]["name"], "Bea");
    EXPECT_EQ(top.body["entries"][1]["score"], runs[1].score);
    EXPECT_EQ(top.body["entries"][2]["score"], runs[0].score);
    // The request carried player 1's key, and the answer places that player as well.
    EXPECT_EQ(top.body["me"]["rank"], 2);
    EXPECT_EQ(call(s.port(), "GET", "/v1/boards/classic-normal?top=1").body["entries"].size(), 1u);
    std::string me = call(s.port(), "GET", "/v1/players/me", keyFor(3)).body["id"];
    // Asks for one neighbour on each side. Player 3 is last, so only the one above exists: two
    // entries, with player 3 at index 1 and rank 3.
    Answer around = call(s.port(), "GET", "/v1/boards/classic-normal?around=" + me + "&n=1");
    ASSERT_EQ(around.code, 200);
    ASSERT_EQ(around.body["entries"].size(), 2u);
    EXPECT_EQ(around.body["entries"][1]["player"], me);
    EXPECT_EQ(around.body["entries"][1]["rank"], 3);
    Answer mine = call(s.port(), "GET", "/v1/players/me", keyFor(1));
    // Player 1's later, lower run must not have replaced this one.
    EXPECT_EQ(mine.body["bests"]["classic-normal"]["score"], runs[1].score);
    EXPECT_EQ(call(s.port(), "GET", "/v1/runs/" + id).code, 201);
    EXPECT_EQ(call(s.port(), "GET", "/v1/health").code, 200);
}

// The replay is genuine and only the claimed score is 100 too high, so the refusal has to come
// from playing it.
TEST(Api, RefusesALieWithItsReason) {
    const auto& run = fixtureRuns()[0];
    ServerProcess s(dbIn("lie"), scratch("lie"));
    Answer a = call(s.port(), "POST", "/v1/runs", keyFor(1), runBody(run, run.score + 100));
    Answer done = verdict(s.port(), a.body["id"]);
    ASSERT_EQ(done.code, 422) << done.body;
    // The reason must speak of the score; a refusal on other grounds would also be a 422 and hide
    // a fault in the comparison.
    EXPECT_NE(done.body["reason"].get<std::string>().find("scores"), std::string::npos);
    // A refused run must leave no entry behind.
    EXPECT_TRUE(call(s.port(), "GET", "/v1/boards/classic-normal").body["entries"].empty());
}

// One server takes all the cases in turn, so it also has to stay usable after each bad request.
TEST(Api, TurnsAwayBadRequests) {
    const auto& run = fixtureRuns()[0];
    ServerProcess s(dbIn("bad"), scratch("bad"));
    std::string k = keyFor(1);
    struct Case {
        const char* what;
        std::string method, path, key, body;
        int code;
    };
    // Each row is meant to fail for one cause: the first two carry a valid run, so only the key
    // can be at fault. 99999999999 fits in 64 bits, so its range is refused and not its form. The
    // 3 MiB of spaces are no JSON either, yet 413 is wanted, not 400. "Al" has 2 characters and
    // the long name 17, one past each end of 3 to 16. Three spaces have an allowed length and must
    // still be refused. An id of the wrong form gives 400 for around=, a well-formed one without a
    // score 404.
    const Case cases[] = {
        {"no key", "POST", "/v1/runs", "", runBody(run, run.score), 401},
        {"a key of the wrong form", "POST", "/v1/runs", "ABC", runBody(run, run.score), 401},
        {"a body that is no JSON", "POST", "/v1/runs", k, "{\"board\":", 400},
        {"a body that is no object", "POST", "/v1/runs", k, "[1,2]", 400},
        {"a score as text", "POST", "/v1/runs", k, R"({"board":"classic-normal","score":"12","replay":""})", 400},
        {"a score out of range", "POST", "/v1/runs", k, R"({"board":"classic-normal","score":99999999999,"replay":""})", 400},
        {"no replay", "POST", "/v1/runs", k, R"({"board":"classic-normal","score":1})", 400},
        {"no such board", "POST", "/v1/runs", k, R"({"board":"classic-slow","score":1,"replay":""})", 404},
        {"a body too large", "POST", "/v1/runs", k, std::string(3u << 20, ' '), 413},
        {"no such run", "GET", "/v1/runs/0123456789abcdef0123456789abcdef", "", "", 404},
        {"a run id of the wrong form", "GET", "/v1/runs/..", "", "", 404},
        {"no such board to read", "GET", "/v1/boards/nothing", "", "", 404},
        {"top=0", "GET", "/v1/boards/classic-normal?top=0", "", "", 400},
        {"top=1000", "GET", "/v1/boards/classic-normal?top=1000", "", "", 400},
        {"around= no player id", "GET", "/v1/boards/classic-normal?around=bob", "", "", 400},
        {"around= a player without a score", "GET", "/v1/boards/classic-normal?around=0123456789abcdef", "", "", 404},
        {"me without a key", "GET", "/v1/players/me", "", "", 401},
        {"a name too short", "PUT", "/v1/players/me", k, R"({"name":"Al"})", 400},
        {"a name too long", "PUT", "/v1/players/me", k, R"({"name":"Abcdefghijklmnopq"})", 400},
        {"a name with a tag", "PUT", "/v1/players/me", k, R"({"name":"<b>Al</b>"})", 400},
        {"a name of spaces", "PUT", "/v1/players/me", k, R"({"name":"   "})", 400},
        {"a name as a number", "PUT", "/v1/players/me", k, R"({"name":12345})", 400},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message; EXPECT lets the remaining rows run.
        SCOPED_TRACE(c.what);
        Answer a = call(s.port(), c.method, c.path, c.key, c.body);
        EXPECT_EQ(a.code, c.code) << a.body;
        // Looks at the code received, so an unexpected success is reported once, by the line
        // above.
        if (a.code >= 400) {
            EXPECT_TRUE(a.body.contains("error")) << a.body;
        }
    }
}

TEST(Api, NamesAreUniqueAndNeverLogged) {
    ServerProcess s(dbIn("names"), scratch("names"));
    EXPECT_EQ(call(s.port(), "PUT", "/v1/players/me", keyFor(1), R"({"name":"Ana Lu"})").code, 200);
    // Names that differ only in case count as the same, hence the conflict.
    EXPECT_EQ(call(s.port(), "PUT", "/v1/players/me", keyFor(2), R"({"name":"ana lu"})").code, 409);
    // A player may send its own name again without clashing with itself.
    EXPECT_EQ(call(s.port(), "PUT", "/v1/players/me", keyFor(1), R"({"name":"Ana Lu"})").code, 200);
    EXPECT_EQ(call(s.port(), "PUT", "/v1/players/me", keyFor(2), R"({"name":"Bea_2"})").code, 200);
    EXPECT_EQ(call(s.port(), "GET", "/v1/players/me", keyFor(2)).body["name"], "Bea_2");
    const auto& run = fixtureRuns()[0];
    // Sends a run through to its verdict so that the log has a line about a player who has a key
    // and a name.
    verdict(s.port(), call(s.port(), "POST", "/v1/runs", keyFor(1), runBody(run, run.score)).body["id"]);
    std::string log = s.log();
    // Shows that the log was really read; on an empty log the searches below would pass without
    // proving anything.
    EXPECT_NE(log.find("accepted"), std::string::npos);
    for (const std::string& secret : {keyFor(1), keyFor(2), std::string("Ana Lu"), std::string("Bea_2")})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST(Api, LimitsTheRatePerKeyAndPerAddress) {
    const auto& run = fixtureRuns()[0];
    {
        ServerProcess s(dbIn("rate-key"), scratch("rate-key"), {"--runs-per-minute", "1"});
        std::vector<int> codes;
        // The claimed scores 0 to 4 make five different bodies, so none is a repeat of an earlier
        // run. Whether they are true does not matter, as only 429 is looked for. The first must
        // pass and the fifth must not; the ones between are left open.
        for (int i = 0; i < 5; ++i) codes.push_back(call(s.port(), "POST", "/v1/runs", keyFor(1), runBody(run, i)).code);
        EXPECT_NE(codes[0], 429);
        EXPECT_EQ(codes[4], 429);
        // Another player is not held back by the first.
        EXPECT_NE(call(s.port(), "POST", "/v1/runs", keyFor(2), runBody(run, run.score)).code, 429);
    }
    ServerProcess s(dbIn("rate-address"), scratch("rate-address"), {"--requests-per-minute", "12"});
    int limited = 0;
    // No key is sent, so only the address can be counted. Of 20 requests 8 are over the limit of
    // 12; asking for 5 leaves some slack for allowance regained during the loop.
    for (int i = 0; i < 20; ++i) limited += call(s.port(), "GET", "/v1/boards/classic-normal").code == 429;
    EXPECT_GE(limited, 5);
}

// Twelve players post one run each, taking the fixtures in turn, far more than the single worker
// and the queue of one can hold.
TEST(Api, AFloodWaitsInTheDatabaseAndIsAllChecked) {
    // One worker, room for one check in memory: the rest wait as runs still checking.
    ServerProcess s(dbIn("flood"), scratch("flood"), {"--workers", "1", "--queue", "1", "--quick-ms", "0"});
    const auto& runs = fixtureRuns();
    std::vector<std::string> ids;
    for (int p = 0; p < 12; ++p) {
        const auto& run = runs[size_t(p) % runs.size()];
        Answer a = call(s.port(), "POST", "/v1/runs", keyFor(p), runBody(run, run.score));
        // With --quick-ms at 0 the answer is expected before any verdict, so even the first run
        // must be 202; a busy server must not refuse the later ones.
        ASSERT_EQ(a.code, 202) << a.body;
        ids.push_back(a.body["id"]);
        // Reads are answered while the checks wait.
        EXPECT_EQ(call(s.port(), "GET", "/v1/boards/classic-normal").code, 200);
    }
    // Each waiting run must be checked and accepted in the end, not just the ones that fitted in
    // memory.
    for (auto& id : ids) EXPECT_EQ(verdict(s.port(), id).code, 201) << id;
    // Twelve keys are twelve players with one entry each; top=100 leaves room for them all.
    EXPECT_EQ(call(s.port(), "GET", "/v1/boards/classic-normal?top=100").body["entries"].size(), 12u);
}

}  // namespace
}  // namespace twq::server
