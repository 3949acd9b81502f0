#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/ShakeParams.h"
#include "engine/tween/TweenBinding.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenParams.h"

namespace eng {

// Every tween and shake of the engine, advanced once per frame.
//
// - A tween takes its start value when it actually starts, after its delay, not when
//   it is created. A tween created during advance() (from a callback or a setter) is
//   first advanced on the next call. Tweens advance in creation order, so of two
//   tweens on one property the later one writes last.
// - Before touching a target each advance the system asks the host whether it is
//   alive; a tween whose target is gone ends silently, without its callback.
// - Kill, create, pause and resume are safe from callbacks, getters and setters:
//   removals are swept on the next advance, creations wait until the current pass
//   is over.
// - No heap allocation while advancing once capacity has grown: records live in one
//   array in creation order, slots are reused from a free list.
class TweenSystem {
public:
    using AliveFn = bool (*)(void* context, std::uint64_t targetId);

    TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Asked before touching a target (never for target 0). Without one, all are alive.
    void setAliveCheck(AliveFn alive, void* context);
    // Draws in 0..1 for shakes; plug in the game's one seeded generator. Without one a
    // fixed internal sequence is used.
    void setRandom(std::function<float()> random);
    // Room for this many tweens before anything grows.
    void reserve(std::size_t count);

    TweenHandle to(TweenParams params);
    TweenHandle shake(ShakeParams params);

    // Advances every tween by its own time base and applies the values; completion
    // callbacks run in the same pass. A nested call from a callback does nothing.
    void advance(float gameDt, float unscaledDt);

    // complete = true jumps to the end value and runs the callback; false stops the
    // tween where it is, without the callback.
    void kill(TweenHandle handle, bool complete = false);
    void killTarget(std::uint64_t targetId, bool complete = false);
    void killAll(bool complete = false);

    // Pausing holds a tween's time (delay included); tweens created later run.
    void pause(TweenHandle handle);
    void resume(TweenHandle handle);
    void pauseTarget(std::uint64_t targetId);
    void resumeTarget(std::uint64_t targetId);
    void pauseAll();
    void resumeAll();

    // True while the tween has not ended or been killed (paused or delayed counts).
    bool isActive(TweenHandle handle) const;
    // True while any tween on the target has not ended, paused and delayed included.
    bool isTweening(std::uint64_t targetId) const;
    std::size_t activeCount() const { return live_; }

private:
    enum Flag : std::uint16_t {
        Started = 1 << 0,
        Paused = 1 << 1,
        Dead = 1 << 2,
        Backward = 1 << 3,
        Yoyo = 1 << 4,
        Relative = 1 << 5,
        Unscaled = 1 << 6,
        General = 1 << 7,
        Shake = 1 << 8,
        HasFrom = 1 << 9,
    };

    // What advance() reads every frame, kept together.
    struct Record {
        void* obj;
        TweenBinding::SetFn set;
        std::uint64_t target;
        float from[4];
        float to[4];  // shakes: the strength
        float elapsed;
        float duration;
        float invDuration;  // 0 for a zero duration
        float delay;
        float amplitude;
        float period;            // fraction of the duration
        float shift;             // out-elastic's phase, worked out once
        std::int32_t loopsLeft;  // -1 = forever
        std::uint32_t slot;
        std::uint16_t flags;
        EaseType ease;
        std::uint8_t components;
    };

    // What only starts, ends and the general path need. Lives as long as its slot and
    // keeps its buffers when the slot is reused.
    struct Cold {
        TweenBinding::GetFn get = nullptr;
        std::function<void()> onComplete;
        std::function<void(float*)> getter;
        std::function<void(const float*)> setter;
        std::vector<float> shakePoints;  // (segments + 1) x components offsets
        std::uint32_t shakeSegments = 0;
        float vibrato = 0;
        float randomness = 0;
        bool fadeOut = false;
    };

    struct Slot {
        std::uint32_t generation = 1;
        std::uint32_t where = 0;  // index in records_ or pending_
        bool live = false;
        bool pending = false;
    };

    // Shake offsets travel with the shakes, not the slots: a released shake's buffer waits here for
    // the next, so once the game has shaken a few times, starting a shake allocates nothing.
    std::vector<std::vector<float>> spareShakes_;
    static constexpr std::size_t kSpareShakes = 32;

    std::uint32_t allocSlot();
    TweenHandle add(Record& rec, std::uint32_t slot);
    const Slot* lookup(TweenHandle handle) const;
    Record& recordOf(std::uint32_t slot);
    bool alive(std::uint64_t target) const;
    static float easeAt(const Record& rec, float u);
    void step(std::size_t index, float gameDt, float unscaledDt);
    void begin(std::uint32_t slot);
    void buildShake(Record& rec, Cold& cold);
    void apply(std::uint32_t slot, const float* values);
    void readProperty(std::uint32_t slot, float* out);
    void finish(std::uint32_t slot, bool complete);
    void markDead(Record& rec);
    void release(std::uint32_t slot);
    void runCallback(std::uint32_t slot);
    void endBusy();
    void mergePending();
    float draw();

    std::vector<Record> records_;
    std::vector<Record> pending_;
    std::vector<Slot> slots_;
    std::deque<Cold> cold_;  // stable addresses: a running callable may create tweens
    std::vector<std::uint32_t> freeSlots_;
    std::size_t live_ = 0;
    int busy_ = 0;
    bool advancing_ = false;
    AliveFn alive_ = nullptr;
    void* aliveContext_ = nullptr;
    std::function<float()> random_;
    std::uint32_t fallbackRandom_ = 0x9E3779B9u;
};

}  // namespace eng
