/*
 * Takes replays over HTTP, has a pool of checkers verify them and serves the boards and players'
 * bests from the store. A posted run is stored as checking under a lease, queued, and settled when
 * the pool calls checked(); the poster gets the outcome if it comes within a short wait, else a
 * place to ask later. Servers can share one database: a sweeper thread claims runs whose lease has
 * lapsed, so a run outlives a full queue or a dead server. start() must succeed before serve(),
 * which blocks until stop(). The waiting request and the verdict meet in waiting_ and verdicts_,
 * both under waitMutex_.
 */
#include "server/ApiServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "server/BoardName.h"
#include "server/Migrations.h"
#include "server/PlayerKey.h"
#include "server/RequestBodies.h"
#include "server/RunVerifier.h"
#include "server/SqlConnection.h"

namespace twq::server {

using nlohmann::json;

// Wall clock rather than a steady one, because leases and submit times are stored and compared
// after a restart or by another server.
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

namespace {

void logLine(const std::string& text) { std::fprintf(stderr, "twirqs-server: %s\n", text.c_str()); }

void reply(httplib::Response& res, int code, const json& body) {
    res.status = code;
    res.set_content(body.dump(), "application/json");
}

void fault(httplib::Response& res, int code, const std::string& why) { reply(res, code, {{"error", why}}); }

// Exactly n digits, lower case only, so an id has one spelling. Run ids have 32 digits, players'
// ids 16.
bool hexOf(const std::string& s, size_t n) {
    if (s.size() != n) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A player without a name gets null, not an empty string.
json entryJson(const ScoreStore::Entry& e) {
    return {{"rank", e.rank}, {"player", e.playerId}, {"name", e.name.empty() ? json(nullptr) : json(e.name)}, {"score", e.score}};
}

// The key of a request, when it carries one of the right form.
std::optional<std::string> keyOf(const httplib::Request& req) {
    if (!req.has_header("Authorization")) return std::nullopt;
    return PlayerKey::fromHeader(req.get_header_value("Authorization"));
}

}  // namespace

// The second number of the first two limiters follows the rate but has a floor: 120 requests a
// minute give 20, while 30 give 10 rather than 5.
ApiServer::ApiServer(ServerOptions options, std::string checker)
    : options_(std::move(options)),
      checker_(std::move(checker)),
      perAddress_(options_.requestsPerMinute, std::max(10.0, options_.requestsPerMinute / 6)),
      perKeyRuns_(options_.runsPerMinute, std::max(3.0, options_.runsPerMinute / 2)),
      perKeyNames_(10, 5) {}

// The order matters: the sweeper uses checks_, so it is joined first, and checks_ goes by hand
// while the store and the mutexes its callback needs still exist. A thread inside serve() must
// have returned before this, as the handlers use them too.
ApiServer::~ApiServer() {
    stop();
    if (sweeper_.joinable()) sweeper_.join();
    checks_.reset();
}

// Builds things in the order they depend on each other: database and schema, store, check pool,
// HTTP, sweeper. On false, error says why and the sweeper was not started.
bool ApiServer::start(std::string& error) {
    try {
        pool_ = SqlPool::open(options_.db);
        int version = Migrations::run(*pool_);
        logLine("database " + pool_->with([](SqlConnection& c) { return c.dialect(); }) + ", schema version " +
                std::to_string(version));
    } catch (const SqlError& e) {
        error = e.what();
        return false;
    }
    store_ = std::make_unique<ScoreStore>(*pool_);
    CheckPool::Settings s;
    // Without a setting, half the hardware threads: 8 give 4. A single one, or the 0 the library
    // returns when it cannot tell, still gives 1 worker.
    s.workers = options_.workers > 0 ? options_.workers : int(std::max(1u, std::thread::hardware_concurrency() / 2));
    s.queue = size_t(options_.queue);
    s.budgetMs = options_.budgetMs;
    s.checker = checker_;
    if (!options_.gameData.empty()) s.checkerArgs = {"--game-data", options_.gameData};
    s.checkerArgs.insert(s.checkerArgs.end(), {"--max-minutes", std::to_string(options_.maxMinutes), "--daily-grace-ms",
                                               std::to_string(options_.dailyGraceMs)});
    checks_ = std::make_unique<CheckPool>(s, [this](const CheckPool::Job& j, const RunVerifier::Verdict& v) { checked(j, v); });

    http_ = std::make_unique<httplib::Server>();
    int threads = options_.httpThreads;
    // The library calls this when it starts listening and owns the pool it gets, so the bare new
    // does not leak.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    http_->set_payload_max_length(kMaxBody);
    http_->set_read_timeout(10, 0);
    http_->set_write_timeout(10, 0);
    routes();
    if (!options_.web.empty() && !http_->set_mount_point("/", options_.web)) {
        error = "--web: " + options_.web + " is not a folder";
        return false;
    }
    // Binding here instead of in serve() lets a taken port come back as an error. With port 0 the
    // system picks one, and port_ holds the real number; a failure of either call ends up below 1.
    if (options_.port == 0) port_ = http_->bind_to_any_port(options_.host);
    else port_ = http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
    if (port_ <= 0) {
        error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
        return false;
    }
    // Started last, when all it uses exists and no failure can follow.
    sweeper_ = std::thread([this] { sweep(); });
    logLine("listening on " + options_.host + ":" + std::to_string(port_) + ", " + std::to_string(s.workers) + " check workers");
    return true;
}

void ApiServer::serve() {
    if (http_) http_->listen_after_bind();
}

// Only the first call acts, so the destructor may call it again after an explicit stop.
void ApiServer::stop() {
    if (stopping_.exchange(true)) return;
    if (http_) http_->stop();
    sweepCv_.notify_all();
}

// The address the limiter counts by. A proxy adds the address it saw at the end of the header, so
// the last item is taken: "a, b" gives "b". What stands before it is the client's own word.
// Without trustProxy, or with an empty last item, it is the socket's address.
std::string ApiServer::caller(const httplib::Request& req) const {
    if (options_.trustProxy && req.has_header("X-Forwarded-For")) {
        std::string f = req.get_header_value("X-Forwarded-For");
        auto comma = f.rfind(',');
        std::string last = comma == std::string::npos ? f : f.substr(comma + 1);
        while (!last.empty() && last.front() == ' ') last.erase(0, 1);
        if (!last.empty()) return last;
    }
    return req.remote_addr;
}

void ApiServer::routes() {
    // Runs before the routing, so preflights and files of the web folder count against the
    // address's limit as well.
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!perAddress_.allow("a " + caller(req), nowMs())) {
            res.set_header("Retry-After", "10");
            fault(res, 429, "too many requests from this address");
            return httplib::Server::HandlerResponse::Handled;
        }
        // The browser build may be served from another origin than the API; the key travels in
        // a header, never a cookie, so any origin may call.
        if (req.path.rfind("/v1/", 0) == 0) {
            res.set_header("Access-Control-Allow-Origin", "*");
            res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
            res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        // The path without its query, the code: never a header (the key) or a body (the name).
        if (req.path != "/v1/health") logLine(req.method + " " + req.path + " " + std::to_string(res.status));
    });
    // What the library refuses itself (413, 400 of a broken request) is answered in JSON too.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library also calls this for errors the handlers answered themselves; their body is
        // there already and must not be replaced.
        if (!res.body.empty()) return;
        const char* why = res.status == 413   ? "the request is too large"
                          : res.status == 404 ? "there is nothing here"
                                              : "the request was refused";
        fault(res, res.status, why);
    });
    // Catches what a handler throws. A database error marked for retry becomes a 503 the client
    // may repeat; the rest becomes a plain 500, with the detail in the log only.
    http_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            std::rethrow_exception(ep);
        } catch (const SqlError& e) {
            what = e.what();
            if (e.retry) {
                res.set_header("Retry-After", "2");
                fault(res, 503, "the database is busy; try again");
                logLine("busy: " + what);
                return;
            }
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {}
        logLine("error: " + what);
        fault(res, 500, "the server failed");
    });
    // Answers the browser's preflight; the headers it looks for were set by the pre-routing
    // handler.
    http_->Options(R"(/v1/.*)", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    http_->Post("/v1/runs", [this](const httplib::Request& q, httplib::Response& r) { postRun(q, r); });
    http_->Get(R"(/v1/runs/([^/]+))", [this](const httplib::Request& q, httplib::Response& r) { getRun(q, r); });
    http_->Get(R"(/v1/boards/([^/]+))", [this](const httplib::Request& q, httplib::Response& r) { getBoard(q, r); });
    http_->Get("/v1/players/me", [this](const httplib::Request& q, httplib::Response& r) { getMe(q, r); });
    http_->Put("/v1/players/me", [this](const httplib::Request& q, httplib::Response& r) { putMe(q, r); });
    http_->Get("/v1/health", [this](const httplib::Request& q, httplib::Response& r) { health(q, r); });
}

// Shared by a new post, a repeated one and a poll: 201 with the score when accepted, 422 with the
// reason when refused, 202 with the address to ask again while it is being checked.
void ApiServer::answerRun(const ScoreStore::Run& run, httplib::Response& res) {
    json body = {{"id", run.id}, {"board", run.board}, {"status", statusName(run.status)}};
    switch (run.status) {
        case ScoreStore::Status::Accepted:
            body["score"] = run.score;
            reply(res, 201, body);
            break;
        case ScoreStore::Status::Refused:
            body["reason"] = run.reason;
            reply(res, 422, body);
            break;
        default:
            res.set_header("Location", "/v1/runs/" + run.id);
            reply(res, 202, body);
    }
}

// The refusals that need no database come first: key, rate, body, board, size. The limiter counts
// before the body is read, so a malformed run uses up a turn too.
void ApiServer::postRun(const httplib::Request& req, httplib::Response& res) {
    auto key = keyOf(req);
    if (!key) return fault(res, 401, "a run needs the player's key: Authorization: Bearer <64 hex digits>");
    // The store gets this hash and the public id, not the key itself.
    std::string keyHash = PlayerKey::hash(*key);
    int64_t now = nowMs();
    if (!perKeyRuns_.allow(keyHash, now)) {
        res.set_header("Retry-After", "30");
        return fault(res, 429, "too many runs from this player; try again later");
    }
    std::string error;
    auto sub = RequestBodies::run(req.body, error);
    if (!sub) return fault(res, 400, error);
    auto board = BoardName::parse(sub->board);
    if (!board) return fault(res, 404, "there is no board named so");
    if (sub->replay.size() > RunVerifier::Limits{}.maxBytes) return fault(res, 413, "the replay is too large");

    ScoreStore::Player player = store_->playerFor(keyHash, PlayerKey::publicId(*key), now);
    ScoreStore::Run run;
    // The same run sent again (a retry after a lost answer) is the same id: stored and checked once.
    run.id =
        PlayerKey::sha256Hex(player.id + "\n" + board->text + "\n" + std::to_string(sub->score) + "\n" + sub->replay).substr(0, 32);
    run.playerId = player.id;
    run.board = board->text;
    run.claimed = sub->score;
    // Moved only now, because the id above is hashed from it.
    run.replay = std::move(sub->replay);
    run.submittedAt = now;
    // Keeps the sweepers of all servers off the run while this one has it checked.
    run.leaseUntil = now + leaseMs();
    if (!store_->addRun(run)) {
        // addRun() returned false, so the id should be stored already. A decided run is answered
        // from the store; one still under a live lease gets a 202 and is not queued twice.
        auto stored = store_->run(run.id);
        if (!stored) return fault(res, 500, "the server failed");
        // Its check was lost with a server that died: whoever sees it first takes it over.
        if (stored->status == ScoreStore::Status::Checking && stored->leaseUntil < now &&
            store_->claim(run.id, now, now + leaseMs()))
            enqueue(run);
        return answerRun(*stored, res);
    }
    logLine("run " + run.id + " on " + run.board + " received");
    // Waiting holds an HTTP thread, so it is done only when a worker is free to start at once.
    bool quick = options_.quickMs > 0 && checks_->hasIdleWorker();
    if (quick) {
        // The id must be in waiting_ before the run is queued: checked() drops verdicts nobody
        // waits for, and it may come before the wait begins.
        std::lock_guard lock(waitMutex_);
        waiting_.insert(run.id);
    }
    enqueue(run);
    if (quick) {
        std::unique_lock lock(waitMutex_);
        // The condition looks in the map, so a verdict that came before the wait is not missed.
        waitCv_.wait_for(lock, std::chrono::milliseconds(options_.quickMs), [&] { return verdicts_.count(run.id) > 0; });
        auto it = verdicts_.find(run.id);
        if (it != verdicts_.end()) run.status = it->second, verdicts_.erase(it);
        // Erased under the same lock that checked() takes, so a verdict after the timeout finds no
        // waiter and leaves nothing behind in verdicts_.
        waiting_.erase(run.id);
        lock.unlock();
        // The map carries the status alone; score and reason are read back from the store, without
        // the lock. A status of Checking means the check ended with nothing stored, and the client
        // gets a 202 as after a timeout.
        if (run.status != ScoreStore::Status::Checking) {
            if (auto stored = store_->run(run.id)) return answerRun(*stored, res);
        }
    }
    answerRun(run, res);
}

// Expects a run that is stored and whose lease this server holds.
void ApiServer::enqueue(const ScoreStore::Run& run) {
    CheckPool::Job job{run.id, run.board, run.claimed, run.replay, run.submittedAt};
    if (checks_->submit(std::move(job))) return;
    // No room here: the lease lapses at once, and whichever server has room takes it.
    try {
        store_->release(run.id);
    } catch (const SqlError& e) {
        // Logged, not thrown on: the run is stored, and its lease runs out by itself. A throw
        // would turn the poster's answer into a 500.
        logLine(std::string("cannot hand a run on: ") + e.what());
    }
}

// Takes a verdict from the pool. The store is written before the waiter is woken, because the
// waiter reads the result from there.
void ApiServer::checked(const CheckPool::Job& job, const RunVerifier::Verdict& v) {
    ScoreStore::Status status = ScoreStore::Status::Checking;
    try {
        // No verdict is not a refusal: the run stays checking and its lease is given up, so it can
        // be claimed again.
        if (!v.decided) {
            logLine("run " + job.runId + " not checked: " + v.reason);
            store_->release(job.runId);
        } else {
            store_->decide(job.runId, v.accepted, v.score, v.reason, nowMs());
            // Set only after decide() has returned; if that throws, the waiter hears that the run
            // is still being checked.
            status = v.accepted ? ScoreStore::Status::Accepted : ScoreStore::Status::Refused;
            logLine("run " + job.runId + (v.accepted ? " accepted" : " refused: " + v.reason));
        }
    } catch (const SqlError& e) {
        // The run stays checking; its lease runs out and it is checked again.
        logLine(std::string("cannot store a verdict: ") + e.what());
    }
    std::lock_guard lock(waitMutex_);
    // Without this test verdicts_ would grow by an entry for each run nobody waits for.
    if (waiting_.count(job.runId)) {
        verdicts_[job.runId] = status;
        waitCv_.notify_all();
    }
}

// Takes up runs whose lease has lapsed, about once a second, until stop().
void ApiServer::sweep() {
    while (!stopping_) {
        {
            std::unique_lock lock(sweepMutex_);
            // Each continue below comes back to this wait, so a full queue does not make the loop
            // spin. stop() ends the wait early.
            sweepCv_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_.load(); });
        }
        if (stopping_) return;
        try {
            // With no room nothing is claimed, which leaves the runs to servers that have some.
            if (!checks_->hasRoom()) continue;
            int64_t now = nowMs();
            for (const std::string& id : store_->staleRuns(now, 8)) {
                // Asked again for each run, since every one queued takes up room.
                if (!checks_->hasRoom() || stopping_) break;
                // Another server may have claimed it since the list was read; only the winner
                // queues it.
                if (!store_->claim(id, now, now + leaseMs())) continue;
                if (auto run = store_->run(id, true)) enqueue(*run);
            }
        } catch (const SqlError& e) {
            // Caught inside the loop: an exception leaving the thread would end the process, while
            // this way the next round tries again.
            logLine(std::string("cannot look for waiting runs: ") + e.what());
        }
    }
}

void ApiServer::getRun(const httplib::Request& req, httplib::Response& res) {
    std::string id = req.matches[1];
    // A malformed id gets the same answer as an unknown one, without asking the database.
    if (!hexOf(id, 32)) return fault(res, 404, "there is no such run");
    auto run = store_->run(id);
    if (!run) return fault(res, 404, "there is no such run");
    // A poll gets the codes of the post, so an accepted run reads as 201, not 200.
    answerRun(*run, res);
}

// Gives the places around one player or the top of the board. When both are asked for, around wins
// and top is not read.
void ApiServer::getBoard(const httplib::Request& req, httplib::Response& res) {
    auto board = BoardName::parse(std::string(req.matches[1]));
    if (!board) return fault(res, 404, "there is no board named so");
    // Reads a whole number from 1 to hi into out. A missing parameter gives def; a false return
    // means it was there but unusable.
    auto count = [&](const char* name, int def, int hi, int& out) {
        out = def;
        if (!req.has_param(name)) return true;
        std::string v = req.get_param_value(name);
        // At most three digits, so stoi cannot overflow: "1000" fails here, "000" fails the range
        // below, and "007" reads as 7.
        if (v.empty() || v.size() > 3 || v.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(v);
        return out >= 1 && out <= hi;
    };
    json body = {{"board", board->text}};
    json entries = json::array();
    if (req.has_param("around")) {
        std::string player = req.get_param_value("around");
        int n = 5;
        if (!hexOf(player, 16)) return fault(res, 400, "around= takes a player's id");
        if (!count("n", 5, 50, n)) return fault(res, 400, "n= takes a whole number from 1 to 50");
        for (auto& e : store_->around(board->text, player, n)) entries.push_back(entryJson(e));
        // Only this form answers 404 when empty; an empty board asked for its top gives an empty
        // list.
        if (entries.empty()) return fault(res, 404, "that player has no score on this board");
    } else {
        int n = 10;
        if (!count("top", 10, 100, n)) return fault(res, 400, "top= takes a whole number from 1 to 100");
        for (auto& e : store_->top(board->text, n)) entries.push_back(entryJson(e));
    }
    body["entries"] = entries;
    // The key is optional here. Without one the answer has no "me" at all; with one, "me" is null
    // when the player has no score on this board.
    if (auto key = keyOf(req)) {
        auto me = store_->findPlayer(PlayerKey::hash(*key));
        auto entry = me ? store_->entryOf(board->text, me->id) : std::nullopt;
        body["me"] = entry ? entryJson(*entry) : json(nullptr);
    }
    reply(res, 200, body);
}

void ApiServer::getMe(const httplib::Request& req, httplib::Response& res) {
    auto key = keyOf(req);
    if (!key) return fault(res, 401, "this needs the player's key: Authorization: Bearer <64 hex digits>");
    auto me = store_->findPlayer(PlayerKey::hash(*key));
    json bests = json::object();
    if (me)
        for (auto& [board, e] : store_->bestsOf(me->id)) bests[board] = {{"score", e.score}, {"rank", e.rank}};
    // A key the store does not know is no error: the id is worked out from the key, with a null
    // name and no bests.
    reply(res, 200,
          {{"id", me ? me->id : PlayerKey::publicId(*key)},
           {"name", me && !me->name.empty() ? json(me->name) : json(nullptr)},
           {"bests", bests}});
}

void ApiServer::putMe(const httplib::Request& req, httplib::Response& res) {
    auto key = keyOf(req);
    if (!key) return fault(res, 401, "this needs the player's key: Authorization: Bearer <64 hex digits>");
    std::string keyHash = PlayerKey::hash(*key);
    int64_t now = nowMs();
    // Counted before the name is looked at, so a refused or taken name uses up a turn as well.
    if (!perKeyNames_.allow(keyHash, now)) {
        res.set_header("Retry-After", "60");
        return fault(res, 429, "too many name changes; try again later");
    }
    std::string error;
    auto name = RequestBodies::name(req.body, error);
    if (!name) return fault(res, 400, error);
    if (auto why = PlayerKey::nameFault(*name); !why.empty()) return fault(res, 400, why);
    // playerFor() instead of findPlayer(), so a key that has sent no run yet can take a name.
    auto player = store_->playerFor(keyHash, PlayerKey::publicId(*key), now);
    // Whether the name is free is learned from the write itself; the answer of a separate lookup
    // could be stale by then.
    if (store_->setName(player.id, *name, PlayerKey::fold(*name)) == ScoreStore::NameResult::Taken)
        return fault(res, 409, "another player has that name");
    reply(res, 200, {{"id", player.id}, {"name", *name}});
}

// Sends a real query through the pool, so "ok" means the database answered, not just that the
// process runs. The error is caught here to give a 503 in place of the general handler's 500.
void ApiServer::health(const httplib::Request&, httplib::Response& res) {
    try {
        std::string dialect = pool_->with([](SqlConnection& c) {
            c.query("SELECT 1");
            return c.dialect();
        });
        reply(
            res, 200,
            {{"status", "ok"}, {"database", dialect}, {"rules", RunVerifier::rulesVersion()}, {"checksWaiting", checks_->waiting()}});
    } catch (const SqlError&) {
        fault(res, 503, "the database cannot be reached");
    }
}

}  // namespace twq::server
