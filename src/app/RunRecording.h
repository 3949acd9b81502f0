#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/backend/InputRecorder.h"
#include "engine/backend/Replay.h"
#include "engine/input/FrameInput.h"
#include "src/track/RunTracks.h"

namespace eng {
class FileWriter;
}

namespace twq {

class GameApp;

// The recording every run of the game keeps, except a replay's own: what --record writes at the
// end, and the replay of each new best run of a mode and speed, kept in the data directory
// (replays/best-<mode>-<speed>.replay, written away from the frame; a run is kept when it scores
// more than the kept replay of its mode and speed, read at boot). A best run's replay holds
// the whole session up to the end of that run, since only the session's start is a state a replay
// can begin from; it marks where the run began so that watching can skip to it.
class RunRecording {
public:
    // Without threads (the browser build) a best run is written at once, between frames.
    explicit RunRecording(std::filesystem::path dataDir, bool writeInPlace = false);
    ~RunRecording();
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    // At boot: the version, seed, settings and stored settings the session starts from.
    void begin(GameApp& app);
    void input(uint64_t frame, const eng::FrameInput& in) { recorder_.input(frame, in); }
    // After each frame: the clock as the frame read it, and whether a run just set a new best.
    void afterFrame(GameApp& app, uint64_t frame);
    void clipboard(uint64_t frame, bool copied) { recorder_.clipboard(frame, copied); }
    void command(uint64_t frame, std::string text) { recorder_.command(frame, std::move(text)); }

    // Everything so far, closed with the state the replay must reach.
    eng::Replay finish(GameApp& app) const;
    // Waits until the best runs handed to the writer are on disk.
    void drain();

    // The run tracks (RunTracks): the track of the run under way, the kept bests, pace and ghost.
    RunTracks& tracks() { return tracks_; }
    // Writes the last run's track beside a replay kept of it (<name>.track), away from the frame.
    void keepTrackBeside(const std::filesystem::path& replayFile);

    // replays/best-classic-normal.replay and so on; mode 0 to 4.
    static std::filesystem::path bestRunFile(const std::filesystem::path& dataDir, int mode, bool fast);
    // The score at the end of a kept replay, or -1 when there is none that reads.
    static int keptScore(const std::filesystem::path& file);
    // What a replay must reproduce at its end: frame, score, coins, the game's state, the ball's
    // angle, and a digest of the whole state dump but its log.
    static nlohmann::json check(GameApp& app);

    // A replay starts showing this long before the run it keeps.
    static constexpr uint64_t kWatchLeadFrames = 60;

private:
    void keepBestRun(GameApp& app, int mode, bool fast);

    std::filesystem::path dataDir_;
    bool writeInPlace_ = false;
    eng::InputRecorder recorder_;
    void write(const std::filesystem::path& file, std::function<std::string()> text);

    std::unique_ptr<eng::FileWriter> writer_;  // made with the first best run
    RunTracks tracks_;
    // The score of each mode and speed's kept replay; -1 where none reads.
    std::array<std::array<int, 2>, 5> best_{};
    bool wasStarted_ = false;
    uint64_t runStart_ = 0;
};

}  // namespace twq
