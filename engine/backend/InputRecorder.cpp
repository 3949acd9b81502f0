/*
 * Builds a replay's event list while a session runs, writing input and clock lines only where they
 * differ from what playback would work out by itself. last_ predicts the input and the clock
 * fields predict the time, so both must move on exactly as the replaying side does. Frame numbers
 * must not go down between calls, because finish() stops at the first event past its end. It
 * returns a copy, so recording can go on afterwards.
 */
#include "engine/backend/InputRecorder.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"

namespace eng {

namespace {
// Room for a long session's taps before the list grows.
constexpr size_t kReservedEvents = 4096;
}  // namespace

InputRecorder::InputRecorder(Replay header) : replay_(std::move(header)) {
    replay_.events.clear();
    replay_.events.reserve(kReservedEvents);
    replay_.watchFrom.reset();
    replay_.frames = 0;
}

void InputRecorder::setHeader(const Replay& header) {
    replay_.version = header.version;
    replay_.rules = header.rules;
    replay_.seed = header.seed;
    replay_.settings = header.settings;
    replay_.prefs = header.prefs;
    replay_.autoplay = header.autoplay;
}

void InputRecorder::restart(const Replay& header) {
    // Taken out first because the assignment below replaces the whole replay; clear() keeps the
    // vector's capacity.
    std::vector<ReplayEvent> events = std::move(replay_.events);
    events.clear();
    replay_ = header;
    replay_.events = std::move(events);
    replay_.watchFrom.reset();
    replay_.frames = 0;
    last_ = FrameInput{};
    clockKnown_ = false;
    clockSeconds_ = 0;
    clockFraction_ = 0;
}

// A FrameInput field not compared here can change without being recorded, so new fields belong in
// this list.
bool InputRecorder::same(const FrameInput& a, const FrameInput& b) {
    return a.pointerDown == b.pointerDown && a.pointerUp == b.pointerUp && a.pointerHeld == b.pointerHeld &&
           a.pointerPos.x == b.pointerPos.x && a.pointerPos.y == b.pointerPos.y && a.pressKey == b.pressKey &&
           a.backKey == b.backKey && a.focusLost == b.focusLost && a.focusGained == b.focusGained && a.paused == b.paused &&
           a.resumed == b.resumed && a.quit == b.quit;
}

// InputReplayer starts its frames from this same function; a change here alters how existing
// recordings play.
FrameInput InputRecorder::quietAfter(const FrameInput& last) {
    FrameInput q;
    q.pointerHeld = last.pointerHeld;
    q.pointerPos = last.pointerPos;
    return q;
}

// A press in frame 10 is written; frame 11, still held at the same spot, equals quietAfter() and
// is not; the release in frame 12 is.
void InputRecorder::input(uint64_t frame, const FrameInput& in) {
    if (!same(in, quietAfter(last_))) {
        ReplayEvent e;
        e.frame = frame;
        e.input = in;
        replay_.events.push_back(std::move(e));
    }
    last_ = in;
}

void InputRecorder::clockRead(uint64_t frame, int64_t utc) {
    // A replay's clock moves on by the frame's step, as the frame's services step does.
    int64_t seconds = clockSeconds_;
    // A fraction of 0.99 and a step of 0.02 would give 1.01: the second goes up by one and 0.01 is
    // carried on.
    double fraction = clockFraction_ + Engine::kFrameTime;
    double whole = std::floor(fraction);
    seconds += static_cast<int64_t>(whole);
    fraction -= whole;
    if (clockKnown_ && seconds == utc) {
        clockSeconds_ = seconds;
        clockFraction_ = fraction;
        return;
    }
    // Set before the frame, then moved on by it: the fraction starts again from the step.
    clockKnown_ = true;
    clockSeconds_ = utc;
    clockFraction_ = Engine::kFrameTime;
    ReplayEvent e;
    e.frame = frame;
    e.kind = ReplayEvent::Kind::Clock;
    e.utc = utc;
    replay_.events.push_back(std::move(e));
}

void InputRecorder::clipboard(uint64_t frame, bool copied) {
    ReplayEvent e;
    e.frame = frame;
    e.kind = ReplayEvent::Kind::Clipboard;
    e.copied = copied;
    replay_.events.push_back(std::move(e));
}

void InputRecorder::command(uint64_t frame, std::string text) {
    // One line each in the file.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    ReplayEvent e;
    e.frame = frame;
    e.kind = ReplayEvent::Kind::Command;
    e.text = std::move(text);
    replay_.events.push_back(std::move(e));
}

void InputRecorder::screen(uint64_t frame, const float shape[6]) {
    ReplayEvent e;
    e.frame = frame;
    e.kind = ReplayEvent::Kind::Screen;
    for (int i = 0; i < 6; ++i) e.screen[i] = shape[i];
    replay_.events.push_back(std::move(e));
}

Replay InputRecorder::finish(uint64_t frames, nlohmann::json check, std::optional<uint64_t> watchFrom) const {
    Replay r;
    r.version = replay_.version;
    r.rules = replay_.rules;
    r.seed = replay_.seed;
    r.runMode = replay_.runMode;
    r.runSpeed = replay_.runSpeed;
    r.daily = replay_.daily;
    r.autoplay = replay_.autoplay;
    r.start = replay_.start;
    r.settings = replay_.settings;
    r.prefs = replay_.prefs;
    // Commands after the last frame still changed what the end shows; input there never reached
    // a frame.
    for (const ReplayEvent& e : replay_.events) {
        // With frames = 100, events of frames 0 to 99 are kept, and from frame 100 just the
        // commands.
        if (e.frame > frames) break;
        if (e.frame == frames && e.kind != ReplayEvent::Kind::Command) continue;
        r.events.push_back(e);
    }
    r.frames = frames;
    r.check = std::move(check);
    if (watchFrom && *watchFrom <= frames) r.watchFrom = watchFrom;
    return r;
}

}  // namespace eng
