// Prints the bits of sin and cos over the angles the game turns through (every hundredth of a
// degree of two turns each way, as the game converts them), first from the C library, then from
// the engine. The cross-build test builds it natively and for node and counts the angles whose
// bits differ between the two.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/DetMath.h"
#include "engine/core/Math.h"

namespace {

uint32_t bits(float v) {
    uint32_t b = 0;
    std::memcpy(&b, &v, 4);
    return b;
}

}  // namespace

int main() {
    for (int i = -72000; i <= 72000; ++i) {
        // Through a volatile, so the compiler cannot fold the library's calls at build time.
        volatile float a = float(i) * 0.01f * eng::kDeg2Rad;
        const float x = a;
        std::printf("%d %08x %08x %08x %08x\n", i, bits(std::sin(x)), bits(std::cos(x)), bits(eng::math::sin(x)),
                    bits(eng::math::cos(x)));
    }
    return 0;
}
