#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/backend/Replay.h"
#include "engine/input/FrameInput.h"

namespace eng {

// Hands a replay back frame by frame, in the order it was recorded: before each frame its clock
// and commands go to the caller, its clipboard answers wait for the copies of the frame, and the
// frame's input comes back (a quiet frame's when none was recorded).
class InputReplayer {
public:
    // Told of every clock and command event of the frame, in order.
    using EventFn = std::function<void(const ReplayEvent&)>;

    explicit InputReplayer(const Replay& replay) : replay_(replay) {}

    // Frames must come in order, each once.
    FrameInput beginFrame(uint64_t frame, const EventFn& onEvent);
    // After the last frame: the commands given after it.
    void finish(const EventFn& onEvent);
    // The recorded answer of the next copy to the clipboard; with none left, not copied.
    bool nextClipboardAnswer();

    uint64_t frames() const { return replay_.frames; }
    bool finished(uint64_t frame) const { return frame >= replay_.frames; }

private:
    const Replay& replay_;
    size_t next_ = 0;
    size_t nextClipboard_ = 0;  // where the search for the next clipboard answer goes on
    uint64_t frame_ = 0;        // the frame begun last
    FrameInput last_;
};

}  // namespace eng
