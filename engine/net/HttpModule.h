#pragma once
// What the game and its HTTP module (twirqs-http.so, engine/net/HttpModule.cpp) share. The module
// holds the HTTP client and, through it, TLS: loading those libraries costs a launch several
// milliseconds and a few megabytes, so the desktop's transport loads the module on its own thread
// at its first request, and a game without a score server never loads it. Plain C types only.
#include <cstddef>

namespace eng {

struct HttpModuleRequest {
    const char* method;  // "GET", "POST" or "PUT"
    const char* url;     // "scheme://host[:port]/path"
    const char* bearer;  // an Authorization: Bearer token, or ""
    const char* body;    // JSON, bodySize bytes
    std::size_t bodySize;
};

// Receives the answer's body, in one or more pieces.
using HttpModuleBodySink = void (*)(void* context, const char* data, std::size_t size);

// Makes the request and returns the answer's status, 0 when none came (no network, refused,
// timed out); the body goes to the sink. The name carries the version of this interface.
using HttpModulePerform = int (*)(const HttpModuleRequest* request, HttpModuleBodySink sink, void* context);
inline constexpr const char* kHttpModulePerform = "twirqs_http_perform_v1";

}  // namespace eng
