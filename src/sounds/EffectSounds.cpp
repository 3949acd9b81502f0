#include "src/sounds/EffectSounds.h"

#include <string>
#include <utility>

#include "src/sounds/Synth.h"

namespace sounds {

namespace {

const Wavetable& sineWave() {
    static const Wavetable w = Wavetable::sine();
    return w;
}
// A soft bell: a few low harmonics, nothing that bites at full volume.
const Wavetable& bellWave() {
    static const Wavetable w = Wavetable::harmonics({1.0f, 0.25f, 0.1f});
    return w;
}
// Odd harmonics, quickly falling: a rounded square for the wrong answer.
const Wavetable& hollowWave() {
    static const Wavetable w = Wavetable::harmonics({1.0f, 0, 0.25f, 0, 0.08f});
    return w;
}
const Wavetable& warmWave() {
    static const Wavetable w = Wavetable::harmonics({1.0f, 0.35f, 0.12f});
    return w;
}

eng::AudioClip finish(std::string name, SoundBuffer b, float peak, double fade) {
    normalize(b.samples, peak);
    fadeOut(b, fade);
    return eng::AudioClip(std::move(name), std::move(b.samples));
}

void bell(SoundBuffer& b, double start, double note, float amp, float decay) {
    addTone(b, bellWave(), {start, 0.04, midiHz(note), 0, amp, {0.002f, decay, decay * 1.5f}});
}

}  // namespace

// Heard on every tap, so short and round: a quick downward blip.
eng::AudioClip makeTapSound() {
    auto b = SoundBuffer::ofLength(0.12);
    addTone(b, sineWave(), {0, 0.03, 1100, 700, 1.0f, {0.001f, 0.018f, 0.05f}});
    addTone(b, warmWave(), {0, 0.006, 2200, 0, 0.2f, {0.0005f, 0.006f, 0.01f}});
    return finish("tapSound", std::move(b), 0.5f, 0.01);
}

// Two rising bell notes, a fifth apart.
eng::AudioClip makeScoreSound() {
    auto b = SoundBuffer::ofLength(0.5);
    bell(b, 0.0, 88, 0.6f, 0.12f);
    bell(b, 0.06, 95, 0.6f, 0.16f);
    addTone(b, sineWave(), {0.06, 0.02, midiHz(107), 0, 0.08f, {0.001f, 0.05f, 0.08f}});
    return finish("scoreSound", std::move(b), 0.7f, 0.02);
}

// A bright arpeggio up to the octave with a little sparkle on top.
eng::AudioClip makePurchaseSound() {
    auto b = SoundBuffer::ofLength(0.8);
    const double notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) bell(b, 0.055 * i, notes[i], 0.5f, i == 3 ? 0.3f : 0.16f);
    Noise noise(11);
    addNoise(b, noise, {0.15, 0.2, 0.06f, {0.02f, 0.1f, 0.1f}, 6000, 0, 0.5f, true});
    return finish("purchaseSound", std::move(b), 0.75f, 0.03);
}

// A falling thud with a dull burst of noise.
eng::AudioClip makeDeathSound() {
    auto b = SoundBuffer::ofLength(0.9);
    addTone(b, warmWave(), {0, 0.5, 196, 49, 0.8f, {0.004f, 0.3f, 0.3f}});
    addTone(b, sineWave(), {0, 0.15, 90, 40, 0.5f, {0.002f, 0.08f, 0.1f}});
    Noise noise(23);
    addNoise(b, noise, {0, 0.35, 0.6f, {0.002f, 0.12f, 0.15f}, 1800, 200, 0.8f, false});
    return finish("deathSound", std::move(b), 0.9f, 0.05);
}

// A tape winding back: quick chirps over a rising hiss.
eng::AudioClip makeRewindSound() {
    auto b = SoundBuffer::ofLength(0.9);
    for (int k = 0; k < 6; ++k) {
        float amp = 0.5f * (0.6f + 0.4f * float(k) / 5.0f);
        addTone(b, hollowWave(), {0.13 * k, 0.09, 500.0 + 60 * k, 1300.0 + 100 * k, amp, {0.01f, 0, 0.03f}});
    }
    Noise noise(37);
    addNoise(b, noise, {0, 0.7, 0.15f, {0.3f, 0, 0.12f}, 600, 4000, 0.6f, true});
    return finish("rewindSound", std::move(b), 0.6f, 0.03);
}

// A soft swish for turning the carousel.
eng::AudioClip makeScrollSound() {
    auto b = SoundBuffer::ofLength(0.18);
    Noise noise(41);
    addNoise(b, noise, {0, 0.12, 1.0f, {0.03f, 0, 0.05f}, 900, 3500, 0.5f, true});
    addTone(b, sineWave(), {0, 0.005, 1500, 0, 0.1f, {0.001f, 0.01f, 0.01f}});
    return finish("scrollSound", std::move(b), 0.45f, 0.01);
}

// A pentatonic run up and a ringing fifth: the multiplier went up.
eng::AudioClip makeMultiplierSound() {
    auto b = SoundBuffer::ofLength(0.9);
    const double run[] = {84, 86, 88, 91, 93};
    for (int i = 0; i < 5; ++i) bell(b, 0.045 * i, run[i], 0.4f, 0.1f);
    bell(b, 0.27, 96, 0.45f, 0.35f);
    bell(b, 0.27, 91, 0.35f, 0.35f);
    addTone(b, sineWave(), {0, 0.25, 400, 1600, 0.15f, {0.05f, 0, 0.05f}});
    return finish("multiplierSound", std::move(b), 0.8f, 0.03);
}

// The multiplier flying to its place: a short rising whoosh.
eng::AudioClip makeMultiplierMovementSound() {
    auto b = SoundBuffer::ofLength(0.4);
    Noise noise(53);
    addNoise(b, noise, {0, 0.28, 0.8f, {0.12f, 0, 0.1f}, 500, 5000, 0.6f, true});
    addTone(b, sineWave(), {0, 0.25, 600, 1800, 0.2f, {0.05f, 0, 0.08f}});
    return finish("multiplierMovementSound", std::move(b), 0.55f, 0.02);
}

// "Uh-oh": two soft notes falling a minor third, never a buzz.
eng::AudioClip makeTutWrong() {
    auto b = SoundBuffer::ofLength(0.5);
    addTone(b, hollowWave(), {0, 0.12, midiHz(63), 0, 0.5f, {0.006f, 0, 0.04f}});
    addTone(b, hollowWave(), {0.16, 0.2, midiHz(60), 0, 0.5f, {0.006f, 0.4f, 0.1f}});
    lowpass(b, 2500);
    return finish("tutWrong", std::move(b), 0.6f, 0.02);
}

}  // namespace sounds
