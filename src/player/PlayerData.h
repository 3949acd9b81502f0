#pragma once
#include <string>
#include <string_view>

// The player's figures that outlive a run: the run's score, the best score of the chosen mode and
// speed, the coins and the lifetime counters. A plain object, not a scene component: the game
// controller creates it at start-up and keeps it in `pd`; everyone else reaches it as
// `PlayerData::instance`.
class PlayerData {
public:
    // The record in use; set when a record is created, cleared when that record goes away.
    static inline PlayerData* instance = nullptr;

    int lifeTimePlays = 0;       // runs started over all launches (a continue counts); stored
    int playsThisSession = 0;    // runs started since this launch
    int NoOfTwirqsPassed = 0;    // rings scored over all launches; stored (by the game controller)
    int currentScore = 0;        // score of the current run; never negative
    int highScore = 0;           // best score of the current mode and speed
    int lifetimeScore = 0;       // sum of the scores of all ended runs; stored
    int currency = 0;            // coins; stored
    int tempCurrency = 0;        // the coin figure the counter shows while it counts up to `currency`
    int SCORE_FOR_TUTORIAL = 0;  // score collected in the tutorial

    // Fills the record from the store and registers it as `instance`.
    PlayerData();
    ~PlayerData();
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    // Adds the offset (never below 0); true when the best score was raised. colorIndex is unused.
    bool UpdateScore(int scoreOffset, int colorIndex);
    // Counts a started run (stores "lifeTimePlays", "playsThisSession"; reports the plays achievement).
    void GameStarted();
    // Ends a run: lifetime score, the run's score added to the coins, best score stored, leaderboard.
    void GameOver(int currentGameModeIndex);
    void Clear();
    // Posts `currentScore` to the leaderboard of the mode (0 to 3) and the current speed.
    void UpdateLeaderboard(int currentGameModeIndex);

    // "highScore", then the mode index when above 0, then "True" (fast) or "False" (normal).
    static std::string HighScoreKey(int modeIndex, bool fastMode);
    // The best-score key of the mode at the speed chosen now (GameController::_instance->isFastMode).
    static std::string HighScoreKey(int modeIndex);
    // "builtInPlayersBest_" and the best-score key: 1 while that best is the built-in player's.
    static std::string BuiltInPlayersBestKey(int modeIndex, bool fastMode);
};
