// Several servers on one PostgreSQL (with-postgres.sh starts it): the same boards everywhere, no
// accepted run lost, one server killed with -9 while runs come in.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <mutex>
#include <set>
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
using test::scratch;
using test::ServerProcess;

TEST(Cluster, ThreeServersShowTheSameBoardsAndLoseNoRun) {
    const char* pg = std::getenv("TWIRQS_TEST_PG");
    if (!pg) GTEST_SKIP() << "no PostgreSQL: run through with-postgres.sh";
    const auto& runs = fixtureRuns();
    auto dir = scratch("cluster");
    // All the clients come from one address here.
    const std::vector<std::string> kArgs = {"--requests-per-minute", "1000000"};
    // Started together on an empty database: their migrations race, and must agree.
    std::vector<std::unique_ptr<ServerProcess>> servers(3);
    {
        std::vector<std::future<std::unique_ptr<ServerProcess>>> starting;
        for (int i = 0; i < 3; ++i)
            starting.push_back(std::async(std::launch::async, [&] { return std::make_unique<ServerProcess>(pg, dir, kArgs); }));
        for (int i = 0; i < 3; ++i) servers[size_t(i)] = starting[size_t(i)].get();
    }
    std::vector<int> ports;
    for (auto& s : servers) ports.push_back(s->port());

    constexpr int kPlayers = 24;
    const int total = kPlayers * int(runs.size());
    std::atomic<int> sent{0};
    std::mutex mutex;
    std::set<std::string> ids;
    std::atomic<int> unanswered{0};
    std::thread killer([&] {
        while (sent < total / 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        servers[0]->kill9();
    });
    std::vector<std::thread> clients;
    for (int p = 0; p < kPlayers; ++p) {
        clients.emplace_back([&, p] {
            for (size_t r = 0; r < runs.size(); ++r) {
                std::string body = json{{"board", runs[r].board}, {"score", runs[r].score}, {"replay", runs[r].replay}}.dump();
                // A client whose server is gone, or busy, sends the same run to the next.
                Answer a;
                for (int attempt = 0; attempt < 30; ++attempt) {
                    a = call(ports[size_t(p + int(r) + attempt) % 3], "POST", "/v1/runs", keyFor(100 + p), body);
                    if (a.code == 201 || a.code == 202) break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
                if (a.code != 201 && a.code != 202) {
                    ++unanswered;
                    continue;
                }
                std::lock_guard lock(mutex);
                ids.insert(a.body["id"].get<std::string>());
                ++sent;
            }
        });
    }
    for (auto& t : clients) t.join();
    killer.join();
    ASSERT_EQ(unanswered, 0);
    ASSERT_EQ(int(ids.size()), total);

    // The runs the dead server was checking are taken over once their lease passes.
    for (const std::string& id : ids) {
        Answer a;
        for (int i = 0; i < 900; ++i) {
            a = call(ports[1 + i % 2], "GET", "/v1/runs/" + id);
            if (a.code != 202 && a.code != 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        EXPECT_EQ(a.code, 201) << id << " " << a.body;
    }

    // A server started again sees what the others stored.
    servers[0] = std::make_unique<ServerProcess>(pg, dir, kArgs);
    ports[0] = servers[0]->port();
    json first;
    for (int port : ports) {
        Answer top = call(port, "GET", "/v1/boards/classic-normal?top=100");
        ASSERT_EQ(top.code, 200);
        ASSERT_EQ(top.body["entries"].size(), size_t(kPlayers));
        for (auto& e : top.body["entries"]) EXPECT_EQ(e["score"], runs.back().score);
        if (first.is_null()) first = top.body;
        EXPECT_EQ(top.body, first) << "the server on port " << port << " shows another board";
        Answer me = call(port, "GET", "/v1/players/me", keyFor(100));
        EXPECT_EQ(me.body["bests"]["classic-normal"]["score"], runs.back().score);
        for (const std::string& id : ids) ASSERT_EQ(call(port, "GET", "/v1/runs/" + id).code, 201) << id;
    }

    // One name, asked for on two servers at once: one player gets it.
    auto a = std::async(std::launch::async,
                        [&] { return call(ports[1], "PUT", "/v1/players/me", keyFor(100), R"({"name":"Zed"})").code; });
    auto b = std::async(std::launch::async,
                        [&] { return call(ports[2], "PUT", "/v1/players/me", keyFor(101), R"({"name":"zed"})").code; });
    std::multiset<int> codes = {a.get(), b.get()};
    EXPECT_EQ(codes, (std::multiset<int>{200, 409}));
}

}  // namespace
}  // namespace twq::server
