/*
 * Drives shakes through a TweenSystem one frame at a time and checks the path of the shaken
 * property. The property is a plain array of four floats, reached by the system through getProp
 * and setProp; bind ties them together and record starts a shake and keeps a copy of the array
 * after each frame. Where a test needs repeatable or countable randomness, it installs an Lcg
 * before starting the shake. The checks cover strength limits, the exact return to the start,
 * fade-out, delay and early completion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/tween/TweenSystem.h"

namespace {

using eng::ShakeParams;
using eng::TweenBinding;
using eng::TweenSystem;

struct Prop {
    float v[4] = {0, 0, 0, 0};
};

void getProp(void* obj, float* out) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<Prop*>(obj)->v[i];
}

// All four floats are copied whatever component count is bound, so in must hold four and an
// unbound component has to come back with the value read from it.
void setProp(void* obj, const float* in) {
    for (int i = 0; i < 4; ++i) static_cast<Prop*>(obj)->v[i] = in[i];
}

// Binds p's own storage, so p must stay in place while its shake runs.
TweenBinding bind(Prop& p, int components) { return TweenBinding::fast(components, &p, getProp, setProp); }

// A small seeded generator standing in for the game's one.
struct Lcg {
    // Unsigned arithmetic wraps at 2^32, which makes the sequence the same on each platform.
    std::uint32_t state;
    int draws = 0;
    float operator()() {
        state = state * 1664525u + 1013904223u;
        ++draws;
        // The upper 24 bits fit a float exactly, so the result lies in [0, 1): the largest is
        // 16777215 / 16777216 and nothing rounds up to 1.
        return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
    }
};

// Values of component 0..2 at every frame of a shake, and the value after it.
std::vector<Prop> record(TweenSystem& tweens, Prop& p, const ShakeParams& params, int frames) {
    tweens.shake(params);
    std::vector<Prop> seen;
    for (int i = 0; i < frames; ++i) {
        // Advancing comes before the copy, so entry i holds the value after i + 1 frames.
        tweens.advance(1.0f / 60.0f, 1.0f / 60.0f);
        seen.push_back(p);
    }
    return seen;
}

TEST(Tween_Shake, ReturnsExactlyToTheStartAndStaysWithinStrength) {
    struct Case {
        const char* name;
        int components;
        eng::TweenValue strength;
        float duration, vibrato;
        bool fadeOut;
    };
    const Case cases[] = {
        {"camera position", 3, eng::TweenValue(0.3f, 0.3f, 0.0f), 0.3f, 10, true},
        {"camera nudge", 3, eng::TweenValue(0.2f, 0.2f, 0.0f), 0.1f, 1, true},
        {"trail rotation", 1, 90.0f, 0.4f, 10, true},
        {"counter scale", 3, 0.3f, 0.5f, 10, true},
        {"no fade", 2, 1.0f, 0.5f, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenSystem tweens;
        Lcg lcg{12345};
        // Captured by reference, so the draws are counted in this lcg and not in a copy; it must
        // outlive the shake.
        tweens.setRandom([&] { return lcg(); });
        Prop p;
        p.v[0] = 3;
        p.v[1] = -2;
        p.v[2] = 1;
        const Prop start = p;
        int done = 0;
        ShakeParams params{.property = bind(p, c.components),
                           .duration = c.duration,
                           .strength = c.strength,
                           .vibrato = c.vibrato,
                           .onComplete = [&] { ++done; }};
        params.fadeOut = c.fadeOut;
        // Two spare frames let the shake finish even if the summed steps fall just short of the
        // duration: 0.5 s gives 32 frames.
        int frames = static_cast<int>(c.duration * 60) + 2;
        std::vector<Prop> seen = record(tweens, p, params, frames);
        float moved = 0;
        for (const Prop& s : seen) {
            for (int i = 0; i < c.components; ++i) {
                float off = s.v[i] - start.v[i];
                // The limit is per component, so a strength of 0 for z holds z still within the
                // tolerance.
                EXPECT_LE(std::fabs(off), c.strength[i] + 1e-5f);
                moved = std::fmax(moved, std::fabs(off));
            }
        }
        // A shake that never moved would meet the limits and the return to the start, so movement
        // is required as well.
        EXPECT_GT(moved, 0.0f);
        // Compared exactly and over all four floats: the end must put back the stored start, not
        // subtract the last offset, and the unbound components must be untouched.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p.v[i], start.v[i]);
        // The spare frames would also show a completion that fires twice.
        EXPECT_EQ(done, 1);
        EXPECT_GT(lcg.draws, 0);
    }
}

TEST(Tween_Shake, PerComponentStrengthMovesOnlyThoseComponents) {
    TweenSystem tweens;
    Prop p;
    p.v[0] = p.v[1] = p.v[2] = 1;
    std::vector<Prop> seen = record(tweens, p, {.property = bind(p, 3), .duration = 0.2f, .strength = eng::Vec3(0, 0.4f, 0)}, 14);
    bool yMoved = false;
    for (const Prop& s : seen) {
        EXPECT_EQ(s.v[0], 1.0f);
        EXPECT_EQ(s.v[2], 1.0f);
        yMoved |= s.v[1] != 1.0f;
    }
    EXPECT_TRUE(yMoved);
}

TEST(Tween_Shake, SameSeedSameShake) {
    // Each run has its own system, generator and property, so the seed is the only thing that
    // differs.
    auto run = [](std::uint32_t seed) {
        TweenSystem tweens;
        Lcg lcg{seed};
        tweens.setRandom([&] { return lcg(); });
        Prop p;
        return record(tweens, p, {.property = bind(p, 2), .duration = 0.3f, .strength = 0.3f}, 20);
    };
    std::vector<Prop> a = run(7), b = run(7), c = run(8);
    bool differs = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].v[0], b[i].v[0]);
        EXPECT_EQ(a[i].v[1], b[i].v[1]);
        // One differing frame is enough; two seeds may agree on some frames.
        differs |= a[i].v[0] != c[i].v[0];
    }
    EXPECT_TRUE(differs);
}

TEST(Tween_Shake, FadeOutShrinksTheOffsets) {
    TweenSystem tweens;
    Prop p;
    // With fade-out, by 3/4 of the way no offset exceeds a quarter of the strength
    // plus one segment's worth of fall.
    std::vector<Prop> seen = record(tweens, p, {.property = bind(p, 2), .duration = 1.0f, .strength = 1.0f, .vibrato = 10}, 62);
    // Entry 45 is the state after 46 of the 60 frames, about 0.767 s in. With vibrato 10 over one
    // second a segment is a tenth of the shake, hence the 0.1 on top of 0.25.
    for (std::size_t i = 45; i < seen.size(); ++i) {
        // hypot bounds the length of the whole offset, which is stricter than a limit on each
        // axis.
        EXPECT_LE(std::hypot(seen[i].v[0], seen[i].v[1]), 0.25f + 0.1f + 1e-5f);
    }
}

TEST(Tween_Shake, KillCompleteRestoresAndDelayTakesTheLaterStart) {
    TweenSystem tweens;
    Prop p;
    int done = 0;
    tweens.shake(
        {.target = 9, .property = bind(p, 2), .duration = 1.0f, .strength = 1.0f, .delay = 0.5f, .onComplete = [&] { ++done; }});
    // Uses up half of the 0.5 s delay, so the shake has not yet begun when the property is moved.
    tweens.advance(0.25f, 0.25f);
    p.v[0] = 4;  // moved during the delay: the shake is around the new place
    // 20 frames add about 0.333 s, for 0.583 s in all: some 0.083 s into the shake and far from
    // its end.
    for (int i = 0; i < 20; ++i) tweens.advance(1.0f / 60, 1.0f / 60);
    EXPECT_NE(p.v[0], 4.0f);
    tweens.killTarget(9, true);
    // The value goes back to 4, where the shake began after the delay, not to the 0 it had when
    // shake was called.
    EXPECT_EQ(p.v[0], 4.0f);
    EXPECT_EQ(p.v[1], 0.0f);
    // Passing true to killTarget counts as finishing, so onComplete has run, and just once.
    EXPECT_EQ(done, 1);
}

}  // namespace
