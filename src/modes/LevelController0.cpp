/*
 * Spawns a ring whenever the spawn clock, asked once a frame, says one is due, and lets a tutorial
 * run replace parts of the shared ring rules. GameStart picks the source of rings: the clock in a
 * normal run, a repeating call by name in the tutorial. Matches, misses and scores arrive through
 * hooks that either pass on to Core or take the tutorial's branch.
 */
#include "src/modes/LevelController0.h"

#include "src/modes/RingModeOf.inl"
#include "src/modes/SpawnClock.h"

template class ClosingRingsOf<LevelController0, Ring, Character0>;
template class RingModeOf<LevelController0, Ring, Character0>;

const eng::CallTable* LevelController0::calls() const {
    // GameStart schedules "SpawnRing" as a string, so the names here must stay in step with such
    // calls.
    static const eng::CallTable table(
        {
            eng::call<&LevelController0::SpawnRing>("SpawnRing"),
            eng::call<&LevelController0::SpawnRainbowRing>("SpawnRainbowRing"),
            eng::call<&LevelController0::SetMaxColorsInRing>("SetMaxColorsInRing"),
            eng::call<&LevelController0::UpdateMultiplier>("UpdateMultiplier"),
            eng::call<&LevelController0::TutorialRingSpawning>("TutorialRingSpawning"),
            eng::call<&LevelController0::UpdateCurrentRingAfterTutorialSuccessfull>("UpdateCurrentRingAfterTutorialSuccessfull"),
            eng::call<&LevelController0::PauseRingMovement>("PauseRingMovement"),
            eng::call<&LevelController0::ResumeRingMovement>("ResumeRingMovement"),
        },
        &LevelBase::BaseCalls());
    return &table;
}

// Core remaps the references it declares; a reference field added to this class needs its own line
// here.
void LevelController0::onCloned(const eng::CloneMap& m) {
    Core::onCloned(m);
    _character0.remap(m);
    ringTemplate_4.remap(m);
    ringTemplate_5.remap(m);
    ringTemplate_6.remap(m);
}

// ---- Spawn timer ----

void LevelController0::update() {
    if (spawnclock::Due<spawnclock::Edge::withSlack>(*this, gameObject().engine().time())) Spawn();
}

// The path for calls by name, the tutorial's repeat included: a tick that falls while input is
// refused is dropped, not made up later.
void LevelController0::SpawnRing() {
    if (!play::CanTakeInput()) return;
    Spawn();
}

void LevelController0::Spawn() {
    if (!SpawnSpecialRing()) SpawnNormalRing();
}

// ---- The tutorial's differences ----

void LevelController0::OnFrontColorChosen(Ring& front, eng::Color color) {
    // With SCORE_FOR_TUTORIAL at 0 or 1 the ring is fitted to the ball's colour; from 2 on it
    // keeps its own.
    if (play::IsTutorialMode() && PlayerData::instance && PlayerData::instance->SCORE_FOR_TUTORIAL <= 1)
        front.UpdateMatchingRing(color);
}

void LevelController0::OnMatch(eng::Color color) {
    play::UpdateTutorial();
    Core::OnMatch(color);
}

void LevelController0::OnMiss() {
    if (!play::IsTutorialMode()) {
        GameEnd();
        return;
    }
    // The run goes on, so the missed ring has to be taken off the front of the list here.
    play::PlayEffect("tutWrong", 1.0f);
    play::ShakeMainCamera(gameObject().engine(), 0.1f, 0.2f, 1, 90, false);
    RemoveRing();
}

void LevelController0::UpdateScore(int scoreOffset, eng::Color color) {
    if (!play::IsTutorialMode()) {
        Core::UpdateScore(scoreOffset, color);
        return;
    }
    play::ReportTutorialScore(gameController.get(), scoreOffset);
    play::PlayEffect("scoreSound", 1.0f);
}

// ---- Speed ----

void LevelController0::SpeedIncreaser() {
    // The step is negative, so each call lowers the value: 3 becomes 2.985.
    if (auto* b = _character0.get()) b->degreesPerSecond = b->degreesPerSecond + kSpeedStep;
}

void LevelController0::SpeedReset() {
    if (auto* b = _character0.get()) b->degreesPerSecond = play::CharacterSpeed();
}

// ---- Death and unload ----

void LevelController0::OnDeath() {
    StartSpawn = false;
    PauseRingMovement();
}

void LevelController0::PauseRingMovement() { PauseRings(); }

void LevelController0::ResumeRingMovement() { ResumeRings(); }

void LevelController0::CleanUp() {
    Core::CleanUp();
    _character0 = nullptr;
}

// ---- Start and tutorial support ----

void LevelController0::GameStart() {
    gameEnd = false;
    if (play::IsTutorialMode()) {
        // The early return leaves the spawn clock unstarted, so the two sources don't both spawn.
        invokeRepeating("SpawnRing", kTutorialSpawnSeconds, kTutorialSpawnSeconds);
        return;
    }
    spawnclock::Start(*this, gameObject().engine().time());
}

void LevelController0::TutorialRingSpawning() { invokeRepeating("SpawnRing", kTutorialSpawnSeconds, kTutorialSpawnSeconds); }

void LevelController0::UpdateCurrentRingAfterTutorialSuccessfull() {
    if (Ring* front = FrontRing()) front->DisableFade();
}
