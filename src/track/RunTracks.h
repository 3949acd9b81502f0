#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/track/RunTrack.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class GhostBall;

namespace twq {

// The run tracks of a live session (a replay has none): the track of the run under way, written
// frame by frame as it is played; the kept best run of each mode and speed, read at boot; the
// pace mark against that best; and the ghost ball of a track given to race (the day's entry).
class RunTracks {
public:
    // What a frame ended with, as the recording sees it.
    struct Frame {
        bool playing = false;  // a run is under way (not its death, not a panel)
        bool newRun = false;   // this frame started a run from nothing (a continue is not one)
        int mode = 0;
        bool fast = false;
        int score = 0;
        eng::Vec2 ball;
        const eng::GameObject* ballObject = nullptr;  // for the ghost's look
    };

    explicit RunTracks(std::filesystem::path dataDir);
    ~RunTracks();
    RunTracks(const RunTracks&) = delete;
    RunTracks& operator=(const RunTracks&) = delete;

    // Where the kept best replay of a mode and speed is; its track lies beside it.
    using ReplayFile = std::filesystem::path (*)(const std::filesystem::path& dataDir, int mode, bool fast);
    // At boot: the kept best tracks; one that cannot be read is left out with one log line.
    void load(ReplayFile bestRunFile);
    void afterFrame(eng::Engine& e, const Frame& f);
    // The run under way, or the last one.
    const RunTrack& current() const { return current_; }
    // The last run set a new best: it becomes the best the pace mark reads, and the copy
    // returned is for its file.
    std::shared_ptr<const RunTrack> keepBest(int mode, bool fast);
    const RunTrack* best(int mode, bool fast) const;

    // The ghost the coming runs race (the day's entry's track); null for none. With a ghost the
    // pace mark stays away.
    void setGhost(std::shared_ptr<const RunTrack> track) { ghost_ = std::move(track); }
    // The best run of the current mode and speed as the ghost (a picture or a test of it).
    bool ghostOfBest(int mode, bool fast);

    // The dump's "track": frames of play, pace, and the ghost.
    nlohmann::json dump() const;

    // The one live session's, for the dump and the call by name; null in a replay.
    static inline RunTracks* instance = nullptr;

private:
    void moveGhost(eng::Engine& e, const Frame& f);

    std::filesystem::path dataDir_;
    RunTrack current_;
    uint64_t framesOfPlay_ = 0;
    // The kept best runs' tracks by mode (one entry a mode row) and speed.
    std::vector<std::array<std::shared_ptr<const RunTrack>, 2>> best_;
    std::shared_ptr<const RunTrack> ghost_;
    std::shared_ptr<const RunTrack> racing_;  // the ghost of the run under way
    eng::Ref<GhostBall> ghostBall_;
    bool paceShown_ = false;
    int pace_ = 0;
};

}  // namespace twq
