#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/uikit/UIWidget.h"

class GameController;

// The tutorial's step-counter overlay: counts taps (step 0) and matching rings (step 1) against
// their targets and says so on `tutText`. The classic mode calls UpdateTutorial on every matching
// contact; with no step started (`tut_Step` -1, as the game leaves it) that does nothing.
class TutorialController : public eng::ComponentOf<TutorialController> {
public:
    static inline TutorialController* instance = nullptr;
    static constexpr int MAX_TUTORIAL_TAPS = 5;
    static constexpr int MAX_TUTORIAL_SCORE = 5;

    int tut_Step = -1;
    int tutorialTaps = 0;
    int tutorialScore = 0;
    std::string tapsBaseString = "Tap to change the ball direction - ";
    std::string tutScoreBaseString = "Pass through the same Color as the Ball - ";
    UIWidget tutText;
    UIWidget tutArrow;
    UIWidget tut1Holder;
    UIWidget tut1Hand;
    eng::Ref<GameController> gameController;

    const char* typeName() const override { return "TutorialController"; }
    const eng::CallTable* calls() const override;
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

    void StartTutorial();
    void UpdateTutorial();
    void UpdateTutStep();
    void ClearTutorial();
    void PlayTextEffect();
};
