#pragma once
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "server/CheckPool.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"
#include "server/ServerOptions.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace twq::server {

class SqlPool;

// The HTTP API of the score server, JSON over versioned paths:
//   POST /v1/runs                {"board","score","replay"} with "Authorization: Bearer <key>":
//                                201 accepted / 422 refused when the check is quick, else 202 and
//                                the run's id, to ask about again
//   GET  /v1/runs/ID             202 checking, 201 accepted, 422 refused (with the reason)
//   GET  /v1/boards/BOARD?top=N  the first N (1 to 100, default 10)
//   GET  /v1/boards/BOARD?around=PLAYER[&n=K]  the player and K on each side (default 5)
//        (either, with a key, also gives "me": the caller's own rank and score)
//   GET  /v1/players/me          the caller's id, name and best on every board
//   PUT  /v1/players/me          {"name"}: choose a display name (409 when another player has it)
//   GET  /v1/health
// The server holds nothing a restart would lose: runs and boards are in the database, a run
// still checking is picked up by whichever server finds its lease passed. Requests are limited
// in size (413) and in rate per address and per key (429). Logs name paths, codes and run ids,
// never a key or a name.
class ApiServer {
public:
    // `checker`: the program whose --check mode plays one replay (this server's own binary).
    ApiServer(ServerOptions options, std::string checker);
    ~ApiServer();
    ApiServer(const ApiServer&) = delete;
    ApiServer& operator=(const ApiServer&) = delete;

    // Connects, migrates, binds; false with `error` when any of it fails.
    bool start(std::string& error);
    // Answers until stop() (from another thread or a signal's watcher).
    void serve();
    void stop();
    int port() const { return port_; }

    static constexpr size_t kMaxBody = 2u << 20;

private:
    void routes();
    void postRun(const httplib::Request& req, httplib::Response& res);
    void getRun(const httplib::Request& req, httplib::Response& res);
    void getBoard(const httplib::Request& req, httplib::Response& res);
    void getMe(const httplib::Request& req, httplib::Response& res);
    void putMe(const httplib::Request& req, httplib::Response& res);
    void health(const httplib::Request& req, httplib::Response& res);
    void answerRun(const ScoreStore::Run& run, httplib::Response& res);
    void checked(const CheckPool::Job& job, const RunVerifier::Verdict& v);
    void sweep();
    void enqueue(const ScoreStore::Run& run);
    std::string caller(const httplib::Request& req) const;
    int64_t leaseMs() const { return options_.budgetMs * 2 + 5000; }

    ServerOptions options_;
    std::string checker_;
    std::unique_ptr<SqlPool> pool_;
    std::unique_ptr<ScoreStore> store_;
    std::unique_ptr<CheckPool> checks_;
    std::unique_ptr<httplib::Server> http_;
    RateLimiter perAddress_;
    RateLimiter perKeyRuns_;
    RateLimiter perKeyNames_;
    int port_ = 0;

    // Submissions waiting a moment for their verdict.
    std::mutex waitMutex_;
    std::condition_variable waitCv_;
    std::unordered_set<std::string> waiting_;
    std::unordered_map<std::string, ScoreStore::Status> verdicts_;

    std::atomic<bool> stopping_{false};
    std::mutex sweepMutex_;
    std::condition_variable sweepCv_;
    std::thread sweeper_;
};

int64_t nowMs();

}  // namespace twq::server
