#include "src/app/RunRecording.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/ReplayReader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/FileWriter.h"
#include "src/app/GameApp.h"
#include "src/app/RunStart.h"
#include "src/characters/CharBase.h"
#include "src/config/GameConfig.h"
#include "src/daily/DailyRun.h"
#include "src/game/GameController.h"
#include "src/play/LevelBase.h"
#include "src/play/ModeCatalog.h"
#include "src/player/PlayerData.h"
#include "src/player/StoredKeys.h"
#include "src/scenario/StateDump.h"
#include "src/scores/ScoreClient.h"

namespace twq {

using nlohmann::json;

RunRecording::RunRecording(std::filesystem::path dataDir, bool writeInPlace, bool wholeSession)
    : dataDir_(std::move(dataDir)),
      writeInPlace_(writeInPlace),
      wholeSession_(wholeSession),
      session_(eng::Replay{}),
      run_(eng::Replay{}),
      best_(size_t(ModeCatalog::Count())),
      tracks_(dataDir_) {}

RunRecording::~RunRecording() = default;

namespace {
// A day's entry: replays/daily-YYYY-MM-DD.replay (dailyRunFile), the names the pruning looks for.
constexpr std::string_view kDailyPrefix = "daily-", kReplaySuffix = ".replay";

std::vector<std::pair<std::string, std::string>> settingsOf(GameApp& app) {
    eng::Engine& e = app.engine();
    bool desktop = e.services().isDesktop();
    return {{"services", desktop ? "desktop" : "scripted"},
            {"offline", desktop && app.options().offline ? "1" : "0"},
            {"dev", e.developmentMode() ? "1" : "0"}};
}
}  // namespace

void RunRecording::begin(GameApp& app) {
    eng::Engine& e = app.engine();
    if (wholeSession_) {
        eng::Replay header;
        header.version = TWIRQS_VERSION;
        header.rules = RunStart::kRulesVersion;
        header.seed = app.seed();
        header.settings = settingsOf(app);
        header.prefs = e.prefs().entries();
        // Played by the built-in player from launch (--autoplay); a script switches it later.
        header.autoplay = app.builtInPlayerPlays();
        session_.setHeader(header);
    }
    for (int m = 0; m < int(best_.size()); ++m)
        for (int f = 0; f < 2; ++f) best_[size_t(m)][size_t(f)] = keptScore(bestRunFile(dataDir_, m, f == 1));
    keptDailyEntries_ = app.config().daily.keptEntries;
    tracks_.load(&RunRecording::bestRunFile);
    // The last daily entry's track, for the practice runs of its day; only that one is of use, so
    // older days' tracks go (a day's replay stays: it is the day's entry).
    const int entryDay = e.prefs().getInt(DailyRun::kEntryDay, -1);
    std::filesystem::path kept;
    if (entryDay >= 0) kept = RunTrack::besideReplay(dailyRunFile(dataDir_, DailySeed::dateAt(int64_t(entryDay) * 86400)));
    std::error_code ec;
    std::vector<std::filesystem::path> old;
    for (const auto& f : std::filesystem::directory_iterator(bestRunFile(dataDir_, 0, false).parent_path(), ec))
        if (f.path().filename().string().rfind("daily-", 0) == 0 && f.path().extension() == ".track" && f.path() != kept)
            old.push_back(f.path());
    for (const auto& f : old) std::filesystem::remove(f, ec);
    if (!kept.empty()) tracks_.loadDailyEntry(entryDay, kept);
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

void RunRecording::input(uint64_t frame, const eng::FrameInput& in) {
    if (wholeSession_) session_.input(frame, in);
    if (!inRun_) return;
    run_.input(frame - runStart_, in);
}

void RunRecording::runStarting(GameApp& app, uint64_t frame, uint64_t seed, std::optional<DailySeed::Date> daily) {
    GameController* gc = GameController::_instance;
    eng::Engine& e = app.engine();
    eng::Replay header;
    header.version = TWIRQS_VERSION;
    header.rules = RunStart::kRulesVersion;
    header.seed = seed;
    int mode = gc ? gc->currentGameModeIndex : 0;
    bool fast = gc && gc->isFastMode;
    header.runMode = RunStart::ModeName(mode);
    header.runSpeed = RunStart::SpeedName(fast);
    if (daily) header.daily = DailySeed::format(*daily);
    // Whether it is the day's entry is known before it starts (RunStart then tells the daily).
    runDailyEntry_ = daily && DailyRun::instance &&
                     StoredKeys::ReadInt(DailyRun::kEntryDay, -1) < DailySeed::dayNumber(daily->year, daily->month, daily->day);
    // Practice races the day's entry; the entry, and every other run, race what they did.
    tracks_.nextRun(daily ? std::optional<int64_t>(DailySeed::dayNumber(daily->year, daily->month, daily->day)) : std::nullopt,
                    runDailyEntry_);
    auto c = e.clocks();
    header.start = eng::ReplayStart{c.frame, c.time, c.unscaledTime, c.fixedPhase};
    header.settings = settingsOf(app);
    header.settings.emplace_back("surroundings", RunStart::Surroundings(app));
    header.prefs = RunStart::StoredForRun(app);
    run_.restart(header);
    // The run lays out on the screen it starts on (the reach to the menu before it plays on the
    // reference).
    const eng::ScreenShape& sc = e.screen();
    if (!sc.isReference()) {
        const float made[6] = {sc.windowWidth, sc.windowHeight, sc.insetTop, sc.insetRight, sc.insetBottom, sc.insetLeft};
        run_.screen(0, made);
    }
    inRun_ = true;
    runStart_ = frame;
    runAutoplay_ = app.builtInPlayerPlays();
    runsEnded_ = gc ? gc->runsEnded : 0;
}

void RunRecording::trackFrame(GameApp& app) {
    GameController* gc = GameController::_instance;
    if (!gc) return;
    const bool started = gc->isGameStarted;
    const int score = PlayerData::instance ? PlayerData::instance->currentScore : 0;
    RunTracks::Frame tf;
    tf.playing = started;
    // A continue starts again with its score; only a run from nothing starts a run.
    tf.newRun = started && !trackWasStarted_ && score == 0;
    tf.mode = gc->currentGameModeIndex;
    tf.fast = gc->isFastMode;
    tf.score = score;
    LevelBase* level = gc->levelController.get();
    if (CharBase* ch = level ? level->GetCharacter() : nullptr) {
        tf.ball = ch->gameObject().transform.position().xy();
        tf.ballObject = &ch->gameObject();
    }
    tracks_.afterFrame(app.engine(), tf);
    trackWasStarted_ = started;
}

void RunRecording::afterFrame(GameApp& app, uint64_t frame) {
    trackFrame(app);
    int64_t utc = app.engine().services().clock().utcSeconds();
    if (wholeSession_) session_.clockRead(frame, utc);
    if (!inRun_) return;
    run_.clockRead(frame - runStart_, utc);
    if (app.builtInPlayerPlays()) runAutoplay_ = true;
    GameController* gc = GameController::_instance;
    if (!gc) {
        inRun_ = false;  // the game went away under the run (a tutorial restart): nothing to keep
        return;
    }
    if (gc->runsEnded != runsEnded_) runEnded(app, frame);
}

void RunRecording::clipboard(uint64_t frame, bool copied) {
    if (wholeSession_) session_.clipboard(frame, copied);
    if (inRun_) run_.clipboard(frame - runStart_, copied);
}

void RunRecording::command(uint64_t frame, std::string text) {
    if (inRun_ && frame >= runStart_) run_.command(frame - runStart_, text);
    if (wholeSession_) session_.command(frame, std::move(text));
}

void RunRecording::builtInPlayer(uint64_t frame, bool on) {
    // Only the session holds it: a run's replay says it once, at its top.
    if (wholeSession_) session_.command(frame, on ? "autoplay on" : "autoplay off");
    if (on && inRun_) runAutoplay_ = true;
}

void RunRecording::screen(uint64_t frame, const float shape[6]) {
    if (inRun_ && frame >= runStart_) run_.screen(frame - runStart_, shape);
    if (wholeSession_) session_.screen(frame, shape);
}

void RunRecording::runEnded(GameApp& app, uint64_t frame) {
    inRun_ = false;
    lastRunState_ = runState(app);
    ++runsRecorded_;
    auto replay = std::make_shared<eng::Replay>(run_.finish(frame - runStart_ + 1, checkOf(lastRunState_)));
    replay->autoplay = runAutoplay_;
    lastRun_ = std::make_unique<eng::Replay>(*replay);
    if (runDailyEntry_) {
        runDailyEntry_ = false;
        if (auto day = DailySeed::parse(replay->daily)) {
            write(dailyRunFile(dataDir_, *day), replay);
            // Its track, beside it: the day's practice runs race it as the ghost.
            tracks_.keepDailyEntry(DailySeed::dayNumber(day->year, day->month, day->day),
                                   keepTrackBeside(dailyRunFile(dataDir_, *day)));
            eng::log().info("Daily entry kept: " + dailyRunFile(dataDir_, *day).filename().string());
            keepNewestDailyEntries(dailyRunFile(dataDir_, *day));
            auto scored = replay->check.find("score");
            int score = scored != replay->check.end() && scored->is_number_integer() ? scored->get<int>() : 0;
            if (ScoreClient::instance && !replay->autoplay)
                ScoreClient::instance->Submit("daily-" + replay->daily, score, replay);
        }
    }
    GameController* gc = GameController::_instance;
    int mode = gc ? gc->currentGameModeIndex : -1;
    if (mode < 0 || size_t(mode) >= best_.size()) return;
    bool fast = gc->isFastMode;
    // Kept when it beats the kept replay, not the stored best: the best is stored at once and its
    // replay a moment later, so a crash between the two leaves a best without its replay, and
    // then the best run there is a replay of takes its place until a run reaches the best again.
    auto scored = replay->check.find("score");
    int score = scored != replay->check.end() && scored->is_number_integer() ? scored->get<int>() : 0;
    int& best = best_[size_t(mode)][fast ? 1 : 0];
    if (score <= 0 || score <= best) return;
    best = score;
    write(bestRunFile(dataDir_, mode, fast), replay);
    if (auto track = tracks_.keepBest(mode, fast))
        writeText(RunTrack::besideReplay(bestRunFile(dataDir_, mode, fast)), [track] { return track->toText(); });
    eng::log().info("Best run kept: " + bestRunFile(dataDir_, mode, fast).filename().string());
    // With a score server, the new best goes to its global board too; a run the built-in player
    // played is not the player's own. A daily run is no mode board's (the server refuses it
    // there), and its day's board takes the entry alone, sent above: practice counts for nothing.
    if (ScoreClient::instance && !replay->autoplay && replay->daily.empty())
        ScoreClient::instance->Submit(ScoreClient::BoardName(ModeCatalog::ServerBoard(mode), fast), score, replay);
}

void RunRecording::write(const std::filesystem::path& file, std::shared_ptr<eng::Replay> replay) {
    writeText(file, [replay] { return replay->toText(); });
}

std::shared_ptr<const RunTrack> RunRecording::keepTrackBeside(const std::filesystem::path& replayFile) {
    auto track = std::make_shared<const RunTrack>(tracks_.current());
    writeText(RunTrack::besideReplay(replayFile), [track] { return track->toText(); });
    return track;
}

void RunRecording::writeText(const std::filesystem::path& file, std::function<std::string()> text) {
    ++filesWritten_;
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

void RunRecording::keepNewestDailyEntries(const std::filesystem::path& own) {
    auto prune = [own, keep = keptDailyEntries_] {
        const std::vector<std::filesystem::path> old = dailyRunsBeyond(own.parent_path(), keep, own);
        std::error_code ec;
        for (const auto& f : old) {
            std::filesystem::remove(f, ec);
            std::filesystem::remove(RunTrack::besideReplay(f), ec);
        }
        if (!old.empty())
            eng::log().info("Daily entries: " + std::to_string(old.size()) + " older replays removed; the newest " +
                            std::to_string(keep) + " are kept");
    };
    // After the entry's own replay is written (the writer keeps the order).
    if (writeInPlace_) {
        prune();
        return;
    }
    if (!writer_) writer_ = std::make_unique<eng::FileWriter>();
    writer_->run(std::move(prune));
}

std::vector<std::filesystem::path> RunRecording::dailyRunsBeyond(const std::filesystem::path& replaysDir, int keep,
                                                                 const std::filesystem::path& own) {
    std::vector<std::pair<std::string, std::filesystem::path>> days;  // YYYY-MM-DD sorts as the days do
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(replaysDir, ec)) {
        const std::string name = f.path().filename().string();
        if (name.size() != kDailyPrefix.size() + 10 + kReplaySuffix.size() || name.rfind(kDailyPrefix, 0) != 0 ||
            f.path().extension() != kReplaySuffix)
            continue;
        const std::string date = name.substr(kDailyPrefix.size(), 10);
        auto day = DailySeed::parse(date);
        if (day && DailySeed::format(*day) == date && f.path() != own) days.emplace_back(date, f.path());
    }
    std::sort(days.begin(), days.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::filesystem::path> beyond;
    for (size_t i = size_t(std::max(keep - 1, 0)); i < days.size(); ++i) beyond.push_back(days[i].second);
    return beyond;
}

eng::Replay RunRecording::finish(GameApp& app) const { return session_.finish(app.engine().frameCount(), check(app)); }

void RunRecording::drain() {
    if (writer_) writer_->drain();
}

std::filesystem::path RunRecording::bestRunFile(const std::filesystem::path& dataDir, int mode, bool fast) {
    return dataDir / "replays" / (std::string("best-") + RunStart::ModeName(mode) + "-" + RunStart::SpeedName(fast) + ".replay");
}

std::filesystem::path RunRecording::dailyRunFile(const std::filesystem::path& dataDir, const DailySeed::Date& day) {
    return dataDir / "replays" / (std::string(kDailyPrefix) + DailySeed::format(day) + std::string(kReplaySuffix));
}

namespace {

void namesUnder(const eng::GameObject& o, std::vector<std::string>& out) {
    for (const eng::GameObject* c : o.children()) {
        out.push_back(c->name);
        namesUnder(*c, out);
    }
}

// What the platform's own screens hold (the share sheet's last text, a list as it was last
// opened) comes from before the run, which its replay does not hold.
void dropPlatformScreens(GameApp& app, json& ui) {
    const eng::GameObject* root = app.engine().find("NativeScreens");
    if (!root || !ui.is_object()) return;
    std::vector<std::string> names;
    namesUnder(*root, names);
    for (auto& [key, entries] : ui.items())
        if (entries.is_object())
            for (const std::string& n : names) entries.erase(n);
}

}  // namespace

json RunRecording::runState(GameApp& app) {
    json s = StateDump::build(app.engine());
    // The pace and ghost come from other runs' files, which a replay does not hold.
    s.erase("log");
    s.erase("track");
    s.erase("platform");
    if (auto ui = s.find("ui"); ui != s.end()) dropPlatformScreens(app, *ui);
    json& prefs = s["prefs"];
    for (auto it = prefs.begin(); it != prefs.end();) {
        if (RunStart::RunReads(it.key())) ++it;
        else it = prefs.erase(it);
    }
    return s;
}

json RunRecording::check(GameApp& app, bool run) {
    if (run) return checkOf(runState(app));
    json s = StateDump::build(app.engine());
    s.erase("log");
    s.erase("track");
    return checkOf(s);
}

json RunRecording::checkOf(const json& s) {
    std::string whole = s.dump(-1, ' ', false, json::error_handler_t::replace);
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(eng::Replay::checksum(whole)));
    return {{"frame", s["frame"]},         {"score", s["player"]["currentScore"]},  {"coins", s["player"]["currency"]},
            {"state", s["game"]["state"]}, {"ballRotation", s["ball"]["rotation"]}, {"digest", digest}};
}

}  // namespace twq
