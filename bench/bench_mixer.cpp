#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/AllocCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "src/sounds/SoundBank.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

const SoundBank& bank() {
    static const SoundBank b;
    return b;
}

// Every channel busy: the music and five looping effects at odd pitches, so each voice takes
// the interpolating path. Reports the cost of one 512-frame stereo buffer and the heap
// allocations made by 2000 further buffers with a game frame between every few (expected 0).
void BM_Mixer_Mix512(benchmark::State& state) {
    eng::Mixer mixer(5);
    const char* effects[] = {"tapSound", "scoreSound", "deathSound", "rewindSound", "multiplierSound"};
    mixer.music().play(bank().find("bgTrack"), 0.35f, 1, true);
    for (int i = 0; i < 5; ++i) mixer.effect(i)->play(bank().find(effects[i]), 0.8f, 0.7f + 0.1f * float(i), true);
    std::vector<float> out(512 * 2);

    for (auto _ : state) {
        mixer.mix(out.data(), 512, 2);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }

    const std::uint64_t before = eng_bench::allocCount();
    for (int i = 0; i < 2000; ++i) {
        mixer.mix(out.data(), 512, 2);
        if (i % 3 == 0) {
            mixer.music().setPitch(float(0.5 + 0.5 * std::sin(i * 0.01)));
            mixer.advance(kFrame);
        }
    }
    state.counters["heap_allocs"] = double(eng_bench::allocCount() - before);
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_Mixer_Mix512)->Unit(benchmark::kMicrosecond);

// The game side of a busy frame: six effect requests (one dropped), a pitch tween step on the
// music, and the advance. Allocations over 6000 such frames are reported (expected 0).
void BM_Mixer_GameFrame(benchmark::State& state) {
    eng::Mixer mixer(5);
    const eng::AudioClip* tap = bank().find("tapSound");
    mixer.music().play(bank().find("bgTrack"), 0.35f, 1, true);
    int frame = 0;
    auto oneFrame = [&] {
        for (int i = 0; i < 6; ++i) benchmark::DoNotOptimize(mixer.playEffect(tap, 0.8f));
        mixer.music().setPitch(float(frame % 60) / 60.0f);
        mixer.advance(kFrame);
        ++frame;
    };
    for (auto _ : state) oneFrame();

    const std::uint64_t before = eng_bench::allocCount();
    for (int i = 0; i < 6000; ++i) oneFrame();
    state.counters["heap_allocs"] = double(eng_bench::allocCount() - before);
}
BENCHMARK(BM_Mixer_GameFrame)->Unit(benchmark::kNanosecond);

// Synthesising every clip of the game, as the start-up does.
void BM_Sounds_BuildGameClips(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<eng::AudioClip> clips;
        buildGameClips(clips);
        benchmark::DoNotOptimize(clips.data());
    }
}
BENCHMARK(BM_Sounds_BuildGameClips)->Unit(benchmark::kMillisecond);

}  // namespace
