#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

struct GameConfig;

// The character carousel under the main menu. The cards, prices and unlocking come with the
// carousel work; for now the first character is owned, chosen and at the centre.
class CharactersUI : public eng::ComponentOf<CharactersUI> {
public:
    static inline CharactersUI* _instance = nullptr;

    std::vector<std::string> characterNames;
    std::string SelectedChar;  // the owned character that plays
    std::string DummyChar;     // the character the menu shows on the ball
    bool carouselShown = false;
    bool canRotate = false;

    const char* typeName() const override { return "CharactersUI"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void onDestroy() override;

    void Configure(const GameConfig& config);

    void SpawnCharacterUI(bool shouldRotate);
    void RemoveCharacterUI();
    void MoveRight(bool updatePos);
    void MoveLeft(bool updatePos);
    // The centre card's character when it is owned, else "LOCKED".
    std::string GetCenterCharName();
    void RestoreSprite();
    void RestoreDummy();
    // The play button under the carousel: plays when the centre character is owned.
    void UnlockChar();
};
