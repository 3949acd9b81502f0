#pragma once

namespace eng {
class Component;
class Engine;
}  // namespace eng
class GameController;

// How a death ends, the same in every mode: the save-me offer when a network is reachable, the run
// has started, fewer than two continues were taken and a rewarded video is ready (or the game runs
// with the development shortcuts); otherwise the way back to the main menu.
class RunEnding {
public:
    static constexpr float kEndingDelay = 1.3f;
    static constexpr float kReverseAnimDelay = 1.0f;

    // Whether the save-me offer may come now.
    static bool SaveMeOffered(eng::Engine& e, GameController* gc);
    // The offer: state RewardPanel and "ShowSaveMeFeature" after offerDelay (at once when 0); the
    // ball stays dead until "ResumeGame". Otherwise: state MainMenu, "GameEnd" after 1.3 s and the
    // ball's "ReverseAnim" after 1.0 s. Returns whether the offer comes.
    static bool Choose(eng::Engine& e, GameController* gc, eng::Component* ball, float offerDelay);
};
