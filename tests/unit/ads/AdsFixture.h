#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/ScriptedAdScreen.h"
#include "engine/platform/Services.h"
#include "src/ads/Ads_Controller.h"
#include "src/ads/AdvertOverlay.h"
#include "src/ads/Alpha_Controller.h"
#include "src/ads/Bravo_Controller.h"
#include "src/ads/Charlie_Controller.h"
#include "src/ads/Delta_Controller.h"
#include "src/scenario/ScriptedAds.h"
#include "tests/unit/game/GameFlowFixture.h"

using Lines = std::vector<std::string>;
using Net = Ads_Controller::NetworkList;

// The main scene with the advert mediation over the scripted networks, which start with nothing
// loaded and loads that find nothing.
struct AdsFixture : GameFlowFixture {
    void SetUp() override {
        GameFlowFixture::SetUp();
        boot();
        screen().clearRecords();
        eng::log().clear();
    }

    Ads_Controller& ads() { return *Ads_Controller::instance; }
    eng::ScriptedAdScreen& screen() { return *engine.services().standIns().adScreen; }
    // As the scenario command `ads NETWORK KIND ready|empty` does.
    void ready(const std::string& network, const std::string& kind, bool on = true) {
        twq::ScriptedAds::setReady(engine.services(), network, kind, on);
    }
    // Every log line since the last call (or the start of the test).
    Lines takeLog() {
        Lines lines = eng::log().lastLines(eng::log().size());
        eng::log().clear();
        return lines;
    }
    static const char* name(Net n) { return Ads_Controller::NetworkName(n); }
    // The network and kind of the advert on screen, as "Alpha rewarded"; "" for none.
    std::string onScreen() {
        auto r = screen().current();
        return r ? std::string(eng::adNetworkName(r->network)) + " " + std::string(eng::adKindName(r->kind)) : "";
    }
    int coins() { return pd().currency; }

    // A rewarded check that finds `network` first and shows there for `condition`.
    void showRewardedOn(Net network, Ads_Controller::Rewarded condition) {
        ads().CurrentRewardedIndex = network == Net::Alpha ? 0 : network == Net::Bravo ? 1 : 2;
        ready(name(network), "rewarded");
        ASSERT_TRUE(ads().Has_Rewarded());
        ASSERT_EQ(ads().rewardedNetwork, network);
        ads().Show_Rewarded(condition);
        frames(1);  // the network's show events
    }

    // The prompt panel's texts, wherever the interface keeps them.
    eng::Text* promptText(const char* objectName) {
        eng::GameObject* o = engine.findAny(objectName);
        if (!o) {
            o = &engine.createObject(objectName, engine.find("Canvas"));
            o->addComponent<eng::Text>();
        }
        return o->getComponent<eng::Text>();
    }
};
