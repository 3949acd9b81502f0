#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// What data/game.json holds: the colour themes, the game's addresses, the game-service ids, the
// advert settings and the characters. Every field has a safe default, so a missing or broken file
// still gives a playable game (and a log line).
struct GameConfig {
    struct Theme {
        std::string name;
        std::vector<eng::Color> day;  // entry 0 is the ball's colour under this theme
        std::vector<eng::Color> night;
    };
    struct Threshold {
        int count = 0;
        std::string id;
        // What the player reads on the achievements screen; an entry without a name (the bounds
        // that end a score list) is never listed.
        std::string name;
        std::string goal;
    };
    // An achievement as the achievements screen lists it, or a leaderboard (no goal).
    struct Listed {
        std::string id;
        std::string name;
        std::string goal;
    };
    struct Character {
        std::string name;
        int price = 0;       // not read: every card with a price costs the shared price step
        bool owned = false;  // owned from the first launch
        std::string follow;  // the account to follow that unlocks it instead of coins; empty: coins
    };

    std::vector<Theme> themes;
    std::vector<int> themePrices;

    std::string storePageLink;   // GameController::GAME_LINK_ANDROID
    std::string socialPageLink;  // GameController::SOCIAL_PAGE_LINK
    std::string shareText;
    // Follow-to-unlock cards: the social app's package, its user page (the account name is added
    // as the value of "username") and the web profile address the account name is appended to.
    std::string socialAppPackage = "com.example.social";
    std::string socialAppUserPage = "socialapp://user";
    std::string socialWebProfile = "https://example.com/social/";

    // The score server's address ("https://scores.example.org", or "/" for the page's own origin
    // in the browser); empty: no global boards, nothing is sent.
    std::string scoresServer;

    // Game-service ids.
    std::string tutorialCompletedId;
    std::string playedAllModesId;
    std::vector<Threshold> scoreAchievements;  // mode 0 bands
    std::vector<Threshold> ticTokScore;        // mode 1 bands
    std::vector<Threshold> inverseScore;       // mode 2 bands
    std::vector<Threshold> escapeScore;        // mode 3 bands
    std::vector<Threshold> twirqsPassed;
    std::vector<Threshold> gamesPlayed;
    std::vector<Threshold> charactersUnlocked;
    std::vector<Threshold> themesBought;
    std::vector<Threshold> gameTime;
    std::string tutorialCompletedName, tutorialCompletedGoal;
    std::string playedAllModesName, playedAllModesGoal;
    // One per mode 0 to 3: [mode][0] normal speed, [mode][1] fast speed.
    std::vector<std::vector<std::string>> leaderboards;
    // The boards' names, laid out as `leaderboards`.
    std::vector<std::vector<std::string>> leaderboardNames;

    // Advert settings. Fill, load time and length drive the desktop's stand-in networks (scenarios
    // script them instead): fill 1 means every load finds an advert, 0 none (values round).
    float adFill = 1.0f;
    float adLoadTime = 2.0f;                      // seconds a load takes
    float advertLength = 5.0f;                    // seconds an advert plays
    std::string placementName = "rewardedVideo";  // network Charlie's rewarded placement
    // The networks' keys (TWIRQS_ALPHA_KEY and the like override them). A network without its key
    // serves nothing; with none set the game shows no advert and makes no offer of a video.
    std::string alphaKey;
    std::string bravoKey;
    std::string charlieKey;
    std::string deltaKey;
    std::string deltaAppId = "delta-app-desktop";
    std::string deltaInterstitialUnitId = "delta-interstitial-desktop";

    std::vector<Character> characters;
    std::vector<int> characterPrices;

    // The daily run's coin reward for the day's entry: base on the first day of a streak, step
    // more for each day the streak has grown, never more than cap.
    // Only the newest keptEntries days' entries keep their replays.
    struct Daily {
        int rewardBase = 10;
        int rewardStep = 5;
        int rewardCap = 50;
        int keptEntries = 30;
    } daily;

    // A larger game.json is refused unread.
    static constexpr size_t kMaxFileBytes = 16u << 20;

    // The built-in values used when the file is missing or unusable.
    static GameConfig Defaults();
    // Reads <dataDir>/game.json. A missing or broken file logs one line and gives Defaults(); a
    // field that is missing or of the wrong kind keeps its default.
    static GameConfig Load(const std::filesystem::path& dataDir);
    static GameConfig FromJsonText(const std::string& text, const std::string& source);

    // Every named achievement, in the file's order: the tutorial's, all modes', then the lists.
    std::vector<Listed> NamedAchievements() const;

    // The day palette of the first theme (what the game shows before a theme is chosen).
    const std::vector<eng::Color>& DefaultPalette() const;
};
