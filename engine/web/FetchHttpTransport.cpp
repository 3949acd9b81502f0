// The browser's HttpTransport: the page's fetch, whose answers come between frames; poll() hands
// them on in the order they came.
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace eng {

namespace {

// Starts a fetch per request and queues its answer until poll(). A heap-allocated Call carries the
// request through the browser's callback, which deletes it after moving the answer and Done into
// the queue.
class FetchHttpTransport final : public HttpTransport {
public:
    void send(Request request, Done done) override {
        if (request.makeBody) request.body = request.makeBody();
        // The fetch goes on after send() returns, so the body, the header strings and the pointers
        // to them live in the Call and not on the stack.
        auto* call = new Call{this, std::move(request), std::move(done), {}, {}};
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        // The init call zeroed the attributes, so copying one byte less than the array holds
        // leaves the method terminated.
        std::strncpy(attr.requestMethod, call->request.method.c_str(), sizeof attr.requestMethod - 1);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        // Kept as a member because the header list stores a bare pointer into it; changing the
        // string after that would leave the pointer dangling.
        call->auth = "Bearer " + call->request.bearer;
        call->headers = {"Content-Type", "application/json"};
        if (!call->request.bearer.empty()) {
            call->headers.push_back("Authorization");
            call->headers.push_back(call->auth.c_str());
        }
        // The header list is read as name and value pairs up to this null.
        call->headers.push_back(nullptr);
        attr.requestHeaders = call->headers.data();
        if (!call->request.body.empty()) {
            attr.requestData = call->request.body.data();
            attr.requestDataSize = call->request.body.size();
        }
        attr.userData = call;
        attr.onsuccess = &FetchHttpTransport::finished;
        attr.onerror = &FetchHttpTransport::finished;
        ++pending_;
        emscripten_fetch(&attr, call->request.url.c_str());
    }

    void poll() override {
        if (answers_.empty()) return;
        std::vector<std::pair<Done, HttpAnswer>> answers;
        // A Done may call send() or otherwise touch the queue, so the loop runs over a list of its
        // own; later answers wait for the next poll.
        answers.swap(answers_);
        for (auto& [done, answer] : answers) {
            // Lowered before the callback, so a Done that reads pending() no longer counts its own
            // request.
            --pending_;
            if (done) done(answer);
        }
    }

    std::size_t pending() const override { return pending_; }

private:
    struct Call {
        FetchHttpTransport* owner;
        Request request;
        Done done;
        std::vector<const char*> headers;
        std::string auth;
    };

    // Serves success and failure alike; the status tells them apart.
    static void finished(emscripten_fetch_t* f) {
        auto* call = static_cast<Call*>(f->userData);
        HttpAnswer answer;
        answer.status = f->status;
        // The body is copied because closing the fetch frees its data.
        if (f->data && f->numBytes > 0) answer.body.assign(f->data, size_t(f->numBytes));
        emscripten_fetch_close(f);
        // Runs at once, without waiting for poll(), and before the answer is moved away.
        if (call->request.away) call->request.away(answer);
        call->owner->answers_.emplace_back(std::move(call->done), std::move(answer));
        delete call;
    }

    std::vector<std::pair<Done, HttpAnswer>> answers_;
    std::size_t pending_ = 0;
};

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::make() { return std::make_unique<FetchHttpTransport>(); }

}  // namespace eng
