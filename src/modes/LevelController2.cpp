/*
 * Runs a ring game in which a timer, not the contacts, brings the rings. GameStart arms the timer,
 * update measures the interval and calls SpawnRing, and the new ring joins the back of ringsList.
 * CharCollision resolves contacts against the front ring, then RemoveRing takes it off and
 * UpdateCharColor fits the ball to the one behind it. scoreStep advances with spawns, while
 * maxColorsInRing follows the score, so the two move independently. GameEnd stops the timer and
 * freezes the rings; a reset does not restart it, so GameStart must follow.
 */
#include "src/modes/LevelController2.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "src/modes/PlayServices.h"
#include "src/modes/RingList.h"
#include "src/modes/RingRules.h"
#include "src/player/PlayerData.h"
#include "src/themes/ThemeController.h"

// Built once and shared by all instances, with LevelBase's table behind it for names not listed
// here.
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

// Live rings and gameController are not remapped; start finds the controller for the clone.
void LevelController2::onCloned(const eng::CloneMap& m) {
    character.remap(m);
    ringTemplate_rainbow.remap(m);
    RingTemplate_4.remap(m);
    RingTemplate_5.remap(m);
    RingTemplate_6.remap(m);
}

void LevelController2::start() { gameController = play::FindGameController(gameObject().engine()); }

// ---- Spawn timer ----

void LevelController2::update() {
    const double now = gameObject().engine().time();
    if (!play::CanTakeInput() || !StartSpawn) {
        // Frozen: the part of the interval already elapsed stays counted.
        StartTime = now - CurrentTime;
    } else if (CurrentTime >= double(Duration) * play::SpeedDivider()) {
        // Both values restart together. If CurrentTime kept its old value, the next frame would
        // spawn again.
        CurrentTime = 0;
        StartTime = now;
        SpawnRing();
    } else {
        CurrentTime = now - StartTime;
    }
}

// ---- Spawning ----

const eng::ObjectRef& LevelController2::TemplateFor(int colors) const {
    if (colors == 5) return RingTemplate_5;
    if (colors == 4) return RingTemplate_4;
    return RingTemplate_6;
}

Ring2* LevelController2::CreateRing(const eng::ObjectRef& from) {
    return ringlist::Copy<Ring2>(gameObject().engine(), from);
}

void LevelController2::SpawnRing() {
    // Counting starts at 1, so steps 1 to 5 give normal rings and step 6 a rainbow ring, then
    // again at 12 and 18.
    if (scoreStep % 6 != 0) {
        if (Ring2* ring = CreateRing(TemplateFor(maxColorsInRing))) {
            eng::Random& rng = gameObject().engine().random();
            std::vector<eng::Color> chosen = rules::DrawDistinctColors(rng, colorPaletteNew, maxColorsInRing);
            ring->transform().localRotation = float(rng.range(0, 300));
            ring->Init(chosen);
            ringsList.push_back(ring);
            // The first ring colours the ball itself, as no RemoveRing has run yet to do it. The
            // ring is already in the list, where UpdateCharColor looks for it.
            if (firstRing) {
                firstRing = false;
                UpdateCharColor();
            }
        }
    } else {
        SpawnRainbowRing();
    }
    // Advances even when a template is missing and no ring was made, so the rainbow rhythm follows
    // the timer's calls.
    scoreStep += 1;
}

void LevelController2::SpawnRainbowRing() {
    Ring2* ring = CreateRing(ringTemplate_rainbow);
    if (!ring) return;
    ring->InitSpecialRing(Ring_Type::rainbow);
    ringsList.push_back(ring);
}

// Changes maxColorsInRing for the normal rings that follow too, and does so even if the template
// turns out to be missing. scoreStep is not touched, so these rings do not shift the rainbow
// count.
void LevelController2::SpawnWithBonusSlotColor(Ring_Type type, int maxSlotsInRing, eng::Color bonusSlotColor) {
    maxColorsInRing = maxSlotsInRing;
    Ring2* ring = CreateRing(TemplateFor(maxSlotsInRing));
    if (!ring) return;
    ring->ringType = type;
    ring->bonusSlotColor = bonusSlotColor;
    std::vector<eng::Color> list = rules::BonusSlotColors(maxSlotsInRing, bonusSlotColor);
    ring->transform().localRotation = float(gameObject().engine().random().range(0, 300));
    ring->Init(list);
    ringsList.push_back(ring);
}

// Affects rings made from now on; those already in the list keep their colours.
void LevelController2::SetMaxColorsInRing() {
    const int s = PlayerData::instance ? PlayerData::instance->currentScore : 0;
    maxColorsInRing = rules::NextMaxColors(gameObject().engine().random(), s, maxColorsInRing);
}

// ---- The ball's colour ----

void LevelController2::DropDeadRings() { ringlist::DropDead(ringsList); }

Ring2* LevelController2::FrontRing() const { return ringlist::Front(ringsList); }

// Chooses by the front ring's type: a normal or rainbow ring goes through the colour rules, which
// may leave the ball as it is, and a bonus ring dictates its own slot colour.
void LevelController2::UpdateCharColor() {
    DropDeadRings();
    Character2* ball = character.get();
    if (ringsList.empty() || !ball) return;
    Ring2& front = *ringsList.front();
    eng::Random& rng = gameObject().engine().random();
    eng::Color c;
    switch (front.ringType) {
        case Ring_Type::normal:
        case Ring_Type::rainbow:
            if (rules::ColorForFrontRing(rng, front.ringColors, colorPaletteNew, ball->GetShownColor(), c))
                ball->UpdateColor(c);
            break;
        case Ring_Type::bonusRing:
            ball->UpdateColor(front.bonusSlotColor);
            break;
        case Ring_Type::obstacle:
            // An obstacle takes its colour from the ring behind it, which the timer may not have
            // made yet, so this asks again every 0.1 s until there is one or the front changes.
            if (ringsList.size() < 2) {
                invoke("UpdateCharColor", kColorRetrySeconds);
                return;
            }
            if (rules::ColorBehindObstacle(rng, ringsList[1]->ringColors, c)) ball->UpdateColor(c);
            break;
    }
}

// ---- Contact ----

void LevelController2::CharCollision(RingPiece& rp, eng::Color charColor) {
    if (rp.collided) return;
    // After a death nothing more is resolved: a second fatal report would end the run twice.
    if (gameEnd) return;
    DropDeadRings();
    if (ringsList.empty()) return;
    Ring2& front = *ringsList.front();
    // Several rings can be live at once, so a late report from this one would be judged against
    // the ring behind it once this is removed.
    front.RemoveColliders();
    Character2* ball = character.get();
    const bool match = rp.color == charColor;
    switch (front.ringType) {
        case Ring_Type::normal:
            if (match) {
                // Nothing is spawned here, unlike in a mode without a timer; the rings behind are
                // already on their way.
                UpdateScore(scoreMultiplier, charColor);
                RemoveRing();
            } else if (ball && ball->shieldEnabled) {
                // The shield is used up by one miss, which removes the ring and scores 1 without
                // the multiplier.
                RemoveRing();
                UpdateScore(1, charColor);
                ball->DisableShiled();
            } else {
                GameEnd();
            }
            break;
        case Ring_Type::rainbow:
            // Gives no score of its own. The raised multiplier shows in the next matched normal
            // ring: from 1 to 2, that ring scores 2.
            UpdateMultiplier();
            RemoveRing();
            break;
        case Ring_Type::bonusRing:
            // Scores 2 on the bonus piece and 1 elsewhere on the ring, with no multiplier. rp must
            // be read before its ring is cleaned up.
            UpdateScore(rp.bonusRing ? 2 : 1, charColor);
            RemoveRing();
            break;
        case Ring_Type::obstacle:
            // Clear pieces pass with any ball colour; another mismatch ends the run, and the
            // shield is not consulted.
            if (match || rp.color == eng::Color::clear()) RemoveRing();
            else GameEnd();
            break;
    }
}

// ---- Scoring ----

void LevelController2::UpdateScore(int scoreOffset, eng::Color color) {
    // scoreStep counts spawns in this mode, not scored contacts.
    play::ReportScore(gameController.get(), scoreOffset, rules::PaletteIndex(colorPaletteNew, color));
    // Reads the player's score, so it follows the report that may have changed it.
    SetMaxColorsInRing();
}

void LevelController2::UpdateMultiplier() {
    play::PlayEffect("multiplierSound", 10.0f);
    scoreMultiplier += 1;
    play::ReportMultiplier(gameController.get(), scoreMultiplier);
}

void LevelController2::RemoveRing() {
    DropDeadRings();
    if (ringsList.empty()) return;
    Ring2* front = ringsList.front().get();
    // Erased before CleanUp and before the recolouring, so that UpdateCharColor sees the ring
    // behind as the front. On an empty list the method has already returned and the ball keeps its
    // colour.
    ringsList.erase(ringsList.begin());
    front->CleanUp();
    UpdateCharColor();
}

// ---- Theme ----

void LevelController2::ChangeBallColor() {
    eng::log().info("Change Ball Color");
    // The palette is taken before the checks below, so it is renewed even without a ball or a
    // theme. The ball itself gets the first colour of the selected theme's own palette.
    rules::TakePublishedPalette(colorPaletteNew, play::PublishedPalette());
    Character2* ball = character.get();
    ThemeController* themes = ThemeController::_instance;
    if (!ball || !themes) return;
    const int i = themes->SelectedThemeIndex;
    if (i < 0 || size_t(i) >= themes->ColorPalletes.size()) return;
    const auto& day = themes->ColorPalletes[size_t(i)].colorPalette;
    if (!day.empty()) ball->ChangeBallColor(day.front());
}

void LevelController2::UpdateCharSprite(std::string charName) {
    if (auto* b = character.get()) b->UpdateCharSprite(std::move(charName));
}

// ---- Death ----

void LevelController2::PauseRings() {
    DropDeadRings();
    // Tweens are found by the ring's object, so dead references have to be dropped first.
    for (auto& r : ringsList) gameObject().engine().tweens().pauseTarget(eng::tweenTarget(r->gameObject()));
}

void LevelController2::GameEnd() {
    eng::Engine& e = gameObject().engine();
    // Puts update into its frozen branch, so no further ring is spawned while the death sequence
    // runs.
    StartSpawn = false;
    DropDeadRings();
    for (auto& r : ringsList) r->GreyScale(play::DefaultGrayColor());
    Character2* ball = character.get();
    if (ball) ball->GameEnd();
    cancelInvoke("SpawnRing");
    gameEnd = true;
    play::PlayEffect("deathSound", 0.3f);
    PauseRings();
    play::ShakeMainCamera(e, 0.3f, 0.3f, 10, 90, true);
    // ReverseAnim is the fallback when no ending was chosen, and needs a ball that still exists.
    if (!play::ChooseDeathEnding(e, gameController.get()) && ball) ball->invoke("ReverseAnim", kReverseAnimDelay);
}

// ---- Reset, continue, unload ----

void LevelController2::ResetRun(bool keepMultiplier) {
    if (!keepMultiplier) scoreMultiplier = 1;
    scoreStep = 1;
    if (auto* b = character.get()) b->Reset(0.5f);
    firstRing = true;
    maxColorsInRing = 3;
    DropDeadRings();
    for (auto& r : ringsList) r->CleanUpWithAnim();
    ringsList.clear();
}

void LevelController2::Reset() { ResetRun(false); }

void LevelController2::ResetToContinue() { ResetRun(true); }

void LevelController2::ResumeGame() {
    if (auto* b = character.get()) b->ReverseAnim();
}

// For unloading: the vectors give back their storage, and the character is cleaned up before its
// reference is cleared.
void LevelController2::CleanUp() {
    colorPaletteNew.clear();
    colorPaletteNew.shrink_to_fit();
    DropDeadRings();
    for (auto& r : ringsList) r->CleanUp();
    ringsList.clear();
    ringsList.shrink_to_fit();
    if (auto* b = character.get()) b->CleanUp();
    character = nullptr;
    gameController = {};
}

void LevelController2::GameStart() {
    eng::log().info("GameStarted");
    gameEnd = false;
    // Counts as 3 s already elapsed, more than the default 1.9 s, so with a divider of 1 the first
    // ring comes on the first update that accepts input. A wait before that does not use it up, as
    // the frozen branch keeps the value.
    CurrentTime = 3;
    StartTime = gameObject().engine().time();
    StartSpawn = true;
}

// Leaves dead references in the list and out of the result, since a const method cannot drop them.
std::vector<RingBase*> LevelController2::GetRings() const {
    std::vector<RingBase*> out;
    for (auto& r : ringsList)
        if (auto* ring = r.get()) out.push_back(ring);
    return out;
}
