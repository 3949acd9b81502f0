#include "src/ui/CharactersUI.h"

#include "src/game/GameConfig.h"
#include "src/game/GameController.h"

const eng::CallTable* CharactersUI::calls() const {
    static const eng::CallTable table{
        eng::call<&CharactersUI::RemoveCharacterUI>("RemoveCharacterUI"),
        eng::call<&CharactersUI::RestoreSprite>("RestoreSprite"),
        eng::call<&CharactersUI::RestoreDummy>("RestoreDummy"),
        eng::call<&CharactersUI::UnlockChar>("UnlockChar"),
    };
    return &table;
}

void CharactersUI::awake() {
    _instance = this;
}

void CharactersUI::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void CharactersUI::Configure(const GameConfig& config) {
    characterNames.clear();
    for (auto& c : config.characters) characterNames.push_back(c.name);
    SelectedChar = DummyChar = characterNames.empty() ? std::string() : characterNames.front();
}

void CharactersUI::SpawnCharacterUI(bool shouldRotate) {
    carouselShown = true;
    canRotate = shouldRotate;
    invoke("RestoreDummy", 0.15f);
}

void CharactersUI::RemoveCharacterUI() {
    carouselShown = false;
}

void CharactersUI::MoveRight(bool) {}

void CharactersUI::MoveLeft(bool) {}

std::string CharactersUI::GetCenterCharName() {
    return SelectedChar.empty() ? std::string("LOCKED") : SelectedChar;
}

void CharactersUI::RestoreSprite() {
    if (GameController::_instance) GameController::_instance->UpdateSprite(SelectedChar);
}

void CharactersUI::RestoreDummy() {
    if (GameController::_instance) GameController::_instance->UpdateSprite(DummyChar);
}

void CharactersUI::UnlockChar() {
    if (GameController::_instance) GameController::_instance->GameStart();
}
