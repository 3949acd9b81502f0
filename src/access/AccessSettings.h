#pragma once
#include "engine/tween/Tweens.h"

// The player's switches for colour-blind play and a calm screen. They live in the preference store
// ("KEY_ColorShapes", "KEY_ReduceMotion", 0 or 1, default 0) and are read once per game, when the
// game controller wakes; everything that asks during play reads the flags here, so no frame looks a
// key up. The settings drawer's switches change both the flag and the stored key.
class AccessSettings {
public:
    // A shape on every coloured ring piece and on the ball (ColorMark).
    static inline bool colorShapes = false;
    // No camera shakes, no flying score effect, swells that do not overshoot.
    static inline bool reduceMotion = false;
    // The pace mark by the score and the ghost ball of the daily run ("KEY_GhostAndPace", default
    // on). Reduce motion keeps the mark and hides the ghost.
    static inline bool ghostAndPace = true;

    // Both flags from the store; a value other than 0 or 1 reads as off, and the log says so.
    static void Load();
    static void SetColorShapes(bool on);
    static void SetReduceMotion(bool on);
    static void SetGhostAndPace(bool on);

    // The ease of an interface swell or slide: out-elastic with this amplitude and period, or, with
    // reduce motion, an out-quad that comes to rest without going past the end.
    static eng::TweenOptions Swell(float amplitude, float period, float delay = 0);
};
