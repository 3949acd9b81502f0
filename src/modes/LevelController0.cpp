/*
 * Runs one mode from spawn to death: a timer adds rings to the back of ringsList, and the ball's
 * contact is resolved against the front one. A scored contact reports to the game controller and
 * picks the colour count for later rings, and removing the front ring recolours the ball for the
 * next. Rings can vanish on their own, so methods drop dead entries before they use the list.
 * GameStart opens a run, GameEnd freezes it, and Reset or ResetToContinue clears the rings before
 * another start.
 */
#include "src/modes/LevelController0.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/TimeSlack.h"
#include "engine/platform/Services.h"
#include "engine/tween/Tweens.h"
#include "src/game/GameController.h"
#include "src/modes/PlayServices.h"
#include "src/modes/RingList.h"
#include "src/modes/RingRules.h"
#include "src/player/PlayerData.h"
#include "src/themes/ThemeController.h"
#include "src/tutorial/TutorialController.h"

const eng::CallTable* LevelController0::calls() const {
    // The mode's own names are listed here and the contract's names come from the base table.
    // Timers use these strings too, such as "SpawnRing", so a renamed entry must be changed there
    // as well.
    static const eng::CallTable table(
        {
            eng::call<&LevelController0::SpawnRing>("SpawnRing"),
            eng::call<&LevelController0::SpawnRainbowRing>("SpawnRainbowRing"),
            eng::call<&LevelController0::SetMaxColorsInRing>("SetMaxColorsInRing"),
            eng::call<&LevelController0::UpdateMultiplier>("UpdateMultiplier"),
            eng::call<&LevelController0::TutorialRingSpawning>("TutorialRingSpawning"),
            eng::call<&LevelController0::UpdateCurrentRingAfterTutorialSuccessfull>(
                "UpdateCurrentRingAfterTutorialSuccessfull"),
            eng::call<&LevelController0::PauseRingMovement>("PauseRingMovement"),
            eng::call<&LevelController0::ResumeRingMovement>("ResumeRingMovement"),
        },
        &LevelBase::BaseCalls());
    return &table;
}

void LevelController0::onCloned(const eng::CloneMap& m) {
    character.remap(m);
    _character0.remap(m);
    ringTemplate_rainbow.remap(m);
    ringTemplate_4.remap(m);
    ringTemplate_5.remap(m);
    ringTemplate_6.remap(m);
}

void LevelController0::start() {
    if (auto* o = gameObject().engine().find("Controllers")) gameController = o->getComponent<GameController>();
    // ringsList exists from construction on; a ring spawned before this frame stays in it.
}

// ---- Spawn timer ----

void LevelController0::update() {
    const double now = gameObject().engine().time();
    // With 1.2 seconds counted at time 10, StartTime becomes 8.8, so counting goes on from 1.2
    // once the freeze ends.
    if (!play::CanTakeInput() || !StartSpawn) {
        // Frozen: the part of the interval already elapsed stays counted.
        StartTime = now - CurrentTime;
    } else if (eng::timeReached(CurrentTime, double(Duration) * play::SpeedDivider())) {
        // The next interval counts from this frame, so time beyond the due moment is not carried
        // over.
        CurrentTime = 0;
        StartTime = now;
        Spawn();
    } else {
        CurrentTime = now - StartTime;
    }
}

// ---- Spawning ----

const eng::ObjectRef& LevelController0::TemplateFor(int colors) const {
    if (colors == 5) return ringTemplate_5;
    if (colors == 4) return ringTemplate_4;
    // Every count other than 4 and 5 lands here, including the 3 that a reset sets.
    return ringTemplate_6;
}

Ring* LevelController0::CreateRing(const eng::ObjectRef& from) {
    return ringlist::Copy<Ring>(gameObject().engine(), from);
}

void LevelController0::SpawnRing() {
    // The repeating tutorial timer calls this by name and does not pass through the check in
    // update, so input is tested again here.
    if (!play::CanTakeInput()) return;
    Spawn();
}

void LevelController0::Spawn() {
    // A special ring takes the place of the normal one for this turn.
    if (SpawnSpecialRing()) return;
    Ring* ring = CreateRing(TemplateFor(maxColorsInRing));
    if (!ring) return;
    ring->ringType = Ring_Type::normal;
    eng::Random& rng = gameObject().engine().random();
    std::vector<eng::Color> chosen = rules::DrawDistinctColors(rng, colorPaletteNew, maxColorsInRing);
    ring->transform().localRotation = float(rng.range(0, 300));
    ring->Init(chosen, levelNumber, true);
    // The ring must be in the list before the ball is coloured, because UpdateCharColor reads the
    // front entry. Later normal rings leave the ball alone, as its colour belongs to the ring in
    // front.
    ringsList.push_back(ring);
    if (firstRing) {
        firstRing = false;
        UpdateCharColor();
    }
}

bool LevelController0::SpawnSpecialRing() {
    if (rules::RainbowDue(scoreStep, PlayerData::instance ? PlayerData::instance->currentScore : 0)) {
        SpawnRainbowRing();
        return true;
    }
    return false;
}

void LevelController0::SpawnRainbowRing() {
    Ring* ring = CreateRing(ringTemplate_rainbow);
    if (!ring) return;
    ring->InitSpecialRing(Ring_Type::rainbow, levelNumber, true);
    ringsList.push_back(ring);
}

void LevelController0::SpawnWithBonusSlotColor(Ring_Type type, int maxSlotsInRing, eng::Color bonusSlotColor) {
    // The slot count also replaces the running colour count, so the next normal ring uses it
    // unless a scored contact draws a new one first.
    maxColorsInRing = maxSlotsInRing;
    Ring* ring = CreateRing(TemplateFor(maxSlotsInRing));
    if (!ring) return;
    ring->ringType = type;
    ring->bonusSlotColor = bonusSlotColor;
    std::vector<eng::Color> list = rules::BonusSlotColors(maxSlotsInRing, bonusSlotColor);
    ring->transform().localRotation = float(gameObject().engine().random().range(0, 300));
    ring->Init(list, levelNumber, true);
    ringsList.push_back(ring);
}

void LevelController0::SetMaxColorsInRing() {
    const int s = PlayerData::instance ? PlayerData::instance->currentScore : 0;
    maxColorsInRing = rules::NextMaxColors(gameObject().engine().random(), s, maxColorsInRing);
}

// ---- The ball's colour ----

void LevelController0::DropDeadRings() { ringlist::DropDead(ringsList); }

Ring* LevelController0::FrontRing() const { return ringlist::Front(ringsList); }

void LevelController0::UpdateCharColor() {
    DropDeadRings();
    Character0* ball = character.get();
    // No ring in play: the ball keeps its colour.
    if (ringsList.empty() || !ball) return;
    Ring& front = *ringsList.front();
    eng::Random& rng = gameObject().engine().random();
    switch (front.ringType) {
        case Ring_Type::normal:
        case Ring_Type::rainbow: {
            const auto& colors = front.ringColors;
            if (!colors.empty()) {
                const eng::Color c = rules::DrawOtherThan(rng, colors, ball->GetShownColor());
                // Early in the tutorial the front ring is told the colour before the ball takes
                // it.
                if (play::IsTutorialMode() && PlayerData::instance &&
                    PlayerData::instance->SCORE_FOR_TUTORIAL <= 1)
                    front.UpdateMatchingRing(c);
                ball->UpdateColor(c);
            } else if (!colorPaletteNew.empty()) {
                ball->UpdateColor(colorPaletteNew[size_t(rng.range(0, int(colorPaletteNew.size())))]);
            }
            break;
        }
        case Ring_Type::bonusRing:
            ball->UpdateColor(front.bonusSlotColor);
            break;
        case Ring_Type::obstacle: {
            if (ringsList.size() < 2) {
                // An obstacle takes the ball's colour from the ring behind it. While it is alone,
                // the call repeats after a delay and looks at the front afresh, so it also copes
                // with the obstacle having gone by then.
                invoke("UpdateCharColor", kColorRetrySeconds);
                return;
            }
            // The first entry is never drawn; a list without a second entry offers its first, an
            // empty one leaves the colour as it is.
            eng::Color c;
            if (rules::ColorBehindObstacle(rng, ringsList[1]->ringColors, c)) ball->UpdateColor(c);
            break;
        }
    }
}

// ---- Contact ----

void LevelController0::CharCollision(RingPiece& rp, eng::Color charColor) {
    // The piece supplies only its colour and flags; whatever happens to a ring happens to the
    // front of the list.
    if (rp.collided) return;
    // After a death nothing more is resolved: a second fatal report would end the run twice.
    if (gameEnd) return;
    DropDeadRings();
    if (ringsList.empty()) return;
    Ring& front = *ringsList.front();
    // The colliders go before the contact is resolved, so the ring's other pieces do not bring
    // about a second one.
    front.RemoveColliders();
    Character0* ball = character.get();
    const bool match = rp.color == charColor;
    switch (front.ringType) {
        case Ring_Type::normal:
            if (match) {
                if (TutorialController::instance) TutorialController::instance->UpdateTutorial();
                // A match is worth the multiplier: after two rainbow rings it has gone from 1 to
                // 3, so 3 points are passed on.
                UpdateScore(scoreMultiplier, charColor);
                RemoveRing();
            } else if (ball && ball->shieldEnabled) {
                // A shield turns a wrong colour into a single point, whatever the multiplier, and
                // is used up by it.
                RemoveRing();
                UpdateScore(1, charColor);
                ball->DisableShiled();
            } else if (!play::IsTutorialMode()) {
                GameEnd();
            } else {
                // In the tutorial a wrong colour costs only the ring, and the run goes on.
                play::PlayEffect("tutWrong", 1.0f);
                play::ShakeMainCamera(gameObject().engine(), 0.1f, 0.2f, 1, 90, false);
                RemoveRing();
            }
            break;
        case Ring_Type::rainbow:
            UpdateMultiplier();
            RemoveRing();
            break;
        case Ring_Type::bonusRing:
            // Colour does not matter on a bonus ring: the marked piece gives 2, any other gives 1,
            // and the multiplier is left out.
            UpdateScore(rp.bonusRing ? 2 : 1, charColor);
            RemoveRing();
            break;
        case Ring_Type::obstacle:
            // Passing an obstacle through its clear slot or a matching piece scores nothing. Any
            // other piece ends the run, and the shield is not consulted here.
            if (match || rp.color == eng::Color::clear()) RemoveRing();
            else GameEnd();
            break;
    }
}

// ---- Scoring ----

void LevelController0::UpdateScore(int scoreOffset, eng::Color color) {
    GameController* gc = gameController.get();
    if (play::IsTutorialMode()) {
        if (gc) gc->UpdateTutorialScore(scoreOffset);
        play::PlayEffect("scoreSound", 1.0f);
        // Leaving here keeps scoreStep and the colour count unchanged during the tutorial.
        return;
    }
    // Counts scored contacts and not points, so a contact worth 3 still adds 1. SpawnSpecialRing
    // uses it to decide when a rainbow ring is due.
    scoreStep += 1;
    if (gc) gc->UpdateScore(scoreOffset, rules::PaletteIndex(colorPaletteNew, color));
    SetMaxColorsInRing();
}

void LevelController0::UpdateMultiplier() {
    play::PlayEffect("multiplierSound", 10.0f);
    scoreMultiplier += 1;
    if (auto* gc = gameController.get()) gc->UpdateMultiplier(scoreMultiplier);
}

void LevelController0::RemoveRing() {
    DropDeadRings();
    if (ringsList.empty()) return;
    Ring* front = ringsList.front().get();
    // The ring leaves the list before its clean-up, so UpdateCharColor finds the next ring in
    // front. The pointer is taken first because erasing drops the list's reference.
    ringsList.erase(ringsList.begin());
    front->CleanUp();
    UpdateCharColor();
}

// ---- Speed and theme ----

void LevelController0::SpeedIncreaser() {
    // Steps add up over repeated calls until SpeedReset puts the starting speed back.
    if (auto* b = _character0.get()) b->degreesPerSecond = b->degreesPerSecond + kSpeedStep;
}

void LevelController0::SpeedReset() {
    if (auto* b = _character0.get()) b->degreesPerSecond = GameController::CHARACTER_SPEED;
}

void LevelController0::ChangeBallColor() {
    // An empty published palette (no theme controller yet) keeps the one in use.
    rules::TakePublishedPalette(colorPaletteNew, play::PublishedPalette());
    Character0* ball = character.get();
    ThemeController* themes = ThemeController::_instance;
    if (!ball || !themes) return;
    const int i = themes->SelectedThemeIndex;
    // An index outside the theme list leaves the ball as it is, though the palette for new rings
    // has already been refreshed above.
    if (i < 0 || size_t(i) >= themes->ColorPalletes.size()) return;
    const auto& day = themes->ColorPalletes[size_t(i)].colorPalette;
    if (!day.empty()) ball->ChangeBallColor(day.front());
}

void LevelController0::UpdateCharSprite(std::string charName) {
    if (auto* b = character.get()) b->UpdateCharSprite(std::move(charName));
}

// ---- Death ----

void LevelController0::GameEnd() {
    eng::Engine& e = gameObject().engine();
    // Spawning has two sources: this flag stops the timer in update, and cancelInvoke below stops
    // the repeating tutorial call.
    StartSpawn = false;
    DropDeadRings();
    for (auto& r : ringsList) r->GreyScale(GameController::DEFAULT_GRAY_COLOR);
    Character0* ball = character.get();
    if (ball) ball->GameEnd();
    cancelInvoke("SpawnRing");
    // From here on CharCollision ignores contacts until GameStart clears the flag.
    gameEnd = true;
    play::PlayEffect("deathSound", 0.3f);
    PauseRingMovement();
    play::ShakeMainCamera(e, 0.3f, 0.3f, 10, 90, true);

    // The ball's ReverseAnim is scheduled only when ChooseDeathEnding returns false; otherwise
    // ResumeGame can still start it.
    if (!play::ChooseDeathEnding(e, gameController.get()) && ball) ball->invoke("ReverseAnim", kReverseAnimDelay);
}

void LevelController0::PauseRingMovement() {
    DropDeadRings();
    // Tweens are paused per ring object, so only rings in the list at this moment are held, and
    // other tweens keep running.
    for (auto& r : ringsList) gameObject().engine().tweens().pauseTarget(eng::tweenTarget(r->gameObject()));
}

void LevelController0::ResumeRingMovement() {
    DropDeadRings();
    for (auto& r : ringsList) gameObject().engine().tweens().resumeTarget(eng::tweenTarget(r->gameObject()));
}

// ---- Reset, continue, unload ----

void LevelController0::ResetRun(bool keepMultiplier) {
    // A continue keeps the multiplier earned so far, while the step count and colour count start
    // over in both cases.
    if (!keepMultiplier) scoreMultiplier = 1;
    scoreStep = 1;
    if (auto* b = character.get()) b->Reset(0.5f);
    // Makes the next normal ring colour the ball again.
    firstRing = true;
    maxColorsInRing = 3;
    DropDeadRings();
    for (auto& r : ringsList) r->CleanUpWithAnim();
    // The list is emptied at once although the rings are still animating away, so they can no
    // longer be hit as the front or recolour the ball.
    ringsList.clear();
}

void LevelController0::Reset() { ResetRun(false); }

void LevelController0::ResetToContinue() { ResetRun(true); }

void LevelController0::ResumeGame() {
    if (auto* b = character.get()) b->ReverseAnim();
}

void LevelController0::CleanUp() {
    colorPaletteNew.clear();
    colorPaletteNew.shrink_to_fit();
    DropDeadRings();
    // Rings are cleaned up directly and not through RemoveRing, which would recolour the ball
    // after each one.
    for (auto& r : ringsList) r->CleanUp();
    ringsList.clear();
    ringsList.shrink_to_fit();
    if (auto* b = character.get()) b->CleanUp();
    // The references are dropped last, after the ball's own clean-up. Methods that use the ball
    // test for null, so a late call passes it by.
    character = nullptr;
    _character0 = nullptr;
    gameController = nullptr;
}

// ---- Start and tutorial support ----

void LevelController0::GameStart() {
    gameEnd = false;
    if (play::IsTutorialMode()) {
        // StartSpawn stays untouched on this path, so the tutorial's rings come from the repeating
        // call, the first after one full delay.
        invokeRepeating("SpawnRing", kTutorialSpawnSeconds, kTutorialSpawnSeconds);
        return;
    }
    // The first unfrozen update compares this 3 with Duration times the speed divider. At a
    // divider of 1.3, a Duration up to about 2.3 spawns a ring at once; with a longer one,
    // CurrentTime is recomputed from StartTime and the full interval runs.
    CurrentTime = 3;
    StartTime = gameObject().engine().time();
    StartSpawn = true;
}

void LevelController0::TutorialRingSpawning() {
    invokeRepeating("SpawnRing", kTutorialSpawnSeconds, kTutorialSpawnSeconds);
}

void LevelController0::UpdateCurrentRingAfterTutorialSuccessfull() {
    // Only the ring in front is affected, and without one nothing happens.
    if (Ring* front = FrontRing()) front->DisableFade();
}

std::vector<RingBase*> LevelController0::GetRings() const {
    std::vector<RingBase*> out;
    // List order is kept, so the front ring comes first. This method is const, so dead entries are
    // skipped here and not removed.
    for (auto& r : ringsList)
        if (auto* ring = r.get()) out.push_back(ring);
    return out;
}
