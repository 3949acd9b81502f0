#include "src/tutorial/TutorialManager.h"

#include "src/game/GameController.h"

void TutorialManager::StartTutorial() {
    // The tutorial loads the classic mode itself.
    if (GameController::_instance) GameController::_instance->LoadGameMode(0);
}
