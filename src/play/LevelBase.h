#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class RingPiece;
class RingBase;
class CharBase;

// The contract between the game controller and a mode controller. The game controller binds the
// mode controller on the scene object "LevelController" and reaches it
// - by messages to that object, a receiver required: "GameStart", "SpeedIncreaser", "SpeedReset",
//   "ResumeGame", "ChangeBallColor", "UpdateCharSprite" (string);
// - by operations looked up by name on the controller alone: "Reset", "CleanUp", "ResetToContinue";
// - directly, through the virtual operations below.
// The rings read `gameEnd` and call "RemoveRing" by name on the controller they found.
// A controller that must lack one of the named operations (a dash in the mode table) overrides
// calls() with a table that does not list it.
class LevelBase : public eng::Component {
public:
    // True from a death until the next start; every mode controller carries it and the rings read it.
    bool gameEnd = false;

    // The eight operations of the contract, in slot order.
    virtual void GameStart() = 0;
    virtual void UpdateScore(int scoreOffset, eng::Color color) = 0;
    virtual void GameEnd() = 0;
    virtual void CharCollision(RingPiece& rp, eng::Color charColor) = 0;
    virtual void UpdateCharSprite(std::string charName) = 0;
    virtual void Reset() = 0;
    virtual void UpdateCharColor() = 0;
    virtual void CleanUp() = 0;

    // The other messages and by-name operations every controller answers; empty unless the mode
    // gives them a meaning.
    virtual void SpeedIncreaser() {}
    virtual void SpeedReset() {}
    virtual void ResumeGame() {}
    virtual void ChangeBallColor() {}
    virtual void ResetToContinue() {}
    // Removes the front ring (called by name by a ring that has shrunk away).
    virtual void RemoveRing() {}
    // Removes this ring, wherever it stands in the list: a shape of escape that has shrunk away
    // leaves by itself. Nothing for a mode whose rings leave only from the front.
    virtual void RemoveShape(RingBase& shape) { (void)shape; }

    // "GameStart", "SpeedIncreaser", "SpeedReset", "UpdateCharSprite", "ResumeGame",
    // "ChangeBallColor", "Reset", "ResetToContinue", "CleanUp", "GameEnd", "UpdateCharColor",
    // "RemoveRing".
    const eng::CallTable* calls() const override;
    static const eng::CallTable& BaseCalls();

    // For the state dump (the level, rings and ball sections); the controller's class name is
    // typeName(). The defaults suit a controller without the field.
    virtual int GetScoreMultiplier() const { return 1; }
    virtual int GetScoreStep() const { return 1; }
    virtual int GetMaxColorsInRing() const { return 0; }
    virtual bool GetFirstRing() const { return false; }
    virtual bool GetStartSpawn() const { return false; }
    virtual std::vector<eng::Color> GetPalette() const { return {}; }
    // The colours the mode draws its rings from, without a copy (the balls' shield trail reads it
    // every few frames); empty for a mode without a palette.
    virtual const std::vector<eng::Color>& PaletteInUse() const;
    // Live rings, front (oldest) first.
    virtual std::vector<RingBase*> GetRings() const { return {}; }
    virtual CharBase* GetCharacter() const { return nullptr; }

    // The mode controller of that class (typeName()) on the object, or null: rings and balls find
    // theirs so without knowing its type. A cast per component: for start-up, not every frame.
    static LevelBase* Named(const eng::GameObject& o, std::string_view typeName);
};

// Mode controllers derive through this to get their copy like ComponentOf gives it.
template <class T>
class LevelOf : public LevelBase {
public:
    std::unique_ptr<eng::Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};
