#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/play/LevelBase.h"
#include "src/rings/RingBase.h"

class GameController;

// What every ring mode does the same way, over the contract of LevelBase: copying rings in from
// their templates (normal, rainbow and bonus), the colour count of the next ring, the ball's
// colour for the ring in front, the bonus and obstacle contacts, the multiplier, the death
// sequence and the reset, continue and unload. A mode controller derives as
// `class LevelControllerN : public RingModeOf<LevelControllerN, RingT, CharT>` and keeps its own
// call table, spawn schedule and the hooks below that its rules change; the core calls the hook of
// the mode (a member of the same name hides the default).
//
// The mode supplies:
//   TemplateFor(int colors)   the normal ring template for a colour (or bonus slot) count;
//   Palette()                 its palette, the colours its rings are drawn from;
//   kManualScale              whether its normal and rainbow rings scale on the controller's word.
// The hooks, each with the classic rule as its default:
//   OnMatch(color)            a normal ring met in the ball's colour: score and remove;
//   OnShieldedMiss(color)     a wrong colour behind the shield: remove, one point, shield off;
//   OnMiss()                  a wrong colour without a shield: the run ends;
//   OnRainbow(color)          the rainbow ring met: the multiplier rises and the ring goes;
//   CountScoreStep()          a scored contact counts a score step;
//   OnFrontColorChosen(...)   the ball's colour drawn from the front ring's colours;
//   OnRingRemoved()           after the front ring went, before the ball's colour is chosen;
//   OnDeath()                 inside the death sequence, after its sound: the spawning stops.
//   kOfferDelay               how long after a death the save-me offer comes.
// RingT has ringColors, ringType, bonusSlotColor, Init and InitSpecialRing (with or without the
// mode and scale words), RemoveColliders, GreyScale, CleanUp and CleanUpWithAnim; CharT has
// UpdateColor, GetShownColor, shieldEnabled, DisableShiled, UpdateCharSprite, GameEnd, Reset,
// ReverseAnim, CleanUp and, for themes, ChangeBallColor.
template <class Self, class RingT, class CharT>
class RingModeOf : public LevelOf<Self> {
public:
    using Core = RingModeOf;
    using Ring_Type = RingBase::Ring_Type;

    eng::Ref<CharT> character;
    eng::ObjectRef ringTemplate_rainbow;
    eng::Ref<GameController> gameController;
    // gameEnd is LevelBase's.
    std::vector<eng::Ref<RingT>> ringsList;  // live rings, front (oldest) first
    int maxColorsInRing = 3;
    bool firstRing = true;
    int levelNumber = 0;  // passed to every ring; the rings look up their controller by it
    int scoreMultiplier = 1;
    int scoreStep = 1;

    static constexpr float kReverseAnimDelay = 1.0f;
    static constexpr float kColorRetrySeconds = 0.1f;
    static constexpr float kOfferDelay = 1.3f;

    void onCloned(const eng::CloneMap& m) override;
    void start() override;

    // The contract, where the modes agree.
    void UpdateScore(int scoreOffset, eng::Color color) override;
    void GameEnd() override;
    void CharCollision(RingPiece& rp, eng::Color charColor) override;
    void UpdateCharSprite(std::string charName) override;
    void Reset() override;
    void UpdateCharColor() override;
    void CleanUp() override;

    // A normal ring of maxColorsInRing colours drawn from the palette, without the mode's special
    // rings; the first since a start recolours the ball.
    void SpawnNormalRing();
    // The rainbow ring, when the score steps call for it (true when it came).
    bool SpawnSpecialRing();
    void SpawnRainbowRing();
    void SpawnWithBonusSlotColor(Ring_Type type, int maxSlotsInRing, eng::Color bonusSlotColor);
    void SetMaxColorsInRing();
    void RemoveRing() override;
    void UpdateMultiplier();
    void ResetToContinue() override;
    void ResumeGame() override;
    // Takes the published palette and gives the ball the theme's first day colour.
    void ChangeBallColor() override;

    // The live front ring, or null.
    RingT* FrontRing() const;

    // For the state dump.
    int GetScoreMultiplier() const override { return scoreMultiplier; }
    int GetScoreStep() const override { return scoreStep; }
    int GetMaxColorsInRing() const override { return maxColorsInRing; }
    bool GetFirstRing() const override { return firstRing; }
    std::vector<eng::Color> GetPalette() const override { return self().Palette(); }
    const std::vector<eng::Color>& PaletteInUse() const override { return self().Palette(); }
    std::vector<RingBase*> GetRings() const override;
    CharBase* GetCharacter() const override { return character.get(); }

protected:
    // The hooks' defaults (see the class comment).
    void OnMatch(eng::Color color);
    void OnShieldedMiss(eng::Color color);
    void OnMiss() { GameEnd(); }
    void OnRainbow(eng::Color color);
    void CountScoreStep() { scoreStep += 1; }
    void OnFrontColorChosen(RingT& /*front*/, eng::Color /*color*/) {}
    void OnRingRemoved() {}
    void OnDeath() {}

    // A ring copied from a template, or null when the template is missing.
    RingT* CreateRing(const eng::ObjectRef& from);
    // Rings whose object went away by other hands leave the list.
    void DropDeadRings();
    void ResetRun(bool keepMultiplier);
    // Pauses (or resumes) the tweens of every live ring: their shrinking and turning.
    void PauseRings();
    void ResumeRings();

    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }

private:
    // Lays `colors` on a ring of this mode, with the mode and scale words where its rings take them.
    void Lay(RingT& ring, std::vector<eng::Color>& colors, bool manualScale);
    void LaySpecial(RingT& ring, Ring_Type type);
};
