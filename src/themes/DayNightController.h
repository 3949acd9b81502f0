#pragma once
#include "engine/core/Component.h"

// The day and night looks: the current look, stored, and the progress of the blend between them.
// Every themed object (DayNightThemeController) hears the switch and reads the blend's progress.
class DayNightController : public eng::ComponentOf<DayNightController> {
public:
    static inline DayNightController* _instance = nullptr;
    static inline bool isNightMode = false;

    float Duration = 1.0f;
    bool IsLerping = false;
    float LerpTime = 0;
    float PercentageCompleted = 0;

    const char* typeName() const override { return "DayNightController"; }
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    void DayTheme(bool UpdateTheme);
    void NightTheme(bool UpdateTheme);
};
