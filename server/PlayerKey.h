#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace twq::server {

// A player's key and what the server makes of it. The game draws the key (64 hex digits, 256
// random bits) at first use and sends it as a bearer token; the server keeps only its SHA-256 and a
// public id made from it, so neither a leaked table nor a board shows a key.
struct PlayerKey {
    // The key from an "Authorization: Bearer <key>" header, when it has the right form.
    static std::optional<std::string> fromHeader(std::string_view header);
    static bool wellFormed(std::string_view key);
    static std::string hash(std::string_view key);
    // 16 hex digits, a different digest of the key than its hash.
    static std::string publicId(std::string_view key);

    // A display name: 3 to 16 of letters, digits, space, '-', '_' and '.', starting and ending with a
    // letter or digit, no two spaces together. Empty when it is fine, else why not.
    static std::string nameFault(std::string_view name);
    // The name in lower case: names that differ only in case are one name.
    static std::string fold(std::string_view name);

    static std::string sha256Hex(std::string_view bytes);
};

}  // namespace twq::server
