#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ScriptedAppQuery.h"
#include "engine/platform/ScriptedUrlOpener.h"
#include "src/app/GameApp.h"
#include "src/themes/ThemeController.h"
#include "src/themes/Themes.h"
#include "src/ui/CharCard.h"
#include "src/ui/CharactersUI.h"
#include "tests/unit/game/GameFlowFixture.h"

namespace {

// The thousands are cut, not rounded: 12500 / 1000 gives 12, shown as 12K. 9999 is the last price
// written in full.
TEST(Characters_Price, ThousandsFromTenThousandAndFreeForNothing) {
    struct Case {
        int cost;
        const char* text;
    } cases[] = {{0, "Free"}, {250, "^ 250"}, {9999, "^ 9999"}, {10000, "^ 10K"}, {12500, "^ 12K"}};
    for (const auto& c : cases) EXPECT_EQ(CharactersUI::PriceText(c.cost), c.text) << c.cost;
}

// Themes switch to thousands later than characters do: 49999 is still written in full, and 123456
// is cut to 123K.
TEST(Themes_Price, ThousandsFromFiftyThousand) {
    struct Case {
        int price;
        const char* text;
    } cases[] = {{500, "^ 500"}, {49999, "^ 49999"}, {50000, "^ 50K"}, {123456, "^ 123K"}};
    for (const auto& c : cases) EXPECT_EQ(ThemeController::PriceText(c.price), c.text) << c.price;
}

// An entry that does not read takes its card's laid-out state; every readable entry stands.
TEST(Characters_UnlockList, ShortListsKeepTheLaidOutTailAndBadEntriesOnlyTheirOwnCard) {
    const std::vector<int> laidOut{1, 0, 0, 0, 1};
    struct Case {
        const char* stored;
        std::vector<int> list;
        bool broken;
    } cases[] = {
        {"1,1,0", {1, 1, 0, 0, 1}, false},
        {"0,1,1,1,0", {0, 1, 1, 1, 0}, false},
        {"1,0,0,0,1,1", {1, 0, 0, 0, 1, 1}, false},
        {"1,,0", {1, 0, 0, 0, 1}, true},
        {"1,1,a,1,0", {1, 1, 0, 1, 0}, true},
        {"0,1,1,1,x,1", {0, 1, 1, 1, 1, 1}, true},
        {"1,1,1,1,1,?", {1, 1, 1, 1, 1, 0}, true},
        {"", laidOut, true},
        {"-1,1", {1, 1, 0, 0, 1}, true},
        {"99999999999,0", {1, 0, 0, 0, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        bool broken = false;
        EXPECT_EQ(CharactersUI::ParseUnlockList(c.stored, laidOut, broken), c.list);
        EXPECT_EQ(broken, c.broken);
    }
}

struct Characters_Carousel : GameFlowFixture {
    CharactersUI& carousel() { return *CharactersUI::_instance; }
};

// The price of a locked centre card is written as the carousel comes in, not only on a turn.
TEST_F(Characters_Carousel, ALockedCentreShowsItsPriceAsTheCarouselComesIn) {
    // Prefs are set before boot() so that the game finds them while it starts.
    engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
    boot();
    auto& c = carousel();
    // The cards are taken away before the list is turned, so that the spawn below lays them out in
    // the new order.
    c.RemoveCharacterUI();
    auto& list = c.charactersList;
    std::rotate(list.begin(), list.begin() + 2, list.end());  // Star, locked, at the centre
    ASSERT_EQ(c.CenterCard()->GetCharName(), "Star");
    // Emptied first, so the price checked below can have been written by the spawn alone.
    c.costText.setText("");
    c.SpawnCharacterUI(false);
    EXPECT_EQ(c.costText.text(), "^ 250");
    EXPECT_EQ(c.GetCenterCharName(), "LOCKED");
    // Time for the price text to fade in fully.
    seconds(0.3);
    EXPECT_NEAR(c.costText.alpha(), 1, 1e-3);
}

// The play button while the day/night blend runs: the run does not start, and the button stays.
TEST_F(Characters_Carousel, PlayDuringTheBlendLeavesTheButtonShown) {
    engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
    boot();
    seconds(2.5);
    auto* button = gc().btn_CharUnlock.get();
    ASSERT_NE(button, nullptr);
    auto* image = button->getComponent<eng::Image>();
    ASSERT_NE(image, nullptr);
    // Starts the blend and lets no frame pass, so the press on the next line falls inside it.
    DayNightController::_instance->NightTheme(true);
    carousel().UnlockChar();
    EXPECT_FALSE(gc().isGameStarted);
    EXPECT_TRUE(image->enabled());
    // Long enough for the blend to end. The same call then starts the run and hides the button,
    // which shows that the blend was what held it back.
    seconds(1.1);
    carousel().UnlockChar();
    EXPECT_TRUE(gc().isGameStarted);
    EXPECT_FALSE(image->enabled());
}

// The follow button opens the account in the social app when it is installed, else on the web; the
// account name can only ever be a name inside the address.
TEST_F(Characters_Carousel, AFollowOpensTheAppOrTheWebWithTheAccountEscaped) {
    engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
    boot();
    // A follow card needs the game's social page.
    const std::string socialPage = GameController::SOCIAL_PAGE_LINK;
    GameController::SOCIAL_PAGE_LINK = "https://example.com/twirqs-social";
    struct Restore {
        std::string page;
        ~Restore() { GameController::SOCIAL_PAGE_LINK = page; }
    } restore{socialPage};
    auto& standIns = engine.services().standIns();
    auto& list = carousel().charactersList;
    auto kitty = std::find_if(list.begin(), list.end(), [](auto& r) { return r->GetCharName() == "Kitty"; });
    ASSERT_NE(kitty, list.end());
    CharCard* card = kitty->get();
    while (carousel().CenterCard() != card) std::rotate(list.begin(), list.begin() + 1, list.end());
    struct Case {
        bool appInstalled;
        const char* account;
        const char* opened;
    } cases[] = {
        {true, "twirqs.games", "socialapp://user?username=twirqs.games"},
        {false, "twirqs.games", "https://example.com/social/twirqs.games"},
        {false, "a b&c/../x?y", "https://example.com/social/a%20b%26c%2F..%2Fx%3Fy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        if (c.appInstalled) standIns.apps->install(carousel().socialAppPackage);
        else standIns.apps->uninstall(carousel().socialAppPackage);
        standIns.urls->clear();
        card->URL = c.account;
        card->UpdateCard(0);
        carousel().UnlockOnFollow();
        ASSERT_EQ(standIns.urls->opened().size(), 1u);
        EXPECT_EQ(standIns.urls->opened()[0], c.opened);
        EXPECT_EQ(card->isUnlocked, 1);
        EXPECT_EQ(carousel().SelectedChar, "Kitty");
    }
}

struct Themes_Shop : GameFlowFixture {};

// The shop's cards show the colours the rings will take: the night palette at night, the day one
// once the look has blended back.
TEST_F(Themes_Shop, TheCardsShowThePaletteOfTheLook) {
    engine.prefs().setInt("keyIsFirstTimeLaunch", 1);
    engine.prefs().setInt("isNightMode", 1);
    boot();
    seconds(1.5);
    ui().ShopBtn(1);
    seconds(0.5);
    auto& themes = *ThemeController::_instance;
    // Reads the colour a card really shows, by walking from the card to its ring and then to the
    // numbered dot. If a piece is missing it returns the clear colour, so the comparison fails
    // instead of a null pointer being followed.
    auto dot = [&](int theme, int colour) -> eng::Color {
        auto* ring = themes.themes[size_t(theme)]->gameObject().findChild("RingImage");
        auto* o = ring ? ring->findChild("Colour_" + std::to_string(colour)) : nullptr;
        auto* img = o ? o->getComponent<eng::Image>() : nullptr;
        return img ? img->color : eng::Color::clear();
    };
    for (int t = 0; t < int(themes.ColorPalletes.size()); ++t)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(dot(t, c), themes.NightColorPalletes[size_t(t)].colorPalette[size_t(c)]);
    DayNightController::_instance->DayTheme(true);
    // Lets the blend to day finish, as the cards are compared with the exact day colours and not
    // with a mix.
    seconds(1.1);
    for (int t = 0; t < int(themes.ColorPalletes.size()); ++t)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(dot(t, c), themes.ColorPalletes[size_t(t)].colorPalette[size_t(c)]);
}

// What the player bought and chose comes back after a real restart on the same data: the bought
// character at the centre and on the ball, the bought theme shown bought and selected.
TEST(Characters_Restart, TheBoughtCharacterAndThemeAreChosenAgainAfterARestart) {
    const std::string dir = (std::filesystem::temp_directory_path() / ("twirqs-restart-" + std::to_string(::getpid()))).string();
    auto open = [&](bool fresh) {
        twq::AppOptions o;
        o.headless = true;
        o.freshData = fresh;
        o.dataDir = dir;
        o.seed = 3;
        return std::make_unique<twq::GameApp>(o);
    };
    auto seconds = [](twq::GameApp& app, double s) {
        for (int i = 0; i < int(s * 60); ++i) app.step({});
    };
    {
        auto app = open(true);
        auto& prefs = app->engine().prefs();
        prefs.setInt("keyIsFirstTimeLaunch", 1);
        prefs.setInt("lifeTimePlays", 12);
        prefs.setInt("currency", 2000);
        app->boot();
        seconds(*app, 6);
        auto& carousel = *CharactersUI::_instance;
        // Heart, next to the laid-out centre: a launch that ignored the choice would not show it.
        for (int i = 0; i < 14 && carousel.CenterCard()->GetCharName() != "Heart"; ++i) {
            carousel.MoveRight(true);
            seconds(*app, 0.5);
        }
        ASSERT_EQ(carousel.CenterCard()->GetCharName(), "Heart");
        carousel.UnlockChar();
        auto& themes = *ThemeController::_instance;
        ASSERT_GE(themes.themes.size(), 2u);
        themes.themes[1]->SelectTheme(1);
        seconds(*app, 0.5);
        ASSERT_EQ(carousel.SelectedChar, "Heart");
        ASSERT_EQ(themes.SelectedThemeIndex, 1);
    }
    auto app = open(false);
    app->boot();
    seconds(*app, 6);
    auto& carousel = *CharactersUI::_instance;
    EXPECT_EQ(carousel.CenterCard()->GetCharName(), "Heart");
    EXPECT_EQ(carousel.SelectedChar, "Heart");
    EXPECT_EQ(carousel.CenterCard()->isUnlocked, 1);
    EXPECT_EQ(GameController::_instance->lastUnclockedCharacterName, "Heart");
    EXPECT_EQ(app->engine().prefs().getInt("currency", 0), 2000 - 250 - 500);
    auto& themes = *ThemeController::_instance;
    EXPECT_EQ(themes.SelectedThemeIndex, 1);
    EXPECT_TRUE(themes.themes[1]->isBought);
    EXPECT_TRUE(themes.themes[1]->SelectedObjects.active());
    EXPECT_FALSE(themes.themes[2]->isBought);
    EXPECT_EQ(GameController::_instance->SelectedColorPallete, themes.ColorPalletes[1].colorPalette);
    app.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
