/*
 * Decides whether a submitted replay proves a claimed score. The tests go from cheap to costly:
 * size, claim and daily window first, then what the parsed replay says of itself, and only then
 * the replay played frame by frame. The outcome is read from the game's static instances, so they
 * must be the ones the app just played has left. The first failed test ends the check with its
 * reason, and an accepted verdict is built only after the last one.
 */
#include "server/RunVerifier.h"

#include <chrono>

#include "engine/backend/Replay.h"
#include "src/app/AppOptions.h"
#include "src/app/GameApp.h"
#include "src/app/ReplayPlayer.h"
#include "src/app/RunStart.h"
#include "src/daily/DailySeed.h"
#include "src/game/GameController.h"
#include "src/player/PlayerData.h"

namespace twq::server {

namespace {

// Leaves accepted false, score 0 and decided true, so such a refusal is a verdict on the run and
// not a call to try again. Refusals made before the length test leave frames at 0.
RunVerifier::Verdict refuse(std::string reason, uint64_t frames = 0) {
    RunVerifier::Verdict v;
    v.reason = std::move(reason);
    v.frames = frames;
    return v;
}

}  // namespace

RunVerifier::RunVerifier(std::filesystem::path gameDataDir, Limits limits)
    : gameDataDir_(std::move(gameDataDir)), limits_(limits) {}

std::string RunVerifier::rulesVersion() { return std::to_string(RunStart::kRulesVersion); }

RunVerifier::Verdict RunVerifier::check(const BoardName& board, int64_t claimedScore, const std::string& text, int64_t nowMs) const {
    using Clock = std::chrono::steady_clock;
    // Taken before parsing, so the time spent reading the replay counts against the budget tested
    // in the play loop.
    const auto started = Clock::now();
    if (text.size() > limits_.maxBytes) return refuse("the replay is larger than a run's replay can be");
    if (claimedScore < 0) return refuse("a score is never negative");
    if (board.daily) {
        // The window includes its first millisecond and excludes its end: with dailyGraceMs at
        // 600000, nowMs may run from opens to opens + 86999999.
        int64_t opens = board.dayStartMs(), closes = opens + 86400000;
        if (nowMs < opens) return refuse("the daily board " + board.text + " is not open yet");
        if (nowMs >= closes + limits_.dailyGraceMs) return refuse("the daily board " + board.text + " has closed");
    }

    std::string error;
    // Read without a version first, so an older game's replay is told apart from a damaged one.
    auto replay = eng::Replay::parse(text, "", error);
    if (!replay) return refuse("the replay is cut or damaged: " + error);
    if (replay->version != TWIRQS_VERSION)
        return refuse("the replay was made by version " + replay->version + " of the game; this server checks version " +
                      std::string(TWIRQS_VERSION) + " runs only");
    if (!ReplayPlayer::validate(*replay, error)) return refuse("the replay holds what a run does not: " + error);
    // A player's game records no scripted commands: those come from tests and tools only.
    for (const eng::ReplayEvent& e : replay->events)
        if (e.kind == eng::ReplayEvent::Kind::Command)
            return refuse("the replay holds a scripted command at frame " + std::to_string(e.frame) +
                          ", which the game never records in play");
    if (replay->setting("dev") == "1") return refuse("the replay was played in development mode");
    // rules may be absent, so this test has to stay ahead of the one that dereferences it.
    if (!replay->rules || !replay->isRun())
        return refuse("the replay is not one run from its start, as this version of the game keeps runs");
    if (*replay->rules != RunStart::kRulesVersion)
        return refuse("the replay was played under rules " + std::to_string(*replay->rules) + "; this server checks rules " +
                      std::to_string(RunStart::kRulesVersion) + " only");
    if (replay->autoplay) return refuse("the built-in player played this run");
    if (board.daily) {
        if (replay->daily != DailySeed::format({board.year, board.month, board.day}))
            return refuse("the replay is not the daily run of " + board.text.substr(6));
        // The date alone is not enough: a replay can name the right day and still carry another
        // seed, which would be a different run.
        if (replay->seed != DailySeed::forDate(board.year, board.month, board.day))
            return refuse("the replay's seed is not the daily seed of " + board.text.substr(6));
    } else {
        if (!replay->daily.empty()) return refuse("a daily run goes on its daily board");
        if (replay->runMode != RunStart::ModeName(board.mode) || replay->runSpeed != RunStart::SpeedName(board.fast))
            return refuse("the replay's run is not one of the board " + board.text);
    }
    // Tested before the game is built, so an overlong replay costs no simulation. At 60 frames a
    // second, the default limit of 216000 frames is 3600 seconds.
    if (replay->frames > limits_.maxFrames)
        return refuse("the replay is " + std::to_string(replay->frames / 60) + " seconds long; the board takes at most " +
                          std::to_string(limits_.maxFrames / 60),
                      replay->frames);

    AppOptions options;
    options.headless = true;
    options.gameDataDir = gameDataDir_.string();
    // The app is given a pointer to the replay, which is declared earlier and so is destroyed
    // after both app and player.
    GameApp app(options, &*replay);
    ReplayPlayer player(app, *replay);
    uint64_t steps = 0;
    while (!player.done()) {
        // With the clock read at steps 60, 120 and so on, a check can overrun budgetMs by up to 60
        // frames of work before it stops.
        player.stepFrame();
        // The clock is read every second of play, not every frame.
        if (++steps % 60 == 0 && Clock::now() - started > std::chrono::milliseconds(limits_.budgetMs))
            return refuse("the check ran out of time", replay->frames);
    }
    player.stepFrame();  // what came after the last frame

    // Must follow the extra step above, or the last events would be missing from the comparison.
    // An empty string means that no difference was found.
    std::string diff = player.differences();
    if (!diff.empty()) return refuse("the replay does not reach its own end (" + diff + ")", replay->frames);
    const GameController* gc = GameController::_instance;
    const PlayerData* pd = PlayerData::instance;
    // These statics are read while app is still in scope. Without a controller, player data and at
    // least one counted play there is no score to compare.
    if (!gc || !pd || pd->playsThisSession < 1) return refuse("the replay holds no run", replay->frames);
    if (gc->isGameStarted) return refuse("the replay ends in the middle of a run", replay->frames);
    // The daily run's mode is the day's own; a mode's board takes runs of that mode and speed.
    if (gc->currentGameModeIndex != (board.daily ? RunStart::ModeFromName(replay->runMode) : board.mode) ||
        gc->isFastMode != (board.daily ? replay->runSpeed == "fast" : board.fast))
        return refuse("the replay's run is not one of the board " + board.text, replay->frames);
    // The match is exact, so a claim that is too low fails as well: a claimed 12 is refused when
    // the replay ends on 13.
    if (pd->currentScore != claimedScore)
        return refuse("the replay scores " + std::to_string(pd->currentScore) + ", not " + std::to_string(claimedScore),
                      replay->frames);
    Verdict v;
    v.accepted = true;
    v.score = pd->currentScore;
    v.frames = replay->frames;
    return v;
}

}  // namespace twq::server
