#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/modes/ClosingRingsOf.h"
#include "src/rings/RingBase.h"

// What every colour-matching ring mode does the same way, on top of ClosingRingsOf: copying rings
// in from their templates (normal, rainbow and bonus), the colour count of the next ring, the
// ball's colour for the ring in front, the bonus and obstacle contacts, the multiplier and the
// score step. A mode controller derives as
// `class LevelControllerN : public RingModeOf<LevelControllerN, RingT, CharT>` and keeps its own
// call table, spawn schedule and the hooks below that its rules change; the core calls the hook of
// the mode (a member of the same name hides the default).
//
// The mode supplies:
//   TemplateFor(int colors)   the normal ring template for a colour (or bonus slot) count;
//   Palette()                 its palette, the colours its rings are drawn from;
//   kManualScale              whether its normal and rainbow rings scale on the controller's word.
// The hooks, each with the classic rule as its default (and those of ClosingRingsOf):
//   OnMatch(color)            a normal ring met in the ball's colour: score and remove;
//   OnShieldedMiss(color)     a wrong colour behind the shield: remove, one point, shield off;
//   OnMiss()                  a wrong colour without a shield: the run ends;
//   OnRainbow(color)          the rainbow ring met: the multiplier rises and the ring goes;
//   CountScoreStep()          a scored contact counts a score step;
//   OnFrontColorChosen(...)   the ball's colour drawn from the front ring's colours.
// RingT has ringColors, ringType, bonusSlotColor, Init and InitSpecialRing (with or without the
// mode and scale words) besides what ClosingRingsOf needs; CharT has UpdateColor, GetShownColor,
// shieldEnabled, DisableShiled and, for themes, ChangeBallColor.
template <class Self, class RingT, class CharT>
class RingModeOf : public ClosingRingsOf<Self, RingT, CharT> {
public:
    using Core = RingModeOf;
    using Closing = ClosingRingsOf<Self, RingT, CharT>;
    using Ring_Type = RingBase::Ring_Type;
    using Closing::character;
    using Closing::firstRing;
    using Closing::FrontRing;
    using Closing::gameController;
    using Closing::GameEnd;
    using Closing::RemoveRing;
    using Closing::ringsList;

    eng::ObjectRef ringTemplate_rainbow;
    int maxColorsInRing = 3;
    int levelNumber = 0;  // passed to every ring; the rings look up their controller by it
    int scoreMultiplier = 1;
    int scoreStep = 1;

    static constexpr float kColorRetrySeconds = 0.1f;

    void onCloned(const eng::CloneMap& m) override;

    // The contract, where the modes agree.
    void UpdateScore(int scoreOffset, eng::Color color) override;
    void CharCollision(RingPiece& rp, eng::Color charColor) override;
    void Reset() override;
    void UpdateCharColor() override;

    // A normal ring of maxColorsInRing colours drawn from the palette, without the mode's special
    // rings; the first since a start recolours the ball.
    void SpawnNormalRing();
    // The rainbow ring, when the score steps call for it (true when it came).
    bool SpawnSpecialRing();
    void SpawnRainbowRing();
    void SpawnWithBonusSlotColor(Ring_Type type, int maxSlotsInRing, eng::Color bonusSlotColor);
    void SetMaxColorsInRing();
    void UpdateMultiplier();
    void ResetToContinue() override;
    // Takes the published palette and gives the ball the theme's first day colour.
    void ChangeBallColor() override;

    // For the state dump.
    int GetScoreMultiplier() const override { return scoreMultiplier; }
    int GetScoreStep() const override { return scoreStep; }
    int GetMaxColorsInRing() const override { return maxColorsInRing; }

protected:
    // The hooks' defaults (see the class comment).
    void OnMatch(eng::Color color);
    void OnShieldedMiss(eng::Color color);
    void OnMiss() { GameEnd(); }
    void OnRainbow(eng::Color color);
    void CountScoreStep() { scoreStep += 1; }
    void OnFrontColorChosen(RingT& /*front*/, eng::Color /*color*/) {}

    using Closing::CreateRing;
    using Closing::DropDeadRings;
    using Closing::self;
    void ResetRun(bool keepMultiplier);

private:
    // Lays `colors` on a ring of this mode, with the mode and scale words where its rings take them.
    void Lay(RingT& ring, std::vector<eng::Color>& colors, bool manualScale);
    void LaySpecial(RingT& ring, Ring_Type type);
};
