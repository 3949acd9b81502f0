#pragma once
#include <string>

#include "engine/core/Component.h"
#include "src/uikit/UIWidget.h"

// One card of the character carousel: the character's picture, the lock over a locked card, its
// price and whether a follow of the social account unlocks it instead of coins.
class CharCard : public eng::ComponentOf<CharCard> {
public:
    UIWidget characterImage;  // its picture's name is the character's name
    UIWidget lockImage;
    int cost = 0;        // 0 for a follow-to-unlock card
    int isUnlocked = 0;  // 1 owned, 0 locked
    int index = 0;       // the card's place in the laid-out order; the index into the unlock list
    bool openURLToUnlock = false;
    std::string URL;         // the account name
    std::string charSprite;  // the picture shown on the follow panel

    const char* typeName() const override { return "CharCard"; }

    void Init(int charIndex, int ischarUnlocked, int charCost);
    void UpdateCard(int unlockState);
    // The character's name; a locked card's lock closes in.
    std::string UpdateForCenter();
    void UpdateForSide();
    std::string GetCharName() const;
    void UpdateCost(int Newcost);
};
