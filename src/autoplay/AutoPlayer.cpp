#include "src/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DetMath.h"
#include "engine/core/Engine.h"
#include "engine/input/FrameInput.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InterfaceQuery.h"
#include "src/art/RingGeometry.h"
#include "src/game/GameController.h"
#include "src/modes/LevelController0.h"
#include "src/modes/LevelController1.h"
#include "src/modes/LevelController2.h"
#include "src/modes/LevelController3.h"
#include "src/play/ModeCatalog.h"
#include "src/play/PlayServices.h"
#include "src/tutorial/TutorialManager.h"

namespace {
float Wrap360(float a) {
    // Within a turn either side of zero the remainder is the angle itself: no division.
    if (a >= 0 && a < 360) return a;
    if (a > -360 && a < 0) return a + 360.0f;
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
// Shortest distance between two angles, 0..180.
float AngleGap(float a, float b) {
    float d = Wrap360(a - b);
    return d > 180 ? 360 - d : d;
}
float AngleOf(eng::Vec2 v) { return eng::math::atan2(v.y, v.x) * eng::kRad2Deg; }

// Which pieces of a ring the ball may meet: its colour, or the gap of an obstacle ring.
template <class R>
int MatchingPieces(const R& ring, eng::Color want, bool* matches, bool& any) {
    const int slots = int(ring.spr.size());
    if (slots <= 0 || slots > 12) return 0;
    any = false;
    for (int i = 0; i < slots; ++i) {
        auto* piece = ring.spr[size_t(i)].get();
        matches[i] = piece && (piece->color == want ||
                               (ring.ringType == RingBase::Ring_Type::obstacle && piece->color == eng::Color::clear()));
        any |= matches[i];
    }
    return slots;
}

// The outer reach of a circle collider from its object's pivot, in world units.
float ColliderReach(const eng::Collider2D* col, const eng::Transform& t) {
    if (!col) return 0;
    const float scale = std::fabs(t.lossyScale().x);
    return (col->shape().offset().length() + col->shape().radius()) * scale;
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

template <class RelativeAt>
bool AutoPlayer::chooseTap(int frames, int slots, const bool* matches, RelativeAt relativeAt) {
    outlook_.ringAhead = true;
    outlook_.framesToContact = frames;
    outlook_.noTapScore = MatchScore(relativeAt(-1), slots, matches);
    outlook_.bestScore = outlook_.noTapScore;
    if (outlook_.noTapScore >= safetyMargin) return false;
    for (int t = 0; t < frames; ++t) {
        const float s = MatchScore(relativeAt(t), slots, matches);
        if (s > outlook_.bestScore + 0.5f) {
            outlook_.bestScore = s;
            outlook_.bestTapFrame = t;
        }
    }
    return outlook_.bestTapFrame == 0;
}

bool AutoPlayer::decide(eng::Engine& e) {
    outlook_ = {};
    auto* gc = GameController::_instance;
    if (gc && gc->CurrentGameState != GameController::CurrentState::Playing) return false;
    if (!play::BallMoving() || !play::CanTakeInput()) return false;
    const Bound& d = controllers(e).decider;
    const ModeRow& row = ModeCatalog::Row(d.mode);
    if (!d.controller || !e.alive(d.ref) || !row.decide) return false;
    return !d.controller->gameEnd && row.decide(*this, e, *d.controller);
}

const AutoPlayer::Controllers& AutoPlayer::controllers(eng::Engine& e) {
    auto* gc = GameController::_instance;
    const std::uint64_t binding = gc ? gc->levelController.handle().packed() : 0;
    Controllers& f = found_;
    const eng::GameObject* held = f.engine == e.id() ? e.resolveObject(f.holderRef) : nullptr;
    if (held && held->activeInHierarchy() && f.binding == binding) return f;
    f = {};
    f.engine = e.id();
    f.binding = binding;
    eng::GameObject* holder = e.find("LevelController");
    if (!holder) return f;
    f.holderRef = holder->ref();
    auto first = [&](auto has) {
        Bound b;
        for (int mode = 0; mode < ModeCatalog::Count() && !b.controller; ++mode) {
            const ModeRow& row = ModeCatalog::Row(mode);
            if (!has(row) || !row.bind) continue;
            if (LevelBase* lc = row.bind(*holder)) b = {mode, lc, lc->ref()};
        }
        return b;
    };
    f.decider = first([](const ModeRow& row) { return row.decide != nullptr; });
    f.senser = first([](const ModeRow& row) { return row.sense != nullptr; });
    if ((f.escape = holder->getComponent<LevelController3>())) f.escapeRef = f.escape->ref();
    return f;
}

bool AutoPlayer::decideClassic(eng::Engine& e, LevelController0& lc) {
    Character0* ball = lc.character.get();
    Ring* ring = lc.FrontRing();
    if (!ball || ball->isDead || !ring) return false;
    // Any piece of a rainbow ring is welcome.
    if (ring->ringType == Ring::Ring_Type::rainbow) return false;
    bool matches[12] = {};
    bool any = false;
    const int slots = MatchingPieces(*ring, ball->currentColor, matches, any);
    if (!slots || !any) return false;

    // When the ring's inner edge reaches the ball's outer side.
    const eng::Vec2 c = ball->OrbitCenter();
    const eng::Vec2 offset = ball->transform().position().xy() - c;
    const float contactScale = (offset.length() + ColliderReach(ball->circleCollider.get(), ball->transform())) /
                               art::kRingInnerRadius;
    const float scale = ring->transform().localScale.x;
    const float dt = float(eng::Engine::kFrameTime) * e.timeScale();
    const float shrinkPerFrame = dt / (Ring::kManualShrinkSeconds * play::SpeedDivider());
    if (shrinkPerFrame <= 0 || scale <= contactScale) return false;
    // Contact is tested after the ball moves, against the ring's scale of the frame before.
    const int frames = int(std::ceil((scale - contactScale) / shrinkPerFrame)) + 1;

    const float ballAngle = AngleOf(offset);
    const float step = ball->StepDegrees();  // per frame, with its sign
    // The ring turns after the contact test of each frame.
    const float ringTurn = dt * Ring::kTurnDegreesPerSecond * float(ring->rotationDirection) / play::SpeedDivider();
    const float ringAtContact = ring->transform().rotation() + ringTurn * float(frames - 1);
    return chooseTap(frames, slots, matches, [&](int t) {
        const float ballAt = t < 0 ? ballAngle + step * float(frames) : ballAngle + step * float(t) - step * float(frames - t);
        return ballAt - ringAtContact;
    });
}

bool AutoPlayer::decideTikTok(eng::Engine& e, LevelController1& lc) {
    Character1* hand = lc.character.get();
    Ring* ring = lc.FrontRing();
    if (!hand || !hand->gameObject().activeInHierarchy() || !ring) return false;
    // The ring's close is a scripted tween: how far along it is follows from when it was first seen.
    const std::uint64_t id = eng::tweenTarget(ring->gameObject());
    const float scale = ring->transform().localScale.x;
    if (id != watchedRing_) {
        watchedRing_ = id;
        watchedSince_ = e.time();
        // A ring made in a contact has already taken one step of its tween.
        watchedElapsed_ = scale == Ring::kScriptedStartScale ? 0.0f : float(e.deltaTime());
    }
    if (ring->ringType == Ring::Ring_Type::rainbow) return false;
    bool matches[12] = {};
    bool any = false;
    const int slots = MatchingPieces(*ring, hand->GetContactColor(), matches, any);
    if (!slots || !any) return false;

    const float reach = ColliderReach(hand->gameObject().getComponent<eng::Collider2D>(), hand->transform());
    const float contactScale = reach / art::kRingInnerRadius;
    const float dt = float(eng::Engine::kFrameTime) * e.timeScale();
    const float duration = Ring::kScriptedShrinkSeconds * play::SpeedDivider();
    if (dt <= 0 || duration <= 0 || scale <= contactScale) return false;
    auto scaleAt = [&](float elapsed) {
        const float u = std::clamp(elapsed / duration, 0.0f, 1.0f);
        return Ring::kScriptedStartScale + (Ring::kScriptedEndScale - Ring::kScriptedStartScale) * eng::ease::inBack(u);
    };
    const float elapsed = watchedElapsed_ + float(e.time() - watchedSince_);
    // Frame k tests the contact against the scale the tween reached in frame k - 1.
    int frames = 1;
    while (scaleAt(elapsed + dt * float(frames - 1)) > contactScale && frames < 600) ++frames;

    // The tip points up the hand's own y axis.
    const float tipAngle = hand->transform().rotation() + 90.0f;
    const float step = hand->StepDegrees();
    const float ringAt = ring->transform().rotation();
    return chooseTap(frames, slots, matches, [&](int t) {
        const float tipAt = t < 0 ? tipAngle + step * float(frames) : tipAngle + step * float(t) - step * float(frames - t);
        return tipAt - ringAt;
    });
}

bool AutoPlayer::decideInverse(eng::Engine& e, LevelController2& lc) {
    Character2* ball = lc.character.get();
    Ring2* ring = lc.FrontRing();
    if (!ball || ball->isDead || !ring) return false;
    if (ring->ringType == Ring2::Ring_Type::rainbow) return false;
    bool matches[12] = {};
    bool any = false;
    const int slots = MatchingPieces(*ring, ball->GetShownColor(), matches, any);
    if (!slots || !any) return false;

    const eng::Vec2 offset = ball->transform().position().xy() - ball->OrbitCenter();
    const float contactScale = (offset.length() + ColliderReach(ball->circleCollider.get(), ball->transform())) /
                               art::kRingInnerRadius;
    const float scale = ring->transform().localScale.x;
    const float dt = float(eng::Engine::kFrameTime) * e.timeScale();
    const float shrinkPerFrame = dt / (Ring2::kShrinkSeconds * play::SpeedDivider());
    if (shrinkPerFrame <= 0 || scale <= contactScale) return false;
    const int frames = int(std::ceil((scale - contactScale) / shrinkPerFrame)) + 1;

    // The ball keeps its way; a tap reverses the ring. Both move before the contact test.
    const float ballAt = AngleOf(offset) + ball->StepDegrees() * float(frames);
    const float ringAngle = ring->transform().rotation();
    const float ringStep = ring->StepDegrees(dt);
    return chooseTap(frames, slots, matches, [&](int t) {
        const float ringAt = t < 0 ? ringAngle + ringStep * float(frames)
                                   : ringAngle + ringStep * float(t) - ringStep * float(frames - t);
        return ballAt - ringAt;
    });
}

float AutoPlayer::Sense(eng::Engine& e) {
    const Bound& s = controllers(e).senser;
    const ModeRow& row = ModeCatalog::Row(s.mode);
    return s.controller && e.alive(s.ref) && row.sense ? row.sense(*s.controller) : 0;
}

AutoPlayer& AutoPlayer::Shared() {
    static AutoPlayer player;
    return player;
}

namespace {
// A first launch teaches before it plays; the lesson the player is in, if any.
TutorialManager* Lesson() {
    auto* gc = GameController::_instance;
    return gc ? gc->_tutorialManager.get() : nullptr;
}
}  // namespace

bool AutoPlayer::ButtonToPress(eng::Vec2& at) {
    auto* lesson = Lesson();
    if (!lesson || lesson->phase() != TutorialManager::Phase::Halted) return false;
    auto* button = lesson->gotItBtn.object.get();
    return button && button->activeInHierarchy() && eng::InterfaceQuery::clickPoint(*button, at);
}

bool AutoPlayer::WantsTap() { return eng::Engine::hasCurrent() && Shared().wantsTap(eng::engine()); }

bool AutoPlayer::wantsTap(eng::Engine& e) {
    // Tap through the lessons at a player's pace.
    if (auto* lesson = Lesson()) {
        if (lesson->phase() == TutorialManager::Phase::Taps) return e.frameCount() % 30 == 0;
        if (lesson->phase() == TutorialManager::Phase::Halted) return false;
    }
    if (const Controllers& c = controllers(e); c.escape && e.alive(c.escapeRef)) return escape_.wantsTap(e, *c.escape);
    // A new engine (a new run of the app or a test) starts afresh.
    if (e.frameCount() < tapFrame_) pending_ = false;
    // A tap asked for is in flight until what it turns has turned, or for a few frames.
    if (pending_) {
        const bool turned = Sense(e) != tapDirection_;
        if (!turned && e.frameCount() < tapFrame_ + 3) return false;
        pending_ = false;
    }
    if (!decide(e)) return false;
    pending_ = true;
    tapFrame_ = e.frameCount();
    tapDirection_ = Sense(e);
    return true;
}

void AutoPlayer::steer(eng::Engine& e, eng::FrameInput& next) {
    const bool releasing = releaseNext_;
    if (releaseNext_) {
        next.pointerUp = true;
        next.pointerHeld = false;
        releaseNext_ = false;
    }
    // The halt ends on its "Got it" button, pressed where it stands like any other press, so a
    // recording of the built-in player replays it.
    eng::Vec2 at;
    if (ButtonToPress(at)) {
        next.pointerPos = at;
        if (!releasing) {
            next.pointerDown = true;
            next.pointerHeld = true;
            releaseNext_ = true;
        }
        return;
    }
    if (wantsTap(e)) {
        next.pointerDown = true;
        next.pointerHeld = true;
        releaseNext_ = true;
    }
}
