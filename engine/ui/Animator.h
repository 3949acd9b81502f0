#pragma once
// Named animation states made in code, played on the animator's object and its named children:
//
//   auto& fade = animator.addState("FadeIn", 0.4f);
//   fade.track(eng::AnimProperty::GroupAlpha).key(0, 0).key(0.4f, 1);
//   fade.track(eng::AnimProperty::Scale, "Icon").key(0, eng::Vec3{0, 0, 1}).key(0.4f, eng::Vec3{1, 1, 1});
//   fade.event(0.4f, "AnimEnd");
//   animator.play("FadeIn");
//
// The state's time runs at `speed` on game time, or on unscaled time with `unscaledTime` (so it
// plays while the game is paused). The default state restarts whenever the object comes into
// play. A finished non-looping state holds its last pose without writing it again, so tweens may
// take over; with `next` set it goes on to that state. Events send their message by name to the
// animator's object (a receiver is required, as a missing one is a fault worth a log line).
// Playing a missing state writes one log line and changes nothing.
//
// References returned by addState and AnimState::track stay valid until the next one is added.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/AnimState.h"

namespace eng {

class Animator : public ComponentOf<Animator> {
public:
    float speed = 1;
    bool unscaledTime = false;
    std::string defaultState;

    const char* typeName() const override { return "Animator"; }
    ComponentKind kind() const override { return ComponentKind::Animator; }

    AnimState& addState(std::string name, float length, bool loop = false, std::string next = {});
    const AnimState* findState(std::string_view name) const;
    bool hasState(std::string_view name) const { return findState(name) != nullptr; }

    // Starts the state from its beginning, its pose at time 0 applied at once.
    void play(std::string_view state);
    // Leaves the current state where it stands.
    void stop();
    // The current (or last finished) state; empty before anything played.
    const std::string& currentState() const;
    float stateTime() const { return time_; }
    float normalizedTime() const;
    // A state is running (not stopped, not finished).
    bool isPlaying() const { return current_ >= 0 && !finished_; }

    // Advances the current state by dt seconds (before speed), firing its events. The per-frame
    // step calls it with the frame's game or unscaled time.
    void advance(float dt);

    void onEnable() override;
    void update() override;
    void onCloned(const CloneMap& m) override;

private:
    void bind();
    void apply();
    // Fires events in (from, to], or [from, to] when inclusive. False when a receiver stopped the
    // animator, played another state or destroyed it.
    bool fire(float from, float to, bool inclusive);

    std::vector<AnimState> states_;
    int current_ = -1;
    float time_ = 0;
    bool finished_ = false;
    bool atStart_ = false;  // events at time 0 are still to fire
    uint32_t plays_ = 0;
    std::vector<ObjectRef> targets_;  // per track of the current state
};

template <>
inline constexpr ComponentKind kindOf<Animator> = ComponentKind::Animator;

}  // namespace eng
