// The HTTP module (twirqs-http.so): cpp-httplib with TLS through OpenSSL and the system's
// certificates, behind the plain interface of HttpModule.h. Loaded by the desktop's transport
// (ThreadHttpTransport.cpp) when it first has a request; never linked into the game itself.
#include "engine/net/HttpModule.h"

#include <httplib.h>

#include <string>

namespace {

int perform(const eng::HttpModuleRequest& r, eng::HttpModuleBodySink sink, void* context) {
    // scheme://host[:port] and the path after it.
    const std::string url = r.url ? r.url : "";
    auto start = url.find("://");
    if (start == std::string::npos) return 0;
    auto slash = url.find('/', start + 3);
    std::string origin = slash == std::string::npos ? url : url.substr(0, slash);
    std::string path = slash == std::string::npos ? "/" : url.substr(slash);
    httplib::Client c(origin);
    if (!c.is_valid()) return 0;
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(15, 0);
    c.set_write_timeout(15, 0);
    httplib::Headers h;
    if (r.bearer && *r.bearer) h.emplace("Authorization", std::string("Bearer ") + r.bearer);
    const std::string method = r.method ? r.method : "GET";
    const std::string body(r.body ? r.body : "", r.body ? r.bodySize : 0);
    httplib::Result res = method == "POST"  ? c.Post(path, h, body, "application/json")
                          : method == "PUT" ? c.Put(path, h, body, "application/json")
                                            : c.Get(path, h);
    if (!res) return 0;
    if (sink && !res->body.empty()) sink(context, res->body.data(), res->body.size());
    return res->status;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int twirqs_http_perform_v1(const eng::HttpModuleRequest* request,
                                                                             eng::HttpModuleBodySink sink, void* context) {
    if (!request) return 0;
    // Nothing may leave the module as an exception: the game's side is another library.
    try {
        return perform(*request, sink, context);
    } catch (...) {
        return 0;
    }
}
