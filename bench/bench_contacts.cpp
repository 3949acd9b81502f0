// Contacts of one frame of play: the ball on its orbit against five rings of six pieces.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/physics/ContactWorld.h"

namespace {

using namespace eng;

// The same radius as the innermost ring. The ball, 0.2 in radius, sweeps from 1.4 to 1.8, while
// the next ring starts at 2.175, so only the first ring lies in its path.
constexpr float kOrbit = 1.6f;
constexpr int kRings = 5;
constexpr int kPiecesPerRing = 6;
constexpr int kPartsPerPiece = 3;
constexpr float kRingRadii[kRings] = {1.6f, 2.3f, 3.0f, 3.7f, 4.4f};
constexpr float kRingWidth = 0.25f;

// A 60° sector of an annulus, as a few convex quads.
ColliderShape ringPiece(float radius, int index) {
    // Each quad covers 20 degrees of the piece's 60. For index 1 and p 2 it runs from 100 to 120
    // degrees, with corners in counterclockwise order.
    ColliderShape shape;
    float inner = radius - kRingWidth * 0.5f, outer = radius + kRingWidth * 0.5f;
    float span = 360.0f / kPiecesPerRing, step = span / kPartsPerPiece;
    for (int p = 0; p < kPartsPerPiece; ++p) {
        float a0 = (index * span + p * step) * kDeg2Rad, a1 = (index * span + (p + 1) * step) * kDeg2Rad;
        Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        shape.addPart({d0 * inner, d0 * outer, d1 * outer, d1 * inner});
    }
    return shape;
}

// One ball and 30 pieces, with the angles carried from frame to frame. The events vector is reused
// for every step.
struct Scene {
    ContactWorld world;
    ColliderId ball;
    std::vector<ColliderId> pieces;  // ring by ring
    std::vector<ContactEvent> events;
    float ballAngle = 0, ringAngle = 0, phase = 0;
    uint64_t begins = 0;

    Scene() {
        ball = world.add(ColliderShape::circle(0.2f).setBody(true), 1);
        for (int r = 0; r < kRings; ++r)
            for (int i = 0; i < kPiecesPerRing; ++i)
                pieces.push_back(world.add(ringPiece(kRingRadii[r], i), 100 + pieces.size()));
        events.reserve(16);
    }

    void frame(bool ringsMove) {
        ballAngle += 2.0f;
        world.setTransform(ball, Affine2::trs(rotate({kOrbit, 0}, ballAngle), 0, {1, 1}));
        if (ringsMove) {
            // Rings turn and breathe, so every piece's world geometry is rebuilt.
            ringAngle += 1.0f;
            phase += 0.05f;
            // The scale stays between 0.95 and 1.05.
            float s = 1.0f + 0.05f * std::sin(phase);
            for (size_t i = 0; i < pieces.size(); ++i) {
                // Dividing by the pieces per ring gives the ring number, and odd rings turn
                // backwards: piece 7 is in ring 1, so it gets -ringAngle.
                float turn = (i / kPiecesPerRing) % 2 ? -ringAngle : ringAngle;
                world.setTransform(pieces[i], Affine2::trs({}, turn, {s, s}));
            }
        }
        world.step(events);
        begins += events.size();
    }
};

void runContacts(benchmark::State& state, bool ringsMove) {
    Scene scene;
    for (int i = 0; i < 720; ++i) scene.frame(ringsMove);  // two laps: the buffers have grown
    // Clears what the warm-up frames added, so that the average covers measured frames only.
    scene.begins = 0;
    uint64_t before = eng_bench::allocCount();
    for (auto _ : state) {
        scene.frame(ringsMove);
        benchmark::DoNotOptimize(scene.events.data());
    }
    // Taken before the counters are filled in, because adding named counters can itself allocate.
    // The result is a total over all iterations, not a figure per step.
    uint64_t allocations = eng_bench::allocCount() - before;
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["begins/step"] = benchmark::Counter(static_cast<double>(scene.begins), benchmark::Counter::kAvgIterations);
    state.counters["colliders"] = static_cast<double>(scene.world.size());
}

void BM_Contacts_StillRings(benchmark::State& state) { runContacts(state, false); }
void BM_Contacts_MovingRings(benchmark::State& state) { runContacts(state, true); }

}  // namespace

BENCHMARK(BM_Contacts_StillRings);
BENCHMARK(BM_Contacts_MovingRings);
