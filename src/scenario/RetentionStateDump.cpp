/*
 * Reads the live state of the tutorial and the timed gift into two JSON objects for the state
 * dump, changing nothing. Each function starts from a controller's static instance and follows it
 * to the subsystem. When either is absent the keys are still written, with idle defaults, so the
 * object has the same shape at any moment.
 */
#include "src/scenario/RetentionStateDump.h"

#include "src/game/GameController.h"
#include "src/rewards/GiftsController.h"
#include "src/tutorial/TutorialManager.h"
#include "src/ui/UIController.h"

namespace twq {

using nlohmann::json;

json RetentionStateDump::tutorial() {
    GameController* gc = GameController::_instance;
    const TutorialManager* t = gc ? gc->_tutorialManager.get() : nullptr;
    json out;
    out["taps"] = t ? t->Taps() : 0;
    out["GotIt"] = t && t->GotIt;
    out["canSkip"] = t && t->canSkip;
    out["success"] = t && t->success;
    // A static of GameController, so it is read as it stands even when no controller exists.
    out["startUsingBtn"] = GameController::IS_TUTORIAL_START_USING_BTN;
    out["phase"] = TutorialManager::PhaseName(t ? t->phase() : TutorialManager::Phase::Idle);
    out["message"] = t ? t->myMessage : std::string();
    out["appraisal"] = t ? t->appraisalString : std::string();
    return out;
}

json RetentionStateDump::gift() {
    UIController* ui = UIController::_instance;
    const GiftsController* g = ui ? ui->giftsController.get() : nullptr;
    json out;
    out["isActivated"] = g && g->isActivated;
    out["remainingTime"] = g ? g->remainingTime : 0;
    out["ticking"] = g && g->ticking();
    out["timeText"] = g ? g->timeText.text() : std::string();
    return out;
}

}  // namespace twq
