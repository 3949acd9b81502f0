/*
 * Spawns inverse rings from the spawn clock and picks each one's kind by counting spawns rather
 * than by score. GameStart arms the clock, update polls it, and OnDeath stops it and pauses the
 * live rings.
 */
#include "src/modes/LevelController2.h"

#include "engine/log/Log.h"
#include "src/modes/RingModeOf.inl"
#include "src/modes/SpawnClock.h"

template class ClosingRingsOf<LevelController2, Ring2, Character2>;
template class RingModeOf<LevelController2, Ring2, Character2>;

const eng::CallTable* LevelController2::calls() const {
    static const eng::CallTable table(
        {
            eng::call<&LevelController2::SpawnRing>("SpawnRing"),
            eng::call<&LevelController2::SpawnRainbowRing>("SpawnRainbowRing"),
            eng::call<&LevelController2::SetMaxColorsInRing>("SetMaxColorsInRing"),
            eng::call<&LevelController2::UpdateMultiplier>("UpdateMultiplier"),
        },
        &LevelBase::BaseCalls());
    return &table;
}

void LevelController2::onCloned(const eng::CloneMap& m) {
    Core::onCloned(m);
    RingTemplate_4.remap(m);
    RingTemplate_5.remap(m);
    RingTemplate_6.remap(m);
}

// ---- Spawn timer ----

void LevelController2::update() {
    if (spawnclock::Due<spawnclock::Edge::exact>(*this, gameObject().engine().time())) SpawnRing();
}

// The counter moves on after the choice. Starting from 1, spawns one to five see 1 to 5 and are
// normal; the sixth sees 6, divides evenly and is a rainbow ring.
void LevelController2::SpawnRing() {
    if (scoreStep % 6 != 0) SpawnNormalRing();
    else SpawnRainbowRing();
    scoreStep += 1;
}

void LevelController2::GameStart() {
    eng::log().info("GameStarted");
    gameEnd = false;
    spawnclock::Start(*this, gameObject().engine().time());
}

void LevelController2::ChangeBallColor() {
    eng::log().info("Change Ball Color");
    Core::ChangeBallColor();
}

// The rings' tweens are paused too, so they stop shrinking and turning.
void LevelController2::OnDeath() {
    StartSpawn = false;
    PauseRings();
}
