/*
 * The pointer is tracked twice: owner_ and lastPos_ follow events as they arrive, held_ and pos_
 * follow what the steps have been given. The mouse and finger calls check ownership and go through
 * push() into a bounded list, which take() drains up to the first release that has to wait. Keys
 * and app events skip the list and merge into flags, so repeats between two steps count once.
 */
#include "engine/backend/InputQueue.h"

namespace eng {

void InputQueue::push(Kind kind, Vec2 pos) {
    // Kept even for a move dropped below, so releasePointer() lets go at the newest position.
    lastPos_ = pos;
    // Moves in a row only matter for where they end.
    if (kind == Kind::Move && count_ > 0 && events_[count_ - 1].kind == Kind::Move) {
        events_[count_ - 1].pos = pos;
        return;
    }
    if (count_ == kCapacity) {
        if (kind == Kind::Move) return;
        // Presses leave room for their releases (see mouseDown), so this is a release
        // replacing a trailing move.
        if (events_[count_ - 1].kind == Kind::Move) --count_;
        else return;
    }
    events_[count_++] = {kind, pos};
}

// A press is refused when its release might not fit: a held pointer must always be released.
void InputQueue::mouseDown(Vec2 pos) {
    // With 61 events waiting, a press becomes the 62nd and leaves room for one merged run of moves
    // and the release, 64 in all.
    if (owner_ != Owner::None || count_ >= kCapacity - 2) return;
    owner_ = Owner::Mouse;
    push(Kind::Down, pos);
}

void InputQueue::mouseUp(Vec2 pos) {
    if (owner_ != Owner::Mouse) return;
    owner_ = Owner::None;
    push(Kind::Up, pos);
}

void InputQueue::mouseMove(Vec2 pos) {
    if (owner_ == Owner::Finger) return;
    push(Kind::Move, pos);
}

void InputQueue::fingerDown(int64_t finger, Vec2 pos) {
    if (owner_ != Owner::None || count_ >= kCapacity - 2) return;
    owner_ = Owner::Finger;
    finger_ = finger;
    push(Kind::Down, pos);
}

void InputQueue::fingerUp(int64_t finger, Vec2 pos) {
    if (owner_ != Owner::Finger || finger != finger_) return;
    owner_ = Owner::None;
    push(Kind::Up, pos);
}

void InputQueue::fingerMove(int64_t finger, Vec2 pos) {
    if (owner_ != Owner::Finger || finger != finger_) return;
    push(Kind::Move, pos);
}

// Clearing the owner also makes a late mouseUp() or fingerUp() a no-op, so the release is queued
// once.
void InputQueue::releasePointer() {
    if (owner_ == Owner::None) return;
    owner_ = Owner::None;
    push(Kind::Up, lastPos_);
}

void InputQueue::keyDown(int scancode) {
    if (scancode < 0 || scancode >= key::kCount) return;
    pendingKeys_.set(static_cast<size_t>(scancode));
}

bool InputQueue::hasAppEvents() const { return app_.focusLost || app_.focusGained || app_.paused || app_.resumed || app_.quit; }

bool InputQueue::hasPending() const { return count_ > 0 || pendingKeys_.any() || hasAppEvents(); }

void InputQueue::take(FrameInput& out) {
    out = app_;
    app_ = FrameInput{};

    bool down = false, up = false;
    int used = 0;
    // Down, Up in one batch: this step stops at the Up and reports down and held; the next starts
    // with that Up and reports the release. Up, Down fits in a single step.
    for (; used < count_; ++used) {
        const Event& e = events_[used];
        if (e.kind == Kind::Down) {
            if (!held_) {
                down = true;
                held_ = true;
            }
        } else if (e.kind == Kind::Up) {
            // A release after this step's press waits for the next step.
            if (down) break;
            if (held_) {
                up = true;
                held_ = false;
            }
        }
        pos_ = e.pos;
    }
    for (int i = used; i < count_; ++i) events_[i - used] = events_[i];
    count_ -= used;

    out.pointerDown = down;
    out.pointerUp = up;
    out.pointerHeld = held_;
    out.pointerPos = pos_;

    stepKeys_ = pendingKeys_;
    pendingKeys_.reset();
    out.pressKey = stepKeys_.test(key::Space) || stepKeys_.test(key::Return) || stepKeys_.test(key::KeypadEnter);
    out.backKey = stepKeys_.test(key::Escape) || stepKeys_.test(key::Back);
}

bool InputQueue::keyPressed(int scancode) const {
    if (scancode < 0 || scancode >= key::kCount) return false;
    return stepKeys_.test(static_cast<size_t>(scancode));
}

void InputQueue::clear() { *this = InputQueue{}; }

}  // namespace eng
