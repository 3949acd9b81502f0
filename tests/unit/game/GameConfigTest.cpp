#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/log/Log.h"
#include "src/config/GameConfig.h"

namespace {

bool logged(const std::string& part) {
    for (auto& l : eng::log().lastLines(20))
        if (l.find(part) != std::string::npos) return true;
    return false;
}

TEST(Game_Config, TheShippedFileHasWhatTheGameNeeds) {
    eng::log().clear();
    GameConfig c = GameConfig::Load(TWIRQS_DATA_DIR);
    EXPECT_EQ(eng::log().size(), 0u);
    ASSERT_FALSE(c.themes.empty());
    for (auto& t : c.themes) {
        EXPECT_GE(t.day.size(), 6u) << t.name;
        EXPECT_GE(t.night.size(), 6u) << t.name;
    }
    // The pages are unset until a release sets them, and never a placeholder.
    for (const std::string& link : {c.storePageLink, c.socialPageLink}) {
        EXPECT_TRUE(link.empty() || link.rfind("https://", 0) == 0) << link;
        EXPECT_EQ(link.find("example"), std::string::npos) << link;
    }
    ASSERT_EQ(c.leaderboards.size(), 4u);
    for (auto& row : c.leaderboards) {
        EXPECT_FALSE(row[0].empty());
        EXPECT_FALSE(row[1].empty());
    }
    EXPECT_FALSE(c.characters.empty());
    EXPECT_FALSE(c.themePrices.empty());
    for (const GameConfig& config : {c, GameConfig::Defaults()}) {
        // The price step is the number of coin purchases, so the list has a step more than the
        // cards coins buy, and no purchase runs past its end.
        size_t boughtWithCoins = 0;
        for (auto& ch : config.characters) boughtWithCoins += !ch.owned && ch.follow.empty();
        EXPECT_GT(config.characterPrices.size(), boughtWithCoins);
        // A theme's name is the stored key of its purchase: two themes of one name would be bought
        // together.
        for (size_t i = 0; i < config.themes.size(); ++i)
            for (size_t j = i + 1; j < config.themes.size(); ++j) EXPECT_NE(config.themes[i].name, config.themes[j].name);
    }
    // A score band list ends on a bound no score reaches.
    ASSERT_FALSE(c.scoreAchievements.empty());
    EXPECT_EQ(c.scoreAchievements.back().count, 2147483647);
}

// Every achievement the shipped data names can be earned, and every one a screen lists has a name.
TEST(Game_Config, EveryShippedAchievementIsReachableAndNamed) {
    GameConfig c = GameConfig::Load(TWIRQS_DATA_DIR);
    auto named = [](const GameConfig::Threshold& t) { return !t.name.empty() && !t.goal.empty(); };
    // Score lists: rising bands, each named, closed by an unnamed bound no score reaches.
    for (const auto* list : {&c.scoreAchievements, &c.ticTokScore, &c.inverseScore, &c.escapeScore}) {
        ASSERT_GE(list->size(), 2u);
        for (size_t i = 0; i + 1 < list->size(); ++i) {
            SCOPED_TRACE((*list)[i].id);
            EXPECT_TRUE(named((*list)[i]));
            EXPECT_GT((*list)[i].count, 0);
            EXPECT_LT((*list)[i].count, (*list)[i + 1].count);
        }
        EXPECT_TRUE(list->back().name.empty()) << list->back().id;
    }
    // Counts met exactly: each within what the game can count to.
    size_t themesToBuy = c.themes.size() - 1;  // the first is owned
    size_t cardsToUnlock = 0;
    for (const auto& ch : c.characters) cardsToUnlock += ch.owned ? 0 : 1;
    struct Limit {
        const std::vector<GameConfig::Threshold>* list;
        long long low, high;
    } limits[] = {
        {&c.themesBought, 1, (long long)themesToBuy},
        {&c.charactersUnlocked, 1, (long long)cardsToUnlock},
        {&c.gamesPlayed, 1, 2147483647},
        {&c.twirqsPassed, 1, 2147483647},
        // Play time is looked at from 851 s on.
        {&c.gameTime, 851, 2147483647},
    };
    for (const Limit& l : limits)
        for (const auto& t : *l.list) {
            SCOPED_TRACE(t.id);
            EXPECT_TRUE(named(t));
            EXPECT_GE(t.count, l.low);
            EXPECT_LE(t.count, l.high);
        }
    EXPECT_FALSE(c.tutorialCompletedName.empty());
    EXPECT_FALSE(c.playedAllModesName.empty());
    for (const auto& row : c.leaderboardNames)
        for (const auto& name : row) EXPECT_FALSE(name.empty());
}

TEST(Game_Config, MissingOrBrokenFilesGiveTheBuiltInValues) {
    struct Case {
        const char* text;
        const char* logPart;
    } cases[] = {
        {"{ not json", "not a JSON object"},
        {"[1, 2, 3]", "not a JSON object"},
        {"{\"themes\": [{\"name\": \"Tiny\", \"day\": [\"#ff0000\"]}]}", "fewer than six different colours"},
        // A hand-edited theme of one colour six times would hang the ball's colour draw.
        {"{\"themes\": [{\"name\": \"Flat\", \"day\": [\"#ff0000\", \"#ff0000\", \"#ff0000\", \"#ff0000\", "
         "\"#ff0000\", \"#ff0000\"]}]}",
         "has no usable theme"},
        {"{\"themes\": [{\"name\": \"Night\", \"day\": [\"#ff0000\", \"#00ff00\", \"#0000ff\", \"#ffff00\", "
         "\"#00ffff\", \"#ff00ff\"], \"night\": [\"#111111\", \"#111111\", \"#222222\", \"#333333\", \"#444444\", "
         "\"#555555\"]}]}",
         "\"Night\" has fewer than six different colours"},
    };
    GameConfig defaults = GameConfig::Defaults();
    for (auto& c : cases) {
        eng::log().clear();
        GameConfig g = GameConfig::FromJsonText(c.text, "test.json");
        EXPECT_TRUE(logged(c.logPart)) << c.text;
        ASSERT_EQ(g.themes.size(), defaults.themes.size());
        EXPECT_EQ(g.themes[0].day, defaults.themes[0].day);
    }
    eng::log().clear();
    GameConfig missing = GameConfig::Load("/nonexistent/twirqs-data");
    EXPECT_TRUE(logged("cannot be read"));
    EXPECT_EQ(missing.storePageLink, defaults.storePageLink);
}

TEST(Game_Config, FieldsOfTheWrongKindKeepTheirDefaults) {
    eng::log().clear();
    GameConfig g = GameConfig::FromJsonText(R"({
        "links": {"storePage": "file:///etc/passwd", "socialPage": 7},
        "ads": {"fill": 3, "loadTime": -1, "advertLength": "long"},
        "characters": [{"name": "Star", "price": "free"}, {"price": 5}],
        "themes": [{"name": "Mix", "day": ["#000000", [1, 0, 0], [0, 1, 0, 0.5], "#00f", "#ffffff", "#808080ff"]}]
    })",
                                            "test.json");
    GameConfig d = GameConfig::Defaults();
    EXPECT_EQ(g.storePageLink, d.storePageLink);
    EXPECT_TRUE(logged("links.storePage"));
    EXPECT_EQ(g.socialPageLink, d.socialPageLink);
    EXPECT_FLOAT_EQ(g.adFill, 1.0f);
    EXPECT_FLOAT_EQ(g.adLoadTime, d.adLoadTime);
    EXPECT_FLOAT_EQ(g.advertLength, d.advertLength);
    ASSERT_EQ(g.characters.size(), 1u);
    EXPECT_EQ(g.characters[0].name, "Star");
    EXPECT_EQ(g.characters[0].price, 0);
    // "#00f" is not a colour: the theme has five and is left out.
    ASSERT_EQ(g.themes.size(), 1u);
    EXPECT_EQ(g.themes[0].name, d.themes[0].name);

    GameConfig ok = GameConfig::FromJsonText(R"({
        "themes": [{"name": "Mix", "day": ["#000000", [1, 0, 0], [0, 1, 0, 0.5], "#0000ff", "#ffffff", "#808080ff"]}]
    })",
                                             "test.json");
    ASSERT_EQ(ok.themes.size(), 1u);
    EXPECT_EQ(ok.themes[0].day[2], (eng::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(ok.themes[0].night, ok.themes[0].day);  // no night palette: the day one serves
}

}  // namespace

namespace {

// Prices, counts and ids that cannot be right are refused with a log line: the built-in values
// stand. A negative price would pay the buyer, 4294967296 would read as 0 and -2147483648 could
// not be negated.
TEST(Game_Config, PricesCountsAndIdsOutOfReasonKeepTheBuiltInValues) {
    const GameConfig d = GameConfig::Defaults();
    struct Case {
        const char* json;
        const char* logPart;
        std::function<bool(const GameConfig&)> kept;
    } cases[] = {
        {R"({"themePrices": [500, -100]})", "themePrices", [&](const GameConfig& g) { return g.themePrices == d.themePrices; }},
        {R"({"themePrices": [-2147483648]})", "themePrices", [&](const GameConfig& g) { return g.themePrices == d.themePrices; }},
        {R"({"themePrices": [4294967296]})", "themePrices", [&](const GameConfig& g) { return g.themePrices == d.themePrices; }},
        {R"({"themePrices": [0]})", "themePrices", [&](const GameConfig& g) { return g.themePrices == d.themePrices; }},
        {R"({"themePrices": [1.5]})", "themePrices", [&](const GameConfig& g) { return g.themePrices == d.themePrices; }},
        {R"({"themePrices": []})", "themePrices", [&](const GameConfig& g) { return g.themePrices == d.themePrices; }},
        {R"({"characterPrices": [250, 18446744073709551615]})", "characterPrices",
         [&](const GameConfig& g) { return g.characterPrices == d.characterPrices; }},
        {R"({"achievements": {"score": [{"count": 5, "id": "a"}, {"count": -1, "id": "b"}]}})", "achievements.score",
         [&](const GameConfig& g) { return g.scoreAchievements.empty(); }},
        {R"({"achievements": {"gameTime": [{"count": 0, "id": "a"}]}})", "achievements.gameTime",
         [&](const GameConfig& g) { return g.gameTime.empty(); }},
        {R"({"achievements": {"gamesPlayed": [{"count": 10, "id": ""}]}})", "achievements.gamesPlayed",
         [&](const GameConfig& g) { return g.gamesPlayed.empty(); }},
        {R"({"achievements": {"themesBought": [{"count": 1, "id": 7}]}})", "achievements.themesBought",
         [&](const GameConfig& g) { return g.themesBought.empty(); }},
        {R"({"achievements": {"tutorialCompleted": ""}})", "achievements.tutorialCompleted",
         [&](const GameConfig& g) { return g.tutorialCompletedId == d.tutorialCompletedId; }},
        {R"({"achievements": {"playedAllModes": "two words"}})", "achievements.playedAllModes",
         [&](const GameConfig& g) { return g.playedAllModesId == d.playedAllModesId; }},
        {R"({"ads": {"advertLength": 1e300}})", "", [&](const GameConfig& g) { return g.advertLength == d.advertLength; }},
        // The day's own entry is always kept, so fewer than one cannot be.
        {R"({"daily": {"keptEntries": 0}})", "daily.keptEntries",
         [&](const GameConfig& g) { return g.daily.keptEntries == d.daily.keptEntries; }},
        {R"({"daily": {"keptEntries": 1e9}})", "daily.keptEntries",
         [&](const GameConfig& g) { return g.daily.keptEntries == d.daily.keptEntries; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        eng::log().clear();
        GameConfig g = GameConfig::FromJsonText(c.json, "test.json");
        EXPECT_TRUE(c.kept(g));
        if (*c.logPart) {
            EXPECT_TRUE(logged(c.logPart));
        }
    }
    // The largest price and count an int holds are fine.
    GameConfig big = GameConfig::FromJsonText(
        R"({"themePrices": [1, 2147483647], "achievements": {"score": [{"count": 2147483647, "id": "ach_bound"}]}})",
        "test.json");
    EXPECT_EQ(big.themePrices, (std::vector<int>{1, 2147483647}));
    ASSERT_EQ(big.scoreAchievements.size(), 1u);
    EXPECT_EQ(big.scoreAchievements[0].count, 2147483647);
}

}  // namespace
