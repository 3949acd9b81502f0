// A run track from outside (a kept best's .track beside its replay), read the way the game reads
// one. The first byte chooses whether the checksum line is sealed again over what the rest holds
// (so the fuzzer gets past it). What reads must write back to the same track, bit for bit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/backend/Replay.h"
#include "src/track/RunTrack.h"

namespace {

std::string resealed(std::string_view text) {
    std::string body(text);
    size_t cut = body.rfind("sum ");
    if (cut != std::string::npos) body.resize(cut);
    char line[32];
    std::snprintf(line, sizeof line, "sum %016llx\n", static_cast<unsigned long long>(eng::Replay::checksum(body)));
    return body + line;
}

void read(std::string_view text) {
    std::string error;
    auto t = twq::RunTrack::parse(text, error);
    if (!t) {
        if (error.empty()) std::abort();  // a refusal always says why
        return;
    }
    for (uint64_t frame : {uint64_t(0), uint64_t(59), uint64_t(60), uint64_t(t->ball.size()), ~uint64_t(0)})
        (void)t->scoreAt(frame);
    auto again = twq::RunTrack::parse(t->toText(), error);
    if (!again || again->mode != t->mode || again->fast != t->fast || again->finalScore != t->finalScore ||
        again->scores != t->scores || again->ball.size() != t->ball.size())
        std::abort();
    for (size_t i = 0; i < t->ball.size(); ++i)
        if (!(again->ball[i] == t->ball[i])) std::abort();  // the floats must read back to their bits
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) read(resealed(text));
    else read(text);
    return 0;
}
