/*
 * Runs queued jobs on a fixed set of worker threads, each job in a child process, and hands the
 * verdict to a callback. submit() queues a job and wakes a worker; work() takes it and calls
 * runChild(), which spawns the checker and exchanges JSON with it through talk(), and then calls
 * done_ on the worker's own thread. mutex_ guards the queue, the busy count and the stop flag, but
 * is not held while a child runs or done_ is called, so done_ may itself call submit().
 */
#include "server/CheckPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include <nlohmann/json.hpp>

extern char** environ;

namespace twq::server {

CheckPool::CheckPool(Settings settings, Done done) : settings_(std::move(settings)), done_(std::move(done)) {
    // At least one worker starts, even when the setting is 0 or less.
    for (int i = 0; i < std::max(1, settings_.workers); ++i) threads_.emplace_back([this] { work(); });
}

CheckPool::~CheckPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A worker in the middle of a check finishes it and still calls done_ before its thread ends,
    // so whatever done_ uses must outlive this pool.
    for (auto& t : threads_) t.join();
}

bool CheckPool::submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || queue_.size() >= settings_.queue) return false;
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

size_t CheckPool::waiting() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool CheckPool::hasIdleWorker() const {
    std::lock_guard lock(mutex_);
    // An empty queue is needed too: a job already queued will take the free worker first.
    return queue_.empty() && busy_ < int(threads_.size());
}

bool CheckPool::hasRoom() const {
    std::lock_guard lock(mutex_);
    return queue_.size() < settings_.queue;
}

void CheckPool::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;  // what waits stays checking in the database for the next start
            job = std::move(queue_.front());
            queue_.pop_front();
            // Counted under the same lock as the pop, so hasIdleWorker() cannot see a job that is
            // neither queued nor busy.
            ++busy_;
        }
        RunVerifier::Verdict v = runChild(settings_, job);
        done_(job, v);
        std::lock_guard lock(mutex_);
        --busy_;
    }
}

namespace {

// `decided` is false when no check could be started, which tells that case from a check that ran
// and failed.
RunVerifier::Verdict broken(std::string why, bool decided = true) {
    RunVerifier::Verdict v;
    v.reason = std::move(why);
    v.decided = decided;
    return v;
}

// Writes all of `data` to a non-blocking pipe and reads the answer, both within the deadline.
bool talk(int in, int out, const std::string& data, std::string& answer, std::chrono::steady_clock::time_point deadline) {
    size_t sent = 0;
    bool inOpen = true;
    // Closing the pipe is how the child learns that its input has ended; with nothing to send,
    // that happens at once.
    if (data.empty()) {
        close(in);
        inOpen = false;
    }
    char buf[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            if (inOpen) close(in);
            return false;
        }
        // Both directions share one poll: sending everything first could leave each side blocked
        // on a full pipe. An fd of -1 makes poll skip the entry once the input is closed.
        pollfd fds[2] = {{out, POLLIN, 0}, {inOpen ? in : -1, POLLOUT, 0}};
        int n = poll(fds, 2, int(std::min<int64_t>(left, 1000)));
        if (n < 0 && errno != EINTR) break;
        if (inOpen && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t w = write(in, data.data() + sent, data.size() - sent);
            if (w > 0) sent += size_t(w);
            if (w < 0 && errno != EAGAIN && errno != EINTR) sent = data.size();
            if (sent == data.size()) {
                close(in);
                inOpen = false;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t r = read(out, buf, sizeof buf);
            if (r > 0) {
                // Output past the cap is still read but dropped, so the child does not block on a
                // full pipe. The size is tested before the append, so the answer can reach 65535 +
                // 4096 = 69631 bytes.
                if (answer.size() < 65536) answer.append(buf, size_t(r));
            } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
                break;
            }
        }
    }
    if (inOpen) close(in);
    return true;
}

}  // namespace

RunVerifier::Verdict CheckPool::runChild(const Settings& s, const Job& job) {
    int toChild[2], fromChild[2];
    // Close-on-exec keeps these ends out of children that other workers spawn at the same time; a
    // stray copy of a write end would hold back the end of input. The dup2 copies on 0 and 1 lack
    // the flag, so this child keeps them.
    if (pipe2(toChild, O_CLOEXEC) != 0) return broken("the server could not start a check", false);
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return broken("the server could not start a check", false);
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
    std::vector<std::string> args = {s.checker, "--check"};
    args.insert(args.end(), s.checkerArgs.begin(), s.checkerArgs.end());
    args.push_back("--budget-ms");
    args.push_back(std::to_string(s.budgetMs));
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, s.checker.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(toChild[0]);
    // While the parent held this write end, reading would never reach its end, and talk() would
    // run to the deadline.
    close(fromChild[1]);
    if (rc != 0) {
        close(toChild[1]);
        close(fromChild[0]);
        return broken("the server could not start a check", false);
    }
    // Only the parent's ends become non-blocking; the child reads and writes its own as usual.
    fcntl(toChild[1], F_SETFL, O_NONBLOCK);
    fcntl(fromChild[0], F_SETFL, O_NONBLOCK);
    nlohmann::json in = {{"board", job.board}, {"score", job.claimed}, {"replay", job.replay}, {"now", job.submittedAt}};
    std::string answer;
    // The child keeps its own budget; this one, a little longer, is for a child that does not.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(s.budgetMs + 2000);
    bool inTime = talk(toChild[1], fromChild[0], in.dump(), answer, deadline);
    close(fromChild[0]);
    if (!inTime) kill(pid, SIGKILL);
    int status = 0;
    // Reaps the child, killed or not, so that no zombie stays behind.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!inTime) return broken("the check ran out of time");
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object() test
    // below.
    auto out = nlohmann::json::parse(answer, nullptr, false);
    if (!out.is_object() || !out.contains("accepted") || !out["accepted"].is_boolean())
        return broken(WIFSIGNALED(status) ? "the replay stopped the check" : "the check gave no answer");
    RunVerifier::Verdict v;
    v.accepted = out["accepted"].get<bool>();
    v.score = out.value("score", int64_t(0));
    v.reason = out.value("reason", std::string());
    v.frames = out.value("frames", uint64_t(0));
    return v;
}

}  // namespace twq::server
