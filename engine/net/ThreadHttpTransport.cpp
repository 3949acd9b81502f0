// The desktop's HttpTransport: one thread does the requests in order with cpp-httplib (TLS through
// OpenSSL, the system's certificates), and hands the answers back to poll().
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace eng {

namespace {

class ThreadHttpTransport final : public HttpTransport {
public:
    ThreadHttpTransport() : thread_([this] { loop(); }) {}
    ~ThreadHttpTransport() override {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void send(Request request, Done done) override {
        ++pending_;
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back({std::move(request), std::move(done)});
        }
        wake_.notify_one();
    }

    void poll() override {
        if (!ready_.load(std::memory_order_acquire)) return;
        std::vector<std::pair<Done, HttpAnswer>> answers;
        {
            std::lock_guard lock(mutex_);
            answers.swap(answers_);
            ready_ = false;
        }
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

    static HttpAnswer perform(const Request& r) {
        // scheme://host[:port] and the path after it.
        auto start = r.url.find("://");
        if (start == std::string::npos) return {};
        auto slash = r.url.find('/', start + 3);
        std::string origin = slash == std::string::npos ? r.url : r.url.substr(0, slash);
        std::string path = slash == std::string::npos ? "/" : r.url.substr(slash);
        httplib::Client c(origin);
        if (!c.is_valid()) return {};
        c.set_connection_timeout(5, 0);
        c.set_read_timeout(15, 0);
        c.set_write_timeout(15, 0);
        httplib::Headers h;
        if (!r.bearer.empty()) h.emplace("Authorization", "Bearer " + r.bearer);
        httplib::Result res = r.method == "POST"  ? c.Post(path, h, r.body, "application/json")
                              : r.method == "PUT" ? c.Put(path, h, r.body, "application/json")
                                                  : c.Get(path, h);
        if (!res) return {};
        return {res->status, res->body};
    }

    void loop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            if (job.request.makeBody) job.request.body = job.request.makeBody();
            HttpAnswer answer = perform(job.request);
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
    std::thread thread_;
};

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::make() { return std::make_unique<ThreadHttpTransport>(); }

}  // namespace eng
