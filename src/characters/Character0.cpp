/*
 * Turns the ball round its centre once per frame and hands touched ring pieces to the mode
 * controller, while the trail runs beside it on a repeating timer that recycles a pool of sprites.
 * Two colours are kept: the sprite's, which the trail and the shards copy, and currentColor, which
 * contacts report. isDead stops movement and trail alike. Death and revival run through the
 * balldeath templates, which come back by name through the call table.
 */
#include "src/characters/Character0.h"

#include "src/characters/BallDeath.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "src/characters/MusicPitch.h"
#include "src/modes/LevelController0.h"
#include "src/modes/PlayServices.h"
#include "src/rings/RingPiece.h"

const eng::CallTable* Character0::calls() const {
    static const eng::CallTable table(
        {
            eng::call<&Character0::LeaveTrail>("LeaveTrail"),
            eng::call<&Character0::ClearDeathAnim>("ClearDeathAnim"),
            eng::call<&Character0::DelayedCharSpawn>("DelayedCharSpawn"),
            eng::call<&Character0::ReverseAnim>("ReverseAnim"),
            eng::call<&Character0::PlayDeathAnim>("PlayDeathAnim"),
            eng::call<&Character0::EnableShiled>("EnableShiled"),
            eng::call<&Character0::DisableShiled>("DisableShiled"),
        },
        CharBase::calls());
    return &table;
}

// A copied ball starts with the original's references, so each one, down to every pool entry, is
// redirected here; a new reference field needs its own line.
void Character0::onCloned(const eng::CloneMap& m) {
    trailPos.remap(m);
    spr.remap(m);
    levelController.remap(m);
    circleCollider.remap(m);
    center.remap(m);
    trailHolder.remap(m);
    for (auto& t : trailEffect) t.remap(m);
    deathAnim.remap(m);
}

eng::Vec2 Character0::OrbitCenter() const {
    auto* c = center.get();
    return c ? c->transform.position().xy() : eng::Vec2{};
}

// A degreesPerSecond of -1 with direction.z 1 and a divider of 2 gives -0.5, half a degree
// clockwise per frame; no frame time enters.
float Character0::StepDegrees() const { return degreesPerSecond / play::SpeedDivider() * direction.z; }

eng::Color Character0::GetShownColor() const {
    auto* r = spr.get();
    return r ? r->color : eng::Color::clear();
}

std::string Character0::GetSprite() const {
    auto* r = spr.get();
    return r ? r->sprite : std::string();
}

void Character0::start() {
    // A ball reset before it ever died comes back in the colour it started with.
    lastColor = GetShownColor();
    UpdateRadius(radius);
    UpdateTrail(true, true);
    // The divider is read once here, so the interval stays fixed: a divider of 2 gives a drop
    // every 0.12 seconds.
    invokeRepeating("LeaveTrail", 0, kTrailInterval * play::SpeedDivider());
}

void Character0::UpdateRadius(float /*updateRadius*/) {
    eng::killTweens(gameObject());
    eng::Vec2 c = OrbitCenter();
    // On the circle at 180 degrees, left of the centre (the y factor is sin 180 in single precision).
    transform().setPosition({c.x - radius, c.y + radius * -8.742278e-8f, transform().localPosition.z});
}

void Character0::update() {
    if (isDead || !play::BallMoving()) return;
    // The press is handled before the turn, so the ball already moves the new way in this frame.
    if (gameObject().engine().input().pointerDown) {
        direction = {-direction.x, -direction.y, -direction.z};
        transform().localScale.y = -transform().localScale.y;
        play::PlayEffect("tapSound", 0.8f);
    }
    transform().rotateAround(OrbitCenter(), StepDegrees());
}

void Character0::onContact(const eng::Contact& contact) {
    if (!contact.other || contact.otherTag != "Circle") return;
    auto* piece = contact.other->getComponent<RingPiece>();
    auto* lc = levelController.get();
    if (piece && lc) lc->CharCollision(*piece, currentColor);
}

// Sets the shown and the reported colour together and repaints the whole trail pool, which
// ChangeBallColor() leaves as it is.
void Character0::UpdateColor(eng::Color color) {
    if (auto* r = spr.get()) r->color = color;
    currentColor = color;
    UpdateTrail(true, false);
}

void Character0::ChangeBallColor(eng::Color newColor) {
    currentColor = newColor;
    if (auto* r = spr.get()) r->color = newColor;
}

void Character0::UpdateTrail(bool shouldShow, bool shouldUpdateSprite) {
    if (!shouldShow) {
        if (auto* h = trailHolder.get()) h->setActive(false);
        return;
    }
    auto* ball = spr.get();
    for (auto& t : trailEffect) {
        auto* piece = t.get();
        if (!piece || !ball) continue;
        if (shouldUpdateSprite) piece->sprite = ball->sprite;
        piece->color = ball->color;
    }
}

void Character0::UpdateCharSprite(std::string charName) {
    if (play::IsTutorialMode()) return;
    if (auto* r = spr.get()) r->sprite = "CharSprites/Chars_General/" + charName;
    UpdateTrail(true, true);
}

void Character0::LeaveTrail() {
    if (isDead || !play::BallMoving() || trailEffect.empty()) return;
    if (trailIndex < 0 || size_t(trailIndex) >= trailEffect.size()) trailIndex = 0;
    auto* piece = trailEffect[size_t(trailIndex)].get();
    // Advances before the null test, so an empty slot costs one drop instead of stalling the
    // cycle; a pool of 3 runs 0, 1, 2, 0.
    trailIndex = trailIndex + 1 >= int(trailEffect.size()) ? 0 : trailIndex + 1;
    if (!piece) return;
    eng::killTweens(*piece);
    eng::GameObject& po = piece->gameObject();
    po.transform.setRotation(transform().rotation());
    eng::Vec3 s = transform().localScale;
    po.transform.localScale = {s.x * 0.75f, s.y * 0.75f, s.z * 0.75f};
    auto* anchor = trailPos.get();
    po.transform.setPosition(anchor ? anchor->transform.position() : transform().position());
    // With a drop every 0.06 seconds, a pool of 7 comes round after 0.42 seconds, before a plain
    // piece has finished shrinking; 8 pieces take 0.48.
    if (shieldEnabled) eng::scaleTo(po, {0.1f, 0.1f, 0.1f}, 0.5f);
    else eng::scaleTo(po, {0, 0, 0}, 0.45f);
    eng::shakeRotation(po, 0.4f, 90, 10, 90, true);
    auto* lc = levelController.get();
    if (shieldEnabled && lc && !lc->colorPaletteNew.empty()) {
        int i = gameObject().engine().random().range(0, int(lc->colorPaletteNew.size()));
        piece->color = lc->colorPaletteNew[size_t(i)];
    } else {
        piece->color = GetShownColor();
    }
}

void Character0::EnableShiled() { shieldEnabled = true; }
void Character0::DisableShiled() { shieldEnabled = false; }

void Character0::GameEnd() { balldeath::GameEnd(*this); }

void Character0::PlayDeathAnim() { balldeath::PlayDeathAnim(*this); }

void Character0::ReverseAnim() { balldeath::ReverseAnim(*this); }

void Character0::ClearDeathAnim() { balldeath::ClearDeathAnim(*this); }

// The sprite stays hidden until ClearDeathAnim(), which ReverseAnim() schedules, so a revival
// needs both calls; with a sprite, isDead clears only when the colour fade ends.
void Character0::Reset(float spawnDelay) { balldeath::Reset(*this, spawnDelay); }

void Character0::DelayedCharSpawn() { gameObject().setActive(true); }

void Character0::CleanUp() {
    // Stops the repeating trail timer first; with the controller cleared, a contact arriving
    // before destruction is ignored by onContact().
    cancelInvoke();
    levelController = nullptr;
    gameObject().engine().destroy(&gameObject());
}
