#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "src/autoplay/EscapeAutoPlayer.h"

namespace eng {
class Engine;
struct FrameInput;
}  // namespace eng
class LevelController0;
class LevelController1;
class LevelController2;
class LevelController3;
class LevelBase;

// A built-in player for every mode (the escape mode through EscapeAutoPlayer). In the ring modes it
// looks ahead at the front ring, works out where the ball
// (the hand, in tik-tok) and the ring will stand when they meet, and asks for a tap when a tap now
// is the best way to have a piece of the ball's colour arrive there: in classic and tik-tok the
// tap reverses the ball or the hand, in inverse it reverses the rings. The soak tester and the
// benchmark's load.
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
    // A button the game waits on before play goes on (the first launch's "Got it"), and where to
    // press it in canvas units; false when there is none.
    static bool ButtonToPress(eng::Vec2& at);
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

    // The deciders of the ring modes, which the mode catalogue's rows name.
    bool decideClassic(eng::Engine& e, LevelController0& lc);
    bool decideTikTok(eng::Engine& e, LevelController1& lc);
    bool decideInverse(eng::Engine& e, LevelController2& lc);

private:
    // The best tap over the coming `frames` frames: relativeAt(t) is the angle of the ball against
    // the ring at contact with a tap pressed t frames from now (t = -1: no tap). Fills the scores
    // of `out`; true when the best tap is now.
    template <class RelativeAt>
    bool chooseTap(int frames, int slots, const bool* matches, RelativeAt relativeAt);

    bool decide(eng::Engine& e);
    // What a tap changes: the sense of the ball, the hand or the front ring (0 without one).
    float Sense(eng::Engine& e);
    // What plays on the scene's active "LevelController" object: the controller the mode
    // catalogue's first row with a decider (and with a sense) binds there, and the escape
    // controller. Looked up by name and type only when the game binds another controller or the
    // object goes out of play, not every frame; a controller destroyed meanwhile reads as none.
    struct Bound {
        int mode = -1;  // its row in the catalogue
        LevelBase* controller = nullptr;
        eng::Handle ref;
    };
    struct Controllers {
        Bound decider, senser;
        LevelController3* escape = nullptr;
        eng::Handle escapeRef;
        eng::Handle holderRef;
        std::uint64_t engine = 0;   // the engine's id
        std::uint64_t binding = 0;  // the game controller's bound controller when they were found
    };
    const Controllers& controllers(eng::Engine& e);
    Controllers found_;
    Outlook outlook_;
    EscapeAutoPlayer escape_;  // plays the escape mode
    // The tik-tok ring being watched and the game time it was first seen.
    std::uint64_t watchedRing_ = 0;
    double watchedSince_ = 0;
    float watchedElapsed_ = 0;
    std::uint64_t tapFrame_ = 0;  // frame after which the last tap was asked for
    float tapDirection_ = 0;      // the ball's sense when it was asked
    bool pending_ = false;
    bool releaseNext_ = false;
};
