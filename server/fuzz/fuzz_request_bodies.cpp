// libFuzzer target: whatever a client sends as a body, board name, key or display name is read
// without a crash, a hang or undefined behaviour, and what is taken is within its limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/BoardName.h"
#include "server/PlayerKey.h"
#include "server/RequestBodies.h"

using namespace twq::server;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto run = RequestBodies::run(text, error)) {
        if (run->score < 0) std::abort();
        BoardName::parse(run->board);
    }
    error.clear();
    if (auto name = RequestBodies::name(text, error)) {
        if (PlayerKey::nameFault(*name).empty() && (name->size() < 3 || name->size() > 16)) std::abort();
    }
    if (auto b = BoardName::parse(text); b && b->daily && (b->month < 1 || b->month > 12)) std::abort();
    if (auto key = PlayerKey::fromHeader(text); key && !PlayerKey::wellFormed(*key)) std::abort();
    return 0;
}
