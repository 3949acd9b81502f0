#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/ChannelState.h"
#include "engine/audio/SpinLock.h"

namespace eng {

// One music channel and a fixed pool of effect channels.
//
// Two threads meet here. The game thread owns the channels: it plays, stops and tunes them, and
// calls advance() once per frame with the unscaled frame time, which moves every position and ends
// finished clips whether or not a sound device exists. So "which channel is busy" never depends on
// the device. Each change is copied into a small shared block under a spin lock; the audio thread
// copies that block at the start of mix() and renders from its own cursors without holding
// anything.
//
// The cursors follow the game's positions. A sound starts from its first sample when the audio
// thread first sees it, which may be up to a frame after the game started counting; that lag is
// noted then and kept. A cursor that drifts further than the resync threshold from the game's
// position, less that lag, jumps back onto it.
class Mixer {
public:
    using Clock = double (*)();  // seconds, monotonic
    static constexpr int kDefaultEffectChannels = 5;
    static constexpr int kMaxEffectChannels = 64;
    static constexpr double kDefaultResyncSeconds = 0.04;

    explicit Mixer(int effectChannels = kDefaultEffectChannels, Clock clock = nullptr);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Game thread.
    AudioChannel& music() { return channels_[0]; }
    const AudioChannel& music() const { return channels_[0]; }
    int effectCount() const { return effectCount_; }
    // Effect channel i (0-based, creation order), or null out of range.
    AudioChannel* effect(int i);
    const AudioChannel* effect(int i) const;
    // The first effect channel that is not playing, or null when all are busy.
    AudioChannel* freeEffect();
    // Plays the clip once on the first free effect channel; with none free the request is dropped
    // and null comes back.
    AudioChannel* playEffect(const AudioClip* clip, float volume);
    void stopAll();

    // Silences everything; the channels go on as before.
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    // Holds every channel where it is, silent; isPlaying is not changed.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // Moves every channel on by the frame's unscaled time.
    void advance(double unscaledDt);

    // Audio thread (one). Writes frames of interleaved samples, the same signal on every output
    // channel, never beyond 0.98 of full scale: a limiter on the sum keeps several loud sounds at
    // once from clipping. Allocates nothing and never waits for the game thread.
    void mix(float* out, int frames, int outChannels = 2);
    // The device's rate; set it before the device starts pulling.
    void setOutputRate(int hz);
    int outputRate() const { return outputRate_.load(std::memory_order_relaxed); }
    void setResyncThreshold(double seconds) { resyncSeconds_.store(seconds, std::memory_order_relaxed); }
    // Frames written by mix() so far, and how often a cursor was put back on the game's position.
    uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }
    uint64_t resyncCount() const { return resyncs_.load(std::memory_order_relaxed); }

private:
    friend class AudioChannel;

    struct Globals {
        double stamp = 0;  // clock time of the last advance: when the shared positions held
        bool muted = false;
        bool paused = false;
    };
    struct Cursor {
        const AudioClip* clip = nullptr;
        double pos = 0;
        float gain = 0;
        double lag = 0;  // game position minus cursor when the sound started, in clip frames
        uint32_t generation = 0;
        bool ended = true;
        bool fresh = true;  // never seen a generation yet
    };

    void publish(int index, const ChannelState& s);
    void publishGlobals();
    void limit(float* out, int frames, int outChannels);
    void renderChannel(const ChannelState& s, Cursor& c, float* out, int frames, int stride, double now, const Globals& g);

    int effectCount_ = 0;
    int channelCount_ = 0;
    std::unique_ptr<AudioChannel[]> channels_;  // [0] music, then the effects
    bool muted_ = false;
    bool paused_ = false;
    double stamp_ = 0;  // clock time at which the channels' positions hold
    Clock clock_;

    // Shared between the threads, under lock_.
    SpinLock lock_;
    std::unique_ptr<ChannelState[]> shared_;
    Globals sharedGlobals_;

    // Audio thread only.
    std::unique_ptr<ChannelState[]> view_;
    std::unique_ptr<Cursor[]> cursors_;
    Globals viewGlobals_;
    // The limiter on the sum (audio thread only): its gain and a buffer of allowed gains.
    static constexpr int kLimitChunk = 4096;
    std::unique_ptr<float[]> limitScratch_;
    float limitGain_ = 1.0f;

    std::atomic<int> outputRate_;
    std::atomic<double> resyncSeconds_{kDefaultResyncSeconds};
    std::atomic<uint64_t> framesMixed_{0};
    std::atomic<uint64_t> resyncs_{0};
};

}  // namespace eng
