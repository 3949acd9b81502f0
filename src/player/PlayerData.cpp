/*
 * Keeps the player's score, coins and counters in memory and stores them as runs start and end.
 * GameStarted counts a run, UpdateScore moves the score and the best while it lasts, and GameOver
 * banks the result and posts it. The score stays until Clear, so GameOver must come first and once
 * per run, or the score is lost or added twice.
 */
#include "src/player/PlayerData.h"

#include "src/play/ModeCatalog.h"
#include "src/play/PlayServices.h"
#include "src/player/StoredKeys.h"

PlayerData::PlayerData() {
    instance = this;
    currentScore = 0;
    playsThisSession = 0;
    lifeTimePlays = StoredKeys::ReadCount(StoredKeys::lifeTimePlays);
    highScore = StoredKeys::ReadCount(StoredKeys::highScore);
    lifetimeScore = StoredKeys::ReadCount(StoredKeys::lifetimeScore);
    currency = StoredKeys::ReadCount(StoredKeys::currency);
    tempCurrency = currency;
    NoOfTwirqsPassed = StoredKeys::ReadCount(StoredKeys::NoOfTwirqsPassed);
}

PlayerData::~PlayerData() {
    // A newer record may have registered itself since, and must stay registered when an older one
    // goes.
    if (instance == this) instance = nullptr;
}

bool PlayerData::UpdateScore(int scoreOffset, int /*colorIndex*/) {
    int sum = StoredKeys::SaturatingAdd(currentScore, scoreOffset);
    // With a score of 3, an offset of -5 sums to -2 and leaves 0.
    currentScore = sum < 0 ? 0 : sum;
    if (currentScore > highScore) {
        highScore = currentScore;
        return true;
    }
    return false;
}

void PlayerData::GameStarted() {
    lifeTimePlays = StoredKeys::SaturatingAdd(lifeTimePlays, 1);
    StoredKeys::Write(StoredKeys::lifeTimePlays, lifeTimePlays);
    playsThisSession = StoredKeys::SaturatingAdd(playsThisSession, 1);
    StoredKeys::Write(StoredKeys::playsThisSession, playsThisSession);
    play::GamePlayAchievement(lifeTimePlays);
}

void PlayerData::GameOver(int currentGameModeIndex) {
    lifetimeScore = StoredKeys::SaturatingAdd(lifetimeScore, currentScore);
    // Taken before the coins are added, so the counter has the old figure to count up from.
    tempCurrency = currency;
    currency = StoredKeys::SaturatingAdd(currency, currentScore);
    // Written whether the best was raised or not, so highScore must hold this mode and speed's
    // best by now.
    StoredKeys::Write(HighScoreKey(currentGameModeIndex), highScore);
    StoredKeys::Write(StoredKeys::lifetimeScore, lifetimeScore);
    StoredKeys::Write(StoredKeys::currency, currency);
    UpdateLeaderboard(currentGameModeIndex);
}

void PlayerData::Clear() { currentScore = 0; }

void PlayerData::UpdateLeaderboard(int currentGameModeIndex) {
    const int board = ModeCatalog::Row(currentGameModeIndex).board;
    if (board < 0) return;
    play::PostScore(board, play::IsFastMode(), currentScore);
}

std::string PlayerData::HighScoreKey(int modeIndex, bool fastMode) {
    std::string key;
    if (const char* stem = ModeCatalog::Row(modeIndex).bestKey) key = stem;
    else {
        key = StoredKeys::highScore;
        // Without a bestKey, mode 0 at normal speed gives "highScoreFalse" and mode 2 at fast
        // speed "highScore2True".
        if (modeIndex > 0) key += std::to_string(modeIndex);
    }
    key += fastMode ? "True" : "False";
    return key;
}

std::string PlayerData::HighScoreKey(int modeIndex) { return HighScoreKey(modeIndex, play::IsFastMode()); }

std::string PlayerData::BuiltInPlayersBestKey(int modeIndex, bool fastMode) {
    return std::string(StoredKeys::BuiltInPlayersBestPrefix) + HighScoreKey(modeIndex, fastMode);
}
