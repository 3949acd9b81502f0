#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend/InputRecorder.h"
#include "engine/backend/Replay.h"
#include "engine/input/FrameInput.h"
#include "src/daily/DailySeed.h"
#include "src/track/RunTracks.h"

namespace eng {
class FileWriter;
}

namespace twq {

class GameApp;

// The recordings every session of the game keeps, except a replay's own.
//
// The run recording holds the run in play, from its own start (see RunStart): when the run ends
// it is closed, kept as the last run (for sharing), and written to the data directory when it
// scores more than the kept replay of its mode and speed, read at boot (replays/best-<mode>-
// <speed>.replay, away from the frame: a best stored just before a crash, without its replay,
// gets one again from the next run that reaches it).
// Only the current run's events are held, so memory stays flat however long the session.
//
// The session recording (only with --record, which scenario scripts use) holds the whole session
// from launch, as before: a script's replay boots like the script did and plays it all.
class RunRecording {
public:
    // Without threads (the browser build) a best run is written at once, between frames.
    RunRecording(std::filesystem::path dataDir, bool writeInPlace, bool wholeSession);
    ~RunRecording();
    RunRecording(const RunRecording&) = delete;
    RunRecording& operator=(const RunRecording&) = delete;

    // At boot: the version, seed, settings and stored settings the session starts from.
    void begin(GameApp& app);
    void input(uint64_t frame, const eng::FrameInput& in);
    // Before the run's first frame, once its seed is known and before anything of it happened.
    void runStarting(GameApp& app, uint64_t frame, uint64_t seed, std::optional<DailySeed::Date> daily = {});
    // After each frame: the clock as the frame read it, and whether the run ended in it.
    void afterFrame(GameApp& app, uint64_t frame);
    void clipboard(uint64_t frame, bool copied);
    void command(uint64_t frame, std::string text);
    // The built-in player takes over or gives back from this frame on: the session keeps it as
    // its script's `autoplay` command; a run it plays any of is marked as its (`autoplay`).
    void builtInPlayer(uint64_t frame, bool on);
    // The screen's shape from this frame on (window size and insets, as GameApp::setScreen has it).
    void screen(uint64_t frame, const float shape[6]);

    // The whole session so far, closed with the state the replay must reach (--record).
    eng::Replay finish(GameApp& app) const;
    // The replay of the last run that ended; null before one has.
    const eng::Replay* lastRun() const { return lastRun_.get(); }
    // The state the last run ended in, as runState gives it (what its replay must reach).
    const nlohmann::json& lastRunState() const { return lastRunState_; }
    // Room for events the recordings hold now (what memory they take grows with it).
    size_t eventsHeld() const { return session_.recorded().events.capacity() + run_.recorded().events.capacity(); }
    // Runs that ended in this session.
    int runsRecorded() const { return runsRecorded_; }
    // Whether a run is being recorded now.
    bool inRun() const { return inRun_; }
    // Replays and tracks handed out to be written so far (the page keeps them once this moves).
    uint64_t filesWritten() const { return filesWritten_; }
    // The run tracks (RunTracks): the track of the run under way, the kept bests, pace and ghost.
    RunTracks& tracks() { return tracks_; }
    // Writes the last run's track beside a replay kept of it (<name>.track), away from the frame:
    // the daily entry's, for instance. Gives the track written.
    std::shared_ptr<const RunTrack> keepTrackBeside(const std::filesystem::path& replayFile);

    // Waits until the replays handed to the writer are on disk.
    void drain();

    // replays/best-classic-normal.replay and so on; mode 0 to 4.
    static std::filesystem::path bestRunFile(const std::filesystem::path& dataDir, int mode, bool fast);
    // replays/daily-2027-01-02.replay: the day's entry.
    static std::filesystem::path dailyRunFile(const std::filesystem::path& dataDir, const DailySeed::Date& day);
    // The days' entries' replays in a replays folder past the newest `keep` of them, `own` (the
    // day's, just kept) always one of those kept. Only names dailyRunFile gives, of a real date.
    static std::vector<std::filesystem::path> dailyRunsBeyond(const std::filesystem::path& replaysDir, int keep,
                                                              const std::filesystem::path& own);
    // The score at the end of a kept replay, or -1 when there is none that reads.
    static int keptScore(const std::filesystem::path& file);
    // What a replay must reproduce at its end: frame, score, coins, the game's state, the ball's
    // angle, and a digest of the state dump but its log. A run replay's digest leaves out what the
    // run does not decide (see runState).
    static nlohmann::json check(GameApp& app, bool run = false);
    static nlohmann::json checkOf(const nlohmann::json& state);
    // The state dump as far as a run decides it: all but the log, the platform's record of the
    // session (addresses opened, shares, adverts shown) and stored keys outside the run's table.
    static nlohmann::json runState(GameApp& app);

private:
    void runEnded(GameApp& app, uint64_t frame);
    void write(const std::filesystem::path& file, std::shared_ptr<eng::Replay> replay);
    void writeText(const std::filesystem::path& file, std::function<std::string()> text);
    // Only the newest days' entries keep their replays (game.json's daily.keptEntries): older
    // ones go, with their tracks, after the one just kept is written.
    void keepNewestDailyEntries(const std::filesystem::path& own);
    void trackFrame(GameApp& app);

    std::filesystem::path dataDir_;
    bool writeInPlace_ = false;
    bool wholeSession_ = false;
    eng::InputRecorder session_;
    eng::InputRecorder run_;
    std::unique_ptr<eng::Replay> lastRun_;
    nlohmann::json lastRunState_;
    int runsRecorded_ = 0;
    uint64_t filesWritten_ = 0;
    std::unique_ptr<eng::FileWriter> writer_;  // made with the first kept run
    // The score of each mode and speed's kept replay, by mode (one entry a mode row); -1 where
    // none reads.
    std::vector<std::array<int, 2>> best_;
    bool inRun_ = false;
    bool runAutoplay_ = false;
    bool runDailyEntry_ = false;
    int keptDailyEntries_ = 30;
    uint64_t runStart_ = 0;
    int runsEnded_ = 0;
    RunTracks tracks_;
    bool trackWasStarted_ = false;
};

}  // namespace twq
