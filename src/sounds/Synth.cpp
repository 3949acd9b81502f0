#include "src/sounds/Synth.h"
#include "engine/core/DetMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sounds {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

// Where a note starts in the buffer; -1 when it lies wholly past the end of a buffer that does
// not wrap.
int64_t startIndex(const SoundBuffer& b, double seconds) {
    int64_t i = int64_t(std::llround(seconds * b.rate));
    int64_t n = int64_t(b.samples.size());
    if (b.wrap) return ((i % n) + n) % n;
    return i < n ? i : -1;
}

// Calls run(out, first, count) over a note of total samples from start, in stretches that are
// contiguous in memory: a wrapping buffer splits at its end, a plain one cuts the note off.
template <class Run>
void forEachStretch(SoundBuffer& b, int64_t start, int64_t total, Run&& run) {
    const int64_t n = int64_t(b.samples.size());
    int64_t idx = start, done = 0;
    while (done < total) {
        int64_t count = std::min(total - done, n - idx);
        if (idx < 0) {  // a note starting before a plain buffer's beginning
            int64_t skip = std::min(-idx, total - done);
            done += skip;
            idx += skip;
            continue;
        }
        if (count <= 0) return;
        run(b.samples.data() + idx, done, count);
        done += count;
        idx += count;
        if (idx == n) {
            if (!b.wrap) return;
            idx = 0;
        }
    }
}

// The gain of a note: linear rise, hold, linear fall, all times an exponential decay.
struct Gain {
    int64_t attackEnd, on, total;
    float rise, decayMul;
    int64_t release;

    Gain(const Envelope& e, double length, double rate) {
        on = std::max<int64_t>(1, std::llround(length * rate));
        release = std::max<int64_t>(1, std::llround(e.release * rate));
        total = on + release;
        int64_t attack = e.attack > 0 ? std::max<int64_t>(1, std::llround(e.attack * rate)) : 0;
        attackEnd = std::min(attack, on);
        rise = attack > 0 ? 1.0f / float(attack) : 0.0f;
        decayMul = e.decay > 0 ? float(eng::math::exp(-1.0 / (e.decay * rate))) : 1.0f;
    }
    // The linear part at sample i, and its slope from there to the next segment boundary.
    float linearAt(int64_t i) const {
        float peak = attackEnd > 0 && rise > 0 ? std::min(1.0f, float(attackEnd) * rise) : 1.0f;
        if (i < attackEnd) return float(i) * rise;
        if (i < on) return peak;
        return peak * (1.0f - float(i - on) / float(release));
    }
    float slopeAt(int64_t i) const {
        float peak = linearAt(on);
        if (i < attackEnd) return rise;
        if (i < on) return 0.0f;
        return -peak / float(release);
    }
    int64_t segmentEnd(int64_t i) const {
        if (i < attackEnd) return attackEnd;
        if (i < on) return on;
        return total;
    }
};

}  // namespace

double midiHz(double note) { return 440.0 * eng::math::pow(2.0, (note - 69.0) / 12.0); }

void addTone(SoundBuffer& b, const Wavetable& wave, const Tone& t) {
    if (b.samples.empty() || t.hz <= 0 || t.hz >= b.rate / 2) return;
    const Gain g(t.env, t.length, b.rate);
    const int64_t start = startIndex(b, t.start);
    if (start < 0) return;

    uint32_t phase = 0;
    double step = t.hz / b.rate * 4294967296.0;
    const double glide = t.hzEnd > 0 ? eng::math::pow(t.hzEnd / t.hz, 1.0 / double(g.on)) : 1.0;
    float decay = 1.0f;
    forEachStretch(b, start, g.total, [&](float* out, int64_t first, int64_t count) {
        int64_t i = first, end = first + count;
        while (i < end) {
            // Within one envelope segment the gain is a straight line times the decay.
            int64_t segEnd = std::min(end, g.segmentEnd(i));
            float lin = g.linearAt(i), slope = g.slopeAt(i);
            // Locals, not the captured state: the stores into the buffer could alias a float
            // reached through a reference and would make every step reload it.
            float dec = decay;
            uint32_t ph = phase;
            const float amp = t.amp, decayMul = g.decayMul;
            float* o = out + (i - first);
            const int64_t n = segEnd - i;
            if (glide != 1.0 && i < g.on) {
                double st = step;
                for (int64_t k = 0; k < n; ++k) {
                    o[k] += wave.at(ph) * (amp * lin * dec);
                    lin += slope;
                    dec *= decayMul;
                    ph += uint32_t(int64_t(st));
                    st *= glide;
                }
                step = st;
            } else {
                const uint32_t inc = uint32_t(int64_t(step));
                for (int64_t k = 0; k < n; ++k) {
                    o[k] += wave.at(ph) * (amp * lin * dec);
                    lin += slope;
                    dec *= decayMul;
                    ph += inc;
                }
            }
            decay = dec;
            phase = ph;
            i = segEnd;
        }
    });
}

void addNoise(SoundBuffer& b, Noise& noise, const NoiseBurst& n) {
    if (b.samples.empty()) return;
    const Gain g(n.env, n.length, b.rate);
    const int64_t start = startIndex(b, n.start);
    if (start < 0) return;
    // A state-variable filter, tuned by f = 2 sin(pi fc / rate) and kept well inside stability.
    const double maxHz = b.rate / 7.0;
    double fc = std::min<double>(n.cutoff, maxHz);
    const double endHz = n.cutoffEnd > 0 ? std::min<double>(n.cutoffEnd, maxHz) : fc;
    const double sweep = eng::math::pow(endHz / fc, 1.0 / double(g.on));
    const float damp = std::clamp(n.resonance, 0.1f, 1.5f);
    float low = 0, band = 0, decay = 1.0f, f = 0;
    forEachStretch(b, start, g.total, [&](float* out, int64_t first, int64_t count) {
        for (int64_t k = 0; k < count; ++k) {
            int64_t i = first + k;
            if ((i & 15) == 0) f = float(2.0 * eng::math::sin(3.14159265358979 * fc / b.rate));
            float in = noise.next();
            low += f * band;
            float high = in - low - damp * band;
            band += f * high;
            float v = n.bandpass ? band : low;
            out[k] += v * n.amp * g.linearAt(i) * decay;
            decay *= g.decayMul;
            if (i < g.on) fc *= sweep;
        }
    });
}

void lowpass(SoundBuffer& b, float hz) {
    const std::size_t n = b.samples.size();
    if (n == 0 || hz <= 0) return;
    const float a = float(1.0 - eng::math::exp(-kTwoPi * hz / b.rate));
    float y = 0;
    if (b.wrap) {
        // The state the loop's end hands to its start; the filter forgets within a few time
        // constants, so the tail of the buffer is enough.
        std::size_t prime = std::min(n, std::size_t(40.0 * b.rate / (kTwoPi * hz)) + 32);
        for (std::size_t i = n - prime; i < n; ++i) y += a * (b.samples[i] - y);
    }
    for (float& x : b.samples) {
        y += a * (x - y);
        x = y;
    }
}

void chorus(SoundBuffer& b, float delayMs, float depthMs, int cycles, float wet) {
    const std::size_t n = b.samples.size();
    if (n == 0) return;
    const std::vector<float> dry = b.samples;
    const float base = float(delayMs * 0.001 * b.rate), depth = float(depthMs * 0.001 * b.rate);
    static const Wavetable sine = Wavetable::sine();
    // A whole number of swings per buffer, so the sway lines up again at the loop point.
    const uint32_t inc = uint32_t((uint64_t(std::max(cycles, 0)) << 32) / n);
    const int64_t len = int64_t(n);
    const float* d = dry.data();
    float* out = b.samples.data();
    uint32_t phase = 0;
    for (int64_t i = 0; i < len; ++i, phase += inc) {
        float back = base + depth * sine.at(phase);
        int64_t whole = int64_t(back);
        float frac = back - float(whole);
        // src = i - back lies between i0 - 1 and i0.
        int64_t i0 = i - whole;
        int64_t i1 = i0 - 1;
        if (i1 < 0) {
            if (!b.wrap) continue;
            if (i0 < 0) i0 += len;
            i1 += len;
        }
        out[i] += wet * (d[i0] + (d[i1] - d[i0]) * frac);
    }
}

SoundBuffer upsample(const SoundBuffer& b, int factor) {
    SoundBuffer out;
    out.wrap = b.wrap;
    factor = std::clamp(factor, 1, 16);
    out.rate = b.rate * factor;
    const std::size_t n = b.samples.size();
    if (n == 0) return out;
    out.samples.resize(n * std::size_t(factor));
    // Cubic B-spline weights for each output phase t = k / factor.
    float w[16][4];
    for (int k = 0; k < factor; ++k) {
        float t = float(k) / float(factor), t2 = t * t, t3 = t2 * t;
        w[k][0] = (1 - t) * (1 - t) * (1 - t) / 6;
        w[k][1] = (3 * t3 - 6 * t2 + 4) / 6;
        w[k][2] = (-3 * t3 + 3 * t2 + 3 * t + 1) / 6;
        w[k][3] = t3 / 6;
    }
    const float* x = b.samples.data();
    auto at = [&](int64_t i) -> float {
        if (i >= 0 && i < int64_t(n)) return x[i];
        if (!b.wrap) return 0.0f;
        return x[std::size_t((i % int64_t(n) + int64_t(n)) % int64_t(n))];
    };
    float* o = out.samples.data();
    for (std::size_t i = 0; i < n; ++i) {
        float p0, p1 = x[i], p2, p3;
        if (i >= 1 && i + 2 < n) {
            p0 = x[i - 1];
            p2 = x[i + 1];
            p3 = x[i + 2];
        } else {
            p0 = at(int64_t(i) - 1);
            p2 = at(int64_t(i) + 1);
            p3 = at(int64_t(i) + 2);
        }
        for (int k = 0; k < factor; ++k) o[k] = w[k][0] * p0 + w[k][1] * p1 + w[k][2] * p2 + w[k][3] * p3;
        o += factor;
    }
    return out;
}

void normalize(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    if (top <= 0) return;
    const float k = peak / top;
    for (float& v : s) v *= k;
}

void fadeOut(SoundBuffer& b, double seconds) {
    const std::size_t n = b.samples.size();
    std::size_t len = std::min(n, std::size_t(std::max(1.0, seconds * b.rate)));
    for (std::size_t i = 0; i < len; ++i) b.samples[n - 1 - i] *= float(i) / float(len);
}

}  // namespace sounds
