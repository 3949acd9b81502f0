// A replay from outside, read the way the game reads one: checked as a stream, its events handed
// out to play, its end printed as a difference would print it. The first byte chooses whether the
// checksum line is sealed again over what the rest holds (so the fuzzer gets past it). The game's
// gate (src/app/ReplayGate) checks a run replay's lines against the game itself, so it is not
// linked here; its command check is the script reader, which fuzz_script covers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/backend/Replay.h"
#include "engine/backend/ReplayReader.h"

namespace {

// The text with its last line made the checksum of everything before it.
std::string resealed(std::string_view text) {
    std::string body(text);
    if (!body.empty() && body.back() == '\n') body.pop_back();
    size_t cut = body.rfind('\n');
    body = cut == std::string::npos ? std::string() : body.substr(0, cut + 1);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(eng::Replay::checksum(body)));
    return body + "sum " + hex + "\n";
}

void play(std::string_view text, bool refuseCommands) {
    eng::ReplayReader reader(text);
    std::string error;
    auto header = reader.check("", error, [&](const eng::ReplayEvent& e, std::string& why) {
        if (!refuseCommands || e.kind != eng::ReplayEvent::Kind::Command) return true;
        why = "a command";
        return false;
    });
    if (!header) {
        if (error.empty()) std::abort();  // a refusal always says why
        return;
    }
    uint64_t last = 0;
    for (const eng::ReplayEvent* e = reader.peek(); e; e = reader.peek()) {
        if (e->frame < last) std::abort();  // the check let frames go back
        last = e->frame;
        reader.pop();
    }
    if (!reader.playError().empty()) std::abort();  // the same bytes read differently
    for (auto it = header->check.begin(); it != header->check.end(); ++it)
        (void)it.value().dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    // What the game writes of what it read reads back.
    std::string again = eng::Replay::parse(text, "", error)->toText();
    if (!eng::Replay::parse(again, "", error)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    bool refuseCommands = !(data[0] & 2);
    if (data[0] & 1) play(resealed(text), refuseCommands);
    else play(text, refuseCommands);
    return 0;
}
