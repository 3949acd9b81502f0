#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/backend/Replay.h"

namespace eng {

// A replay packed into an address, so a run can be sent as a link: "https://.../#run=PACKED" (or
// "?run="). PACKED is URL-safe base64 (no padding) of a compact binary form: the replay's header
// and end lines as text, and its events as bytes (a frame delta and a tag byte each; an input
// names one of the last two pointer positions or carries its own, the clock moves by small steps,
// anything else keeps its text line), closed by a CRC-32 of it all. A two-minute run with a
// hundred taps packs into about 1.5 KB.
//
// Unpacking checks the link (its characters, size and CRC), rebuilds the replay's text with a
// fresh sum line and reads it with Replay::parse, so a link is refused exactly as a replay file
// from outside would be; what plays it must still pass ReplayPlayer::validate.
class ReplayLink {
public:
    // The longest link unpacked: far more than any run needs, far less than anything harmful.
    static constexpr std::size_t kMaxLinkBytes = 64u << 10;

    // The packed text of `replay`, without any address.
    static std::string pack(const Replay& replay);
    // `link` is the packed text, or an address holding it after "run=". `version` as for
    // Replay::parse; on a fault, `error` says what is wrong in one line.
    static std::optional<Replay> unpack(std::string_view link, std::string_view version, std::string& error);
    // Whether `arg` looks like a link rather than a file name: it holds "run=".
    static bool isLink(std::string_view arg);
};

}  // namespace eng
