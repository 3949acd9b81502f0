#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class SpriteRenderer;
}

// The faint second ball of the daily run: another run's ball, placed by RunTracks after each
// frame where that run's track says it was. It has no collider; nothing in the game touches it.
class GhostBall : public eng::ComponentOf<GhostBall> {
public:
    const char* typeName() const override { return "GhostBall"; }
    void awake() override;

    // Looks like `ball` (its picture, size and colour), faint, just under it.
    void LookLike(const eng::GameObject& ball);
    void Place(eng::Vec2 at);
    void Hide();
    bool Shown() const { return shown_; }
    eng::Vec2 Position() const;

    // How much of the ball's colour shows.
    static constexpr float kAlpha = 0.35f;

private:
    eng::SpriteRenderer* sprite_ = nullptr;
    bool shown_ = false;
};
