/*
 * Runs a ring game in which resolving one ring brings the next, with no timer of its own.
 * GameStart makes the first ring; CharCollision then judges each contact against the front of
 * ringsList, and either spawns, scores and removes or goes to GameEnd. RemoveRing refills an empty
 * list and recolours the hand through UpdateCharColor, so every way a ring leaves play during a
 * run ends there. The spawning steps read scoreStep and maxColorsInRing, which UpdateScore moves
 * on, so the order of these calls decides what the next ring is. After a reset, GameStart must run
 * again to clear gameEnd.
 */
#include "src/modes/LevelController1.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "src/modes/PlayServices.h"
#include "src/modes/RingList.h"
#include "src/modes/RingRules.h"
#include "src/player/PlayerData.h"
#include "src/themes/ThemeController.h"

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

// Points the character and the templates at their counterparts in the clone. gameController is
// left out because start looks it up.
void LevelController1::onCloned(const eng::CloneMap& m) {
    character.remap(m);
    ringTemplate_rainbow.remap(m);
    ringTemplate_4.remap(m);
    ringTemplate_5.remap(m);
    ringTemplate_6.remap(m);
}

void LevelController1::start() { gameController = play::FindGameController(gameObject().engine()); }

// ---- Spawning ----

const eng::ObjectRef& LevelController1::TemplateFor(int colors) const {
    // Any count other than 4 or 5 falls to ringTemplate_6, so both 3 and 6 end there.
    if (colors == 5) return ringTemplate_5;
    if (colors == 4) return ringTemplate_4;
    return ringTemplate_6;
}

Ring* LevelController1::CreateRing(const eng::ObjectRef& from) {
    return ringlist::Copy<Ring>(gameObject().engine(), from);
}

// A due rainbow ring takes the place of the normal one. After a normal or rainbow contact this
// runs before UpdateScore, so it sees the old step: the second ring is made while scoreStep is
// still 1, the sixth while it is 5. With no template nothing is added to the list.
void LevelController1::SpawnRing() {
    if (SpawnSpecialRing()) return;
    Ring* ring = CreateRing(TemplateFor(maxColorsInRing));
    if (!ring) return;
    ring->ringType = Ring_Type::normal;
    eng::Random& rng = gameObject().engine().random();
    std::vector<eng::Color> chosen = rules::DrawDistinctColors(rng, colorPaletteNew, maxColorsInRing);
    ring->transform().localRotation = float(rng.range(0, 300));
    ring->Init(chosen, levelNumber, false);
    ringsList.push_back(ring);
    // Later rings get their hand colour from RemoveRing, but nothing has been removed yet when the
    // first one appears. The push must come before this, since UpdateCharColor reads the list.
    if (firstRing) {
        firstRing = false;
        UpdateCharColor();
    }
}

bool LevelController1::SpawnSpecialRing() {
    if (rules::RainbowDue(scoreStep, PlayerData::instance ? PlayerData::instance->currentScore : 0)) {
        SpawnRainbowRing();
        return true;
    }
    return false;
}

void LevelController1::SpawnRainbowRing() {
    Ring* ring = CreateRing(ringTemplate_rainbow);
    if (!ring) return;
    ring->InitSpecialRing(Ring_Type::rainbow, levelNumber, false);
    ringsList.push_back(ring);
}

// The slot count is also stored in maxColorsInRing, so it carries over to later normal rings until
// SetMaxColorsInRing or a reset changes it.
void LevelController1::SpawnWithBonusSlotColor(Ring_Type type, int maxSlotsInRing, eng::Color bonusSlotColor) {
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

// Without PlayerData the score counts as 0.
void LevelController1::SetMaxColorsInRing() {
    const int s = PlayerData::instance ? PlayerData::instance->currentScore : 0;
    maxColorsInRing = rules::NextMaxColors(gameObject().engine().random(), s, maxColorsInRing);
}

// ---- The hand's colour ----

void LevelController1::DropDeadRings() { ringlist::DropDead(ringsList); }

Ring* LevelController1::FrontRing() const { return ringlist::Front(ringsList); }

// Picks a colour the hand can use on the front ring. The colour rules fill c and return whether
// there is one; on false the hand keeps what it shows.
void LevelController1::UpdateCharColor() {
    DropDeadRings();
    Character1* hand = character.get();
    if (ringsList.empty() || !hand) return;
    Ring& front = *ringsList.front();
    eng::Random& rng = gameObject().engine().random();
    eng::Color c;
    switch (front.ringType) {
        case Ring_Type::normal:
        case Ring_Type::rainbow:
            if (rules::ColorForFrontRing(rng, front.ringColors, colorPaletteNew, hand->GetShownColor(), c))
                hand->UpdateColor(c);
            break;
        case Ring_Type::bonusRing:
            hand->UpdateColor(front.bonusSlotColor);
            break;
        case Ring_Type::obstacle:
            // The colour has to suit the ring behind the obstacle. With none there yet, the whole
            // method runs again after 0.1 s, which repeats until a second ring arrives, the list
            // empties or another kind of ring is in front.
            if (ringsList.size() < 2) {
                invoke("UpdateCharColor", kColorRetrySeconds);
                return;
            }
            if (rules::ColorBehindObstacle(rng, ringsList[1]->ringColors, c)) hand->UpdateColor(c);
            break;
    }
}

// ---- Contact ----

void LevelController1::CharCollision(RingPiece& rp, eng::Color charColor) {
    if (rp.collided) return;
    // After a death nothing more is resolved: a second fatal report would end the run twice.
    if (gameEnd) return;
    DropDeadRings();
    if (ringsList.empty()) return;
    Ring& front = *ringsList.front();
    // Done before the outcome is known, so that other pieces of this ring do not report as well
    // and get judged against the next ring.
    front.RemoveColliders();
    Character1* hand = character.get();
    const bool match = rp.color == charColor;
    switch (front.ringType) {
        case Ring_Type::normal:
            if (match) {
                // The new ring must be in the list before the old one goes: RemoveRing on a list
                // of one would spawn a ring itself, and this call would then add a second. It also
                // lets RemoveRing colour the hand for the new ring.
                SpawnRing();
                RemoveRing();
                UpdateScore(scoreMultiplier, charColor);
            } else if (hand && hand->shieldEnabled) {
                // The shield stays on in this mode.
                SpawnRing();
                RemoveRing();
                // A shielded miss scores a flat 1, whatever the multiplier.
                UpdateScore(1, charColor);
            } else {
                GameEnd();
            }
            break;
        case Ring_Type::rainbow:
            // The multiplier goes up first, so this contact already scores with it: at 1 it
            // becomes 2 and the ring scores 2.
            UpdateMultiplier();
            SpawnRing();
            UpdateScore(scoreMultiplier, charColor);
            RemoveRing();
            break;
        // No ring is made here; RemoveRing brings the next one, as when such a ring shrinks away.
        case Ring_Type::bonusRing:
            // The multiplier is not applied here. rp is read before RemoveRing cleans up the ring
            // it belongs to.
            UpdateScore(rp.bonusRing ? 2 : 1, charColor);
            RemoveRing();
            break;
        case Ring_Type::obstacle:
            // A clear piece is a gap that lets any hand colour through. Passing an obstacle adds
            // no score and leaves scoreStep as it was.
            if (match || rp.color == eng::Color::clear()) RemoveRing();
            else GameEnd();
            break;
    }
}

// ---- Scoring ----

void LevelController1::UpdateScore(int scoreOffset, eng::Color color) {
    play::ReportScore(gameController.get(), scoreOffset, rules::PaletteIndex(colorPaletteNew, color));
    scoreStep += 1;
    // Comes after the report, so that the colour count is chosen from the score including this
    // contact.
    SetMaxColorsInRing();
}

void LevelController1::UpdateMultiplier() {
    play::PlayEffect("multiplierSound", 10.0f);
    scoreMultiplier += 1;
    play::ReportMultiplier(gameController.get(), scoreMultiplier);
}

void LevelController1::RemoveRing() {
    DropDeadRings();
    if (ringsList.empty()) return;
    Ring* front = ringsList.front().get();
    // The ring leaves the list before its CleanUp, so nothing that follows can still take it for
    // the front ring.
    ringsList.erase(ringsList.begin());
    front->CleanUp();
    // Only a resolved ring makes the next one. After a bonus or obstacle ring, or one that shrank
    // away, nothing would: the next ring comes now rather than the run standing still.
    if (ringsList.empty() && !gameEnd) SpawnRing();
    // Comes after the refill, so the hand matches the ring that is now in front.
    UpdateCharColor();
}

// ---- Theme ----

void LevelController1::ChangeBallColor() {
    rules::TakePublishedPalette(colorPaletteNew, play::PublishedPalette());
    Character1* hand = character.get();
    ThemeController* themes = ThemeController::_instance;
    if (!hand || !themes) return;
    const int i = themes->SelectedThemeIndex;
    // With no valid theme selected, or an empty palette below, the hand keeps its colour; the
    // published palette has been taken over by then either way.
    if (i < 0 || size_t(i) >= themes->ColorPalletes.size()) return;
    const auto& day = themes->ColorPalletes[size_t(i)].colorPalette;
    if (!day.empty()) hand->ChangeBallColor(day.front());
}

void LevelController1::UpdateCharSprite(std::string charName) {
    if (auto* h = character.get()) h->UpdateCharSprite(std::move(charName));
}

// ---- Death ----

void LevelController1::GameEnd() {
    eng::Engine& e = gameObject().engine();
    DropDeadRings();
    // The ring goes on closing while it turns grey.
    for (auto& r : ringsList) r->GreyScale(play::DefaultGrayColor());
    Character1* hand = character.get();
    if (hand) hand->GameEnd();
    cancelInvoke("SpawnRing");
    // From here CharCollision ignores contacts and RemoveRing no longer refills the list, so the
    // rings still closing are not replaced.
    gameEnd = true;
    play::PlayEffect("deathSound", 0.3f);
    play::ShakeMainCamera(e, 0.3f, 0.3f, 10, 90, true);
    // When no ending is chosen, the hand's ReverseAnim is started after one second instead.
    if (!play::ChooseDeathEnding(e, gameController.get()) && hand) hand->invoke("ReverseAnim", kReverseAnimDelay);
}

// ---- Reset, continue, unload ----

void LevelController1::ResetRun(bool keepMultiplier) {
    if (!keepMultiplier) scoreMultiplier = 1;
    scoreStep = 1;
    if (auto* h = character.get()) h->Reset(0.5f);
    firstRing = true;
    maxColorsInRing = 3;
    DropDeadRings();
    for (auto& r : ringsList) r->CleanUpWithAnim();
    // The rings are dropped at once although their exit animation may still run, so they can no
    // longer be the front ring of the next run.
    ringsList.clear();
}

void LevelController1::Reset() { ResetRun(false); }

void LevelController1::ResetToContinue() { ResetRun(true); }

void LevelController1::ResumeGame() {
    if (auto* h = character.get()) h->ReverseAnim();
}

// Unlike a reset, this removes rings without animation and lets go of the character and
// controller. Methods that use the character test for null because of this.
void LevelController1::CleanUp() {
    colorPaletteNew.clear();
    colorPaletteNew.shrink_to_fit();
    DropDeadRings();
    for (auto& r : ringsList) r->CleanUp();
    ringsList.clear();
    ringsList.shrink_to_fit();
    if (auto* h = character.get()) h->CleanUp();
    character = nullptr;
    gameController = {};
}

void LevelController1::GameStart() {
    eng::log().info("GameStarted");
    gameEnd = false;
    SpawnRing();
}

// Being const, this skips dead references rather than erasing them.
std::vector<RingBase*> LevelController1::GetRings() const {
    std::vector<RingBase*> out;
    for (auto& r : ringsList)
        if (auto* ring = r.get()) out.push_back(ring);
    return out;
}
