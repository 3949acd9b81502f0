#pragma once
#include <vector>

#include "src/sounds/Noise.h"
#include "src/sounds/SoundBuffer.h"
#include "src/sounds/Wavetable.h"

// Small building blocks for the game's sounds: enveloped tones, filtered noise, a chorus and the
// finishing steps. Everything is deterministic.
namespace sounds {

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiHz(double note);

struct Envelope {
    float attack = 0.005f;  // seconds of linear rise
    float decay = 0;        // time constant of an exponential fall from the start; 0 holds
    float release = 0.05f;  // seconds of linear fall after the note's length
};

struct Tone {
    double start = 0;     // seconds
    double length = 0.1;  // seconds until the release begins
    double hz = 440;
    double hzEnd = 0;  // when set, the pitch glides there (exponentially) over the length
    float amp = 0.5f;
    Envelope env;
};

struct NoiseBurst {
    double start = 0;
    double length = 0.1;
    float amp = 0.3f;
    Envelope env;
    float cutoff = 2000;     // Hz, filter centre at the start
    float cutoffEnd = 0;     // when set, the centre glides there over the length
    float resonance = 0.7f;  // 0.1 (sharp) .. 1.5 (broad)
    bool bandpass = true;    // else lowpass
};

void addTone(SoundBuffer& b, const Wavetable& wave, const Tone& t);
void addNoise(SoundBuffer& b, Noise& noise, const NoiseBurst& n);
// One-pole lowpass in place; a wrapping buffer is filtered as the loop it is.
void lowpass(SoundBuffer& b, float hz);
// Adds a copy delayed by a slowly swinging time; cycles is the number of swings per buffer
// length, whole so that a loop stays seamless.
void chorus(SoundBuffer& b, float delayMs, float depthMs, int cycles, float wet);
// factor times the rate through a cubic B-spline: smooth, never above the input's peak, and it
// keeps the images of the low rate far down. It also softens the top octave a little.
SoundBuffer upsample(const SoundBuffer& b, int factor);
// Scales so that the loudest sample reaches peak.
void normalize(std::vector<float>& s, float peak);
// Fades the last seconds to exactly zero.
void fadeOut(SoundBuffer& b, double seconds);

}  // namespace sounds
