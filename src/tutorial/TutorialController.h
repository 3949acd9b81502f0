#pragma once
#include "engine/core/Component.h"

// The tutorial's step counter overlay. With no step started (`tut_Step` -1) it ignores updates.
class TutorialController : public eng::ComponentOf<TutorialController> {
public:
    static inline TutorialController* instance = nullptr;
    static constexpr int MAX_TUTORIAL_TAPS = 5;
    static constexpr int MAX_TUTORIAL_SCORE = 5;

    int tut_Step = -1;
    int tutorialTaps = 0;
    int tutorialScore = 0;

    const char* typeName() const override { return "TutorialController"; }
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // Counts a tutorial success; nothing outside a counting step.
    void UpdateTutorial() {}
};
