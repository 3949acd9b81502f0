#pragma once
#include "engine/core/Component.h"

// The first-launch tutorial flow. The guided steps come with the tutorial work; until then a
// first launch goes straight to the main menu, as after a completed tutorial.
class TutorialManager : public eng::ComponentOf<TutorialManager> {
public:
    bool success = false;

    const char* typeName() const override { return "TutorialManager"; }

    // Whether StartTutorial runs a guided tutorial (false until the tutorial exists).
    bool HasTutorial() const { return false; }
    void StartTutorial();
};
