/*
 * Gives the shared orbit core the escape mode's contact rules, trail and teardown. A solid touch
 * has the controller end the run, a trigger touch has it change the ring speed, and a dead ball
 * ignores both. Setting the colour or the picture also refreshes the trail.
 */
#include "src/characters/Character3.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "src/characters/BallTrail.h"
#include "src/characters/OrbitBallOf.inl"
#include "src/play/PlayServices.h"
#include "src/rings/Ring3.h"

// The header declares this instantiation extern, so it has to be made here, where the .inl is
// included.
template class OrbitBallOf<Character3>;

const eng::CallTable* Character3::calls() const {
    // LeaveTrail is not virtual: this entry names the class's own narrow version, which hides the
    // core's.
    static const eng::CallTable table(
        {
            eng::call<&Character3::LeaveTrail>("LeaveTrail"),
            eng::call<&Character3::ClearDeathAnim>("ClearDeathAnim"),
            eng::call<&Character3::DelayedCharSpawn>("DelayedCharSpawn"),
            eng::call<&Character3::ReverseAnim>("ReverseAnim"),
            eng::call<&Character3::PlayDeathAnim>("PlayDeathAnim"),
        },
        CharBase::calls());
    return &table;
}

void Character3::onContact(const eng::Contact& contact) {
    // After a death the rest of the frame's contacts mean nothing.
    if (isDead || !contact.other || contact.otherTag != "Circle") return;
    if (auto* lc = levelController.get()) lc->GameEnd();
}

void Character3::onTrigger(const eng::Contact& contact) {
    if (isDead || !contact.other || contact.otherTag != "Circle") return;
    // The escape controller speeds its front shape; the ball speaks to it by the operation's name.
    if (auto* lc = levelController.get()) lc->callByName("UpdateRingSpeed", eng::Arg(Ring3::kEnteredSpeed));
}

void Character3::UpdateColor(eng::Color color) {
    if (auto* r = spr.get()) r->color = color;
    UpdateTrail(true, false);
}

void Character3::ChangeBallColor(eng::Color newColor) {
    if (auto* r = spr.get()) r->color = newColor;
}

void Character3::UpdateCharSprite(std::string charName) {
    if (auto* r = spr.get()) r->sprite = "CharSprites/Chars_General/" + charName;
    UpdateTrail(true, true);
}

void Character3::LeaveTrail() {
    if (auto* piece = balltrail::Next(*this)) balltrail::Narrow(*this, *piece, kTrailScale, kTrailSeconds);
}

void Character3::OnTurn() {
    // Mirrors the anchor in the parent's local space: a y of 0.4 becomes -0.4, and the next turn
    // restores it.
    if (auto* anchor = trailPos.get()) anchor->transform.localPosition.y = -anchor->transform.localPosition.y;
}

void Character3::CleanUp() {
    // Scheduled calls and tweens are stopped before the object they act on is destroyed.
    cancelInvoke();
    eng::killTweens(gameObject());
    levelController = nullptr;
    gameObject().engine().destroy(&gameObject());
}
