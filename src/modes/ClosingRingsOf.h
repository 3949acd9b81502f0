#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/play/LevelBase.h"
#include "src/rings/RingBase.h"

class GameController;

// What every mode whose rings (or shapes) close in on an orbiting ball does the same way, over the
// contract of LevelBase: the live list, front first; copying a ring in from its template; the front
// ring going; the death sequence; the reset, continue and unload; the palette a theme publishes.
// The colour-matching modes build on it through RingModeOf; the escape mode, which matches no
// colour, keeps no multiplier, score step or colour count and never recolours its ball, stands on
// it directly, so its dump keeps the defaults for what it lacks.
//
// The mode supplies Palette() (the colours its rings are drawn from) and UpdateCharColor(). The
// hooks, each with a default:
//   OnRingRemoved()   after the front ring went, before the ball's colour is chosen;
//   OnDeath()         inside the death sequence, after its sound: the spawning stops;
//   kOfferDelay       how long after a death the save-me offer comes;
//   kEndsOnce         the ball's contacts of one frame come together: a run already ended is not
//                     ended again (without it, the mode's contacts are guarded instead).
// RingT has Init, RemoveColliders, GreyScale, CleanUp and CleanUpWithAnim; CharT has GameEnd,
// Reset, ReverseAnim, UpdateCharSprite and CleanUp.
template <class Self, class RingT, class CharT>
class ClosingRingsOf : public LevelOf<Self> {
public:
    using Core = ClosingRingsOf;

    eng::Ref<CharT> character;
    eng::Ref<GameController> gameController;
    // gameEnd is LevelBase's.
    std::vector<eng::Ref<RingT>> ringsList;  // live rings, front (oldest) first
    bool firstRing = true;

    static constexpr float kReverseAnimDelay = 1.0f;
    static constexpr float kOfferDelay = 1.3f;
    static constexpr bool kEndsOnce = false;

    void onCloned(const eng::CloneMap& m) override;
    void start() override;

    // The contract, where the modes agree.
    void GameEnd() override;
    void UpdateCharSprite(std::string charName) override;
    void Reset() override;
    void CleanUp() override;
    void RemoveRing() override;
    void ResetToContinue() override;
    void ResumeGame() override;
    // Takes the published palette.
    void ChangeBallColor() override;

    // The live front ring, or null.
    RingT* FrontRing() const;

    // For the state dump.
    bool GetFirstRing() const override { return firstRing; }
    std::vector<eng::Color> GetPalette() const override { return self().Palette(); }
    const std::vector<eng::Color>& PaletteInUse() const override { return self().Palette(); }
    std::vector<RingBase*> GetRings() const override;
    CharBase* GetCharacter() const override { return character.get(); }

protected:
    // The hooks' defaults (see the class comment).
    void OnRingRemoved() {}
    void OnDeath() {}

    // A ring copied from a template, or null when the template is missing.
    RingT* CreateRing(const eng::ObjectRef& from);
    // A ring of the steady stream enters at the back; the first since a start recolours the ball.
    void AddRing(RingT& ring);
    // Rings whose object went away by other hands leave the list.
    void DropDeadRings();
    // The ball back to its start, the rings gone with their animation.
    void ClearRun();
    // Pauses (or resumes) the tweens of every live ring: their shrinking and turning.
    void PauseRings();
    void ResumeRings();

    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};
