#include "src/app/RunRecording.h"

#include <cstdio>

#include "engine/backend/ReplayReader.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/FileWriter.h"
#include "src/app/GameApp.h"
#include "src/characters/CharBase.h"
#include "src/game/GameController.h"
#include "src/modes/ModeCatalog.h"
#include "src/modes/LevelBase.h"
#include "src/player/PlayerData.h"
#include "src/scenario/StateDump.h"
#include "src/scores/ScoreClient.h"

namespace twq {

using nlohmann::json;

namespace {
}  // namespace

RunRecording::RunRecording(std::filesystem::path dataDir, bool writeInPlace)
    : dataDir_(std::move(dataDir)), writeInPlace_(writeInPlace), recorder_(eng::Replay{}), tracks_(dataDir_) {}

RunRecording::~RunRecording() = default;

void RunRecording::begin(GameApp& app) {
    eng::Engine& e = app.engine();
    eng::Replay header;
    header.version = TWIRQS_VERSION;
    header.seed = app.seed();
    bool desktop = e.services().isDesktop();
    header.settings = {{"services", desktop ? "desktop" : "scripted"},
                       {"offline", desktop && app.options().offline ? "1" : "0"},
                       {"dev", e.developmentMode() ? "1" : "0"}};
    header.prefs = e.prefs().entries();
    recorder_.setHeader(header);
    for (int m = 0; m < 5; ++m)
        for (int f = 0; f < 2; ++f) best_[m][f] = keptScore(bestRunFile(dataDir_, m, f == 1));
    tracks_.load();
}

int RunRecording::keptScore(const std::filesystem::path& file) {
    std::string error;
    auto reader = eng::ReplayReader::open(file, error);
    if (!reader) return -1;
    auto kept = reader->check("", error);
    if (!kept) return -1;
    auto score = kept->check.find("score");
    return score != kept->check.end() && score->is_number_integer() ? score->get<int>() : -1;
}

void RunRecording::afterFrame(GameApp& app, uint64_t frame) {
    recorder_.clockRead(frame, app.engine().services().clock().utcSeconds());
    GameController* gc = GameController::_instance;
    if (!gc) return;
    bool started = gc->isGameStarted;
    const int score = PlayerData::instance ? PlayerData::instance->currentScore : 0;
    // A continue starts again with its score; only a run from nothing starts a run.
    const bool newRun = started && !wasStarted_ && score == 0;
    if (newRun) runStart_ = frame;
    RunTracks::Frame tf;
    tf.playing = started;
    tf.newRun = newRun;
    tf.mode = gc->currentGameModeIndex;
    tf.fast = gc->isFastMode;
    tf.score = score;
    LevelBase* level = gc->levelController.get();
    if (CharBase* ch = level ? level->GetCharacter() : nullptr) {
        tf.ball = ch->gameObject().transform.position().xy();
        tf.ballObject = &ch->gameObject();
    }
    tracks_.afterFrame(app.engine(), tf);
    if (!started && wasStarted_) {
        int mode = gc->currentGameModeIndex;
        if (mode >= 0 && mode < 5) keepBestRun(app, mode, gc->isFastMode);
    }
    wasStarted_ = started;
}

void RunRecording::keepBestRun(GameApp& app, int mode, bool fast) {
    // Kept when it beats the kept replay, not the stored best: the best is stored at once and its
    // replay a moment later, so a crash between the two leaves a best without its replay, and
    // then the best run there is a replay of takes its place until a run reaches the best again.
    json end = check(app);
    auto scored = end.find("score");
    int score = scored != end.end() && scored->is_number_integer() ? scored->get<int>() : 0;
    int& best = best_[mode][fast ? 1 : 0];
    if (score <= 0 || score <= best) return;
    best = score;
    uint64_t watch = runStart_ > kWatchLeadFrames ? runStart_ - kWatchLeadFrames : 0;
    auto replay = std::make_shared<eng::Replay>(recorder_.finish(app.engine().frameCount(), std::move(end), watch));
    std::filesystem::path file = bestRunFile(dataDir_, mode, fast);
    write(file, [replay] { return replay->toText(); });
    if (auto track = tracks_.keepBest(mode, fast))
        write(RunTrack::besideReplay(file), [track] { return track->toText(); });
    eng::log().info("Best run kept: " + bestRunFile(dataDir_, mode, fast).filename().string());
    // With a score server, the new best goes to its global board too.
    if (ScoreClient::instance) ScoreClient::instance->Submit(ScoreClient::BoardName(mode, fast), score, replay);
}

void RunRecording::keepTrackBeside(const std::filesystem::path& replayFile) {
    auto track = std::make_shared<const RunTrack>(tracks_.current());
    write(RunTrack::besideReplay(replayFile), [track] { return track->toText(); });
}

void RunRecording::write(const std::filesystem::path& file, std::function<std::string()> text) {
    if (writeInPlace_) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::string error;
        if (!eng::writeFileAtomically(file.parent_path(), file, text(), error)) eng::log().error(error);
    } else {
        if (!writer_) writer_ = std::make_unique<eng::FileWriter>();
        writer_->write(file, std::move(text));
    }
}

eng::Replay RunRecording::finish(GameApp& app) const {
    return recorder_.finish(app.engine().frameCount(), check(app));
}

void RunRecording::drain() {
    if (writer_) writer_->drain();
}

std::filesystem::path RunRecording::bestRunFile(const std::filesystem::path& dataDir, int mode, bool fast) {
    const char* name = ModeCatalog::Row(mode).recordName;
    return dataDir / "replays" / (std::string("best-") + name + (fast ? "-fast" : "-normal") + ".replay");
}

json RunRecording::check(GameApp& app) {
    json s = StateDump::build(app);
    // The log, and the pace and ghost (from other runs' files, which a replay does not hold).
    s.erase("log");
    s.erase("track");
    std::string whole = s.dump(-1, ' ', false, json::error_handler_t::replace);
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(eng::Replay::checksum(whole)));
    return {{"frame", s["frame"]},
            {"score", s["player"]["currentScore"]},
            {"coins", s["player"]["currency"]},
            {"state", s["game"]["state"]},
            {"ballRotation", s["ball"]["rotation"]},
            {"digest", digest}};
}

}  // namespace twq
