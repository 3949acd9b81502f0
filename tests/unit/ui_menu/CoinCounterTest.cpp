#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "src/ui/UIController.h"
#include "src/uikit/TextFormat.h"
#include "tests/unit/game/GameFlowFixture.h"

namespace {

// The counter on the real main scene: a change of the balance is counted tick by tick.
struct Ui_CoinCounter : GameFlowFixture {
    // A player past the tutorial and the first run: the menu comes in with the counter.
    void SetUp() override {
        GameFlowFixture::SetUp();
        engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
        engine.prefs().setInt("lifeTimePlays", 2);
    }
    // Sets the balances, starts an animated update and runs until the count is over; returns the
    // number of ticks (frames on which the counted figure moved).
    int count(int counted, int balance, int maxFrames = 600) {
        pd().tempCurrency = counted;
        pd().currency = balance;
        ui().UpdateCurrency(true);
        int ticks = 0, last = pd().tempCurrency;
        for (int i = 0; i < maxFrames && (ui().isInvoking("AnimateCurrency") || ui().currencyUpdateText.active()); ++i) {
            engine.frame({});
            if (pd().tempCurrency != last) ++ticks;
            last = pd().tempCurrency;
        }
        return ticks;
    }
};

TEST_F(Ui_CoinCounter, CountsEachChangeInItsSteps) {
    boot();
    seconds(6);  // the menu has come in
    struct Case {
        int change, step, ticks, passedBy;
    } cases[] = {
        {75, 2, 38, 1},  // a run of 75: the last tick passes the balance by 1
        {1, 1, 1, 0},       {50, 1, 50, 0},   {51, 2, 26, 1},    {1000, 20, 50, 0},
        {-30, 1, 1, 31},  // a small purchase: the step moves away and the count stops at once
        {-500, -10, 50, 0}, {-51, -1, 51, 0}, {-120, -2, 60, 0}, {-125, -2, 63, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const int before = 5000;
        int ticks = count(before, before + c.change);
        EXPECT_EQ(ui().step, c.step);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(pd().tempCurrency, before + c.change + c.passedBy);
        // The display ends on the balance itself, its change label gone, and once the landing's
        // shake is over the label is back at scale 1.
        EXPECT_EQ(ui().currencyText.text(), TextFormat::CoinText(before + c.change));
        EXPECT_EQ(ui().ThemecurrencyText.text(), TextFormat::CoinText(before + c.change));
        EXPECT_FALSE(ui().currencyUpdateText.active());
        EXPECT_FALSE(ui().isInvoking("AnimateCurrency"));
        seconds(0.5);
        EXPECT_FLOAT_EQ(ui().currencyText.scale().x, 1);
    }
}

TEST_F(Ui_CoinCounter, TheChangeFliesOntoTheCounterBeforeTheCountStarts) {
    boot();
    seconds(6);
    pd().tempCurrency = 1000;
    pd().currency = 1075;
    ui().UpdateCurrency(true);
    EXPECT_EQ(ui().currencyUpdateText.text(), "+75");
    EXPECT_EQ(ui().currencyText.text(), "^ 1,000");
    EXPECT_FLOAT_EQ(ui().currencyUpdateText.anchoredPosition().y, 65);
    seconds(0.2);
    EXPECT_FLOAT_EQ(ui().currencyUpdateText.anchoredPosition().y, -28);
    EXPECT_EQ(pd().tempCurrency, 1000);
    frames(3);
    EXPECT_EQ(pd().tempCurrency, 1002);
    // The label reads the remaining amount.
    EXPECT_EQ(ui().currencyUpdateText.text(), "+73");
}

TEST_F(Ui_CoinCounter, NoChangeAndTheUnanimatedUpdateCountNothing) {
    boot();
    seconds(6);
    pd().tempCurrency = pd().currency = 300;
    ui().UpdateCurrency(true);
    EXPECT_FALSE(ui().currencyUpdateText.active());
    seconds(0.5);
    EXPECT_FALSE(ui().isInvoking("AnimateCurrency"));
    // Without animation the label shows the balance at once and the counted figure stays.
    pd().currency = 12345;
    ui().UpdateCurrency(false);
    EXPECT_EQ(ui().currencyText.text(), "^ 12,345");
    EXPECT_EQ(ui().Currency_Count, "12,345");
    EXPECT_EQ(pd().tempCurrency, 300);
    seconds(0.6);
    EXPECT_FLOAT_EQ(ui().currencyText.scale().x, 1);
    EXPECT_FALSE(ui().isInvoking("AnimateCurrency"));
}

TEST_F(Ui_CoinCounter, ASecondCountJoinsTheFirstAndBothEndOnTheBalance) {
    boot();
    seconds(6);
    pd().tempCurrency = 0;
    pd().currency = 1000;
    ui().UpdateCurrency(true);
    seconds(0.5);
    int midway = pd().tempCurrency;
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 1000);
    pd().currency = 2000;
    ui().UpdateCurrency(true);
    // While the second change flies in, the first repetition goes on alone; then both tick.
    seconds(0.2);
    int before = pd().tempCurrency;
    frames(6);
    int joined = pd().tempCurrency - before;
    EXPECT_GE(joined, 6 * ui().step);  // two ticks per interval of 0.03 s, three intervals and more
    for (int i = 0; i < 300 && ui().isInvoking("AnimateCurrency"); ++i) frames(1);
    EXPECT_FALSE(ui().isInvoking("AnimateCurrency"));
    EXPECT_EQ(ui().currencyText.text(), "^ 2,000");
    int end = pd().tempCurrency;
    seconds(0.3);
    EXPECT_EQ(pd().tempCurrency, end);
}

}  // namespace
