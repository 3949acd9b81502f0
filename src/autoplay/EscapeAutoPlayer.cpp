#include "src/autoplay/EscapeAutoPlayer.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/DetMath.h"
#include "engine/core/Engine.h"
#include "src/art/EscapeShapeArt.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController3.h"
#include "src/play/PlayServices.h"

namespace {

// Signed shortest turn from b to a, -180..180.
float Wrap180(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

// The openings and the reach of every kind, worked out once: the player looks at them every frame.
struct KindLook {
    std::vector<art::EscapeGap> gaps;
    float reach = 0;
};
const KindLook& LookOf(int kind) {
    static const auto all = [] {
        std::array<KindLook, art::kEscapeShapeKinds> a;
        for (int k = 0; k < art::kEscapeShapeKinds; ++k) a[size_t(k)] = {art::escapeShapeGaps(k), art::escapeShapeReach(k)};
        return a;
    }();
    return all[size_t(kind < 0 || kind >= art::kEscapeShapeKinds ? art::kEscapeShapeKinds - 1 : kind)];
}

}  // namespace

bool EscapeAutoPlayer::decide(LevelController3& lc) {
    outlook_ = {};
    auto* gc = GameController::_instance;
    if (gc && gc->CurrentGameState != GameController::CurrentState::Playing) return false;
    if (!play::BallMoving() || !play::CanTakeInput() || lc.gameEnd) return false;
    Character3* ball = lc.character.get();
    if (!ball || ball->isDead) return false;

    const eng::Vec2 c = ball->OrbitCenter();
    const eng::Vec2 offset = ball->transform().position().xy() - c;
    const float orbit = offset.length();
    if (orbit <= 0) return false;
    float ballRadius = 0;
    if (auto* col = ball->circleCollider.get()) ballRadius = col->shape().radius() * std::fabs(ball->transform().lossyScale().x);

    // The next shape to meet the ball: the oldest whose walls still reach beyond its inner side.
    Ring3* next = nullptr;
    for (auto& r : lc.ringsList) {
        Ring3* s = r.get();
        if (!s) continue;
        if (LookOf(s->shape).reach * s->transform().localScale.x >= orbit - ballRadius) {
            next = s;
            break;
        }
    }
    if (!next) return false;
    outlook_.shapeAhead = true;
    outlook_.shape = next->shape;
    const float scale = next->transform().localScale.x;
    const float shrink = next->scaleSpeed / play::SpeedDivider();
    const float gapToBall = scale * art::kEscapeInnerRadius - (orbit + ballRadius);
    outlook_.framesToContact = gapToBall <= 0 || shrink <= 0 ? 0 : int(std::ceil(gapToBall / (shrink * art::kEscapeInnerRadius)));

    // The nearest opening wide enough for the ball.
    const float ballAngle = eng::math::atan2(offset.y, offset.x) * eng::kRad2Deg;
    const float ballHalf = eng::math::asin(std::min(1.0f, ballRadius / orbit)) * eng::kRad2Deg;
    const float rotation = next->transform().rotation();
    bool found = false;
    for (const auto& g : LookOf(next->shape).gaps) {
        const float tolerance = g.sweepDeg / 2 - ballHalf - safetyMargin;
        if (tolerance <= 0) continue;
        const float d = Wrap180(rotation + g.startDeg + g.sweepDeg / 2 - ballAngle);
        if (!found || std::fabs(d) < std::fabs(outlook_.offset)) {
            outlook_.offset = d;
            outlook_.tolerance = tolerance;
            found = true;
        }
    }
    if (!found) return false;

    // A tap reverses the ball before its next step, so turning back at the edge never overshoots.
    const float step = ball->StepDegrees();
    const float d = outlook_.offset;
    const bool movingAway = std::fabs(d - step) > std::fabs(d);
    return movingAway && std::fabs(d) >= outlook_.tolerance - std::fabs(step);
}

bool EscapeAutoPlayer::wantsTap(eng::Engine& e, LevelController3& lc) {
    Character3* ball = lc.character.get();
    // A new engine (a new run of the app or a test) starts afresh.
    if (e.frameCount() < tapFrame_) pending_ = false;
    // A tap asked for is in flight until the ball has turned, or for a few frames.
    if (pending_) {
        const bool turned = ball && ball->direction.z != tapDirection_;
        if (!turned && e.frameCount() < tapFrame_ + 3) return false;
        pending_ = false;
    }
    if (!decide(lc)) return false;
    pending_ = true;
    tapFrame_ = e.frameCount();
    tapDirection_ = ball ? ball->direction.z : 0;
    return true;
}
