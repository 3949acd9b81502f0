#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/ScriptedAdScreen.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/ads/Ads_Controller.h"
#include "src/ads/AdvertOverlay.h"
#include "src/ads/AdvertSettings.h"
#include "src/app/GameApp.h"
#include "src/game/GameController.h"
#include "src/player/PlayerData.h"
#include "src/ui/UIController.h"

namespace {

// Forty games at a desktop's stand-in networks, as a player at the window has them: each run
// started from the menu and left to die (the built-in player would play one run for hours).
struct Outcome {
    int games = 0;
    int advertFrames = 0;
    int saveMeFrames = 0;
    int watchButtonFrames = 0;
    size_t advertsShown = 0;
    bool coinShopOffersVideo = false;
};

Outcome FortyGames(bool dev) {
    twq::AppOptions options;
    options.headless = false;  // the desktop's services, without a window
    options.freshData = true;
    options.mainThreadSaves = true;
    options.dev = dev;
    options.seed = 11;
    options.dataDir = (std::filesystem::temp_directory_path() / ("twirqs-noads-" + std::to_string(::getpid()))).string();
    Outcome out;
    {
        twq::GameApp app(options);
        app.engine().prefs().setInt("keyIsFirstTimeLaunch", 1);
        // The try-fast walkthrough after the seventh game waits on its own button.
        app.engine().prefs().setInt("TryFastMenuShown", 1);
        // The rate prompt over the menu (due after an advert) is another test's.
        app.engine().prefs().setInt("KEY_NextTimeShow", 1000);
        app.boot();
        bool held = false;
        for (long frame = 0; frame < 60L * 60 * 20 && out.games < 40; ++frame) {
            eng::FrameInput in;
            auto* gc = GameController::_instance;
            auto* ui = UIController::_instance;
            if (held) {
                in.pointerUp = true;
                held = false;
            } else if (gc && ui && ui->canStartGame && !gc->isGameStarted) {
                in.pointerDown = in.pointerHeld = true;
                in.pointerPos = {320, 300};
                held = true;
            }
            app.step(in);
            if (AdvertOverlay::instance && AdvertOverlay::instance->Shown()) ++out.advertFrames;
            if (ui && ui->SaveMeMenu.shown()) {
                ++out.saveMeFrames;
                // The offer declined at once, as a player without a video would.
                ui->CancelBtn();
            }
            if (ui && ui->watchAdsBtn.scale().x > 0.01f && !gc->isGameStarted) ++out.watchButtonFrames;
            if (PlayerData::instance) out.games = PlayerData::instance->lifeTimePlays;
        }
        out.advertsShown = app.engine().services().standIns().adScreen->shown().size();
        if (auto* ui = UIController::_instance) {
            ui->OfferCoinShop(1000000);
            eng::GameObject* watch = app.engine().findAny("WatchAds");
            out.coinShopOffersVideo = watch && watch->activeInHierarchy();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(options.dataDir, ec);
    return out;
}

struct KeyUnset {
    KeyUnset() {
        for (const char* v : {AdvertSettings::kAlphaKeyVariable, AdvertSettings::kBravoKeyVariable,
                              AdvertSettings::kCharlieKeyVariable, AdvertSettings::kDeltaKeyVariable})
            ::unsetenv(v);
    }
    ~KeyUnset() { ::unsetenv(AdvertSettings::kCharlieKeyVariable); }
};

// No network has its key (the shipped game.json): no advert, no save-me offer, no video button.
TEST(Ads_NoNetwork, FortyGamesShowNoAdvertAndMakeNoOfferOfAVideo) {
    KeyUnset keys;
    Outcome o = FortyGames(false);
    EXPECT_EQ(o.games, 40);
    EXPECT_EQ(o.advertFrames, 0);
    EXPECT_EQ(o.advertsShown, 0u);
    EXPECT_EQ(o.saveMeFrames, 0);
    EXPECT_EQ(o.watchButtonFrames, 0);
    EXPECT_FALSE(o.coinShopOffersVideo);
}

// A key, or a development run, brings the schedule's adverts and offers back as they were.
TEST(Ads_NoNetwork, AKeyOrADevelopmentRunBringsTheAdvertsBack) {
    KeyUnset keys;
    ::setenv(AdvertSettings::kCharlieKeyVariable, "test-key", 1);
    Outcome keyed = FortyGames(false);
    EXPECT_EQ(keyed.games, 40);
    EXPECT_GT(keyed.advertsShown, 0u);
    EXPECT_GT(keyed.saveMeFrames, 0);
    EXPECT_GT(keyed.watchButtonFrames, 0);
    EXPECT_TRUE(keyed.coinShopOffersVideo);
    ::unsetenv(AdvertSettings::kCharlieKeyVariable);

    Outcome dev = FortyGames(true);
    EXPECT_GT(dev.advertsShown, 0u);
    EXPECT_GT(dev.saveMeFrames, 0);
}

}  // namespace
