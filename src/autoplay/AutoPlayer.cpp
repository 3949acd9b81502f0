#include "src/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/FrameInput.h"
#include "src/art/RingGeometry.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController0.h"
#include "src/modes/LevelController3.h"
#include "src/modes/PlayServices.h"

namespace {
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
// Shortest distance between two angles, 0..180.
float AngleGap(float a, float b) {
    float d = Wrap360(a - b);
    return d > 180 ? 360 - d : d;
}
}  // namespace

float AutoPlayer::MatchScore(float angle, int slots, const bool* slotMatches) {
    if (slots <= 0) return -180;
    const float width = 360.0f / float(slots);
    const float rel = Wrap360(angle - art::kRingFirstPieceDeg);
    const int here = std::min(slots - 1, int(rel / width));
    float nearest = 180;
    bool anyChange = false;
    // Boundary i lies between piece i (0-based, counter-clockwise) and the one before it.
    for (int i = 0; i < slots; ++i) {
        const int before = (i + slots - 1) % slots;
        if (slotMatches[i] == slotMatches[before]) continue;
        anyChange = true;
        nearest = std::min(nearest, AngleGap(rel, width * float(i)));
    }
    if (!anyChange) return slotMatches[here] ? 180.0f : -180.0f;
    return slotMatches[here] ? nearest : -nearest;
}

bool AutoPlayer::decide(eng::Engine& e) {
    outlook_ = {};
    auto* gc = GameController::_instance;
    if (gc && gc->CurrentGameState != GameController::CurrentState::Playing) return false;
    if (!GameController::BALL_MOVING || !GameController::CAN_TAKE_INPUT) return false;
    eng::GameObject* holder = e.find("LevelController");
    auto* lc = holder ? holder->getComponent<LevelController0>() : nullptr;
    if (!lc || lc->gameEnd) return false;
    Character0* ball = lc->character.get();
    Ring* ring = lc->FrontRing();
    if (!ball || ball->isDead || !ring) return false;
    // Any piece of a rainbow ring is welcome.
    if (ring->ringType == Ring::Ring_Type::rainbow) return false;

    const int slots = int(ring->spr.size());
    if (slots <= 0 || slots > 12) return false;
    bool matches[12] = {};
    const eng::Color want = ball->currentColor;
    bool any = false;
    for (int i = 0; i < slots; ++i) {
        auto* piece = ring->spr[size_t(i)].get();
        matches[i] = piece && (piece->color == want || (ring->ringType == Ring::Ring_Type::obstacle &&
                                                          piece->color == eng::Color::clear()));
        any |= matches[i];
    }
    if (!any) return false;

    // When the ring's inner edge reaches the ball's outer side.
    const eng::Vec2 c = ball->OrbitCenter();
    const eng::Vec2 offset = ball->transform().position().xy() - c;
    const float orbit = offset.length();
    float ballRadius = 0;
    if (auto* col = ball->circleCollider.get())
        ballRadius = col->shape().radius() * std::fabs(ball->transform().lossyScale().x);
    const float contactScale = (orbit + ballRadius) / art::kRingInnerRadius;
    const float scale = ring->transform().localScale.x;
    const float dt = float(eng::Engine::kFrameTime) * e.timeScale();
    const float shrinkPerFrame = dt / (Ring::kManualShrinkSeconds * play::SpeedDivider());
    if (shrinkPerFrame <= 0 || scale <= contactScale) return false;
    // Contact is tested after the ball moves, against the ring's scale of the frame before.
    const int frames = int(std::ceil((scale - contactScale) / shrinkPerFrame)) + 1;
    outlook_.ringAhead = true;
    outlook_.framesToContact = frames;

    const float ballAngle = std::atan2(offset.y, offset.x) * eng::kRad2Deg;
    const float step = ball->StepDegrees();  // per frame, with its sign
    // The ring turns after the contact test of each frame.
    const float ringTurn = dt * Ring::kTurnDegreesPerSecond * float(ring->rotationDirection) / play::SpeedDivider();
    const float ringAtContact = ring->transform().rotation() + ringTurn * float(frames - 1);
    auto scoreFor = [&](float finalBallAngle) { return MatchScore(finalBallAngle - ringAtContact, slots, matches); };

    outlook_.noTapScore = scoreFor(ballAngle + step * float(frames));
    outlook_.bestScore = outlook_.noTapScore;
    if (outlook_.noTapScore >= safetyMargin) return false;
    // A tap pressed t frames from now: t frames on as we go, the rest reversed.
    for (int t = 0; t < frames; ++t) {
        const float s = scoreFor(ballAngle + step * float(t) - step * float(frames - t));
        if (s > outlook_.bestScore + 0.5f) {
            outlook_.bestScore = s;
            outlook_.bestTapFrame = t;
        }
    }
    return outlook_.bestTapFrame == 0;
}

AutoPlayer& AutoPlayer::Shared() {
    static AutoPlayer player;
    return player;
}

bool AutoPlayer::WantsTap() { return eng::Engine::hasCurrent() && Shared().wantsTap(eng::engine()); }

bool AutoPlayer::wantsTap(eng::Engine& e) {
    if (auto* holder = e.find("LevelController"))
        if (auto* escape = holder->getComponent<LevelController3>()) return escape_.wantsTap(e, *escape);
    // A new engine (a new run of the app or a test) starts afresh.
    if (e.frameCount() < tapFrame_) pending_ = false;
    // A tap asked for is in flight until the ball has turned, or for a few frames.
    if (pending_) {
        Character0* ball = nullptr;
        if (auto* holder = e.find("LevelController"))
            if (auto* lc = holder->getComponent<LevelController0>()) ball = lc->character.get();
        const bool turned = ball && ball->direction.z != tapDirection_;
        if (!turned && e.frameCount() < tapFrame_ + 3) return false;
        pending_ = false;
    }
    if (!decide(e)) return false;
    pending_ = true;
    tapFrame_ = e.frameCount();
    if (auto* holder = e.find("LevelController"))
        if (auto* lc = holder->getComponent<LevelController0>())
            if (auto* ball = lc->character.get()) tapDirection_ = ball->direction.z;
    return true;
}

void AutoPlayer::steer(eng::Engine& e, eng::FrameInput& next) {
    if (releaseNext_) {
        next.pointerUp = true;
        next.pointerHeld = false;
        releaseNext_ = false;
    }
    if (wantsTap(e)) {
        next.pointerDown = true;
        next.pointerHeld = true;
        releaseNext_ = true;
    }
}
