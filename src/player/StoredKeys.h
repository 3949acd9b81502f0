#pragma once
#include <string_view>

// The keys the game keeps in the preference store, and the guarded reads of them. The store itself
// answers a missing key or one of the other type with the default; these reads also refuse a
// value outside what the key can hold (a negative count), read the default and log it once.
class StoredKeys {
public:
    static constexpr std::string_view currency = "currency";
    static constexpr std::string_view highScore = "highScore";
    static constexpr std::string_view lifeTimePlays = "lifeTimePlays";
    static constexpr std::string_view playsThisSession = "playsThisSession";
    static constexpr std::string_view lifetimeScore = "lifetimeScore";
    static constexpr std::string_view NoOfTwirqsPassed = "NoOfTwirqsPassed";
    static constexpr std::string_view previousTimeSpent = "previousTimeSpent";
    static constexpr std::string_view isFastMode = "isFastMode";
    static constexpr std::string_view keyIsFirstTimeLaunch = "keyIsFirstTimeLaunch";
    static constexpr std::string_view VantorSign = "VantorSign";
    static constexpr std::string_view KEY_TotalGamesPlayedCount = "KEY_TotalGamesPlayedCount";
    static constexpr std::string_view KEY_firstTimeAdShownKey = "KEY_firstTimeAdShownKey";
    static constexpr std::string_view KEY_nextAdShowCount = "KEY_nextAdShowCount";
    static constexpr std::string_view TryFastMenuShown = "TryFastMenuShown";
    static constexpr std::string_view KEY_NextTimeShow = "KEY_NextTimeShow";
    static constexpr std::string_view KEY_ShowRateUI = "KEY_ShowRateUI";
    static constexpr std::string_view KEY_IsRated = "KEY_IsRated";
    static constexpr std::string_view RateClicked = "RateClicked";
    static constexpr std::string_view KEY_SoundOff = "KEY_SoundOff";
    static constexpr std::string_view KEY_SFXOff = "KEY_SFXOff";
    static constexpr std::string_view isNightMode = "isNightMode";
    static constexpr std::string_view SelectedThemeIndex = "SelectedThemeIndex";
    static constexpr std::string_view noOfThemeBought = "noOfThemeBought";
    static constexpr std::string_view selectedCharIndex = "selectedCharIndex";
    static constexpr std::string_view CharUnlockList = "CharUnlockList";
    static constexpr std::string_view NoOfCharacterBought = "NoOfCharacterBought";
    static constexpr std::string_view LAST_UPDATED_COST_VALUE = "LAST_UPDATED_COST_VALUE";
    static constexpr std::string_view lastGiftCollectionTime = "lastGiftCollectionTime";
    static constexpr std::string_view KEY_ColorShapes = "KEY_ColorShapes";
    static constexpr std::string_view KEY_ReduceMotion = "KEY_ReduceMotion";
    static constexpr std::string_view KEY_GhostAndPace = "KEY_GhostAndPace";
    static constexpr std::string_view KEY_Vibration = "KEY_Vibration";
    // With a mode's record name: 1 once that mode's rule card was seen.
    static constexpr std::string_view RuleCardSeenPrefix = "RuleCardSeen_";
    // With a best score's key: 1 while that best is one the built-in player set.
    static constexpr std::string_view BuiltInPlayersBestPrefix = "builtInPlayersBest_";

    // A count, score or balance: 0 or more. A negative stored value reads as def (logged).
    static int ReadCount(std::string_view key, int def = 0);
    // Any int (flags are "not 0"); a string under the key reads as def (the store logs it).
    static int ReadInt(std::string_view key, int def = 0);
    static void Write(std::string_view key, int value);

    // a + b without wrapping: the result stops at the int limits.
    static int SaturatingAdd(int a, int b);
};
