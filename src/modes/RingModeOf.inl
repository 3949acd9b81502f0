#pragma once
// The bodies of RingModeOf, included by the one source file of each ring mode, which instantiates
// the core for its own class.
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "src/modes/ClosingRingsOf.inl"
#include "src/modes/RingList.h"
#include "src/modes/RingModeOf.h"
#include "src/modes/RingRules.h"
#include "src/play/PlayServices.h"
#include "src/player/PlayerData.h"
#include "src/rings/RingPiece.h"
#include "src/themes/ThemeController.h"

template <class S, class R, class C>
void RingModeOf<S, R, C>::onCloned(const eng::CloneMap& m) {
    Closing::onCloned(m);
    ringTemplate_rainbow.remap(m);
}

// ---- Spawning ----

template <class S, class R, class C>
void RingModeOf<S, R, C>::Lay(R& ring, std::vector<eng::Color>& colors, bool manualScale) {
    if constexpr (requires { ring.Init(colors, levelNumber, manualScale); }) ring.Init(colors, levelNumber, manualScale);
    else ring.Init(colors);
}

template <class S, class R, class C>
void RingModeOf<S, R, C>::LaySpecial(R& ring, Ring_Type type) {
    if constexpr (requires { ring.InitSpecialRing(type, levelNumber, S::kManualScale); })
        ring.InitSpecialRing(type, levelNumber, S::kManualScale);
    else ring.InitSpecialRing(type);
}

template <class S, class R, class C>
void RingModeOf<S, R, C>::SpawnNormalRing() {
    R* ring = CreateRing(self().TemplateFor(maxColorsInRing));
    if (!ring) return;
    ring->ringType = Ring_Type::normal;
    eng::Random& rng = this->gameObject().engine().random();
    std::vector<eng::Color> chosen = rules::DrawDistinctColors(rng, self().Palette(), maxColorsInRing);
    ring->transform().localRotation = float(rng.range(0, 300));
    Lay(*ring, chosen, S::kManualScale);
    this->AddRing(*ring);
}

template <class S, class R, class C>
bool RingModeOf<S, R, C>::SpawnSpecialRing() {
    if (rules::RainbowDue(scoreStep, PlayerData::instance ? PlayerData::instance->currentScore : 0)) {
        SpawnRainbowRing();
        return true;
    }
    return false;
}

template <class S, class R, class C>
void RingModeOf<S, R, C>::SpawnRainbowRing() {
    R* ring = CreateRing(ringTemplate_rainbow);
    if (!ring) return;
    LaySpecial(*ring, Ring_Type::rainbow);
    ringsList.push_back(ring);
}

template <class S, class R, class C>
void RingModeOf<S, R, C>::SpawnWithBonusSlotColor(Ring_Type type, int maxSlotsInRing, eng::Color bonusSlotColor) {
    maxColorsInRing = maxSlotsInRing;
    R* ring = CreateRing(self().TemplateFor(maxSlotsInRing));
    if (!ring) return;
    ring->ringType = type;
    ring->bonusSlotColor = bonusSlotColor;
    std::vector<eng::Color> list = rules::BonusSlotColors(maxSlotsInRing, bonusSlotColor);
    ring->transform().localRotation = float(this->gameObject().engine().random().range(0, 300));
    // A bonus ring scales on the controller's word in every mode.
    Lay(*ring, list, true);
    ringsList.push_back(ring);
}

template <class S, class R, class C>
void RingModeOf<S, R, C>::SetMaxColorsInRing() {
    const int s = PlayerData::instance ? PlayerData::instance->currentScore : 0;
    maxColorsInRing = rules::NextMaxColors(this->gameObject().engine().random(), s, maxColorsInRing);
}

// ---- The ball's colour ----

template <class S, class R, class C>
void RingModeOf<S, R, C>::UpdateCharColor() {
    DropDeadRings();
    C* ball = character.get();
    // No ring in play: the ball keeps its colour.
    if (ringsList.empty() || !ball) return;
    R& front = *ringsList.front();
    eng::Random& rng = this->gameObject().engine().random();
    eng::Color c;
    switch (front.ringType) {
        case Ring_Type::normal:
        case Ring_Type::rainbow:
            if (rules::ColorForFrontRing(rng, front.ringColors, self().Palette(), ball->GetShownColor(), c)) {
                if (!front.ringColors.empty()) self().OnFrontColorChosen(front, c);
                ball->UpdateColor(c);
            }
            break;
        case Ring_Type::bonusRing:
            ball->UpdateColor(front.bonusSlotColor);
            break;
        case Ring_Type::obstacle:
            if (ringsList.size() < 2) {
                this->invoke("UpdateCharColor", kColorRetrySeconds);
                return;
            }
            // The first entry is never drawn; a list without a second entry offers its first, an
            // empty one leaves the colour as it is.
            if (rules::ColorBehindObstacle(rng, ringsList[1]->ringColors, c)) ball->UpdateColor(c);
            break;
    }
}

// ---- Contact ----

template <class S, class R, class C>
void RingModeOf<S, R, C>::CharCollision(RingPiece& rp, eng::Color charColor) {
    if (rp.collided) return;
    // After a death nothing more is resolved: a second fatal report would end the run twice.
    if (this->gameEnd) return;
    DropDeadRings();
    if (ringsList.empty()) return;
    R& front = *ringsList.front();
    front.RemoveColliders();
    C* ball = character.get();
    const bool match = rp.color == charColor;
    switch (front.ringType) {
        case Ring_Type::normal:
            if (match) self().OnMatch(charColor);
            else if (ball && ball->shieldEnabled) self().OnShieldedMiss(charColor);
            else self().OnMiss();
            break;
        case Ring_Type::rainbow:
            self().OnRainbow(charColor);
            break;
        case Ring_Type::bonusRing:
            UpdateScore(rp.bonusRing ? 2 : 1, charColor);
            RemoveRing();
            break;
        case Ring_Type::obstacle:
            if (match || rp.color == eng::Color::clear()) RemoveRing();
            else GameEnd();
            break;
    }
}

template <class S, class R, class C>
void RingModeOf<S, R, C>::OnMatch(eng::Color color) {
    UpdateScore(scoreMultiplier, color);
    RemoveRing();
}

template <class S, class R, class C>
void RingModeOf<S, R, C>::OnShieldedMiss(eng::Color color) {
    RemoveRing();
    UpdateScore(1, color);
    if (C* ball = character.get()) ball->DisableShiled();
}

template <class S, class R, class C>
void RingModeOf<S, R, C>::OnRainbow(eng::Color /*color*/) {
    UpdateMultiplier();
    RemoveRing();
}

// ---- Scoring ----

template <class S, class R, class C>
void RingModeOf<S, R, C>::UpdateScore(int scoreOffset, eng::Color color) {
    self().CountScoreStep();
    play::ReportScore(gameController.get(), scoreOffset, rules::PaletteIndex(self().Palette(), color));
    SetMaxColorsInRing();
}

template <class S, class R, class C>
void RingModeOf<S, R, C>::UpdateMultiplier() {
    play::PlayEffect("multiplierSound", 10.0f);
    scoreMultiplier += 1;
    play::ReportMultiplier(gameController.get(), scoreMultiplier);
}

// ---- Theme ----

template <class S, class R, class C>
void RingModeOf<S, R, C>::ChangeBallColor() {
    Closing::ChangeBallColor();
    C* ball = character.get();
    ThemeController* themes = ThemeController::_instance;
    if (!ball || !themes) return;
    // A ball without a theme colour of its own keeps the one it has.
    const int i = themes->SelectedThemeIndex;
    if (i < 0 || size_t(i) >= themes->ColorPalletes.size()) return;
    const auto& day = themes->ColorPalletes[size_t(i)].colorPalette;
    if constexpr (requires { ball->ChangeBallColor(day.front()); }) {
        if (!day.empty()) ball->ChangeBallColor(day.front());
    }
}

// ---- Reset, continue, unload ----

template <class S, class R, class C>
void RingModeOf<S, R, C>::ResetRun(bool keepMultiplier) {
    if (!keepMultiplier) scoreMultiplier = 1;
    scoreStep = 1;
    maxColorsInRing = 3;
    this->ClearRun();
}

template <class S, class R, class C>
void RingModeOf<S, R, C>::Reset() {
    ResetRun(false);
}

template <class S, class R, class C>
void RingModeOf<S, R, C>::ResetToContinue() {
    ResetRun(true);
}
