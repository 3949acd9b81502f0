#pragma once
#include <array>
#include <bitset>
#include <cstdint>

#include "engine/backend/KeyCodes.h"
#include "engine/core/Math.h"
#include "engine/input/FrameInput.h"

namespace eng {

// Collects input as it arrives and hands it out one simulation step at a time. Events that
// arrive between steps go to the next step. A step reports at most a release then a press of
// the primary pointer; a press and release inside one step are split over two steps, so a
// quick click is never lost and never counted twice.
// The primary pointer is the left mouse button or the first finger down, whichever came first;
// the other source is ignored until it is released.
class InputQueue {
public:
    static constexpr int kCapacity = 64;

    // Positions in canvas units.
    void mouseDown(Vec2 pos);
    void mouseUp(Vec2 pos);
    void mouseMove(Vec2 pos);
    void fingerDown(int64_t finger, Vec2 pos);
    void fingerUp(int64_t finger, Vec2 pos);
    void fingerMove(int64_t finger, Vec2 pos);
    // Lets go of a held pointer whose release may never arrive (the window lost focus).
    void releasePointer();

    // A key went down (not an auto-repeat).
    void keyDown(int scancode);

    void focusLost() { app_.focusLost = true; }
    void focusGained() { app_.focusGained = true; }
    void paused() { app_.paused = true; }
    void resumed() { app_.resumed = true; }
    void quit() { app_.quit = true; }

    // Focus, pause or quit events wait for the next step.
    bool hasAppEvents() const;
    // Anything at all waits for the next step.
    bool hasPending() const;

    // Fills in one step's input and removes what it used.
    void take(FrameInput& out);

    // Keys that went down in the step last taken.
    bool keyPressed(int scancode) const;

    // Forgets everything (a new session of the window).
    void clear();

private:
    enum class Kind : uint8_t { Move, Down, Up };
    struct Event {
        Kind kind;
        Vec2 pos;
    };
    enum class Owner : uint8_t { None, Mouse, Finger };

    void push(Kind kind, Vec2 pos);

    std::array<Event, kCapacity> events_{};
    int count_ = 0;

    // As the events arrive.
    Owner owner_ = Owner::None;
    int64_t finger_ = 0;
    Vec2 lastPos_{320, 480};

    // As the steps have seen them.
    bool held_ = false;
    Vec2 pos_{320, 480};

    FrameInput app_;
    std::bitset<key::kCount> pendingKeys_;
    std::bitset<key::kCount> stepKeys_;
};

}  // namespace eng
