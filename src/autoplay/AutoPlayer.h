#pragma once
#include <cstdint>

#include "src/autoplay/EscapeAutoPlayer.h"

namespace eng {
class Engine;
struct FrameInput;
}
class LevelController0;
class Character0;
class Ring;

// A built-in player for the classic mode (and, through EscapeAutoPlayer, the escape mode): looks ahead at the front ring, works out where the ball
// and the ring will stand when the ring's inner edge reaches the ball, and asks for a tap when
// reversing the ball now is the best way to have a piece of the ball's colour arrive there. The
// soak tester and the benchmark's load.
//
// Call wantsTap() once after every frame; a true answer means "press the pointer in the next
// frame". steer() does that itself, writing the press (and its release a frame later) into the
// next frame's input.
class AutoPlayer {
public:
    // Degrees kept between the predicted point of contact and a change of colour on the ring.
    float safetyMargin = 8;

    bool wantsTap(eng::Engine& e);
    void steer(eng::Engine& e, eng::FrameInput& next);
    // The same with one built-in player on the current engine (what --autoplay and the scenario
    // command use).
    static bool WantsTap();
    static AutoPlayer& Shared();

    // What the last decision saw, for tests and tools.
    struct Outlook {
        bool ringAhead = false;
        int framesToContact = 0;
        float noTapScore = 0;   // degrees inside the ball's colour (negative: outside) without a tap
        float bestScore = 0;    // the best reachable with one tap
        int bestTapFrame = -1;  // frames from now of that tap (0: now); -1: none better than no tap
    };
    const Outlook& outlook() const { return outlook_; }

    // Degrees from `angle` (relative to the ring, counter-clockwise from +x) to the nearest change
    // of colour around a ring with `slots` pieces, positive when the piece at `angle` matches.
    // slotMatches[i] tells whether piece i + 1 has the ball's colour.
    static float MatchScore(float angle, int slots, const bool* slotMatches);

private:
    bool decide(eng::Engine& e);
    Outlook outlook_;
    EscapeAutoPlayer escape_;  // plays the escape mode
    std::uint64_t tapFrame_ = 0;   // frame after which the last tap was asked for
    float tapDirection_ = 0;       // the ball's sense when it was asked
    bool pending_ = false;
    bool releaseNext_ = false;
};
