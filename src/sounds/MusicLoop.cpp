#include "src/sounds/MusicLoop.h"

#include <algorithm>
#include <utility>

#include "src/sounds/Synth.h"

namespace sounds {

namespace {

// Rendered at a quarter of the effects' rate and brought up to half of it at the end: nothing in
// this soft track sits above four kilohertz, and it keeps the start-up cost to a few
// milliseconds.
constexpr int kRateDivisor = 4;
constexpr double kRate = double(eng::AudioClip::kSampleRate) / kRateDivisor;
constexpr double kBeat = 60.0 / kMusicBpm;
constexpr double kBar = kBeat * kMusicBeatsPerBar;
constexpr int kSectionBars = 8;

struct Chord {
    int bass;
    int pad[4];
};

// Fmaj7 G6 Em7 Am7 | Dm7 G7sus4 Cmaj7 Cadd9, voiced close around middle C.
constexpr Chord kChords[kSectionBars] = {
    {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 64}}, {40, {52, 55, 59, 62}}, {45, {55, 57, 60, 64}},
    {38, {53, 57, 60, 62}}, {43, {55, 60, 62, 65}}, {36, {55, 59, 60, 64}}, {36, {55, 60, 62, 64}},
};

struct Note {
    double beat;  // from the start of the bar
    int midi;
    double beats;
};

// The melody of the second half, one line per bar.
constexpr Note kMelody[kSectionBars][4] = {
    {{0, 81, 1.5}, {1.5, 79, 0.5}, {2, 81, 1}, {3, 84, 1}}, {{0, 83, 1.5}, {1.5, 81, 0.5}, {2, 79, 2}, {-1, 0, 0}},
    {{0, 79, 1}, {1, 76, 1}, {2, 74, 1}, {3, 76, 1}},       {{0, 76, 2}, {2, 79, 1}, {3, 81, 1}, {-1, 0, 0}},
    {{0, 81, 1.5}, {1.5, 84, 0.5}, {2, 86, 1}, {3, 84, 1}}, {{0, 86, 2}, {2, 84, 1}, {3, 81, 1}, {-1, 0, 0}},
    {{0, 79, 2}, {2, 76, 1}, {3, 74, 1}, {-1, 0, 0}},       {{0, 76, 2}, {2, 74, 1}, {3, 72, 1}, {-1, 0, 0}},
};

// Arpeggio over each chord: (beat, chord tone), an octave above the pad.
constexpr struct {
    double beat;
    int tone;
} kArp[] = {{0, 0}, {0.5, 1}, {1.5, 2}, {2.5, 3}, {3, 2}};

void addPads(SoundBuffer& pads) {
    static const Wavetable wave = Wavetable::harmonics({1.0f, 0.5f, 0.28f, 0.16f, 0.09f, 0.05f});
    for (int bar = 0; bar < kSectionBars; ++bar)
        for (int note : kChords[bar].pad) addTone(pads, wave, {bar * kBar, kBar, midiHz(note), 0, 0.06f, {0.5f, 0, 1.3f}});
    // Warmth and width: a darker tone and a slowly swaying copy.
    lowpass(pads, 2200);
    chorus(pads, 14, 4, 6, 0.6f);
}

void addBass(SoundBuffer& b) {
    static const Wavetable wave = Wavetable::harmonics({1.0f, 0.25f, 0.08f});
    for (int bar = 0; bar < kSectionBars; ++bar) {
        double t = bar * kBar;
        double root = midiHz(kChords[bar].bass);
        addTone(b, wave, {t, 2.5 * kBeat, root, 0, 0.22f, {0.012f, 2.0f, 0.15f}});
        addTone(b, wave, {t + 3 * kBeat, 0.8 * kBeat, root * 1.5, 0, 0.15f, {0.012f, 1.0f, 0.12f}});
    }
}

// A plucked note: a round body and a brighter edge that dies away first, as a string's does.
void pluck(SoundBuffer& b, double start, double length, double hz, float amp, float decay) {
    static const Wavetable body = Wavetable::harmonics({1.0f, 0.3f, 0.1f});
    static const Wavetable edge = Wavetable::harmonics({0, 0.6f, 0.3f, 0.15f});
    addTone(b, body, {start, length, hz, 0, amp, {0.003f, decay, 0.3f}});
    addTone(b, edge, {start, 0.08, hz, 0, amp * 0.5f, {0.002f, 0.05f, 0.08f}});
}

void addArpeggio(SoundBuffer& b) {
    for (int bar = 0; bar < kSectionBars; ++bar)
        for (const auto& a : kArp) {
            double hz = midiHz(kChords[bar].pad[a.tone] + 12);
            float amp = a.beat == 0 ? 0.2f : 0.14f;
            pluck(b, bar * kBar + a.beat * kBeat, 0.45, hz, amp, 0.28f);
        }
}

void addMelody(SoundBuffer& b, double fromBar) {
    for (int bar = 0; bar < kSectionBars; ++bar)
        for (const Note& n : kMelody[bar]) {
            if (n.beat < 0) continue;
            double start = (fromBar + bar) * kBar + n.beat * kBeat;
            double len = std::min(n.beats * kBeat, 1.2);
            pluck(b, start, len, midiHz(n.midi), 0.22f, 0.6f);
        }
}

}  // namespace

eng::AudioClip makeMusicLoop() {
    const double sectionSeconds = kSectionBars * kBar;

    // The progression once, as a loop of its own: its tails wrap into its first bar, which is
    // also what follows it in the full track.
    auto section = SoundBuffer::ofLength(sectionSeconds, kRate, true);
    addPads(section);
    addBass(section);
    addArpeggio(section);

    auto track = SoundBuffer::ofLength(2 * sectionSeconds, kRate, true);
    track.samples.resize(2 * section.samples.size());
    std::copy(section.samples.begin(), section.samples.end(), track.samples.begin());
    std::copy(section.samples.begin(), section.samples.end(), track.samples.begin() + std::ptrdiff_t(section.samples.size()));
    addMelody(track, kSectionBars);

    // The spline never goes above its input's peak, so the level can be set before it.
    normalize(track.samples, 0.8f);
    // Heard at half the effects' rate, twice what the track holds, through the smoothing spline,
    // which the clip draws as it plays from the track's own samples: half the memory again.
    static_assert(kRateDivisor == 4, "the clip doubles the track's rate");
    return eng::AudioClip::halfRate("bgTrack", track.samples, eng::AudioClip::kSampleRate / 2);
}

}  // namespace sounds
