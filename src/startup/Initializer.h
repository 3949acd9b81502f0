#pragma once
#include "engine/core/Component.h"

// The start-up scene's controller: signs the player in when that is wanted and, 1.8 s after its
// first frame, puts the main scene in place of the start-up scene.
class Initializer : public eng::ComponentOf<Initializer> {
public:
    static constexpr float kMainSceneDelay = 1.8f;
    static constexpr int kMainSceneIndex = 1;
    static constexpr int kFrameRate = 60;

    const char* typeName() const override { return "Initializer"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void start() override;

    void LoadScene();
    void PlayGamesAuthenticate();
};
