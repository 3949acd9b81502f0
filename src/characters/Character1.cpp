/*
 * Spins the hand about its own pivot: a press flips the direction, then the hand turns one step,
 * and a touched ring piece goes to the mode controller with the last colour given. GameEnd lowers
 * the music pitch and switches the hand off; ReverseAnim raises the pitch and later shows the
 * picture, while Reset switches the object on after its own delay.
 */
#include "src/characters/Character1.h"

#include "engine/core/Engine.h"
#include "src/characters/MusicPitch.h"
#include "src/play/LevelBase.h"
#include "src/play/PlayServices.h"
#include "src/rings/RingPiece.h"

const eng::CallTable* Character1::calls() const {
    // ReverseAnim and Reset schedule their follow-up by these strings, so a name changed on one
    // side alone breaks the link.
    static const eng::CallTable table(
        {
            eng::call<&Character1::ClearDeathAnim>("ClearDeathAnim"),
            eng::call<&Character1::DelayedCharSpawn>("DelayedCharSpawn"),
            eng::call<&Character1::ReverseAnim>("ReverseAnim"),
            eng::call<&Character1::EnableShiled>("EnableShiled"),
            eng::call<&Character1::DisableShiled>("DisableShiled"),
        },
        CharBase::calls());
    return &table;
}

void Character1::onCloned(const eng::CloneMap& m) {
    spr.remap(m);
    levelController.remap(m);
}

eng::Color Character1::GetShownColor() const {
    auto* r = spr.get();
    return r ? r->color : eng::Color::clear();
}

std::string Character1::GetSprite() const {
    auto* r = spr.get();
    return r ? r->sprite : std::string();
}

// With degreesPerSecond at -4, z at 1 and a divider of 2 the step is -2 degrees; a tap makes z -1
// and the step +2.
float Character1::StepDegrees() const { return degreesPerSecond / play::SpeedDivider() * direction.z; }

void Character1::update() {
    if (!play::BallMoving()) return;
    if (gameObject().engine().input().pointerDown) {
        play::PlayEffect("tapSound", 0.8f);
        // Flipped before the turn below, so a press already counts in its own frame.
        direction = {-direction.x, -direction.y, -direction.z};
    }
    // About its own pivot; only the view axis turns a flat picture.
    transform().rotate(StepDegrees());
}

void Character1::onContact(const eng::Contact& contact) {
    if (!contact.other || contact.otherTag != "Circle") return;
    auto* piece = contact.other->getComponent<RingPiece>();
    auto* lc = levelController.get();
    if (piece && lc) lc->CharCollision(*piece, currentColor);
}

void Character1::UpdateColor(eng::Color color) {
    if (auto* r = spr.get()) r->color = color;
    currentColor = color;
}

void Character1::ChangeBallColor(eng::Color newColor) {
    // Changes the shown colour only; contacts go on reporting currentColor.
    if (auto* r = spr.get()) r->color = newColor;
}

void Character1::UpdateTrail(bool, bool) {}

void Character1::UpdateCharSprite(std::string charName) {
    if (auto* r = spr.get()) r->sprite = "CharSprites/Chars_General/" + charName;
}

void Character1::EnableShiled() { shieldEnabled = true; }
void Character1::DisableShiled() { shieldEnabled = false; }

void Character1::GameEnd() {
    TweenMusicPitch(gameObject().engine(), 0, kPitchSeconds);
    // The picture is switched off apart from the object, so DelayedCharSpawn alone does not show
    // the hand again: ClearDeathAnim must run too.
    if (auto* r = spr.get()) r->setEnabled(false);
    gameObject().setActive(false);
}

void Character1::ReverseAnim() {
    TweenMusicPitch(gameObject().engine(), 1, kPitchSeconds);
    invoke("ClearDeathAnim", kClearDeathAnimDelay);
}

void Character1::ClearDeathAnim() {
    if (auto* r = spr.get()) r->setEnabled(true);
}

void Character1::Reset(float spawnDelay) { invoke("DelayedCharSpawn", spawnDelay); }

void Character1::DelayedCharSpawn() { gameObject().setActive(true); }

void Character1::CleanUp() {
    levelController = nullptr;
    gameObject().engine().destroy(&gameObject());
}
