/*
 * Logs a broken contract and, where contractsStop() says so, prints the place to stderr and
 * aborts.
 */
#include "engine/core/Contract.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"

namespace eng {

namespace {
// Counts the living ContractBreaksAllowed objects, so they can nest: a debug build stops again
// only at zero.
std::atomic<int> allowed{0};
}

bool contractsStop() {
#ifdef NDEBUG
    return false;
#else
    return allowed.load() == 0;
#endif
}

void contractBroken(const char* file, int line, std::string_view what) {
    log().error(what);
    if (!contractsStop()) return;
    std::fprintf(stderr, "%s:%d: contract broken: %.*s\n", file, line, int(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

ContractBreaksAllowed::ContractBreaksAllowed() { ++allowed; }
ContractBreaksAllowed::~ContractBreaksAllowed() { --allowed; }

}  // namespace eng
