#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/backend/Replay.h"
#include "engine/input/FrameInput.h"

namespace eng {

// Writes down, frame by frame, everything that reaches the game from outside, so that the frames
// can be played again (see Replay). It is fed at the frame's input step: the input before the
// frame, the wall clock as the frame read it, the clipboard's answers and the app's own commands
// as they happen. Quiet frames cost nothing; the clock is written only where a replay's clock,
// set by the earlier lines and moved on by the frames, would read otherwise.
class InputRecorder {
public:
    // The header: version, seed, settings and stored settings; its events are dropped.
    explicit InputRecorder(Replay header = {});
    // Sets the header later (the stored settings are known at boot; commands may come before).
    void setHeader(const Replay& header);
    // Starts again with this header and no events, as if new (the events' room is kept).
    void restart(const Replay& header);

    void input(uint64_t frame, const FrameInput& in);
    // After the frame: the whole seconds the clock showed during it.
    void clockRead(uint64_t frame, int64_t utc);
    void clipboard(uint64_t frame, bool copied);
    void command(uint64_t frame, std::string text);
    // The screen's shape from this frame on: width, height, insets top, right, bottom, left.
    void screen(uint64_t frame, const float shape[6]);

    const Replay& recorded() const { return replay_; }
    // A copy of what is recorded, closed after `frames` frames: later events are left out, but
    // commands given after the last frame are kept (they change the end).
    Replay finish(uint64_t frames, nlohmann::json check, std::optional<uint64_t> watchFrom = {}) const;

    // Two inputs that a frame cannot tell apart.
    static bool same(const FrameInput& a, const FrameInput& b);
    // The input of a frame without events, after a frame with `last`.
    static FrameInput quietAfter(const FrameInput& last);

private:
    Replay replay_;
    FrameInput last_;
    // The replay's clock: whole seconds and the fraction of a second, as a replay moves it on.
    bool clockKnown_ = false;
    int64_t clockSeconds_ = 0;
    double clockFraction_ = 0;
};

}  // namespace eng
