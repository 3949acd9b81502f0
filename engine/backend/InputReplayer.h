#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/backend/Replay.h"
#include "engine/backend/ReplayEventSource.h"
#include "engine/input/FrameInput.h"

namespace eng {

// Hands a replay back frame by frame, in the order it was recorded: before each frame its clock
// and commands go to the caller, its clipboard answers wait for the copies of the frame, and the
// frame's input comes back (a quiet frame's when none was recorded).
class InputReplayer {
public:
    // Told of every clock and command event of the frame, in order.
    using EventFn = std::function<void(const ReplayEvent&)>;

    // The replay's own events.
    explicit InputReplayer(const Replay& replay) : replay_(replay) {}
    // The events from `events` (a file read as it plays); the replay gives the frames.
    InputReplayer(const Replay& replay, ReplayEventSource& events) : replay_(replay), source_(&events) {}

    // Frames must come in order, each once.
    FrameInput beginFrame(uint64_t frame, const EventFn& onEvent);
    // After the last frame: the commands given after it.
    void finish(const EventFn& onEvent);
    // The recorded answer of the next copy to the clipboard; with none left, not copied.
    bool nextClipboardAnswer();

    uint64_t frames() const { return replay_.frames; }
    bool finished(uint64_t frame) const { return frame >= replay_.frames; }

private:
    const ReplayEvent* peek();
    void pop();

    const Replay& replay_;
    ReplayEventSource* source_ = nullptr;
    size_t next_ = 0;     // in replay_.events, without a source
    uint64_t frame_ = 0;  // the frame begun last
    FrameInput last_;
    // The answers of the frames begun so far that no copy has asked for, oldest first; beyond
    // these many the oldest goes.
    static constexpr size_t kMaxWaitingAnswers = 16;
    std::array<bool, kMaxWaitingAnswers> answers_{};
    size_t firstAnswer_ = 0, waitingAnswers_ = 0;
};

}  // namespace eng
