#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "src/sounds/MusicLoop.h"
#include "src/sounds/SoundBank.h"
#include "src/sounds/Synth.h"

namespace {

using eng::AudioClip;

// Made once: every test here only reads it.
const SoundBank& bank() {
    static const SoundBank b;
    return b;
}

std::vector<float> floats(const AudioClip& c) {
    std::vector<float> v(size_t(c.frames()));
    for (int i = 0; i < c.frames(); ++i) v[size_t(i)] = c.sample(i);
    return v;
}

struct Expect {
    const char* name;
    double minSeconds, maxSeconds;
};

constexpr Expect kClips[] = {
    {"tapSound", 0.05, 0.2},   {"scoreSound", 0.2, 0.8},   {"purchaseSound", 0.3, 1.2},   {"deathSound", 0.3, 1.5},
    {"rewindSound", 0.3, 1.5}, {"scrollSound", 0.05, 0.4}, {"multiplierSound", 0.3, 1.2}, {"multiplierMovementSound", 0.1, 0.8},
    {"tutWrong", 0.2, 0.8},    {"bgTrack", 30, 120},
};

TEST(Audio_SoundBank, EveryClipOfTheGameIsThereAndSane) {
    EXPECT_EQ(bank().clips().size(), std::size(kClips));
    for (const Expect& e : kClips) {
        SCOPED_TRACE(e.name);
        const AudioClip* c = bank().find(e.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, e.name);
        // The music holds nothing above 4 kHz and keeps half the rate (and memory).
        EXPECT_EQ(c->sampleRate, e.name == std::string("bgTrack") ? AudioClip::kSampleRate / 2 : AudioClip::kSampleRate);
        EXPECT_GE(c->length(), e.minSeconds);
        EXPECT_LE(c->length(), e.maxSeconds);
        float peak = 0;
        bool finite = true;
        for (int i = 0; i < c->frames(); ++i) {
            float v = c->sample(i);
            finite = finite && std::isfinite(v);
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_TRUE(finite);
        EXPECT_GT(peak, 0.3f) << "loud enough to hear";
        EXPECT_LE(peak, 0.95f) << "room left before the mixer's limit";
    }
    EXPECT_EQ(bank().find("Tap"), nullptr) << "names are exact; the fallback is the controller's";
    EXPECT_EQ(bank().find(""), nullptr);
}

TEST(Audio_SoundBank, EffectsStartAndEndInSilence) {
    for (const AudioClip& c : bank().clips()) {
        if (c.name == "bgTrack") continue;
        SCOPED_TRACE(c.name);
        EXPECT_LT(std::abs(c.sample(0)), 0.02f) << "no click at the start";
        EXPECT_EQ(c.sample(c.frames() - 1), 0.0f) << "no click at the end";
    }
}

TEST(Audio_SoundBank, TheMusicIsSixteenBarsAndLoopsWithoutASeam) {
    const AudioClip* m = bank().find("bgTrack");
    ASSERT_NE(m, nullptr);
    double bar = 60.0 / sounds::kMusicBpm * sounds::kMusicBeatsPerBar;
    EXPECT_NEAR(m->length(), sounds::kMusicBars * bar, 1e-3);

    // The largest step between neighbours anywhere in the track, and across the loop point.
    const std::vector<float> s = floats(*m);
    float maxStep = 0;
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    float seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, maxStep);
    EXPECT_LT(seam, 0.05f);

    // Sound all the way through: no silent stretch of a quarter second.
    const size_t window = size_t(m->sampleRate) / 4;
    for (size_t start = 0; start + window <= s.size(); start += window) {
        double energy = 0;
        for (size_t i = start; i < start + window; ++i) energy += double(s[i]) * s[i];
        ASSERT_GT(std::sqrt(energy / window), 0.02) << "quiet at " << double(start) / m->sampleRate << " s";
    }
}

TEST(Audio_SoundBank, ClipsComeOutTheSameEveryTime) {
    std::vector<AudioClip> again;
    buildGameClips(again);
    // A bank made on a thread of its own, asked at once: the question waits for the same clips.
    const SoundBank aside(SoundBank::Build::Aside);
    EXPECT_NE(aside.find("bgTrack"), nullptr);
    for (const std::vector<AudioClip>* made : {static_cast<const std::vector<AudioClip>*>(&again), &aside.clips()}) {
        ASSERT_EQ(made->size(), bank().clips().size());
        for (size_t i = 0; i < made->size(); ++i) {
            EXPECT_EQ((*made)[i].name, bank().clips()[i].name);
            EXPECT_TRUE((*made)[i].samples == bank().clips()[i].samples) << (*made)[i].name;
        }
    }
}

TEST(Audio_SoundBank, TheSecondHalfOfTheMusicIsNotARepeat) {
    // The melody comes in for bars 9 to 16, so the track is not one section played twice.
    const std::vector<float> s = floats(*bank().find("bgTrack"));
    size_t half = s.size() / 2;
    double diff = 0;
    for (size_t i = 0; i < half; i += 7) diff += std::abs(s[i] - s[i + half]);
    EXPECT_GT(diff / double(half / 7), 0.01);
}

// The music keeps only its track's own samples and draws the smoothing spline as it plays: every
// frame read is that of the spline drawn out beforehand, to the last bit, across the loop point
// too, in half the memory.
TEST(Audio_SoundBank, AHalfRateClipReadsAsItsSplineDrawnOut) {
    auto track = sounds::SoundBuffer::ofLength(0.05, 11025, true);
    for (size_t i = 0; i < track.samples.size(); ++i) {
        float v = 0.5f * float(std::sin(2 * 3.14159265358979 * 440 * double(i) / 11025)) + (i % 97 < 3 ? 0.3f : 0);
        // The points as the clip holds them, in 16 bits.
        track.samples[i] = float(AudioClip::toSample(v)) / AudioClip::kFullScale;
    }
    const AudioClip drawn("drawn", sounds::upsample(track, 2).samples, 22050);
    const AudioClip half = AudioClip::halfRate("half", track.samples, 22050);
    ASSERT_EQ(half.frames(), drawn.frames());
    EXPECT_EQ(half.samples.size() * 2, drawn.samples.size());
    EXPECT_DOUBLE_EQ(half.length(), drawn.length());
    for (int i = 0; i < half.frames(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NEAR(half.sample(i), drawn.sample(i), 1.01f / AudioClip::kFullScale);
    }
    const AudioClip* music = bank().find("bgTrack");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->halfRateSpline);
}

}  // namespace
