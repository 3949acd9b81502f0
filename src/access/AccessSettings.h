#pragma once
#include "engine/tween/Tweens.h"

// The player's switches for colour-blind play, a calm screen and the racing aids. They live in the
// preference store ("KEY_ColorShapes", "KEY_ReduceMotion", "KEY_GhostAndPace") and are read once
// per game, when the game controller wakes (Switches, whose rows name their keys, defaults and
// drawer places); everything that asks during play reads the flags here, so no frame looks a key
// up. The settings drawer's switches change both the flag and the stored key.
class AccessSettings {
public:
    // A shape on every coloured ring piece and on the ball (ColorMark).
    static inline bool colorShapes = false;
    // No camera shakes, no flying score effect, swells that do not overshoot.
    static inline bool reduceMotion = false;
    // The pace mark by the score and the ghost ball of the daily run ("KEY_GhostAndPace", default
    // on). Reduce motion keeps the mark and hides the ghost.
    static inline bool ghostAndPace = true;

    // The ease of an interface swell or slide: out-elastic with this amplitude and period, or, with
    // reduce motion, an out-quad that comes to rest without going past the end.
    static eng::TweenOptions Swell(float amplitude, float period, float delay = 0);
};
