/*
 * Chooses an advert network, shows its advert and pays for a watched video. A Has_ call takes the
 * row at the current index, asks that row's two networks in turn and leaves the one that is ready
 * in interstitialNetwork or rewardedNetwork. The matching Show_ call reads that field without
 * checking readiness again, so a successful check has to come first. Showing also moves the index
 * on. For videos, Show_Rewarded records what the reward is for and which network owes it, and the
 * adapter's later RewardEvent settles both.
 */
#include "src/ads/Ads_Controller.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "src/ads/AdvertOverlay.h"
#include "src/ads/Alpha_Controller.h"
#include "src/ads/Bravo_Controller.h"
#include "src/ads/Charlie_Controller.h"
#include "src/ads/Delta_Controller.h"
#include "src/play/PlayServices.h"

namespace {

using Network = Ads_Controller::NetworkList;

constexpr int kMaxRewardAmount = 800;

// One row of a check: the first choice, what is logged, the fallback.
struct Row {
    // first is asked before second. Of the texts, found is logged when first is ready, failed
    // before second is tried, and alternate when second is ready.
    Network first;
    Network second;
    const char* found;
    const char* failed;
    const char* alternate;
};

// The order is fixed: the checks below pick rows by position, and CurrentInterstitialIndex counts
// through the same order from 0 to 3.
constexpr Row kInterstitialRows[] = {
    {Network::Alpha, Network::Charlie, "Custom ads : Has Alpha Ad", "Custom ads : Alpha Failed searching for charlie",
     "Custom ads : Has Charlie Ad as alpha alternate"},
    {Network::Bravo, Network::Charlie, "Custom ads : Has Bravo Ad", "Custom ads : Bravo Failed searching for charlie",
     "Custom ads : Has Charlie Ad as Bravo alternate"},
    {Network::Charlie, Network::Bravo, "Custom ads : Has Charlie Ad", "Custom ads : Charlie Failed searching for Bravo",
     "Custom ads : Has Bravo Ad as Charlie alternate"},
    {Network::Delta, Network::Bravo, "Custom ads : Has Delta Ad", "Custom ads : Delta Failed searching for Bravo",
     "Custom ads : Has Bravo Ad as Delta alternate"},
};

// Three rows only, since Delta serves no rewarded videos; CurrentRewardedIndex therefore wraps
// after 2.
constexpr Row kRewardedRows[] = {
    {Network::Alpha, Network::Charlie, "Custom ads : Has Alpha Rewarded Ad",
     "Custom ads : Alpha Failed searching for charlie Rewarded", "Custom ads : Has Charlie Rewarded Ad as alpha alternate"},
    {Network::Bravo, Network::Charlie, "Custom ads : Has Bravo Rewarded Ad",
     "Custom ads : Bravo Failed searching for charlie Rewarded", "Custom ads : Has Charlie Rewarded Ad as Bravo alternate"},
    {Network::Charlie, Network::Bravo, "Custom ads : Has Charlie Rewarded Ad",
     "Custom ads : Charlie Failed searching for Bravo Rewarded", "Custom ads : Has Bravo Rewarded Ad as Charlie alternate"},
};

// The next first choice after a show: 0, 1, ... count - 1, then 0 again.
int NextIndex(int index, int count) { return index >= 0 && index < count - 1 ? index + 1 : 0; }

void SyncOverlay() {
    if (AdvertOverlay::instance) AdvertOverlay::instance->Sync();
}

}  // namespace

const eng::CallTable* Ads_Controller::calls() const {
    // Built once and shared by all instances. RewardEvent has two overloads, so the cast is needed
    // to select the one without an argument.
    static const eng::CallTable table{
        eng::call<&Ads_Controller::Has_Interstitial>("Has_Interstitial"),
        eng::call<&Ads_Controller::Show_Interstitial>("Show_Interstitial"),
        eng::call<&Ads_Controller::Has_Rewarded>("Has_Rewarded"),
        // By name the condition is its number: 1 Coins, 2 Respawn, 3 GameMode.
        eng::call<&Ads_Controller::ShowRewardedByName>("Show_Rewarded"),
        eng::call<static_cast<void (Ads_Controller::*)()>(&Ads_Controller::RewardEvent)>("RewardEvent"),
        eng::call<&Ads_Controller::VIDEO_BEGAN>("VIDEO_BEGAN"),
        eng::call<&Ads_Controller::VIDEO_END>("VIDEO_END"),
    };
    return &table;
}

void Ads_Controller::awake() {
    instance = this;
    // One mediator per launch, so the coin reward starts over with it.
    VIDEO_REWARD_AMOUNT = 25;
}

void Ads_Controller::onDestroy() {
    // Cleared only if it still points here, so destroying an older mediator does not wipe out a
    // newer one that has since set itself in awake.
    if (instance == this) instance = nullptr;
}

const char* Ads_Controller::NetworkName(NetworkList n) {
    switch (n) {
        case NetworkList::Alpha:
            return "Alpha";
        case NetworkList::Bravo:
            return "Bravo";
        case NetworkList::Charlie:
            return "Charlie";
        case NetworkList::Delta:
            return "Delta";
    }
    return "Alpha";
}

const char* Ads_Controller::RewardedName(Rewarded r) {
    switch (r) {
        case Rewarded::None:
            return "None";
        case Rewarded::Coins:
            return "Coins";
        case Rewarded::Respawn:
            return "Respawn";
        case Rewarded::GameMode:
            return "GameMode";
    }
    return "None";
}

std::string Ads_Controller::CoinsMessage(int amount) {
    // Names the payout that follows this one, held at the cap: 50 promises 100, 400 promises 800,
    // and 800 promises 800 again.
    int next = std::min(amount * 2, kMaxRewardAmount);
    return "You got " + std::to_string(amount) + " coins for free! Watch another ad to get " + std::to_string(next) + " ^_^";
}

// ---- Checks ----

namespace {

// Has this network an advert of the kind ready? The network's own check, which loads one on a miss.
bool Ask(const Ads_Controller& ads, Network n, bool interstitial) {
    // A network whose adapter reference is null simply has nothing ready, so the check moves on to
    // the fallback.
    switch (n) {
        case Network::Alpha:
            if (auto* a = ads.Alpha.get()) return interstitial ? a->HasInterstiatial() : a->HasRewarded();
            return false;
        case Network::Bravo:
            if (auto* b = ads.Bravo.get()) return interstitial ? b->HasInterstiatial() : b->HasRewarded();
            return false;
        case Network::Charlie:
            if (auto* c = ads.Charlie.get()) return interstitial ? c->HasInterstiatial() : c->HasRewarded();
            return false;
        case Network::Delta:
            // A rewarded request is answered with false before the adapter is asked.
            if (auto* d = ads.Delta.get()) return interstitial && d->HasInterstiatial();
            return false;
    }
    return false;
}

// After a miss of the first choice: Alpha, Bravo and Delta are asked to load one more.
void LoadAfterMiss(const Ads_Controller& ads, Network n, bool interstitial) {
    switch (n) {
        case Network::Alpha:
            if (auto* a = ads.Alpha.get()) {
                if (interstitial) a->CacheInterstitial();
                else a->CacheRewarded();
            }
            break;
        case Network::Bravo:
            if (auto* b = ads.Bravo.get()) {
                if (interstitial) b->CacheInterstitial();
                else b->CacheRewarded();
            }
            break;
        case Network::Delta:
            if (auto* d = ads.Delta.get(); d && interstitial) d->RequestInterstitial();
            break;
        case Network::Charlie:
            break;  // it loads by itself
    }
}

// Tries the row's first network, then its second. found is written only on success; after a double
// miss it keeps the network of an earlier check, so callers must go by the returned bool.
bool Check(const Ads_Controller& ads, const Row& row, bool interstitial, Network& found) {
    if (Ask(ads, row.first, interstitial)) {
        eng::log().info(row.found);
        found = row.first;
        return true;
    }
    eng::log().info(row.failed);
    // Asked for before the fallback is tried, so the first choice is told to load even when the
    // second network serves this time.
    LoadAfterMiss(ads, row.first, interstitial);
    if (Ask(ads, row.second, interstitial)) {
        eng::log().info(row.alternate);
        found = row.second;
        return true;
    }
    return false;
}

}  // namespace

// Each of these ties one row to the field its result goes into: interstitial rows write
// interstitialNetwork and rewarded rows write rewardedNetwork, so a check of one kind never
// disturbs a pending show of the other.
bool Ads_Controller::AlphaInters() { return Check(*this, kInterstitialRows[0], true, interstitialNetwork); }
bool Ads_Controller::BravoInters() { return Check(*this, kInterstitialRows[1], true, interstitialNetwork); }
bool Ads_Controller::CharlieInters() { return Check(*this, kInterstitialRows[2], true, interstitialNetwork); }
bool Ads_Controller::DeltaInters() { return Check(*this, kInterstitialRows[3], true, interstitialNetwork); }
bool Ads_Controller::AlphaRewarded() { return Check(*this, kRewardedRows[0], false, rewardedNetwork); }
// Its fallback asks Charlie for a video, not for an interstitial: only a ready video can be shown.
bool Ads_Controller::BravoRewarded() { return Check(*this, kRewardedRows[1], false, rewardedNetwork); }
bool Ads_Controller::CharlieRewarded() { return Check(*this, kRewardedRows[2], false, rewardedNetwork); }

// The index decides only who is asked first; the network that will show is the one left in
// interstitialNetwork. A development run ignores the index, and its Charlie row can still fall
// back to Bravo. An index outside 0 to 3 finds nothing.
bool Ads_Controller::Has_Interstitial() {
    // The development editor always goes through Charlie.
    if (gameObject().engine().developmentMode()) return CharlieInters();
    switch (CurrentInterstitialIndex) {
        case 0:
            return AlphaInters();
        case 1:
            return BravoInters();
        case 2:
            return CharlieInters();
        case 3:
            return DeltaInters();
        default:
            return false;
    }
}

// Works as Has_Interstitial does, with its own index and the three rewarded rows, so the two
// rotations advance independently.
bool Ads_Controller::Has_Rewarded() {
    if (gameObject().engine().developmentMode()) return CharlieRewarded();
    switch (CurrentRewardedIndex) {
        case 0:
            return AlphaRewarded();
        case 1:
            return BravoRewarded();
        case 2:
            return CharlieRewarded();
        default:
            return false;
    }
}

// ---- Shows ----

void Ads_Controller::Show_Interstitial() {
    // The rotation moves by one place whichever network serves. If index 0 missed on Alpha and
    // Charlie stepped in, the index becomes 1 and the next check starts with Bravo, not with the
    // network after Charlie.
    CurrentInterstitialIndex = NextIndex(CurrentInterstitialIndex, 4);
    switch (interstitialNetwork) {
        case NetworkList::Alpha:
            if (auto* a = Alpha.get()) a->ShowInterstitial();
            break;
        case NetworkList::Bravo:
            if (auto* b = Bravo.get()) b->ShowInterstitial();
            break;
        case NetworkList::Charlie:
            if (auto* c = Charlie.get()) c->ShowInterstitial();
            break;
        case NetworkList::Delta:
            if (auto* d = Delta.get()) d->ShowInterstitial();
            break;
    }
    SyncOverlay();
}

// Starting a new show replaces the condition and the debt of the one before, so an unpaid earlier
// video can no longer pay under its own condition.
void Ads_Controller::Show_Rewarded(Rewarded condition) {
    RewardedCondition = condition;
    eng::log().info("Show Rewarded Here");
    eng::log().info(std::string("Show Ads From : ") + NetworkName(rewardedNetwork));
    CurrentRewardedIndex = NextIndex(CurrentRewardedIndex, 3);
    // The reward of this show is owed by its network alone, and only once.
    rewardOwedBy_.reset();
    switch (rewardedNetwork) {
        case NetworkList::Alpha:
            // Set before ShowRewarded is called, so that a report made from inside that call
            // already finds its reward due.
            rewardOwedBy_ = NetworkList::Alpha;
            if (auto* a = Alpha.get()) a->ShowRewarded();
            break;
        case NetworkList::Bravo:
            rewardOwedBy_ = NetworkList::Bravo;
            if (auto* b = Bravo.get()) b->ShowRewarded();
            break;
        case NetworkList::Charlie:
            rewardOwedBy_ = NetworkList::Charlie;
            if (auto* c = Charlie.get()) c->ShowRewarded();
            break;
        case NetworkList::Delta:
            break;  // no rewarded videos on Delta
    }
    SyncOverlay();
}

void Ads_Controller::ShowRewardedByName(int condition) {
    // Keeps the cast within the enum: 0 to 3 are its values, and other numbers start no show.
    if (condition < 0 || condition > 3) return;
    Show_Rewarded(static_cast<Rewarded>(condition));
}

// ---- Reward ----

void Ads_Controller::RewardEvent(NetworkList from) {
    // An empty optional compares unequal to every network, so this one test turns away both a
    // report from the wrong network and a report when nothing is owed.
    if (rewardOwedBy_ != from) {
        eng::log().info(std::string("Custom ads : reward from ") + NetworkName(from) + " ignored, none is due");
        return;
    }
    RewardEvent();
}

// Pays by RewardedCondition alone, without asking which network reported; adapters that need that
// check go through the overload above.
void Ads_Controller::RewardEvent() {
    // The debt is cleared before paying, so a network's report that arrives during the payout is
    // ignored.
    rewardOwedBy_.reset();
    switch (RewardedCondition) {
        case Rewarded::Respawn:
            play::SaveMeToPause();
            break;
        case Rewarded::Coins:
            PayCoins();
            break;
        case Rewarded::GameMode:
        case Rewarded::None:
            break;
    }
    // With the condition back at None, a further call pays nothing until the next Show_Rewarded
    // sets one.
    RewardedCondition = Rewarded::None;
}

void Ads_Controller::PayCoins() {
    // Doubling comes before paying, so the base of 25 is never paid itself: payouts run 50, 100,
    // 200, 400, 800 and then stay at 800. The test looks at the amount before doubling, so the cap
    // is met exactly only because 25 doubles to 800; a base of 30 would reach 960.
    if (VIDEO_REWARD_AMOUNT < kMaxRewardAmount) VIDEO_REWARD_AMOUNT *= 2;
    int amount = VIDEO_REWARD_AMOUNT;
    // The message gets the amount already doubled, the same figure that is added to the currency
    // below.
    play::SetPrompt("Congrats", CoinsMessage(amount));
    // The mediator outlives the main scene; a new one brings a new game controller.
    play::UpdateCurrency(amount, gameController.get());
    play::PromptPanelMenu(1, false);
}

void Ads_Controller::VIDEO_BEGAN() { eng::log().info("Video Began Stop All Sounds"); }

void Ads_Controller::VIDEO_END() { eng::log().info("Video End Resume All Sounds"); }
