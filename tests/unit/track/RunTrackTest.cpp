// The run track: its file and what a damaged one does, the pace read from it, and the ghost ball,
// which must be where the best run's replay has its ball at every frame of play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/backend/Replay.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "src/access/AccessSettings.h"
#include "src/app/GameApp.h"
#include "src/app/ReplayPlayer.h"
#include "src/app/RunRecording.h"
#include "src/characters/CharBase.h"
#include "src/game/GameController.h"
#include "src/play/LevelBase.h"
#include "src/player/PlayerData.h"
#include "src/track/PaceMark.h"
#include "src/track/RunTrack.h"
#include "src/track/RunTracks.h"
#include "src/ui/UIController.h"

using twq::RunTrack;

namespace {

RunTrack sample() {
    RunTrack t;
    t.mode = 3;
    t.fast = true;
    t.finalScore = 9;
    for (int i = 0; i < 150; ++i) t.ball.push_back({0.1f * float(i) - 3.3f, 1.0f / float(i + 3)});
    t.scores = {2, 5};  // after 1 s and 2 s; the run ended at 2.5 s with 9
    return t;
}

std::filesystem::path tempDir(const std::string& tag) {
    static int serial = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("twirqs-track-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string resealed(std::string body) {
    char sum[32];
    std::snprintf(sum, sizeof sum, "sum %016llx\n", static_cast<unsigned long long>(eng::Replay::checksum(body)));
    return body + sum;
}

}  // namespace

TEST(RunTrack_File, ReadsBackToTheSameBitsAndReadsThePaceAtEachMoment) {
    const RunTrack t = sample();
    std::string error;
    auto back = RunTrack::parse(t.toText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->mode, 3);
    EXPECT_TRUE(back->fast);
    EXPECT_EQ(back->finalScore, 9);
    EXPECT_EQ(back->scores, t.scores);
    ASSERT_EQ(back->ball.size(), t.ball.size());
    for (size_t i = 0; i < t.ball.size(); ++i) EXPECT_EQ(back->ball[i], t.ball[i]) << i;
    // The score at a moment is the last whole second's; past the end, the final one.
    const struct {
        uint64_t frame;
        int score;
    } moments[] = {{0, 0}, {59, 0}, {60, 2}, {119, 2}, {120, 5}, {149, 5}, {180, 9}, {100000, 9}};
    for (auto m : moments) EXPECT_EQ(t.scoreAt(m.frame), m.score) << m.frame;
    EXPECT_EQ(RunTrack::besideReplay("/d/replays/best-classic-normal.replay"),
              std::filesystem::path("/d/replays/best-classic-normal.track"));
}

TEST(RunTrack_File, ADamagedTrackIsRefusedWhole) {
    const std::string good = sample().toText();
    const std::string body = good.substr(0, good.rfind("sum "));
    std::string flipped = good;
    flipped[good.size() / 2] ^= 1;
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string b = body;
        b.replace(b.find(from), from.size(), to);
        return resealed(b);
    };
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a flipped bit", flipped},
        {"cut short", good.substr(0, good.size() / 3)},
        {"empty", ""},
        {"another format", replaced("twirqs-track 1", "twirqs-track 2")},
        {"more frames claimed than held", replaced("run 3 fast 9 150", "run 3 fast 9 151")},
        {"fewer frames claimed than held", replaced("run 3 fast 9 150", "run 3 fast 9 149")},
        {"more seconds of scores than frames", replaced("scores 2 5", "scores 2 5 7")},
        {"a negative score", replaced("scores 2 5", "scores 2 -5")},
        {"an unknown speed", replaced("run 3 fast", "run 3 quick")},
        {"a position that is not a number", replaced("\n-3.29999995 ", "\nnan ")},
        {"a day and more of frames", replaced("run 3 fast 9 150", "run 3 fast 9 99999999999")},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RunTrack::parse(c.text, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(RunTrack_File, AKeptTrackThatCannotBeReadIsLeftOutWithOneLogLine) {
    auto dir = tempDir("bad");
    auto replays = dir / "replays";
    std::filesystem::create_directories(replays);
    std::ofstream(RunTrack::besideReplay(twq::RunRecording::bestRunFile(dir, 0, false))) << "twirqs-track 1\nrun 0";
    RunTrack other = sample();  // escape-fast's track under classic-fast's name
    std::ofstream(RunTrack::besideReplay(twq::RunRecording::bestRunFile(dir, 0, true))) << other.toText();
    RunTrack good = sample();
    std::ofstream(RunTrack::besideReplay(twq::RunRecording::bestRunFile(dir, 3, true))) << good.toText();
    twq::RunTracks tracks(dir);
    tracks.load(&twq::RunRecording::bestRunFile);
    EXPECT_EQ(tracks.best(0, false), nullptr);
    EXPECT_EQ(tracks.best(0, true), nullptr);
    ASSERT_NE(tracks.best(3, true), nullptr);
    EXPECT_EQ(tracks.best(3, true)->finalScore, 9);
    int ignored = 0;
    for (const std::string& line : eng::log().lastLines(10)) ignored += line.find("Run track ignored") != std::string::npos;
    EXPECT_EQ(ignored, 2);
    std::filesystem::remove_all(dir);
}

namespace {

// A whole game headless; a run of the built-in player for a while, then no taps until it dies.
class Session {
public:
    explicit Session(const std::filesystem::path& dir) {
        options_.headless = true;
        options_.freshData = true;
        options_.dataDir = dir.string();
        options_.seed = 11;
        app_ = std::make_unique<twq::GameApp>(options_);
        app_->engine().prefs().setInt("keyIsFirstTimeLaunch", 1);
        app_->boot();
        frames(60 * 5);
    }
    twq::GameApp& app() { return *app_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->step({});
    }
    bool started() const { return GameController::_instance && GameController::_instance->isGameStarted; }
    void tap() {
        eng::FrameInput down;
        down.pointerDown = down.pointerHeld = true;
        down.pointerPos = {320, 300};
        app_->step(down);
        eng::FrameInput up;
        up.pointerUp = true;
        app_->step(up);
    }
    // A run from the menu: the player steers for `steered` frames, then lets go until the end;
    // after each frame of play, check(k) with k counting frames of play from 0.
    template <class Check>
    void run(int steered, Check check) {
        for (int i = 0; i < 600 && !(UIController::_instance && UIController::_instance->canStartGame); ++i) app_->step({});
        tap();
        int k = 0;
        while (!started() && k++ < 120) app_->step({});
        ASSERT_TRUE(started());
        k = 0;
        check(k++);  // the frame that started the run is its first frame of play
        app_->setAutoplay(true);
        for (int i = 0; i < 20000 && started(); ++i) {
            if (i == steered) app_->setAutoplay(false);
            app_->step({});
            if (started()) check(k++);
        }
        app_->setAutoplay(false);
        ASSERT_FALSE(started());
        frames(60 * 4);  // the death, the panels, back to where a tap starts a run
    }

private:
    twq::AppOptions options_;
    std::unique_ptr<twq::GameApp> app_;
};

eng::Vec2 ballNow() {
    LevelBase* level = GameController::_instance ? GameController::_instance->levelController.get() : nullptr;
    CharBase* ch = level ? level->GetCharacter() : nullptr;
    return ch ? ch->gameObject().transform.position().xy() : eng::Vec2{};
}

}  // namespace

// The first run is kept as the best with its track; its replay's ball is the track at every frame
// of play. A second run shows the pace against it; a third races it, and the ghost is the track.
TEST(RunTrack_Ghost, TheGhostIsTheBestReplaysBallAtEveryFrameAndThePaceIsAgainstIt) {
    auto dir = tempDir("ghost");
    auto session = std::make_unique<Session>(dir);
    Session& s = *session;
    std::vector<eng::Vec2> played;
    s.run(60 * 8, [&](int) { played.push_back(ballNow()); });
    s.app().recording()->drain();
    const auto replayFile = twq::RunRecording::bestRunFile(dir, 0, false);
    std::string error;
    auto track = RunTrack::load(RunTrack::besideReplay(replayFile), error);
    ASSERT_TRUE(track) << error;
    ASSERT_GT(track->finalScore, 0);
    ASSERT_EQ(track->ball.size(), played.size());

    // The next run, against that best: the pace is this run's score less the best's at the same
    // second of play.
    auto* tracks = twq::RunTracks::instance;
    ASSERT_NE(tracks, nullptr);
    ASSERT_NE(tracks->best(0, false), nullptr);
    const RunTrack best = *tracks->best(0, false);
    EXPECT_EQ(best.ball, track->ball);
    int checked = 0;
    s.run(60 * 4, [&](int k) {
        const auto t = tracks->dump();
        ASSERT_TRUE(t["paceShown"].get<bool>()) << k;
        ASSERT_NE(PaceMark::instance, nullptr);
        EXPECT_TRUE(PaceMark::instance->Shown());
        if (k % 90 == 0) {
            EXPECT_EQ(t["pace"].get<int>(), PlayerData::instance->currentScore - best.scoreAt(uint64_t(k) + 1)) << k;
            ++checked;
        }
        EXPECT_FALSE(t["ghostShown"].get<bool>());
    });
    EXPECT_GE(checked, 3);

    // Racing the best: the ghost is where the best run's ball was, frame by frame, and the pace
    // mark stays away; reduce motion hides the ghost; past the best run's end the ghost is gone.
    const RunTrack raced = *tracks->best(0, false);
    ASSERT_TRUE(tracks->ghostOfBest(0, false));
    size_t compared = 0;
    s.run(60 * 12, [&](int k) {
        const auto t = tracks->dump();
        EXPECT_FALSE(t["paceShown"].get<bool>());
        if (k == 101) {  // the frame after reduce motion came on
            EXPECT_FALSE(t["ghostShown"].get<bool>());
            AccessSettings::reduceMotion = false;
            return;
        }
        if (size_t(k) < raced.ball.size()) {
            ASSERT_TRUE(t["ghostShown"].get<bool>()) << k;
            ASSERT_EQ(eng::Vec2(t["ghostX"].get<float>(), t["ghostY"].get<float>()), raced.ball[size_t(k)]) << k;
            ++compared;
        } else {
            EXPECT_FALSE(t["ghostShown"].get<bool>()) << k;
        }
        if (k == 100) AccessSettings::reduceMotion = true;
    });
    EXPECT_GE(compared, std::min<size_t>(raced.ball.size(), 60 * 8) - 1);
    AccessSettings::reduceMotion = false;
    // Another app plays the kept replay (one game at a time: the game's objects are its own).
    session.reset();
    track = RunTrack::load(RunTrack::besideReplay(replayFile), error);  // the last best's
    ASSERT_TRUE(track) << error;
    // The kept replay, played on an app of its own: its ball is the track's at every frame of play.
    auto replay = eng::Replay::load(replayFile, TWIRQS_VERSION, error);
    ASSERT_TRUE(replay) << error;
    {
        twq::AppOptions ro;
        ro.headless = true;
        ro.dataDir = (dir / "replay-data").string();
        twq::GameApp watched(ro, &*replay);
        twq::ReplayPlayer player(watched, *replay);
        size_t k = 0;
        while (!player.done()) {
            player.stepFrame();
            if (GameController::_instance && GameController::_instance->isGameStarted && k < track->ball.size()) {
                ASSERT_EQ(ballNow(), track->ball[k]) << "frame of play " << k;
                ++k;
            }
        }
        EXPECT_EQ(k, track->ball.size());
        EXPECT_EQ(player.differences(), "");
    }

    std::filesystem::remove_all(dir);
}
