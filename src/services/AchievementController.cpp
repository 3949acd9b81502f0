/*
 * Turns game events and counts into achievement and score reports for the platform's game
 * services. Configure supplies the thresholds and ids; after that an event method records its call
 * and looks its value up with Band or Exact, and what is found goes out through UnlockAchievement.
 * Scores for the leaderboards take their own way through PostScore. Besides this, update watches
 * the sign-in, and when one happens ReportReached goes through the stored counts and reports what
 * they have already earned.
 */
#include "src/services/AchievementController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "src/config/GameConfig.h"
#include "src/play/ModeCatalog.h"
#include "src/play/PlayServices.h"
#include "src/player/PlayerData.h"
#include "src/player/StoredKeys.h"

namespace {
std::vector<AchievementTypes> ToTypes(const std::vector<GameConfig::Threshold>& in) {
    std::vector<AchievementTypes> out;
    for (auto& t : in) out.push_back({t.count, t.id});
    return out;
}
}  // namespace

void AchievementController::awake() { _instance = this; }

void AchievementController::onDestroy() {
    // Another controller may have awoken since and taken the place; it stays.
    if (_instance == this) _instance = nullptr;
}

void AchievementController::Configure(const GameConfig& c) {
    TutorialCompleted_Key = c.tutorialCompletedId;
    PlayedAllFourGameMode_Key = c.playedAllModesId;
    ScoreAchievements = ToTypes(c.scoreAchievements);
    PassThroughTwirqsAchievement = ToTypes(c.twirqsPassed);
    NoOfGamesPlayed = ToTypes(c.gamesPlayed);
    UnlockedCharacterAchievement = ToTypes(c.charactersUnlocked);
    UnlockedThemeAchievement = ToTypes(c.themesBought);
    GameTimeAchievement = ToTypes(c.gameTime);
    TicTokScore = ToTypes(c.ticTokScore);
    InverseScore = ToTypes(c.inverseScore);
    EscapeScore = ToTypes(c.escapeScore);
    leaderboardIds = c.leaderboards;
}

// A bounded record of the latest calls: when it is full, the oldest entry makes room.
void AchievementController::Record(const char* op, int value) {
    if (reports.size() >= kMaxReports) reports.erase(reports.begin());
    reports.push_back({op, value});
}

// The first band [entry i, entry i+1) that holds the value; the last entry only bounds.
void AchievementController::Band(const std::vector<AchievementTypes>& list, int value, int mode) {
    // The counts must rise. With 10, 25 and 50, a value of 30 reports the entry of 25, while 9 and
    // 50 report nothing. Writing i + 1 < size also covers an empty list, where size - 1 would wrap
    // round.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (value >= list[i].Count && value < list[i + 1].Count) {
            // A score passes through many values of one band; the remembered index lets the band
            // be reported when it is entered and not at each further point.
            if (lastBand_[mode] == int(i)) return;
            lastBand_[mode] = int(i);
            UnlockAchievement(list[i].Key);
            return;
        }
    }
}

// Needs the value to land on a threshold: a count that jumps from 9 to 11 passes an entry of 10
// unreported here, and ReportReached picks it up at a sign-in.
void AchievementController::Exact(const std::vector<AchievementTypes>& list, int value) {
    for (auto& t : list) {
        if (t.Count == value) {
            UnlockAchievement(t.Key);
            return;
        }
    }
}

void AchievementController::ScoreAchievement(int CurentScore) {
    Record("ScoreAchievement", CurentScore);
    // The last argument is the mode's place in lastBand_; the four score methods use 0 to 3, so
    // that each remembers its own band.
    Band(ScoreAchievements, CurentScore, 0);
}

void AchievementController::TicTokMode(int CurrentScore) {
    Record("TicTokMode", CurrentScore);
    Band(TicTokScore, CurrentScore, 1);
}

void AchievementController::InverseMode(int CurrentScore) {
    Record("InverseMode", CurrentScore);
    Band(InverseScore, CurrentScore, 2);
}

void AchievementController::EscapeMode(int CurrentScore) {
    Record("EscapeMode", CurrentScore);
    Band(EscapeScore, CurrentScore, 3);
}

void AchievementController::TwirqsAchievement(int TwirqsPassed) {
    Record("TwirqsAchievement", TwirqsPassed);
    Exact(PassThroughTwirqsAchievement, TwirqsPassed);
}

void AchievementController::GamePlayAchievement(int NoOfGamePlayed) {
    Record("GamePlayAchievement", NoOfGamePlayed);
    Exact(NoOfGamesPlayed, NoOfGamePlayed);
}

void AchievementController::NoOfCharacterUnlocked(int NoOfCharacter) {
    Record("NoOfCharacterUnlocked", NoOfCharacter);
    Exact(UnlockedCharacterAchievement, NoOfCharacter);
}

void AchievementController::NoOfThemeBought(int NoThemes) {
    Record("NoOfThemeBought", NoThemes);
    Exact(UnlockedThemeAchievement, NoThemes);
}

void AchievementController::CheckTimeAchievement(int TimePassed) {
    // Called every frame once play time passes 850 s: keep only the latest in the record, and
    // look at each second once, so a time achievement is reported once, not every frame.
    if (!reports.empty() && reports.back().op == "CheckTimeAchievement") reports.back().value = TimePassed;
    else Record("CheckTimeAchievement", TimePassed);
    if (TimePassed == lastTimeChecked_) return;
    lastTimeChecked_ = TimePassed;
    Exact(GameTimeAchievement, TimePassed);
}

void AchievementController::GameModeDone(int GameModeIndex) {
    Record("GameModeDone", GameModeIndex);
    // A run starts: its score bands are reported again as it reaches them.
    std::fill(std::begin(lastBand_), std::end(lastBand_), -1);
    if (std::find(modesDone.begin(), modesDone.end(), GameModeIndex) != modesDone.end()) return;
    modesDone.push_back(GameModeIndex);
    // Holds once, when the fourth different mode is added; a fifth does not report it again.
    // ReportReached asks for at least four instead, as it looks at the state and not at the step.
    if (modesDone.size() == 4) UnlockAchievement(PlayedAllFourGameMode_Key);
}

void AchievementController::ToturialCompletedAchievement() { UnlockAchievement(TutorialCompleted_Key); }

// Does not look whether an id was reported before. Holding back repeats is the callers' work,
// through lastBand_, lastTimeChecked_ and modesDone.
void AchievementController::UnlockAchievement(const std::string& id) {
    // The development editor reports no achievements.
    if (eng::engine().developmentMode()) return;
    // Without game data naming it the achievement has no id to report.
    if (id.empty()) return;
    // Noted before the service answers, so the list tells what was sent and not what was accepted.
    unlocked.push_back(id);
    eng::engine().services().gameServices().reportProgress(
        id, 100.0, [](bool ok) { eng::log().info(ok ? "Successfully Posted Achievement" : "Error In Posting Achievement"); });
}

// Each mode's row holds the normal board's id, then the fast one's. A mode without a row, or with
// a row of fewer than two ids, posts nothing.
void AchievementController::PostScore(int mode, bool fastMode, int score) {
    if (mode < 0 || mode >= int(leaderboardIds.size()) || leaderboardIds[mode].size() < 2) return;
    const std::string& id = leaderboardIds[mode][fastMode ? 1 : 0];
    eng::engine().services().gameServices().reportScore(
        id, score, [](bool ok) { eng::log().info(ok ? "Successfully Posted Score" : "Error In Posting Score"); });
}

void AchievementController::update() {
    const bool now = gameObject().engine().services().gameServices().isSignedIn();
    // Only the change from signed out to signed in counts, so the stored counts are not gone
    // through every frame; signing out and in again reports them again.
    if (now && !signedIn_) ReportReached();
    signedIn_ = now;
}

// Reports each entry up to the value, where Band and Exact report one. With 10, 25 and 50 and a
// value of 60, a band list gives 10 and 25, a plain list all three.
void AchievementController::Reached(const std::vector<AchievementTypes>& list, int value, bool band) {
    // A score band's last entry only bounds the band before it.
    const size_t n = band && !list.empty() ? list.size() - 1 : list.size();
    for (size_t i = 0; i < n; ++i)
        if (list[i].Count <= value) UnlockAchievement(list[i].Key);
}

void AchievementController::ReportReached() {
    ++reachedReports;
    for (int mode = 0; mode < ModeCatalog::Count(); ++mode) {
        // A pointer to the member list that holds the mode's bands; it is null for a mode without
        // any.
        const auto bands = ModeCatalog::Row(mode).scoreBands;
        if (!bands) continue;
        int best = 0;
        // Normal and fast runs share one set of bands, so the better of the two stored scores
        // counts.
        for (bool fast : {false, true}) best = std::max(best, StoredKeys::ReadCount(PlayerData::HighScoreKey(mode, fast)));
        // For the mode being played, the score in memory may be ahead of the stored one.
        if (play::CurrentMode(-1) == mode && PlayerData::instance) best = std::max(best, PlayerData::instance->highScore);
        Reached(this->*bands, best, true);
    }
    Reached(PassThroughTwirqsAchievement, StoredKeys::ReadCount(StoredKeys::NoOfTwirqsPassed), false);
    Reached(NoOfGamesPlayed, StoredKeys::ReadCount(StoredKeys::lifeTimePlays), false);
    Reached(UnlockedCharacterAchievement, StoredKeys::ReadCount(StoredKeys::NoOfCharacterBought), false);
    Reached(UnlockedThemeAchievement, StoredKeys::ReadCount(StoredKeys::noOfThemeBought), false);
    int played = StoredKeys::ReadCount(StoredKeys::previousTimeSpent);
    // The stored time may lag behind the running game, so the larger of the two is used.
    played = std::max(played, play::TimeSpentInGame());
    Reached(GameTimeAchievement, played, false);
    if (StoredKeys::ReadInt(StoredKeys::keyIsFirstTimeLaunch) >= 1) ToturialCompletedAchievement();
    // Covers a player who had entered the fourth mode before signing in.
    if (modesDone.size() >= 4) UnlockAchievement(PlayedAllFourGameMode_Key);
}
