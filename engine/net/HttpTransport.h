#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace eng {

// The answer to one HTTP request; status 0 when none came (no network, refused, timed out).
struct HttpAnswer {
    int status = 0;
    std::string body;
};

// HTTP requests made away from the frame. send() hands a request over and returns at once; the
// answer's callback runs later on the caller's thread, inside poll(), which the caller runs once a
// frame (nothing is allocated there while no answer has come). On the desktop a thread of its own
// does the requests (and each request's `away` work, such as removing a file once it is sent);
// in the browser the page's fetch does them and `away` runs with the answer.
class HttpTransport {
public:
    struct Request {
        std::string method = "GET";
        std::string url;     // "https://host[:port]/path", or "/path" on the page's own origin
        std::string bearer;  // an Authorization: Bearer token, when not empty
        std::string body;    // JSON
        // When set, makes the body off the frame (from a replay, a file) in place of `body`.
        std::function<std::string()> makeBody;
        // Runs with the answer before `done`, off the frame where there is a thread for it.
        std::function<void(const HttpAnswer&)> away;
    };
    using Done = std::function<void(const HttpAnswer&)>;

    virtual ~HttpTransport() = default;
    virtual void send(Request request, Done done) = 0;
    virtual void poll() = 0;
    // Requests handed over whose answer has not been delivered.
    virtual std::size_t pending() const = 0;

    // The platform's own: a thread with an HTTP client on the desktop, fetch in the browser.
    static std::unique_ptr<HttpTransport> make();
};

}  // namespace eng
