/*
 * Plays recorded events back through peek() and pop(), which hide whether they come from the
 * replay's own list or from a source. beginFrame() starts from quietAfter(), the rule by which the
 * recorder left out quiet frames, and queues clipboard answers for nextClipboardAnswer() to hand
 * out.
 */
#include "engine/backend/InputReplayer.h"

#include "engine/backend/InputRecorder.h"

namespace eng {

const ReplayEvent* InputReplayer::peek() {
    if (source_) return source_->peek();
    return next_ < replay_.events.size() ? &replay_.events[next_] : nullptr;
}

void InputReplayer::pop() {
    if (source_) source_->pop();
    else ++next_;
}

FrameInput InputReplayer::beginFrame(uint64_t frame, const EventFn& onEvent) {
    frame_ = frame;
    FrameInput in = InputRecorder::quietAfter(last_);
    // Events of frames already past (a caller that skipped frames) are dropped, not replayed late.
    for (const ReplayEvent* e = peek(); e && e->frame < frame; e = peek()) pop();
    for (const ReplayEvent* e = peek(); e && e->frame == frame; e = peek()) {
        if (e->kind == ReplayEvent::Kind::Input) {
            in = e->input;
        } else if (e->kind == ReplayEvent::Kind::Clipboard) {
            if (waitingAnswers_ == kMaxWaitingAnswers) {
                firstAnswer_ = (firstAnswer_ + 1) % kMaxWaitingAnswers;
                --waitingAnswers_;
            }
            // The answers form a ring: with firstAnswer_ at 15 and one waiting, the next goes to
            // slot (15 + 1) % 16 = 0.
            answers_[(firstAnswer_ + waitingAnswers_++) % kMaxWaitingAnswers] = e->copied;
        } else if (onEvent) {
            onEvent(*e);
        }
        pop();
    }
    last_ = in;
    return in;
}

void InputReplayer::finish(const EventFn& onEvent) {
    // Events of frames that were never begun are dropped, so an early stop does not run their
    // commands.
    for (const ReplayEvent* e = peek(); e && e->frame < replay_.frames; e = peek()) pop();
    for (const ReplayEvent* e = peek(); e; e = peek()) {
        if (e->kind == ReplayEvent::Kind::Command && onEvent) onEvent(*e);
        pop();
    }
}

bool InputReplayer::nextClipboardAnswer() {
    if (waitingAnswers_ == 0) return false;
    bool copied = answers_[firstAnswer_];
    firstAnswer_ = (firstAnswer_ + 1) % kMaxWaitingAnswers;
    --waitingAnswers_;
    return copied;
}

}  // namespace eng
