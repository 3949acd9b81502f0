/*
 * Plays keyframed states by moving a clock, sending the events it passes and then writing the
 * sampled pose. play() picks a state, resets the clock, finds the track targets and applies the
 * first pose; update() then feeds frame time to advance(), which calls fire() before apply().
 * Event receivers are free to change, stop or destroy the animator, so fire() reports whether the
 * step may go on, and a false result must end the step at once. States are held by index, since
 * adding one can move them.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
// currentState() returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoState;
// A long frame never loops a short clip more than this many times in one step.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

// A negative length becomes 0, and such a state ends on its first step.
AnimState& Animator::addState(std::string name, float length, bool loop, std::string next) {
    AnimState s;
    s.name = std::move(name);
    s.length = length < 0 ? 0 : length;
    s.loop = loop;
    s.next = std::move(next);
    // Adding may move the states: the current one is kept by index.
    states_.push_back(std::move(s));
    return states_.back();
}

const AnimState* Animator::findState(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const std::string& Animator::currentState() const {
    return current_ >= 0 && size_t(current_) < states_.size() ? states_[size_t(current_)].name : kNoState;
}

// Gives 0 before anything has played and 1 for a zero-length state, which avoids dividing by zero.
// At 0.1 s of a 0.4 s state it gives 0.25.
float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    float len = states_[size_t(current_)].length;
    return len > 0 ? time_ / len : 1;
}

void Animator::play(std::string_view state) {
    int found = -1;
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == state) found = int(i);
    if (found < 0) {
        std::string line = "Animator: no state '";
        line.append(state).append("' on ").append(destroyed() ? std::string_view() : gameObject().name);
        log().warning(line);
        return;
    }
    current_ = found;
    time_ = 0;
    finished_ = false;
    // Events at time 0 are not sent from here but by the next advance().
    atStart_ = true;
    // Lets fire() notice a replay of the same state, which current_ alone would not show.
    ++plays_;
    // Must come before apply(), which rebinds only when the counts differ and would otherwise use
    // the old state's targets if both have equally many tracks.
    bind();
    apply();
}

// Only the flag changes, so the name and time stay readable, and `next` is not followed.
void Animator::stop() { finished_ = true; }

void Animator::onEnable() {
    if (!defaultState.empty()) play(defaultState);
}

void Animator::update() {
    if (!isPlaying()) return;
    Engine& e = gameObject().engine();
    float dt = unscaledTime ? e.unscaledDeltaTime() : e.deltaTime();
    advance(dt);
}

void Animator::advance(float dt) {
    if (!isPlaying()) return;
    float step = dt * std::max(speed, 0.0f);
    // A zero step still passes right after play(), so events at time 0 fire even at speed 0.
    // Negative speeds count as 0.
    if (step <= 0 && !atStart_) return;
    const AnimState& s = states_[size_t(current_)];
    // Copied because a receiver may add states and leave s dangling; s must not be used after the
    // first fire().
    const float length = s.length;
    // Without a positive length the loop below would never shrink `to`; a zero-length looping
    // state plays once and ends.
    const bool loop = s.loop && length > 0;
    bool inclusive = atStart_;
    atStart_ = false;
    float from = time_, to = time_ + step;
    if (loop) {
        int loops = 0;
        // With length 1, time 0.9 and step 1.3, `to` is 2.2: this fires (0.9, 1], then [0, 1], and
        // the call after the loop fires [0, 0.2].
        while (to >= length && loops < kMaxLoopsPerStep) {
            if (!fire(from, length, inclusive)) return;
            to -= length;
            from = 0;
            inclusive = true;
            ++loops;
        }
        // Past the cap whole passes are skipped along with their events: a step of 70.5 from 0 at
        // length 1 leaves 6.5 after 64 passes, which becomes 0.5.
        if (to >= length) to = std::fmod(to, length);
        if (!fire(from, to, inclusive)) return;
        time_ = to;
        apply();
        return;
    }
    const bool ends = to >= length;
    if (ends) to = length;
    if (!fire(from, to, inclusive)) return;
    time_ = to;
    apply();
    if (ends) {
        // Set before play(), which clears it again; the other order would end the new state at
        // once. Time beyond the end is not carried over into the next state.
        finished_ = true;
        std::string next = states_[size_t(current_)].next;
        if (!next.empty()) play(next);
    }
}

bool Animator::fire(float from, float to, bool inclusive) {
    Engine& e = gameObject().engine();
    const Handle self = ref();
    const uint32_t plays = plays_;
    const size_t state = size_t(current_);
    // The state and event are looked up afresh each round, because a receiver may grow either
    // vector.
    for (size_t i = 0; i < states_[state].events.size(); ++i) {
        const AnimEvent& ev = states_[state].events[i];
        if (ev.time > to) break;
        // An event exactly at `from` was sent by the step that ended there, so it is skipped
        // unless the range is inclusive.
        if (ev.time < from || (!inclusive && ev.time == from)) continue;
        // The receiver may change this animator: keep a copy of what is sent.
        std::string message = ev.message;
        Name op;
        op.hash = ev.hash;
        op.text = message;
        gameObject().sendMessage(op, {}, true);
        // Liveness comes first and uses locals only, since no member may be read once the animator
        // is gone.
        if (!e.alive(self) || plays_ != plays || finished_ || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::bind() {
    targets_.clear();
    if (current_ < 0 || destroyed()) return;
    // A child that is not found still gets an entry, keeping targets_ in step with the tracks by
    // index.
    for (const AnimTrack& t : states_[size_t(current_)].tracks)
        targets_.emplace_back(t.target.empty() ? &gameObject() : gameObject().findChild(t.target));
}

void Animator::apply() {
    if (current_ < 0 || destroyed()) return;
    const AnimState& s = states_[size_t(current_)];
    // Catches tracks added since the last bind, and the empty list left by onCloned().
    if (targets_.size() != s.tracks.size()) bind();
    for (size_t i = 0; i < s.tracks.size(); ++i) {
        const AnimTrack& t = s.tracks[i];
        GameObject* o = targets_[i].get();
        if (!o || t.keys.empty()) continue;
        float v[4];
        t.sample(time_, v);
        switch (t.property) {
            case AnimProperty::AnchoredPosition:
            case AnimProperty::AnchoredX:
            case AnimProperty::AnchoredY:
                // AnchoredY also reads v[0], its only value. The single-axis tracks leave the
                // other axis alone, so something else can drive it.
                if (auto* rt = o->getComponent<RectTransform>()) {
                    if (t.property != AnimProperty::AnchoredY) rt->anchoredPosition.x = v[0];
                    if (t.property == AnimProperty::AnchoredPosition) rt->anchoredPosition.y = v[1];
                    if (t.property == AnimProperty::AnchoredY) rt->anchoredPosition.y = v[0];
                }
                break;
            case AnimProperty::Scale:
                // All three values are needed: a key made from one number leaves y and z at 0.
                o->transform.localScale = {v[0], v[1], v[2]};
                break;
            case AnimProperty::Rotation:
                o->transform.localRotation = v[0];
                break;
            case AnimProperty::GroupAlpha:
                if (auto* g = o->getComponent<CanvasGroup>()) g->alpha = v[0];
                break;
            case AnimProperty::ImageAlpha:
                if (auto* img = o->getComponent<Image>()) img->color.a = v[0];
                break;
            case AnimProperty::TextAlpha:
                if (auto* txt = o->getComponent<Text>()) txt->color.a = v[0];
                break;
            case AnimProperty::ImageColor:
                if (auto* img = o->getComponent<Image>()) img->color = {v[0], v[1], v[2], v[3]};
                break;
            case AnimProperty::TextColor:
                if (auto* txt = o->getComponent<Text>()) txt->color = {v[0], v[1], v[2], v[3]};
                break;
            case AnimProperty::FillAmount:
                if (auto* img = o->getComponent<Image>()) img->setFillAmount(v[0]);
                break;
            case AnimProperty::Active:
                o->setActive(v[0] > 0.5f);
                break;
        }
        // Switching an object off may have stopped or destroyed this animator.
        if (destroyed()) return;
    }
}

void Animator::onCloned(const CloneMap&) {
    // The copy's targets are in the copy's tree: found again on first use.
    targets_.clear();
}

}  // namespace eng
