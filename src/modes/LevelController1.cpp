#include "src/modes/LevelController1.h"

#include "engine/log/Log.h"
#include "src/modes/RingModeOf.inl"

template class ClosingRingsOf<LevelController1, Ring, Character1>;
template class RingModeOf<LevelController1, Ring, Character1>;

// The table is a function-local static, built on the first call and shared by every instance, so
// the returned pointer stays valid. It chains to LevelBase's own table.
const eng::CallTable* LevelController1::calls() const {
    static const eng::CallTable table(
        {
            eng::call<&LevelController1::SpawnRing>("SpawnRing"),
            eng::call<&LevelController1::SpawnRainbowRing>("SpawnRainbowRing"),
            eng::call<&LevelController1::SetMaxColorsInRing>("SetMaxColorsInRing"),
            eng::call<&LevelController1::UpdateMultiplier>("UpdateMultiplier"),
        },
        &LevelBase::BaseCalls());
    return &table;
}

void LevelController1::onCloned(const eng::CloneMap& m) {
    Core::onCloned(m);
    ringTemplate_4.remap(m);
    ringTemplate_5.remap(m);
    ringTemplate_6.remap(m);
}

void LevelController1::GameStart() {
    eng::log().info("GameStarted");
    gameEnd = false;
    SpawnRing();
}

void LevelController1::SpawnRing() {
    if (!SpawnSpecialRing()) SpawnNormalRing();
}

void LevelController1::OnMatch(eng::Color color) {
    SpawnRing();
    RemoveRing();
    UpdateScore(scoreMultiplier, color);
}

void LevelController1::OnShieldedMiss(eng::Color color) {
    SpawnRing();
    RemoveRing();
    UpdateScore(1, color);
}

void LevelController1::OnRainbow(eng::Color color) {
    UpdateMultiplier();
    SpawnRing();
    UpdateScore(scoreMultiplier, color);
    RemoveRing();
}

void LevelController1::OnRingRemoved() {
    // Only a resolved ring makes the next one. After a bonus or obstacle ring, or one that shrank
    // away, nothing would: the next ring comes now rather than the run standing still.
    if (ringsList.empty() && !gameEnd) SpawnRing();
}
