#include "src/themes/DayNightController.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "src/play/PlayServices.h"
#include "src/player/StoredKeys.h"
#include "src/themes/MyEventManager.h"
#include "src/themes/ThemeController.h"

void DayNightController::awake() {
    _instance = this;
    // Read as the switch is made, before anything starts: the theme's first palette is the one of
    // the stored look, so a night launch has night rings from its first run.
    isNightMode = StoredKeys::ReadInt(StoredKeys::isNightMode) != 0;
}

void DayNightController::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void DayNightController::start() {
    isNightMode = StoredKeys::ReadInt(StoredKeys::isNightMode) != 0;
    // The interface's switch, when there is one, does it as a tap on it would.
    const bool switched = isNightMode ? play::SwitchToNight(false) : play::SwitchToDay(false);
    if (switched) return;
    if (isNightMode) NightTheme(false);
    else DayTheme(false);
}

void DayNightController::fixedUpdate() {
    if (!IsLerping) return;
    LerpTime += float(eng::Engine::kFixedStep);
    PercentageCompleted = LerpTime / Duration;
    if (PercentageCompleted >= 1) {
        IsLerping = false;
        LerpTime = 0;
    }
}

void DayNightController::DayTheme(bool UpdateTheme) {
    // Set before the event: an object enabled by a handler reads this flag to choose its colours.
    isNightMode = false;
    MyEventManager::DaySelected();
    StoredKeys::Write(StoredKeys::isNightMode, 0);
    if (UpdateTheme && ThemeController::_instance) ThemeController::_instance->startSequence("ChangeDayTheme", 1.0f);
    // Restarted in the same call as the event, so no blend begins on the progress left at 1 or
    // more by the last one.
    LerpTime = 0;
    PercentageCompleted = 0;
    IsLerping = true;
}

void DayNightController::NightTheme(bool UpdateTheme) {
    isNightMode = true;
    MyEventManager::NightSelected();
    StoredKeys::Write(StoredKeys::isNightMode, 1);
    if (UpdateTheme && ThemeController::_instance) ThemeController::_instance->startSequence("ChangeNightTheme", 1.0f);
    LerpTime = 0;
    PercentageCompleted = 0;
    IsLerping = true;
}
