// The node build (the cross-build test) reaches no network: every request is answered at the
// next poll with no answer (status 0), as when the machine is offline.
#include "engine/net/HttpTransport.h"

#include <utility>
#include <vector>

namespace eng {

namespace {

class OfflineHttpTransport final : public HttpTransport {
public:
    void send(Request request, Done done) override { unanswered_.push_back({std::move(request), std::move(done)}); }
    void poll() override {
        if (unanswered_.empty()) return;
        std::vector<std::pair<Request, Done>> due;
        due.swap(unanswered_);
        const HttpAnswer none;
        for (auto& [request, done] : due) {
            if (request.away) request.away(none);
            if (done) done(none);
        }
    }
    std::size_t pending() const override { return unanswered_.size(); }

private:
    std::vector<std::pair<Request, Done>> unanswered_;
};

}  // namespace

std::unique_ptr<HttpTransport> HttpTransport::make() { return std::make_unique<OfflineHttpTransport>(); }

}  // namespace eng
