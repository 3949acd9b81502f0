/*
 * Runs a colour-matching mode in which GameStart sets up a repeating call to SpawnRing, and each
 * contact then resolves the front ring by removing it, scoring it or ending the run. The call
 * table lists the operations that can be reached by name. Spawning, scoring and removal themselves
 * come from RingModeOf and ClosingRingsOf, which are instantiated here for this controller.
 */
#include "src/modes/LevelController4.h"

#include <cstdio>

#include "engine/log/Log.h"
#include "src/modes/RingModeOf.inl"

template class ClosingRingsOf<LevelController4, Ring, Character4>;
template class RingModeOf<LevelController4, Ring, Character4>;

const eng::CallTable* LevelController4::calls() const {
    // "SpawnRing" must stay spelled exactly as GameStart passes it to invokeRepeating.
    static const eng::CallTable table{
        eng::call<&LevelBase::GameStart>("GameStart"),
        eng::call<&LevelBase::SpeedIncreaser>("SpeedIncreaser"),
        eng::call<&LevelBase::SpeedReset>("SpeedReset"),
        eng::call<&LevelBase::UpdateCharSprite>("UpdateCharSprite"),
        eng::call<&LevelBase::ResumeGame>("ResumeGame"),
        eng::call<&LevelBase::Reset>("Reset"),
        eng::call<&LevelBase::ResetToContinue>("ResetToContinue"),
        eng::call<&LevelBase::CleanUp>("CleanUp"),
        eng::call<&LevelBase::GameEnd>("GameEnd"),
        eng::call<&LevelBase::UpdateCharColor>("UpdateCharColor"),
        eng::call<&LevelBase::RemoveRing>("RemoveRing"),
        eng::call<&LevelController4::SpawnRing>("SpawnRing"),
        eng::call<&LevelController4::SpawnRainbowRing>("SpawnRainbowRing"),
        eng::call<&LevelController4::SetMaxColorsInRing>("SetMaxColorsInRing"),
        eng::call<&LevelController4::UpdateMultiplier>("UpdateMultiplier"),
    };
    return &table;
}

// The base handles its own references, so a template reference added to this class needs its own
// remap here.
void LevelController4::onCloned(const eng::CloneMap& m) {
    Core::onCloned(m);
    ringTemplate_4.remap(m);
    ringTemplate_5.remap(m);
    ringTemplate_6.remap(m);
}

std::string LevelController4::ColorText(eng::Color c) {
    char buf[64];
    // snprintf cuts the text at 63 characters, so very large components shorten the line instead
    // of overrunning buf.
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", double(c.r), double(c.g), double(c.b), double(c.a));
    return buf;
}

// With a divider of 1.3 the interval is 1.6 * 1.3 = 2.08 seconds, and the first ring has no delay.
// The divider is read once, when the call is set up.
void LevelController4::GameStart() {
    eng::log().info("GameStarted");
    gameEnd = false;
    // It runs on the engine's time alone: a halted game does not hold it back.
    invokeRepeating("SpawnRing", 0, kSpawnSeconds * play::SpeedDivider());
}

void LevelController4::SpawnRing() {
    eng::log().info("maxColorsInRing" + std::to_string(maxColorsInRing));
    // One ring per call: a rainbow ring takes the normal ring's turn.
    if (!SpawnSpecialRing()) SpawnNormalRing();
}

void LevelController4::CharCollision(RingPiece& rp, eng::Color charColor) {
    eng::log().info("Col 0");
    if (rp.collided) return;
    // After a death nothing more is resolved: a second fatal report would end the run twice.
    if (gameEnd) return;
    // Destroyed rings may still be listed, and the front entry is dereferenced below, so they go
    // first.
    DropDeadRings();
    if (ringsList.empty()) return;
    Ring& front = *ringsList.front();
    // Done before the outcome is decided, so that other pieces of this ring do not report further
    // contacts.
    front.RemoveColliders();
    Character4* ball = character.get();
    if (front.ringType != Ring_Type::normal) {
        if (front.ringType == Ring_Type::rainbow) {
            UpdateMultiplier();
        } else if (front.ringType == Ring_Type::bonusRing) {
            UpdateScore(rp.bonusRing ? 2 : 1, charColor);
        } else if (rp.color != charColor && rp.color != eng::Color::clear()) {
            // On the remaining special rings a clear piece or one of the ball's colour lets the
            // ball through. Any other colour ends the run, without asking for the shield, and
            // leaves the ring in the list.
            GameEnd();
            return;
        }
        eng::log().info("Col 2");
        RemoveRing();
        return;
    }
    eng::log().info("Col 1" + ColorText(charColor) + "  " + ColorText(rp.color));
    if (rp.color == charColor) {
        eng::log().info("Col 4");
        play::UpdateTutorial();
        RemoveRing();
        UpdateScore(scoreMultiplier, charColor);
        return;
    }
    eng::log().info("Col 3");
    // A missing ball counts as unshielded. The shield pays for one miss, which scores a flat point
    // whatever the multiplier.
    if (ball && ball->shieldEnabled) {
        RemoveRing();
        UpdateScore(1, charColor);
        ball->DisableShiled();
    } else {
        GameEnd();
    }
}
