#include "src/ui/_321.h"

#include <string>

#include "engine/ui/Text.h"
#include "src/game/GameController.h"

const eng::CallTable* _321::calls() const {
    static const eng::CallTable table{
        eng::call<&_321::AnimEnd>("AnimEnd"),
    };
    return &table;
}

void _321::onEnable() {
    startSequence(PlayCountdown());
}

void _321::onDisable() {
    stopAllSequences();
}

eng::Sequence _321::PlayCountdown() {
    auto* label = gameObject().getComponent<eng::Text>();
    for (int n = 3; n >= 1; --n) {
        if (label) label->text = std::to_string(n);
        co_await eng::WaitUnscaled{kCountdownLength / 3};
    }
    AnimEnd();
}

void _321::AnimEnd() {
    auto* gc = GameController::_instance;
    if (!gc) return;
    // The first call sets the state back to None, so at most one of the two runs.
    if (gc->After321State == GameController::_PlayerState::Resuming) gc->ResumeGameAfter321();
    if (gc->After321State == GameController::_PlayerState::Respawning) gc->RespawnGameAfter321();
}
