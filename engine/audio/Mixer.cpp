#include "engine/audio/Mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace eng {

namespace {

// Gain changes (start of a mute, stop, pause, volume steps) glide over this many output frames
// instead of clicking.
constexpr float kRampFrames = 256.0f;
// Below this pitch the channel fades out, so a tape-stop effect ends in silence, not in a held
// sample value.
constexpr float kPitchFadeBelow = 0.1f;
// The audio thread's patience with the lock before it renders from its last copy.
constexpr int kLockSpins = 64;
// The limiter's ceiling: the mix never goes past it, and a single effect (its clips peak below
// 0.95) never reaches it, so one sound alone plays untouched.
constexpr float kLimitCeiling = 0.98f;
// The limiter lowers its gain over this long before a peak (it sees the whole buffer ahead) and
// takes this long to come back from silence to full: slow enough not to follow the waveform,
// which would distort it, quick enough that the next sound is not ducked.
constexpr double kLimitAttackSeconds = 0.002;
constexpr double kLimitReleaseSeconds = 0.08;

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool usable(const AudioClip* clip) { return clip && clip->frames() > 0 && clip->sampleRate > 0; }

}  // namespace

Mixer::Mixer(int effectChannels, Clock clock)
    : effectCount_(std::clamp(effectChannels, 0, kMaxEffectChannels)),
      channelCount_(effectCount_ + 1),
      channels_(new AudioChannel[channelCount_]),
      clock_(clock ? clock : &steadySeconds),
      shared_(new ChannelState[channelCount_]),
      view_(new ChannelState[channelCount_]),
      cursors_(new Cursor[channelCount_]),
      limitScratch_(new float[kLimitChunk]),
      outputRate_(AudioClip::kSampleRate) {
    for (int i = 0; i < channelCount_; ++i) {
        channels_[i].mixer_ = this;
        channels_[i].index_ = i;
    }
    stamp_ = clock_();
    sharedGlobals_.stamp = stamp_;
    viewGlobals_ = sharedGlobals_;
}

Mixer::~Mixer() = default;

AudioChannel* Mixer::effect(int i) { return i >= 0 && i < effectCount_ ? &channels_[i + 1] : nullptr; }

const AudioChannel* Mixer::effect(int i) const { return i >= 0 && i < effectCount_ ? &channels_[i + 1] : nullptr; }

AudioChannel* Mixer::freeEffect() {
    for (int i = 1; i < channelCount_; ++i)
        if (!channels_[i].isPlaying()) return &channels_[i];
    return nullptr;
}

AudioChannel* Mixer::playEffect(const AudioClip* clip, float volume) {
    AudioChannel* ch = freeEffect();
    if (ch) ch->play(clip, volume, ch->pitch(), false);
    return ch;
}

void Mixer::stopAll() {
    for (int i = 0; i < channelCount_; ++i) channels_[i].stop();
}

void Mixer::setMuted(bool muted) {
    muted_ = muted;
    publishGlobals();
}

void Mixer::setPaused(bool paused) {
    if (paused_ && !paused) stamp_ = clock_();  // the paused stretch counts for nothing
    paused_ = paused;
    publishGlobals();
}

void Mixer::advance(double unscaledDt) {
    if (!(unscaledDt > 0)) return;
    if (!paused_)
        for (int i = 0; i < channelCount_; ++i) channels_[i].advance(unscaledDt);
    stamp_ = clock_();
    lock_.lock();
    for (int i = 0; i < channelCount_; ++i) shared_[i] = channels_[i].state_;
    sharedGlobals_ = {stamp_, muted_, paused_};
    lock_.unlock();
}

void Mixer::publish(int index, const ChannelState& s) {
    lock_.lock();
    shared_[index] = s;
    lock_.unlock();
}

void Mixer::publishGlobals() {
    lock_.lock();
    sharedGlobals_ = {stamp_, muted_, paused_};
    lock_.unlock();
}

void Mixer::setOutputRate(int hz) { outputRate_.store(std::clamp(hz, 8000, 384000), std::memory_order_relaxed); }

void Mixer::mix(float* out, int frames, int outChannels) {
    if (!out || frames <= 0 || outChannels <= 0) return;
    std::memset(out, 0, sizeof(float) * size_t(frames) * size_t(outChannels));

    // Missing the lock only means this buffer plays from the previous copy.
    if (lock_.tryLock(kLockSpins)) {
        std::copy(shared_.get(), shared_.get() + channelCount_, view_.get());
        viewGlobals_ = sharedGlobals_;
        lock_.unlock();
    }

    const double now = clock_();
    for (int i = 0; i < channelCount_; ++i) renderChannel(view_[i], cursors_[i], out, frames, outChannels, now, viewGlobals_);

    limit(out, frames, outChannels);
    framesMixed_.fetch_add(uint64_t(frames), std::memory_order_relaxed);
}

// Several sounds at once may add up past full scale. The limiter works on the sum: each sample
// gets the gain that brings it under the ceiling, the gain falls towards a loud peak over the
// attack time (the buffer is known ahead, so nothing is late) and climbs back over the release,
// so the mix keeps its shape instead of being cut flat. Below the ceiling the gain is 1 and the
// sound passes untouched.
void Mixer::limit(float* out, int frames, int outChannels) {
    const double rate = double(outputRate());
    const int attackFrames = std::max(1, int(kLimitAttackSeconds * rate));
    const float attackStep = 1.0f / float(attackFrames);
    const float releaseStep = float(1.0 / (kLimitReleaseSeconds * rate));
    const size_t stride = size_t(outChannels);
    for (int begin = 0; begin < frames; begin += kLimitChunk) {
        const int n = std::min(kLimitChunk, frames - begin);
        float* first = out + size_t(begin) * stride;
        // The gain each sample needs to stay under the ceiling.
        float* allowed = limitScratch_.get();
        bool loud = false;
        for (int i = 0; i < n; ++i) {
            float& v = first[size_t(i) * stride];
            if (!std::isfinite(v)) v = 0;
            float a = std::abs(v);
            allowed[i] = a > kLimitCeiling ? kLimitCeiling / a : 1.0f;
            loud = loud || allowed[i] < 1.0f;
        }
        if (loud) {
            // Held over the attack time ahead of each peak, so the wave rising to it is already
            // turned down (following the need sample by sample would flatten it at the ceiling),
            // then reached with a ramp instead of a step.
            for (int i = 0; i < n; ++i) {
                const int end = std::min(n, i + attackFrames);
                float m = allowed[i];
                for (int j = i + 1; j < end; ++j) m = std::min(m, allowed[j]);
                allowed[i] = m;
            }
            float next = 1.0f;
            for (int i = n - 1; i >= 0; --i) allowed[i] = next = std::min(allowed[i], next + attackStep);
        }
        if (!loud && limitGain_ >= 1.0f) continue;
        float gain = limitGain_;
        for (int i = 0; i < n; ++i) {
            gain = std::min(allowed[i], std::min(1.0f, gain + releaseStep));
            first[size_t(i) * stride] *= gain;
        }
        limitGain_ = gain;
    }
    for (int f = 0; f < frames; ++f) {
        float* frame = out + size_t(f) * stride;
        for (size_t k = 1; k < stride; ++k) frame[k] = frame[0];
    }
}

void Mixer::renderChannel(const ChannelState& s, Cursor& c, float* out, int frames, int stride, double now, const Globals& g) {
    const bool audibleClip = usable(s.clip) && !g.paused;
    // The game counts the channel as playing: the cursor is held to the game's position.
    const bool tracked = audibleClip && s.playing && !s.paused;
    // The cursor moves: playing, or playing out the last frame of a clip that just ended.
    const bool moves = tracked || (audibleClip && s.finished);
    float target = 0;
    if (moves && !s.muted && !g.muted) target = s.volume * std::min(1.0f, s.pitch / kPitchFadeBelow);

    const double resync = resyncSeconds_.load(std::memory_order_relaxed);
    const double clipRate = usable(s.clip) ? double(s.clip->sampleRate) : 1.0;
    const double n = usable(s.clip) ? double(s.clip->frames()) : 1.0;
    // Game position now: at the last advance, moved on by the time since.
    auto gamePos = [&] {
        double p = s.pos;
        if (tracked) p += std::max(0.0, now - g.stamp) * clipRate * s.pitch;
        if (p >= n) p = s.loop ? std::fmod(p, n) : n;
        return p;
    };
    auto realSeconds = [&](double clipFrames) { return std::abs(clipFrames) / clipRate / std::max(s.pitch, 1e-3f); };

    if (c.fresh || s.generation != c.generation) {
        c.fresh = false;
        c.generation = s.generation;
        c.clip = usable(s.clip) ? s.clip : nullptr;
        c.ended = !c.clip || !(s.playing || s.finished);
        c.gain = target;  // clips begin at zero, no fade-in needed
        c.lag = 0;
        c.pos = 0;
        if (!c.ended && !s.finished) {
            double at = gamePos();
            // Just started: from the first sample, noting how far the game has counted already.
            // Started long ago (no one was pulling): where the game is.
            if (realSeconds(at) <= resync) c.lag = at;
            else c.pos = at;
        }
    }
    if (!c.clip || c.ended) return;
    const AudioClip& clip = *c.clip;

    if (tracked) {
        double want = gamePos() - c.lag;
        if (s.loop) want = want - n * std::floor(want / n);
        else want = std::clamp(want, 0.0, n);
        double drift = c.pos - want;
        if (s.loop) drift = std::remainder(drift, n);
        if (realSeconds(drift) > resync) {
            c.pos = want;
            resyncs_.fetch_add(1, std::memory_order_relaxed);
            if (!s.loop && c.pos >= n) {
                c.ended = true;
                return;
            }
        }
    }

    const double step = double(s.pitch) * clipRate / outputRate_.load(std::memory_order_relaxed);

    if (c.gain == 0 && target == 0) {
        // Silent: a stopped channel is done, a paused one holds, a muted one keeps moving.
        if (!s.playing && !s.finished) {
            c.ended = true;
        } else if (moves) {
            c.pos += step * frames;
            if (c.pos >= n) {
                if (s.loop) c.pos = std::fmod(c.pos, n);
                else c.ended = true;
            }
        }
        return;
    }

    const int16_t* data = clip.samples.data();
    constexpr float kToFloat = 1.0f / AudioClip::kFullScale;
    const int last = clip.frames() - 1;
    const float rampStep = 1.0f / kRampFrames;
    double pos = c.pos;
    float gain = c.gain;
    auto mix = [&](auto value) {
        for (int f = 0; f < frames; ++f) {
            if (pos >= n) {
                if (!s.loop) {
                    c.ended = true;
                    break;
                }
                pos = std::fmod(pos, n);
            }
            int i0 = int(pos);
            int i1 = i0 < last ? i0 + 1 : (s.loop ? 0 : last);
            float frac = float(pos - i0);
            float a = value(i0);
            float v = a + (value(i1) - a) * frac;
            if (gain != target) gain = target > gain ? std::min(target, gain + rampStep) : std::max(target, gain - rampStep);
            out[size_t(f) * size_t(stride)] += v * gain;
            pos += step;
        }
    };
    if (clip.halfRateSpline) mix([&](int i) { return clip.sample(i); });
    else mix([&](int i) { return float(data[i]) * kToFloat; });
    c.pos = pos;
    c.gain = gain;
    if (gain == 0 && !s.playing && !s.finished) c.ended = true;
}

}  // namespace eng
