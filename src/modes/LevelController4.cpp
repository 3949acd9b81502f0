/*
 * Spawns rings on a repeating named call and resolves each contact against the front ring
 * according to its type. New rings join the back of ringsList; when the front one is removed,
 * UpdateCharColor picks the ball's colour from the ring that moves up. Each scored contact
 * advances scoreStep and redraws maxColorsInRing, and these feed back into what SpawnRing makes
 * next. GameEnd cancels the repeating call and raises gameEnd, ResetRun restores the starting
 * values, and GameStart must follow to lower gameEnd and start spawning again.
 */
#include "src/modes/LevelController4.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "src/modes/PlayServices.h"
#include "src/modes/RingList.h"
#include "src/modes/RingRules.h"
#include "src/player/PlayerData.h"
#include "src/tutorial/TutorialController.h"

// The names this controller schedules on itself, "SpawnRing" and "UpdateCharColor", both stand in
// this table; renaming an entry means changing those strings too.
const eng::CallTable* LevelController4::calls() const {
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

void LevelController4::onCloned(const eng::CloneMap& m) {
    character.remap(m);
    ringTemplate_rainbow.remap(m);
    ringTemplate_4.remap(m);
    ringTemplate_5.remap(m);
    ringTemplate_6.remap(m);
}

void LevelController4::start() {
    gameController = play::FindGameController(gameObject().engine());
}

std::string LevelController4::ColorText(eng::Color c) {
    // Half-red, opaque black-green-blue gives "RGBA(0.500, 0.000, 0.000, 1.000)", 32 characters,
    // well within the buffer; snprintf would cut a longer text rather than overrun it.
    char buf[64];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", double(c.r), double(c.g), double(c.b), double(c.a));
    return buf;
}

// ---- Spawning ----

const eng::ObjectRef& LevelController4::TemplateFor(int colors) const {
    // Any count other than 4 or 5 takes ringTemplate_6, including the 3 that a run starts with.
    if (colors == 5) return ringTemplate_5;
    if (colors == 4) return ringTemplate_4;
    return ringTemplate_6;
}

Ring* LevelController4::CreateRing(const eng::ObjectRef& from) {
    return ringlist::Copy<Ring>(gameObject().engine(), from);
}

// The interval is worked out once, here: 1.6 s times a divider of 1.3 gives 2.08 s. A later change
// of the divider does not alter calls already scheduled. The first ring is due without delay.
void LevelController4::GameStart() {
    eng::log().info("GameStarted");
    gameEnd = false;
    // It runs on the engine's time alone: a halted game does not hold it back.
    invokeRepeating("SpawnRing", 0, kSpawnSeconds * play::SpeedDivider());
}

void LevelController4::SpawnRing() {
    eng::log().info("maxColorsInRing" + std::to_string(maxColorsInRing));
    // A special ring takes the place of this call's normal ring, even if its template could not be
    // copied. It also skips the firstRing step below, which then waits for the next normal ring.
    if (SpawnSpecialRing()) return;
    Ring* ring = CreateRing(TemplateFor(maxColorsInRing));
    if (!ring) return;
    ring->ringType = Ring_Type::normal;
    eng::Random& rng = gameObject().engine().random();
    std::vector<eng::Color> chosen = rules::DrawDistinctColors(rng, colorPalette, maxColorsInRing);
    ring->transform().localRotation = float(rng.range(0, 300));
    ring->Init(chosen, levelNumber, true);
    ringsList.push_back(ring);
    if (firstRing) {
        firstRing = false;
        UpdateCharColor();
    }
}

bool LevelController4::SpawnSpecialRing() {
    if (rules::RainbowDue(scoreStep, PlayerData::instance ? PlayerData::instance->currentScore : 0)) {
        SpawnRainbowRing();
        return true;
    }
    return false;
}

void LevelController4::SpawnRainbowRing() {
    Ring* ring = CreateRing(ringTemplate_rainbow);
    if (!ring) return;
    ring->InitSpecialRing(Ring_Type::rainbow, levelNumber, true);
    ringsList.push_back(ring);
}

void LevelController4::SpawnWithBonusSlotColor(Ring_Type type, int maxSlotsInRing, eng::Color bonusSlotColor) {
    // The slot count outlives this ring: later SpawnRing calls use it until SetMaxColorsInRing or
    // a reset replaces it.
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

void LevelController4::SetMaxColorsInRing() {
    const int s = PlayerData::instance ? PlayerData::instance->currentScore : 0;
    maxColorsInRing = rules::NextMaxColors(gameObject().engine().random(), s, maxColorsInRing);
}

// ---- The ball's colour ----

void LevelController4::DropDeadRings() { ringlist::DropDead(ringsList); }

void LevelController4::UpdateCharColor() {
    DropDeadRings();
    Character4* ball = character.get();
    if (ringsList.empty() || !ball) return;
    Ring& front = *ringsList.front();
    eng::Random& rng = gameObject().engine().random();
    // The front ring decides the colour. A normal or rainbow ring offers its own colours, with the
    // palette as fallback when it has none; a bonus ring dictates its slot colour; an obstacle
    // defers to the ring behind it.
    switch (front.ringType) {
        case Ring_Type::normal:
        case Ring_Type::rainbow: {
            const auto& colors = front.ringColors;
            if (!colors.empty()) {
                ball->UpdateColor(rules::DrawOtherThan(rng, colors, ball->GetShownColor()));
            } else if (!colorPalette.empty()) {
                ball->UpdateColor(colorPalette[size_t(rng.range(0, int(colorPalette.size())))]);
            }
            break;
        }
        case Ring_Type::bonusRing:
            ball->UpdateColor(front.bonusSlotColor);
            break;
        case Ring_Type::obstacle: {
            // With no ring behind the obstacle yet, the whole method is tried again 0.1 s later.
            // It starts from the top, so if another ring is in front by then, that ring's type
            // decides.
            if (ringsList.size() < 2) {
                invoke("UpdateCharColor", kColorRetrySeconds);
                return;
            }
            eng::Color c;
            if (rules::ColorBehindObstacle(rng, ringsList[1]->ringColors, c)) ball->UpdateColor(c);
            break;
        }
    }
}

// ---- Contact ----

void LevelController4::CharCollision(RingPiece& rp, eng::Color charColor) {
    eng::log().info("Col 0");
    if (rp.collided) return;
    // After a death nothing more is resolved: a second fatal report would end the run twice.
    if (gameEnd) return;
    DropDeadRings();
    if (ringsList.empty()) return;
    Ring& front = *ringsList.front();
    // The whole ring loses its colliders before the outcome is worked out, so its other pieces do
    // not add contacts of their own.
    front.RemoveColliders();
    Character4* ball = character.get();
    // For special rings, a rainbow raises the multiplier without scoring, and a bonus ring gives 2
    // or 1 points regardless of the multiplier. Any other type is fatal unless the piece is clear
    // or has the ball's colour, and passing it scores nothing.
    if (front.ringType != Ring_Type::normal) {
        if (front.ringType == Ring_Type::rainbow) {
            UpdateMultiplier();
        } else if (front.ringType == Ring_Type::bonusRing) {
            UpdateScore(rp.bonusRing ? 2 : 1, charColor);
        } else if (rp.color != charColor && rp.color != eng::Color::clear()) {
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
        if (TutorialController::instance) TutorialController::instance->UpdateTutorial();
        // The ring goes before its points are counted.
        RemoveRing();
        // The colour was passed by value, so the points count for the colour the ball had at the
        // contact, although RemoveRing may just have given it a new one.
        UpdateScore(scoreMultiplier, charColor);
        return;
    }
    eng::log().info("Col 3");
    // A shield turns a wrong colour into one point, without the multiplier, and is used up by it.
    if (ball && ball->shieldEnabled) {
        RemoveRing();
        UpdateScore(1, charColor);
        ball->DisableShiled();
    } else {
        GameEnd();
    }
}

// ---- Scoring ----

void LevelController4::UpdateScore(int scoreOffset, eng::Color color) {
    // The step counts scoring contacts, not points: a contact worth 3 still adds 1.
    scoreStep += 1;
    play::ReportScore(gameController.get(), scoreOffset, rules::PaletteIndex(colorPalette, color));
    // This reads the score from PlayerData, so it comes after the points are reported.
    SetMaxColorsInRing();
}

void LevelController4::UpdateMultiplier() {
    play::PlayEffect("multiplierSound", 10.0f);
    scoreMultiplier += 1;
    play::ReportMultiplier(gameController.get(), scoreMultiplier);
}

void LevelController4::RemoveRing() {
    DropDeadRings();
    if (ringsList.empty()) return;
    // The pointer is saved before erase destroys its entry. The erase must also precede
    // UpdateCharColor, which would otherwise choose a colour for the ring that is leaving.
    Ring* front = ringsList.front().get();
    ringsList.erase(ringsList.begin());
    front->CleanUp();
    UpdateCharColor();
}

void LevelController4::UpdateCharSprite(std::string charName) {
    if (auto* b = character.get()) b->UpdateCharSprite(std::move(charName));
}

// ---- Death ----

void LevelController4::GameEnd() {
    if (gameEnd) return;
    eng::Engine& e = gameObject().engine();
    DropDeadRings();
    for (auto& r : ringsList) r->GreyScale(play::DefaultGrayColor());
    Character4* ball = character.get();
    if (ball) ball->GameEnd();
    // SpawnRing does not check gameEnd, so without this cancel rings would keep arriving after the
    // death.
    cancelInvoke("SpawnRing");
    gameEnd = true;
    play::PlayEffect("deathSound", 0.3f);
    play::ShakeMainCamera(e, 0.3f, 0.3f, 10, 90, true);
    // The offer comes at once, but only on the terms every mode offers it on; without it the run
    // goes back to the menu as in the other modes.
    if (!play::ChooseDeathEnding(e, gameController.get(), 0) && ball) ball->invoke("ReverseAnim", kReverseAnimDelay);
}

// ---- Reset, continue, unload ----

void LevelController4::ResetRun(bool keepMultiplier) {
    // A continue keeps only the multiplier: with a multiplier of 4 and a step of 9, it resumes at
    // 4 and 1, and the colour count returns to 3 either way.
    if (!keepMultiplier) scoreMultiplier = 1;
    scoreStep = 1;
    if (auto* b = character.get()) b->Reset(0.5f);
    firstRing = true;
    maxColorsInRing = 3;
    DropDeadRings();
    for (auto& r : ringsList) r->CleanUpWithAnim();
    ringsList.clear();
}

void LevelController4::Reset() { ResetRun(false); }

void LevelController4::ResetToContinue() { ResetRun(true); }

void LevelController4::ResumeGame() {
    if (auto* b = character.get()) b->ReverseAnim();
}

void LevelController4::CleanUp() {
    colorPalette.clear();
    colorPalette.shrink_to_fit();
    DropDeadRings();
    for (auto& r : ringsList) r->CleanUp();
    ringsList.clear();
    ringsList.shrink_to_fit();
    if (auto* b = character.get()) b->CleanUp();
    // Later calls find no ball and no game controller, and their null checks turn them into no-ops
    // for both.
    character = nullptr;
    gameController = {};
}

std::vector<RingBase*> LevelController4::GetRings() const {
    std::vector<RingBase*> out;
    for (auto& r : ringsList)
        if (auto* ring = r.get()) out.push_back(ring);
    return out;
}
