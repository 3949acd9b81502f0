/*
 * Plays recorded events back by walking one list, ordered by frame, with two cursors. beginFrame()
 * passes clock and command events on and returns the input, while nextClipboardAnswer() searches
 * on its own; finish() comes after the last frame. The list is held by reference, so the Replay
 * must outlive this object.
 */
#include "engine/backend/InputReplayer.h"

#include "engine/backend/InputRecorder.h"

namespace eng {

FrameInput InputReplayer::beginFrame(uint64_t frame, const EventFn& onEvent) {
    frame_ = frame;
    // The recorder leaves out inputs equal to this one, so a held pointer stays held through the
    // gap.
    FrameInput in = InputRecorder::quietAfter(last_);
    const auto& events = replay_.events;
    // Events of frames already past (a caller that skipped frames) are dropped, not replayed late.
    while (next_ < events.size() && events[next_].frame < frame) ++next_;
    for (; next_ < events.size() && events[next_].frame == frame; ++next_) {
        const ReplayEvent& e = events[next_];
        if (e.kind == ReplayEvent::Kind::Input) in = e.input;
        else if (e.kind != ReplayEvent::Kind::Clipboard && onEvent) onEvent(e);
    }
    last_ = in;
    return in;
}

void InputReplayer::finish(const EventFn& onEvent) {
    const auto& events = replay_.events;
    while (next_ < events.size() && events[next_].frame < replay_.frames) ++next_;
    for (; next_ < events.size(); ++next_)
        if (events[next_].kind == ReplayEvent::Kind::Command && onEvent) onEvent(events[next_]);
}

bool InputReplayer::nextClipboardAnswer() {
    const auto& events = replay_.events;
    // Stopping at frame_ keeps an extra copy from using up a later frame's answer.
    for (; nextClipboard_ < events.size() && events[nextClipboard_].frame <= frame_; ++nextClipboard_) {
        const ReplayEvent& e = events[nextClipboard_];
        if (e.kind == ReplayEvent::Kind::Clipboard) {
            ++nextClipboard_;
            return e.copied;
        }
    }
    return false;
}

}  // namespace eng
