#pragma once
// The "Vibration" switch of the settings drawer and the game's buzzes: a short one on a death, a
// longer one when the run that ended set a new best, where the device can buzz (the page's
// vibrate; nothing on the desktop). Stored as "KEY_Vibration" (0 or 1, default 1; a row of
// Switches) and read when the game controller wakes; Reduce motion leaves it alone.
namespace eng {
class Engine;
}

class Vibration {
public:
    static inline bool on = true;
    static constexpr int kDeathMs = 40;
    static constexpr int kNewBestMs = 240;

    // The buzz of a death; newBest: the run set a new best.
    static void Death(eng::Engine& e, bool newBest);
};
