/*
 * Decides what follows a death: the save-me offer, or the delayed return to the menu. Choose asks
 * SaveMeOffered first, then sets the game state before it makes or schedules the follow-up calls.
 */
#include "src/modes/RunEnding.h"

#include "engine/core/Engine.h"
#include "engine/platform/Services.h"
#include "src/game/GameController.h"

bool RunEnding::SaveMeOffered(eng::Engine& e, GameController* gc) {
    // gc is tested first because the later conditions read it; a RespawnDone of 0 or 1 passes, 2
    // does not.
    if (!gc || !e.services().network().isReachable() || !gc->isGameStarted || gc->RespawnDone >= 2) return false;
    return e.developmentMode() || gc->CheckRewardedVideo();
}

bool RunEnding::Choose(eng::Engine& e, GameController* gc, eng::Component* ball, float offerDelay) {
    if (SaveMeOffered(e, gc)) {
        // gc cannot be null here, since SaveMeOffered refuses a null one.
        gc->CurrentGameState = GameController::CurrentState::RewardPanel;
        if (offerDelay > 0) gc->invoke("ShowSaveMeFeature", offerDelay);
        else gc->ShowSaveMeFeature();
        return true;
    }
    if (gc) {
        gc->CurrentGameState = GameController::CurrentState::MainMenu;
        gc->invoke("GameEnd", kEndingDelay);
    }
    if (ball) ball->invoke("ReverseAnim", kReverseAnimDelay);
    return false;
}
