// The desktop's HttpTransport: one thread does the requests in order with the HTTP module
// (twirqs-http.so: cpp-httplib, TLS through OpenSSL), which it loads at its first request, and
// hands the answers back to poll().
#include <dlfcn.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/HttpModule.h"
#include "engine/net/HttpTransport.h"

namespace eng {

namespace {

// A job goes from send() through jobs_ to the thread's loop(), and its answer comes back through
// answers_ to poll(). The mutex guards both queues and stop_, and is never held while a request or
// a callback runs, so the frame does not wait on the network.
class ThreadHttpTransport final : public HttpTransport {
public:
    // Calling modulePath() here does the search on the constructing thread; the worker later reads
    // the stored result.
    ThreadHttpTransport() : thread_([this] { loop(); }) { modulePath(); }
    // Jobs still queued are dropped without an answer, while join() waits for the one in progress
    // to finish. The flag is set under the mutex so that the worker cannot miss it between testing
    // its condition and going to sleep.
    ~ThreadHttpTransport() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void send(Request request, Done done) override {
        // Counted until poll() takes up the answer, so pending() covers jobs that are queued,
        // running, or answered but not yet delivered.
        ++pending_;
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back({std::move(request), std::move(done)});
        }
        wake_.notify_one();
    }

    void poll() override {
        // The usual frame has no answer and leaves here without touching the mutex.
        if (!ready_.load(std::memory_order_acquire)) return;
        std::vector<std::pair<Done, HttpAnswer>> answers;
        {
            std::lock_guard lock(mutex_);
            answers.swap(answers_);
            // Cleared under the same lock as the swap: an answer added afterwards sets the flag
            // again and is found by the next poll().
            ready_ = false;
        }
        // Runs on the local list with the mutex free, so a callback may call send(). The count
        // drops first, so a callback that reads pending() no longer sees its own request.
        for (auto& [done, answer] : answers) {
            --pending_;
            if (done) done(answer);
        }
    }

    std::size_t pending() const override { return pending_; }

private:
    struct Job {
        Request request;
        Done done;
    };

    // The module installed beside the binary, else the one of the build tree; empty when there is
    // none. Looked for when the transport is made, so a missing module is told at once.
    static const std::filesystem::path& modulePath() {
        static const std::filesystem::path found = [] {
            std::vector<std::filesystem::path> candidates;
            std::error_code ec;
            auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
            // The macro's path is taken relative to the binary's directory. If the link cannot be
            // read, only the build tree's module is tried.
            if (!ec) candidates.push_back((exe.parent_path() / TWIRQS_HTTP_MODULE_FROM_BINARY).lexically_normal());
            candidates.emplace_back(TWIRQS_HTTP_MODULE_BUILT);
            for (const auto& path : candidates)
                if (std::filesystem::is_regular_file(path, ec)) return path;
            log().error("HTTP: no client, every request goes unanswered (twirqs-http.so not found beside the game)");
            return std::filesystem::path();
        }();
        return found;
    }

    // Loaded at the first request, on the transport's thread, and kept for the process (the
    // libraries' own state may outlive a transport).
    static HttpModulePerform loadModule() {
        // The result is stored even when it is null, so a failed load is logged once and not tried
        // again in this process.
        static const HttpModulePerform perform = []() -> HttpModulePerform {
            const std::filesystem::path& path = modulePath();
            if (path.empty()) return nullptr;
            // RTLD_NOW resolves the module's functions here, so a missing one fails the load
            // instead of a later request. RTLD_LOCAL keeps its symbols out of the lookup for
            // libraries loaded afterwards.
            void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                const char* error = dlerror();
                log().error("HTTP: no client, every request goes unanswered (" + std::string(error ? error : path.string()) + ")");
                return nullptr;
            }
            auto f = reinterpret_cast<HttpModulePerform>(dlsym(module, kHttpModulePerform));
            if (!f)
                log().error("HTTP: no client, every request goes unanswered (" + path.string() + " has no " + kHttpModulePerform +
                            ")");
            return f;
        }();
        return perform;
    }

    static HttpAnswer perform(const Request& r) {
        HttpModulePerform f = loadModule();
        if (!f) return {};
        // These pointers borrow from the request's strings, which must stay unchanged until the
        // call returns.
        HttpModuleRequest call{r.method.c_str(), r.url.c_str(), r.bearer.c_str(), r.body.data(), r.body.size()};
        HttpAnswer answer;
        // The sink is a plain function pointer, so the lambda captures nothing and gets the body
        // string through the context. It appends because the body may come in several pieces.
        answer.status = f(
            &call, [](void* body, const char* data, std::size_t size) { static_cast<std::string*>(body)->append(data, size); },
            &answer.body);
        return answer;
    }

    void loop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                // Tested before the queue, so stopping wins over jobs that are still waiting.
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            if (job.request.makeBody) job.request.body = job.request.makeBody();
            HttpAnswer answer = perform(job.request);
            // Must run before the answer is queued, or poll() could call done first on the other
            // thread.
            if (job.request.away) job.request.away(answer);
            std::lock_guard lock(mutex_);
            answers_.emplace_back(std::move(job.done), std::move(answer));
            ready_.store(true, std::memory_order_release);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::pair<Done, HttpAnswer>> answers_;
    std::atomic<bool> ready_{false};
    std::atomic<std::size_t> pending_{0};
    bool stop_ = false;
    // Declared last, so that the mutex, the queues and the flags exist before loop() starts to use
    // them.
    std::thread thread_;
};

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::make() { return std::make_unique<ThreadHttpTransport>(); }

}  // namespace eng
