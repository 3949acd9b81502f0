#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "src/uikit/UIWidget.h"

class CharCard;
class GameController;
struct GameConfig;

// The character carousel under the title: cards to turn one at a time by swiping, the centre card
// chosen for the ball when owned and previewed on it when locked, and the play/unlock button that
// plays, buys with coins, or opens the follow panel. Every coin purchase raises the price of the
// cards still locked to the next step of the price list.
class CharactersUI : public eng::ComponentOf<CharactersUI> {
public:
    static inline CharactersUI* _instance = nullptr;

    eng::Ref<GameController> gameController;
    std::vector<eng::Ref<CharCard>> charactersList;  // display order, left to right; the moves rotate it
    std::vector<UIWidget> characterRingList;         // a ring behind each slot, by position
    std::vector<eng::Vec2> charactersPosList;        // the slots: the cards' laid-out positions
    float centerScale = 1.0f;
    float secondColumnScale = 0.72f;
    float thirdColumnScale = 0.5f;
    UIWidget costText;
    eng::Ref<eng::Button> unlockBtn;
    UIWidget unlockLabel;  // "PLAY", "UNLOCK" or "FOLLOW" on the play/unlock button
    int centerIndex = 2;
    int selectedCharIndex = 2;
    std::vector<int> charsUnlockList;
    std::vector<int> charsCostList;
    bool rotateEnabled = false;
    bool isShowing = false;
    static inline const std::string LAST_UPDATED_COST_VALUE = "LAST_UPDATED_COST_VALUE";
    int NoOfCharacterBought = 0;
    UIWidget charImage;        // the picture on the follow panel
    std::string SelectedChar;  // the owned character that plays
    std::string DummyChar;     // the character the menu shows on the ball

    // Where a follow sends the player (configuration).
    std::string socialAppPackage;
    std::string socialAppUserPage;
    std::string socialWebProfile;

    const char* typeName() const override { return "CharactersUI"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void Configure(const GameConfig& config);

    void InitialPrefsCheck();
    void InitUpdateCharCards();
    void SpawnCharacterUI(bool shouldRotate);
    void RemoveCharacterUI();
    void MoveRight(bool updatePos);
    void MoveLeft(bool updatePos);
    // A tap at a canvas point: on a side card it turns that card to the centre and returns true
    // (the tap is taken, no run starts); anywhere else it returns false.
    bool TapAt(eng::Vec2 canvasPoint);
    void UpdatePos();
    void UpdateCard(int index);
    // The centre card's character when it is owned, else "LOCKED".
    std::string GetCenterCharName();
    // The play/unlock button: plays, buys, or opens the follow panel.
    void UnlockChar();
    void UnlockOnFollow();
    bool IsAppInstalled(const std::string& bundleID);
    void UpdateCostValue();
    void UpdateCost();
    void UpdateChar(const std::string& charName, int index);
    void UpdateSprite(const std::string& name);
    void RestoreSprite();
    void RestoreDummy();
    // Turns the carousel, without moving anything on screen, until the chosen card is at the centre.
    void CenterSelectedChar();

    // The centre card, or null without cards.
    CharCard* CenterCard() const;
    // The price under a locked centre card: "^ 250", "^ 12K" from 10000 on, "Free" for 0.
    static std::string PriceText(int cost);
    // The price of step n of the list; past its end the last price (logged once).
    int PriceAt(int n);
    // The stored unlock list, or the laid-out one where the stored one is missing, short or broken.
    static std::vector<int> ParseUnlockList(const std::string& stored, const std::vector<int>& laidOut, bool& broken);

private:
    CharCard* CardAt(int position) const;
    void WriteUnlocks(CharCard& card);
    void WriteCenterCost(CharCard& card);
    // A follow card is one only while there is a social page to follow; without one it is sold
    // for coins at the price step like the others, so no card is out of reach.
    static bool UnlocksByFollow(const CharCard& card);
    int PriceOf(const CharCard& card);
    void UpdateUnlockLabel();
    bool priceStepWarned_ = false;
};
