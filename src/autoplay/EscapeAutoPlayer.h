#pragma once
#include <cstdint>

namespace eng {
class Engine;
}
class LevelController3;

// The built-in player of the escape mode: picks the opening of the next shape to reach the ball
// that lies nearest, heads for it, and keeps the ball inside it, tapping only when the ball moves
// away from the opening's middle and would otherwise leave it.
class EscapeAutoPlayer {
public:
    // Degrees kept between the ball's side and an opening's edge.
    float safetyMargin = 3;

    // True: press the pointer in the next frame.
    bool wantsTap(eng::Engine& e, LevelController3& lc);

    // What the last decision saw, for tests and tools.
    struct Outlook {
        bool shapeAhead = false;
        int shape = -1;           // kind of the shape the ball heads for
        float offset = 0;         // degrees from the ball to the middle of the chosen opening, signed
        float tolerance = 0;      // how far from the middle the ball may stray
        int framesToContact = 0;  // until the shape's inner edge reaches the ball (0: passing now)
    };
    const Outlook& outlook() const { return outlook_; }

private:
    bool decide(LevelController3& lc);
    Outlook outlook_;
    std::uint64_t tapFrame_ = 0;
    float tapDirection_ = 0;
    bool pending_ = false;
};
