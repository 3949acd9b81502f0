#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Alpha_Controller;
class Bravo_Controller;
class Charlie_Controller;
class Delta_Controller;
class GameController;

// The advert mediation: rotates the first-choice network from one advert to the next, falls back
// to a second network when the first has nothing ready, shows on the network it found, and pays
// the reward of a rewarded video watched to the end. Lives on the object "Ads_Controller", which
// is kept across scene changes, with one adapter per network below it.
class Ads_Controller : public eng::ComponentOf<Ads_Controller> {
public:
    enum class NetworkList { Alpha = 0, Bravo = 1, Charlie = 2, Delta = 3 };
    enum class Rewarded { None = 0, Coins = 1, Respawn = 2, GameMode = 3 };

    static inline Ads_Controller* instance = nullptr;
    // Base of the coin reward, doubled before each payout while below 800; 25 at every launch.
    static inline int VIDEO_REWARD_AMOUNT = 25;

    // False when no network can serve (none has its key, and not a development run): the game then
    // makes no offer that needs a video. Scenario scripts and tests drive their scripted
    // networks, which count as there.
    bool networksConfigured = true;

    Rewarded RewardedCondition = Rewarded::None;
    eng::Ref<Charlie_Controller> Charlie;
    eng::Ref<Bravo_Controller> Bravo;
    eng::Ref<Delta_Controller> Delta;
    eng::Ref<Alpha_Controller> Alpha;
    eng::Ref<GameController> gameController;
    int CurrentInterstitialIndex = 0;
    int CurrentRewardedIndex = 0;
    NetworkList interstitialNetwork = NetworkList::Alpha;
    NetworkList rewardedNetwork = NetworkList::Alpha;

    const char* typeName() const override { return "Ads_Controller"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void onDestroy() override;

    // Whether an offer of a video may be shown at all (the free-coins button, the save-me offer).
    static bool VideosOffered() { return instance && instance->networksConfigured; }

    bool Has_Interstitial();
    void Show_Interstitial();
    bool Has_Rewarded();
    void Show_Rewarded(Rewarded condition);
    // Pays the reward of the rewarded video shown last, once.
    void RewardEvent();
    // An adapter's report that its video was watched to the end: pays only when the video
    // shown last was this network's and is still unpaid, so a repeated or late report pays
    // nothing.
    void RewardEvent(NetworkList from);
    void VIDEO_BEGAN();
    void VIDEO_END();

    // The rows of the checks.
    bool AlphaInters();
    bool BravoInters();
    bool CharlieInters();
    bool DeltaInters();
    bool AlphaRewarded();
    bool BravoRewarded();
    bool CharlieRewarded();

    // Which network owes the reward of the video on show, if any (tests and the state dump).
    std::optional<NetworkList> rewardOwedBy() const { return rewardOwedBy_; }

    static const char* NetworkName(NetworkList n);
    static const char* RewardedName(Rewarded r);
    // "You got 50 coins for free! Watch another ad to get 100 ^_^"
    static std::string CoinsMessage(int amount);

private:
    void ShowRewardedByName(int condition);
    void PayCoins();

    std::optional<NetworkList> rewardOwedBy_;
};
