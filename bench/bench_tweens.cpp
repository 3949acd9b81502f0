#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/tween/TweenSystem.h"

namespace {

constexpr int kTweens = 64000;
constexpr float kFrame = 1.0f / 60.0f;

void setFloat(void* obj, const float* in) { *static_cast<float*>(obj) = in[0]; }
void getFloat(void* obj, float* out) { out[0] = *static_cast<float*>(obj); }

// A host whose objects all live, asked like the real one: through the pointer.
bool allAlive(void*, std::uint64_t) { return true; }

// 64,000 single-float tweens that never end, so every frame is steady state: with the
// default ease (arg 0), or a mix of eases, yoyo and restart loops (arg 1). Reports one
// frame's cost and the heap allocations made by 600 further frames (expected 0).
void BM_Tweens_Advance64k(benchmark::State& state) {
    const bool mixed = state.range(0) != 0;
    const eng::EaseType eases[] = {eng::EaseType::OutQuad, eng::EaseType::Linear, eng::EaseType::InBack,
                                   eng::EaseType::OutElastic, eng::EaseType::InOutSine};
    std::vector<float> values(kTweens, 0.0f);
    eng::TweenSystem tweens;
    tweens.reserve(kTweens);
    tweens.setAliveCheck(&allAlive, nullptr);
    for (int i = 0; i < kTweens; ++i) {
        tweens.to({.target = static_cast<std::uint64_t>(i / 3 + 1),
                   .property = eng::TweenBinding::fast(1, &values[i], getFloat, setFloat),
                   .end = 1.0f + static_cast<float>(i % 7),
                   .duration = 0.5f + static_cast<float>(i % 11) * 0.1f,
                   .ease = mixed ? eases[i % 5] : eng::kDefaultEase,
                   .delay = static_cast<float>(i % 4) * 0.05f,
                   .loops = -1,
                   .loopType = (mixed && (i & 1)) ? eng::LoopType::Yoyo : eng::LoopType::Restart});
    }
    // Past every delay, so each tween has started.
    for (int i = 0; i < 30; ++i) tweens.advance(kFrame, kFrame);

    for (auto _ : state) {
        tweens.advance(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }

    const std::uint64_t before = eng_bench::allocCount();
    for (int i = 0; i < 600; ++i) tweens.advance(kFrame, kFrame);
    const std::uint64_t after = eng_bench::allocCount();
    state.counters["heap_allocs"] = static_cast<double>(after - before);
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_Tweens_Advance64k)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Steady churn as the game makes it: short tweens ending with a callback that starts
// the next, so slots and pending records are reused every frame.
void BM_Tweens_ChainChurn(benchmark::State& state) {
    constexpr int kChains = 2000;
    std::vector<float> values(kChains, 0.0f);
    eng::TweenSystem tweens;
    tweens.reserve(kChains * 2);
    struct Chain {
        eng::TweenSystem* tweens;
        float* value;
        void next() {
            tweens->to({.property = eng::TweenBinding::fast(1, value, getFloat, setFloat),
                        .end = *value > 0.5f ? 0.0f : 1.0f,
                        .duration = 0.1f,
                        .onComplete = [this] { next(); }});
        }
    };
    std::vector<Chain> chains;
    chains.reserve(kChains);
    for (int i = 0; i < kChains; ++i) {
        chains.push_back({&tweens, &values[i]});
        chains.back().next();
    }
    for (int i = 0; i < 30; ++i) tweens.advance(kFrame, kFrame);

    for (auto _ : state) {
        tweens.advance(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }

    const std::uint64_t before = eng_bench::allocCount();
    for (int i = 0; i < 600; ++i) tweens.advance(kFrame, kFrame);
    state.counters["heap_allocs"] = static_cast<double>(eng_bench::allocCount() - before);
}
BENCHMARK(BM_Tweens_ChainChurn)->Unit(benchmark::kMicrosecond);

// Shakes among other tweens, as the game makes them: a camera shake every few frames while
// hundreds of short tweens come and go, so each shake lands on whichever slot is free. Reports
// one frame's cost and the heap allocations of 3000 further frames (expected 0: a shake's
// offsets reuse a buffer that an ended shake gave back).
void BM_Tweens_ShakesAmongOthers(benchmark::State& state) {
    constexpr int kOthers = 3000;
    std::vector<float> values(kOthers, 0.0f);
    float camera[3] = {0, 0, 0};
    eng::TweenSystem tweens;
    tweens.reserve(kOthers * 2);
    int frame = 0;
    auto stepOnce = [&] {
        // Others of several lengths end and start again, stirring the free slots.
        for (int i = frame % 13; i < kOthers; i += 13 + frame % 5)
            tweens.to({.property = eng::TweenBinding::fast(1, &values[size_t(i)], getFloat, setFloat),
                       .end = float(frame % 3),
                       .duration = 0.05f + float((i + frame) % 23) * 0.05f});
        if (frame % 40 == 0)
            tweens.shake({.property = eng::TweenBinding::fast(
                              3, camera,
                              [](void* p, float* out) {
                                  for (int k = 0; k < 3; ++k) out[k] = static_cast<float*>(p)[k];
                              },
                              [](void* p, const float* in) {
                                  for (int k = 0; k < 3; ++k) static_cast<float*>(p)[k] = in[k];
                              }),
                          .duration = 0.2f + float(frame % 4) * 0.1f,
                          .strength = 0.3f});
        tweens.advance(kFrame, kFrame);
        ++frame;
    };
    for (int i = 0; i < 300; ++i) stepOnce();

    for (auto _ : state) {
        stepOnce();
        benchmark::DoNotOptimize(camera);
    }

    const std::uint64_t before = eng_bench::allocCount();
    for (int i = 0; i < 3000; ++i) stepOnce();
    state.counters["heap_allocs"] = static_cast<double>(eng_bench::allocCount() - before);
}
BENCHMARK(BM_Tweens_ShakesAmongOthers)->Unit(benchmark::kMicrosecond);

}  // namespace
