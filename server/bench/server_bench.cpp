// The score server under load on loopback, bounded in time and count: accepted runs per second,
// board reads per second with p50/p99 latency, and what a check costs per minute of play.
//   twirqs_server_bench [--db URL] [--seconds N] [--readers N] [--players N]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend/Replay.h"
#include "server/CheckPool.h"
#include "server/RunVerifier.h"
#include "server/tests/Fixtures.h"
#include "server/tests/ServerProcess.h"
#include "src/app/GameApp.h"

namespace {

using namespace twq::server;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Times replay checks, first in this process and then in child processes, and after that puts load
// on a real server over HTTP. The submissions come before the reads, because the reads ask for the
// board around a player whose runs were just sent. Threads share a start time and keep their
// results apart or under a lock until they are joined. Each stage prints its own line.
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Sorts the caller's vector in place and picks by index: 250 samples at 0.99 give 247.5, cut to
// index 247. The min keeps p = 1 on the last sample; no samples give 0.
double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    std::string db;
    int seconds = 5, readers = 8, players = 60;
    // Arguments are read in pairs, so a last one without a value is ignored, and an unknown name
    // is skipped with its value. atoi turns text into 0, which the clamp lifts to 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--db")) db = argv[i + 1];
        else if (!std::strcmp(argv[i], "--seconds")) seconds = std::clamp(std::atoi(argv[i + 1]), 1, 60);
        else if (!std::strcmp(argv[i], "--readers")) readers = std::clamp(std::atoi(argv[i + 1]), 1, 64);
        else if (!std::strcmp(argv[i], "--players")) players = std::clamp(std::atoi(argv[i + 1]), 1, 2000);
    }
    if (db.empty()) db = "sqlite:" + (test::scratch("bench") / "scores.db").string();
    const auto& runs = test::fixtureRuns();
    unsigned cores = std::thread::hardware_concurrency();
    // Only the part before the first colon is printed, such as "postgresql", which keeps a
    // password in the URL out of the output.
    std::printf("database %s, %u cores, %d players, %d readers\n", db.substr(0, db.find(':')).c_str(), cores, players, readers);

    // What one check costs: in this process, and as the server runs it (a child process).
    {
        RunVerifier v(twq::GameApp::defaultGameDataDir(), {});
        auto board = *BoardName::parse("classic-normal");
        double ms = 0, minutes = 0;
        for (int i = 0; i < 5; ++i)
            for (const auto& r : runs) {
                auto t = Clock::now();
                auto verdict = v.check(board, r.score, r.replay, 0);
                ms += msSince(t);
                // Replays count 60 frames a second, so 7200 frames are 2 minutes.
                minutes += double(verdict.frames) / 3600.0;
            }
        CheckPool::Settings s;
        s.checker = TWIRQS_SERVER_BINARY;
        double childMs = 0;
        for (int i = 0; i < 5; ++i)
            for (const auto& r : runs) {
                auto t = Clock::now();
                // The time includes starting the process. The frames are not added up again: these
                // are the same runs in the same number of rounds, so minutes serves both figures.
                CheckPool::runChild(s, {"", r.board, r.score, r.replay, 0});
                childMs += msSince(t);
            }
        // Each loop made 5 * runs.size() checks, so the last figure is the average length of a
        // replay.
        std::printf("check: %.1f ms per minute of play in process, %.1f ms in a child process (%.2f minutes of replay each)\n",
                    ms / minutes, childMs / minutes, minutes / double(5 * runs.size()));
    }

    // All load comes from one address, so the limits are set high enough to stay out of the
    // measurement. Half the cores go to checking, 4 of 8; the max covers one core, or a count of 0
    // when it is unknown.
    test::ServerProcess server(db, test::scratch("bench"),
                               {"--requests-per-minute", "100000000", "--runs-per-minute", "1000000", "--queue", "1024",
                                "--workers", std::to_string(std::max(1u, cores / 2))});
    int port = server.port();
    auto call = [&](httplib::Client& c, const std::string& path) {
        auto t = Clock::now();
        auto r = c.Get(path);
        // Status 0 stands for no answer at all.
        return std::make_pair(r ? r->status : 0, msSince(t));
    };

    // Submissions: every player sends every fixture run; done when all are decided.
    {
        auto t = Clock::now();
        std::vector<std::string> ids;
        std::mutex m;
        std::vector<std::thread> senders;
        std::atomic<int> next{0};
        for (int w = 0; w < 8; ++w)
            senders.emplace_back([&] {
                httplib::Client c("127.0.0.1", port);
                // The shared counter gives each player number to one sender. The clock is looked
                // at between players only, so a player once begun sends all its runs.
                for (int p; (p = next++) < players && msSince(t) < seconds * 1000.0;) {
                    for (const auto& r : runs) {
                        // Player 0 gets key 1000, the one the read stage looks up.
                        httplib::Headers h = {{"Authorization", "Bearer " + test::keyFor(1000 + p)}};
                        auto res = c.Post("/v1/runs", h, json{{"board", r.board}, {"score", r.score}, {"replay", r.replay}}.dump(),
                                          "application/json");
                        // 201 is a run already decided, 202 one still being checked. Other answers
                        // leave no id and are missing from the "sent" figure.
                        if (res && (res->status == 201 || res->status == 202)) {
                            std::lock_guard lock(m);
                            ids.push_back(json::parse(res->body)["id"]);
                        }
                    }
                }
            });
        for (auto& s : senders) s.join();
        httplib::Client c("127.0.0.1", port);
        size_t accepted = 0;
        for (auto& id : ids)
            for (int i = 0; i < 600; ++i) {
                // Asks until the run is no longer 202, at most 600 times with 20 ms between, about
                // 12 s of waiting per run. Runs are polled in turn, so waiting for the first also
                // gives the later ones time.
                auto [code, ms] = call(c, "/v1/runs/" + id);
                if (code == 201) ++accepted;
                if (code != 202) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        // The clock has run since the first submission, so the rate covers sending, checking and
        // polling.
        double s = msSince(t) / 1000.0;
        std::printf("runs: %zu sent, %zu accepted in %.2f s: %.1f accepted runs/s\n", ids.size(), accepted, s,
                    double(accepted) / s);
    }

    // Reads: the top 10 and a player's neighbourhood, from several clients at once.
    {
        // One list per reader lets the threads record without a lock; they are merged after the
        // joins.
        std::vector<std::vector<double>> lat(static_cast<size_t>(readers));
        std::string around = "/v1/boards/classic-normal?around=";
        {
            httplib::Client c("127.0.0.1", port);
            c.set_default_headers({{"Authorization", "Bearer " + test::keyFor(1000)}});
            auto me = c.Get("/v1/players/me");
            around += json::parse(me->body)["id"].get<std::string>();
        }
        auto t = Clock::now();
        std::vector<std::thread> rs;
        for (int w = 0; w < readers; ++w)
            rs.emplace_back([&, w] {
                httplib::Client c("127.0.0.1", port);
                for (int i = 0; msSince(t) < seconds * 1000.0 && i < 200000; ++i) {
                    // Reads 3, 7, 11 and so on ask for the neighbourhood, the other three of four
                    // for the top 10.
                    auto [code, ms] = call(c, i % 4 == 3 ? around : "/v1/boards/classic-normal?top=10");
                    // Failed reads count neither in the rate nor in the latencies.
                    if (code == 200) lat[size_t(w)].push_back(ms);
                }
            });
        for (auto& r : rs) r.join();
        std::vector<double> all;
        for (auto& l : lat) all.insert(all.end(), l.begin(), l.end());
        double s = msSince(t) / 1000.0;
        std::printf("reads: %zu in %.2f s: %.0f board reads/s, p50 %.2f ms, p99 %.2f ms\n", all.size(), s, double(all.size()) / s,
                    percentile(all, 0.5), percentile(all, 0.99));
    }
    return 0;
}
