#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/services/AchievementTypes.h"

struct GameConfig;

// Turns the game's counters into achievements and posts run scores to the leaderboards.
class AchievementController : public eng::ComponentOf<AchievementController> {
public:
    static inline AchievementController* _instance = nullptr;

    std::vector<int> modesDone;
    std::string TutorialCompleted_Key;
    std::string PlayedAllFourGameMode_Key;
    std::vector<AchievementTypes> ScoreAchievements;
    std::vector<AchievementTypes> PassThroughTwirqsAchievement;
    std::vector<AchievementTypes> NoOfGamesPlayed;
    std::vector<AchievementTypes> UnlockedCharacterAchievement;
    std::vector<AchievementTypes> UnlockedThemeAchievement;
    std::vector<AchievementTypes> GameTimeAchievement;
    std::vector<AchievementTypes> TicTokScore;
    std::vector<AchievementTypes> InverseScore;
    std::vector<AchievementTypes> EscapeScore;
    // Leaderboard ids: [mode 0..3][0 normal, 1 fast].
    std::vector<std::vector<std::string>> leaderboardIds;

    // Every report this launch, in order, for the state dump and tests.
    struct Report {
        std::string op;  // the operation that was called
        int value = 0;
    };
    static constexpr size_t kMaxReports = 256;
    std::vector<Report> reports;        // the latest kMaxReports
    std::vector<std::string> unlocked;  // ids passed to UnlockAchievement

    const char* typeName() const override { return "AchievementController"; }
    void awake() override;
    void onDestroy() override;
    // Watches the sign-in: when the player becomes signed in (at launch or later), every
    // achievement already earned is reported again, since a report made signed out or offline
    // was lost; the services ignore repeats.
    void update() override;

    void Configure(const GameConfig& config);

    void ScoreAchievement(int CurentScore);
    void TicTokMode(int CurrentScore);
    void InverseMode(int CurrentScore);
    void EscapeMode(int CurrentScore);
    void TwirqsAchievement(int TwirqsPassed);
    void GamePlayAchievement(int NoOfGamePlayed);
    void NoOfCharacterUnlocked(int NoOfCharacter);
    void NoOfThemeBought(int NoThemes);
    void CheckTimeAchievement(int TimePassed);
    void GameModeDone(int GameModeIndex);
    void ToturialCompletedAchievement();
    void UnlockAchievement(const std::string& id);
    // Posts a run's score to the leaderboard of the mode (0 to 3) and speed.
    void PostScore(int mode, bool fastMode, int score);
    // Reports every achievement the stored counters and best scores have reached.
    void ReportReached();
    int reachedReports = 0;  // times ReportReached ran, for the state dump and tests

private:
    void Record(const char* op, int value);
    // Every entry at or below the value (exact lists), every band at or below it (score lists).
    void Reached(const std::vector<AchievementTypes>& list, int value, bool band);
    bool signedIn_ = false;
    int lastTimeChecked_ = -1;  // the play time last looked at: one report per second reached
    // The score band each mode last reported in this run (-1: none yet). A record run looks at
    // the bands on every point; a band is reported when the run reaches it, not on every point
    // inside it. Every run starts afresh, and a sign-in reports everything again.
    int lastBand_[4] = {-1, -1, -1, -1};
    void Band(const std::vector<AchievementTypes>& list, int value, int mode);
    void Exact(const std::vector<AchievementTypes>& list, int value);
};
