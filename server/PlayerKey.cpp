/*
 * Checks keys and names and derives the values that stand for them. fromHeader() passes on a key
 * only if wellFormed() accepts it, while hash() and publicId() digest whatever text they get, so
 * the check has to come first.
 */
#include "server/PlayerKey.h"

#include <openssl/sha.h>

namespace twq::server {

std::string PlayerKey::sha256Hex(std::string_view bytes) {
    unsigned char d[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), d);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(2 * SHA256_DIGEST_LENGTH, '0');
    for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i) {
        // The high half of the byte comes first: 0x3a gives '3', then 'a'.
        out[size_t(2 * i)] = kHex[d[i] >> 4];
        out[size_t(2 * i + 1)] = kHex[d[i] & 15];
    }
    return out;
}

bool PlayerKey::wellFormed(std::string_view key) {
    if (key.size() != 64) return false;
    // Capitals are refused because the digests are taken over the text: the same digits in another
    // case would make another player.
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::optional<std::string> PlayerKey::fromHeader(std::string_view header) {
    constexpr std::string_view kBearer = "Bearer ";
    if (header.substr(0, kBearer.size()) != kBearer) return std::nullopt;
    auto key = header.substr(kBearer.size());
    if (!wellFormed(key)) return std::nullopt;
    return std::string(key);
}

std::string PlayerKey::hash(std::string_view key) { return sha256Hex(key); }

// The prefix sets this digest apart from hash(); changing it would change the id of every existing
// key.
std::string PlayerKey::publicId(std::string_view key) { return sha256Hex("twirqs player id\n" + std::string(key)).substr(0, 16); }

std::string PlayerKey::nameFault(std::string_view name) {
    if (name.size() < 3) return "a name has at least 3 characters";
    if (name.size() > 16) return "a name has at most 16 characters";
    auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (!alnum(c) && c != ' ' && c != '-' && c != '_' && c != '.')
            return "a name holds only letters, digits, spaces and - _ .";
        if (c == ' ' && i > 0 && name[i - 1] == ' ') return "a name has no two spaces together";
    }
    // front() and back() need a non-empty name, which the length test above ensures.
    if (!alnum(name.front()) || !alnum(name.back())) return "a name starts and ends with a letter or digit";
    return {};
}

std::string PlayerKey::fold(std::string_view name) {
    std::string out(name);
    // Only ASCII letters change, which covers every letter nameFault() lets through.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

}  // namespace twq::server
