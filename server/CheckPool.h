#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/RunVerifier.h"

namespace twq::server {

// The workers that check runs. Each check is a child process (this program with --check) fed the
// run on its standard input and answering one line of JSON, killed when it passes its time budget:
// a replay that loops, crashes or eats memory costs one child, never the server. The queue is
// bounded, so a flood of submissions waits in the database (as runs still checking) instead of
// in memory, and the workers never touch the threads that answer reads.
class CheckPool {
public:
    struct Job {
        std::string runId;
        std::string board;
        int64_t claimed = 0;
        std::string replay;
        int64_t submittedAt = 0;
    };
    using Done = std::function<void(const Job&, const RunVerifier::Verdict&)>;

    struct Settings {
        int workers = 2;
        size_t queue = 64;
        int64_t budgetMs = 10000;
        std::string checker;                   // the program run with --check
        std::vector<std::string> checkerArgs;  // what it needs besides (--game-data ...)
    };
    CheckPool(Settings settings, Done done);
    ~CheckPool();
    CheckPool(const CheckPool&) = delete;
    CheckPool& operator=(const CheckPool&) = delete;

    // False when the queue is full: the job is not taken.
    bool submit(Job job);
    size_t waiting() const;
    bool hasIdleWorker() const;
    bool hasRoom() const;

    // One check in a child process; the verdict when it answered, a refusal when it ran out of time
    // or broke. Public for the benchmark and tests.
    static RunVerifier::Verdict runChild(const Settings& s, const Job& job);

private:
    void work();

    Settings settings_;
    Done done_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace twq::server
