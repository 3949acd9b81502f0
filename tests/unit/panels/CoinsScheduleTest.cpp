// Spending coins and the schedule after every run: purchases at the edge of the balance, the
// shaking coin labels, and the interstitial rhythm with the rate prompt between adverts.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/ScriptedAdScreen.h"
#include "src/uikit/GModeUI.h"
#include "tests/unit/ads/AdsFixture.h"

namespace {

bool Logged(const std::string& line) {
    for (const auto& l : eng::log().lastLines(eng::log().size()))
        if (l == line) return true;
    return false;
}

struct Panels_Purchase : GameFlowFixture {
    void SetUp() override {
        GameFlowFixture::SetUp();
        boot();
    }
};

TEST_F(Panels_Purchase, ThePriceOfTheBalanceBuysAndOneMoreIsRefused) {
    struct Case {
        int coins;
        int cost;
        bool bought;
        int left;
    } cases[] = {{500, 500, true, 0}, {500, 501, false, 500}, {500, 499, true, 1}, {0, 0, true, 0}, {0, 1, false, 0}};
    for (bool theme : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(theme ? "theme " : "character ") + std::to_string(c.coins) + " for " + std::to_string(c.cost));
            eng::log().clear();
            pd().currency = c.coins;
            bool bought = theme ? gc().PurchaseTheme(c.cost) : gc().PurchaseCharacter(c.cost);
            EXPECT_EQ(bought, c.bought);
            EXPECT_EQ(pd().currency, c.left);
            EXPECT_EQ(Logged("purchaseSound==============="), c.bought);
            if (c.bought) {
                EXPECT_EQ(engine.prefs().getInt("currency", -1), c.left);
            }
            seconds(0.4);
        }
    }
}

// The labels shake whether or not the coins suffice and are back at scale 1 when it ends; the theme
// shop's label shakes for a character only while the shop is open.
TEST_F(Panels_Purchase, TheCoinLabelsShakeAndComeBackToScaleOne) {
    eng::GameObject& coins = *ui().currencyText.object.get();
    eng::GameObject& shopCoins = *ui().ThemecurrencyText.object.get();
    auto shaking = [&](eng::GameObject& o) { return eng::isTweening(o); };
    pd().currency = 10;

    ASSERT_FALSE(ui().ThemecurrencyText.shown());
    gc().PurchaseCharacter(100);
    EXPECT_TRUE(shaking(coins));
    EXPECT_FALSE(shaking(shopCoins));
    frames(5);
    EXPECT_NE(coins.transform.localScale.x, 1);
    seconds(0.35);
    EXPECT_FALSE(shaking(coins));
    EXPECT_FLOAT_EQ(coins.transform.localScale.x, 1);

    ui().ShopBtn(1);
    seconds(0.5);
    gc().PurchaseCharacter(100);
    EXPECT_TRUE(shaking(coins));
    EXPECT_TRUE(shaking(shopCoins));
    seconds(0.35);
    EXPECT_FLOAT_EQ(shopCoins.transform.localScale.x, 1);

    gc().PurchaseTheme(100);
    EXPECT_TRUE(shaking(shopCoins));
    EXPECT_FALSE(shaking(coins));
    seconds(0.35);
    EXPECT_FLOAT_EQ(shopCoins.transform.localScale.x, 1);
    EXPECT_EQ(pd().currency, 10);

    // Bought: the count-up takes the labels over and leaves them at 1 too.
    EXPECT_TRUE(gc().PurchaseTheme(5));
    seconds(2);
    EXPECT_FALSE(shaking(shopCoins));
    EXPECT_FLOAT_EQ(shopCoins.transform.localScale.x, 1);
    EXPECT_FLOAT_EQ(coins.transform.localScale.x, 1);
    EXPECT_EQ(ui().ThemecurrencyText.text(), "^ 5");
}

// ShowAdAfterDie on its own, from stored counts, with adverts ready or not.
struct Panels_Schedule : AdsFixture {
    void store(const char* key, int v) { engine.prefs().setInt(key, v); }
    int stored(const char* key) { return engine.prefs().getInt(key, -1); }
};

TEST_F(Panels_Schedule, InterstitialsAfterTwentyGamesThenEverySeventhWithTheRatePromptBetween) {
    struct Case {
        const char* what;
        int games;      // stored before the run ends
        int shownFlag;  // "KEY_firstTimeAdShownKey"
        int limit;      // "KEY_nextAdShowCount"; 0 as when none is stored
        bool ready;
        bool shows;
        int flagAfter;
        int limitAfter;
        bool rateChance;
    } cases[] = {
        {"game 20", 19, 0, 0, true, false, 0, 0, false},
        {"game 21", 20, 0, 0, true, true, 1, 27, false},
        {"game 21, none ready", 20, 0, 0, false, false, 0, 0, false},
        {"game 25 after four misses", 24, 0, 0, true, true, 1, 31, false},
        {"game 22", 21, 1, 27, true, false, 1, 27, true},
        {"game 27", 26, 1, 27, true, false, 1, 27, true},
        {"game 28", 27, 1, 27, true, true, 1, 34, false},
        {"game 28, none ready", 27, 1, 27, false, false, 1, 27, false},
        {"game 29 after a miss", 28, 1, 27, true, true, 1, 35, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store("KEY_TotalGamesPlayedCount", c.games);
        store("KEY_firstTimeAdShownKey", c.shownFlag);
        store("KEY_nextAdShowCount", c.limit);
        store("KEY_ShowRateUI", 0);
        store("TryFastMenuShown", 1);
        ready("all", "interstitial", c.ready);
        size_t shownBefore = screen().shown().size();

        gc().ShowAdAfterDie();
        EXPECT_EQ(stored("KEY_TotalGamesPlayedCount"), c.games + 1);
        EXPECT_EQ(screen().shown().size() - shownBefore, c.shows ? 1u : 0u);
        EXPECT_EQ(stored("KEY_firstTimeAdShownKey"), c.flagAfter);
        EXPECT_EQ(stored("KEY_nextAdShowCount"), c.limitAfter);
        EXPECT_EQ(stored("KEY_ShowRateUI"), c.rateChance ? 1 : 0);
        if (screen().busy()) screen().finish();
        frames(2);
    }
}

}  // namespace
