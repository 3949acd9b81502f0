#include "src/app/RunStart.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/ScriptedAlphaAds.h"
#include "engine/platform/ScriptedBravoAds.h"
#include "engine/platform/ScriptedCharlieAds.h"
#include "engine/platform/ScriptedClock.h"
#include "engine/platform/ScriptedDeltaAds.h"
#include "engine/platform/ScriptedGameServices.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/Services.h"
#include "src/ads/Ads_Controller.h"
#include "src/app/GameApp.h"
#include "src/daily/DailyRun.h"
#include "src/game/GameController.h"
#include "src/play/ModeCatalog.h"
#include "src/player/PlayerData.h"
#include "src/player/StoredKeys.h"
#include "src/rewards/GiftsController.h"
#include "src/ui/UIController.h"

namespace twq {

namespace {

// The stored keys a run reads, or writes from what it read: the player's counts and balance, the
// speed, the look (theme, night, character, shapes, motion), sound, the schedules a run's end
// moves on (adverts, the rate prompt, the fast-mode offer) and the gift's time stamp. The best
// scores of every mode and speed are read by their prefix.
constexpr std::array<std::string_view, 32> kRunKeys = {
    StoredKeys::currency,
    StoredKeys::lifeTimePlays,
    StoredKeys::playsThisSession,
    StoredKeys::lifetimeScore,
    StoredKeys::NoOfTwirqsPassed,
    StoredKeys::previousTimeSpent,
    StoredKeys::isFastMode,
    StoredKeys::keyIsFirstTimeLaunch,
    StoredKeys::VantorSign,
    StoredKeys::KEY_TotalGamesPlayedCount,
    StoredKeys::KEY_firstTimeAdShownKey,
    StoredKeys::KEY_nextAdShowCount,
    StoredKeys::TryFastMenuShown,
    StoredKeys::KEY_NextTimeShow,
    StoredKeys::KEY_ShowRateUI,
    StoredKeys::KEY_IsRated,
    StoredKeys::RateClicked,
    StoredKeys::KEY_SoundOff,
    StoredKeys::KEY_SFXOff,
    StoredKeys::isNightMode,
    StoredKeys::SelectedThemeIndex,
    StoredKeys::noOfThemeBought,
    StoredKeys::selectedCharIndex,
    StoredKeys::CharUnlockList,
    StoredKeys::lastGiftCollectionTime,
    StoredKeys::KEY_ColorShapes,
    StoredKeys::KEY_ReduceMotion,
    DailyRun::kEntryDay,
    DailyRun::kEntryScore,
    DailyRun::kStreak,
    DailyRun::kPaidDay,
    DailyRun::kLatestDay,
};

// Matched as a prefix, so the best-score keys need no entries in kRunKeys.
constexpr std::string_view kBestPrefix = "highScore";

// A replay's menu is reached within this many frames of its boot, or never.
constexpr int kMaxMenuFrames = 60 * 30;

}  // namespace

const char* RunStart::ModeName(int mode) { return ModeCatalog::Row(mode).recordName; }

// The reverse of ModeName, by exact, case-sensitive match against the catalog's record names.
// ReachMenu relies on the -1 to refuse a replay whose mode name is unknown.
int RunStart::ModeFromName(std::string_view name) {
    for (int i = 0; i < ModeCatalog::Count(); ++i)
        if (name == ModeCatalog::Row(i).recordName) return i;
    return -1;
}

// Two families of keys match by prefix and the rest must equal a table entry. A key shorter than a
// prefix is safe to test: substr then gives the whole key, which simply compares unequal.
bool RunStart::RunReads(std::string_view key) {
    if (key.substr(0, kBestPrefix.size()) == kBestPrefix) return true;
    if (key.substr(0, StoredKeys::RuleCardSeenPrefix.size()) == StoredKeys::RuleCardSeenPrefix) return true;
    for (std::string_view k : kRunKeys)
        if (k == key) return true;
    return false;
}

// Filters the whole store through RunReads, so a key that is not stored is absent from the result
// rather than written with a default.
std::vector<std::pair<std::string, eng::PrefValue>> RunStart::StoredForRun(GameApp& app) {
    std::vector<std::pair<std::string, eng::PrefValue>> out;
    for (auto& [key, value] : app.engine().prefs().entries()) {
        if (!RunReads(key)) continue;
        // The time played counts on from what this launch read, not from what the last run's end
        // stored (the launch's time is already in that).
        if (key == StoredKeys::previousTimeSpent && GameController::_instance)
            out.emplace_back(key, eng::PrefValue(GameController::_instance->previousTimeSpent));
        else out.emplace_back(key, value);
    }
    return out;
}

// Overwrites only the keys the replay holds; other stored keys stay as they are. An int is written
// as an int and anything else is taken as a string.
void RunStart::RestoreStored(GameApp& app, const eng::Replay& replay) {
    eng::PrefStore& prefs = app.engine().prefs();
    for (const auto& [key, value] : replay.prefs) {
        if (auto* i = std::get_if<int>(&value)) prefs.setInt(key, *i);
        else prefs.setString(key, std::get<std::string>(value));
    }
    // Must follow the writes, since it reads the restored value back from the store. Without it
    // the controller would go on counting from the time it read at launch.
    if (auto* gc = GameController::_instance) gc->previousTimeSpent = StoredKeys::ReadCount(StoredKeys::previousTimeSpent);
}

namespace {

// Surroundings and SetSurroundings both walk this order, so changing it would give one network's
// numbers to another. An entry may be null, and callers check for that.
std::array<eng::ScriptedAdNetwork*, 4> AdNetworks(GameApp& app) {
    const auto& in = app.engine().services().standIns();
    return {in.alpha, in.bravo, in.charlie, in.delta};
}

constexpr std::array<eng::AdKind, 2> kAdKinds = {eng::AdKind::Interstitial, eng::AdKind::Rewarded};

// Seventeen significant digits bring a double back exactly: 0.1 is written as 0.10000000000000001.
// The longest finite result has 24 characters, which fits this buffer and the 30 that
// ReadSurroundings accepts per word.
std::string Number(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

std::string RunStart::Surroundings(GameApp& app) {
    const auto& in = app.engine().services().standIns();
    std::string out;
    auto add = [&](double v) { out += (out.empty() ? "" : " ") + Number(v); };
    add(double(app.engine().services().clock().utcSeconds()));
    add(in.network ? in.network->isReachable() : 1);
    add(in.gameServices ? in.gameServices->isSignedIn() : 0);
    const Ads_Controller* ads = Ads_Controller::instance;
    add(ads ? ads->CurrentInterstitialIndex : 0);
    add(ads ? ads->CurrentRewardedIndex : 0);
    add(ads ? int(ads->interstitialNetwork) : 0);
    add(ads ? int(ads->rewardedNetwork) : 0);
    add(Ads_Controller::VIDEO_REWARD_AMOUNT);
    for (eng::ScriptedAdNetwork* n : AdNetworks(app))
        for (eng::AdKind k : kAdKinds) {
            // A null network writes a default slot, which keeps the later numbers in their places
            // and the total at 48.
            eng::ScriptedAdNetwork::SlotState st = n ? n->slotState(k) : eng::ScriptedAdNetwork::SlotState{};
            add(st.loaded);
            add(st.loading);
            add(st.fill);
            add(st.loadTime);
            add(st.loadLeft);
        }
    return out;
}

namespace {

// The wall clock, network, sign-in, the rotation (4), the video reward, then 4 networks x 2 kinds
// x 5 numbers.
constexpr size_t kSurroundingsCount = 8 + 4 * 2 * 5;

// Parses strictly, one word at a time. On failure v may be partly filled, so it is only to be used
// after a true result.
bool ReadSurroundings(std::string_view text, std::array<double, kSurroundingsCount>& v) {
    constexpr size_t kCount = kSurroundingsCount;
    size_t n = 0;
    while (!text.empty()) {
        size_t sp = text.find(' ');
        std::string word(text.substr(0, sp));
        text = sp == std::string_view::npos ? std::string_view{} : text.substr(sp + 1);
        // The count is tested before anything is stored, so a 49th word cannot write past the
        // array. An empty word comes from a leading or doubled space. The character set keeps out
        // forms strtod would take, such as "nan", "inf" or "0x10".
        if (n >= kCount || word.empty() || word.size() > 30 || word.find_first_not_of("0123456789.e+-") != std::string::npos)
            return false;
        char* end = nullptr;
        double d = std::strtod(word.c_str(), &end);
        // A word like "1-2" passes the character test but strtod stops at the second sign, so *end
        // is not zero. "1e999" overflows to infinity and is refused too.
        if (*end || !std::isfinite(d) || d < -1e6 || d > 2e12) return false;
        v[n++] = d;
    }
    if (n != kCount) return false;
    // These values are later cast to integers or to the network enum, so they must be whole and in
    // range: for a limit of 4, 3 passes while 4, 2.5 and -1 do not.
    auto index = [](double d, double below) { return d >= 0 && d == std::floor(d) && d < below; };
    return index(v[0], double(eng::Replay::kMaxClock)) && index(v[3], 1000) && index(v[4], 1000) && index(v[5], 4) &&
           index(v[6], 4) && index(v[7], 1 << 30);
}

}  // namespace

bool RunStart::SurroundingsValid(std::string_view text) {
    std::array<double, kSurroundingsCount> v{};
    return ReadSurroundings(text, v);
}

bool RunStart::SetSurroundings(GameApp& app, std::string_view text) {
    std::array<double, kSurroundingsCount> v{};
    if (!ReadSurroundings(text, v)) return false;
    auto flag = [](double d) { return d != 0; };
    const auto& in = app.engine().services().standIns();
    if (in.clock) in.clock->set(int64_t(v[0]));
    if (in.network) in.network->setReachable(flag(v[1]));
    if (in.gameServices) in.gameServices->setSignedIn(flag(v[2]));
    if (Ads_Controller* ads = Ads_Controller::instance) {
        ads->CurrentInterstitialIndex = int(v[3]);
        ads->CurrentRewardedIndex = int(v[4]);
        ads->interstitialNetwork = Ads_Controller::NetworkList(int(v[5]));
        ads->rewardedNetwork = Ads_Controller::NetworkList(int(v[6]));
    }
    Ads_Controller::VIDEO_REWARD_AMOUNT = int(v[7]);
    // Slots follow the eight leading numbers, five to each. The second network's rewarded slot,
    // for example, starts at 8 + 3 * 5 = 23.
    size_t i = 8;
    for (eng::ScriptedAdNetwork* net : AdNetworks(app))
        for (eng::AdKind k : kAdKinds) {
            eng::ScriptedAdNetwork::SlotState st{flag(v[i]), flag(v[i + 1]), flag(v[i + 2]), v[i + 3], v[i + 4]};
            // Advances even when the network is null, or every later slot would read the wrong
            // numbers.
            i += 5;
            if (net) net->setSlotState(k, st);
        }
    return true;
}

// Takes two draws, the first as the high half: 1 then 2 gives 0x100000002. Begin reseeds this same
// generator, so the seed has to be drawn before it.
uint64_t RunStart::DrawSeed(GameApp& app) {
    eng::Random& r = app.engine().random();
    uint64_t high = r.nextU32();
    return (high << 32) | r.nextU32();
}

// The generator is seeded first, so whatever the later steps draw comes from the run's own seed.
// Without a game controller, seeding is all that happens.
void RunStart::Begin(GameApp& app, uint64_t seed, std::optional<DailySeed::Date> daily) {
    eng::Engine& e = app.engine();
    e.random().seed(seed);
    GameController* gc = GameController::_instance;
    if (!gc) return;
    gc->runStartPending = false;
    if (DailyRun* d = DailyRun::instance) d->RunBegins(daily);
    // What the menu left in the player's numbers is what the store holds (a replay wrote it back).
    if (PlayerData* pd = PlayerData::instance) {
        pd->lifeTimePlays = StoredKeys::ReadCount(StoredKeys::lifeTimePlays);
        pd->playsThisSession = StoredKeys::ReadCount(StoredKeys::playsThisSession);
        pd->lifetimeScore = StoredKeys::ReadCount(StoredKeys::lifetimeScore);
        pd->currency = StoredKeys::ReadCount(StoredKeys::currency);
        pd->tempCurrency = pd->currency;
        pd->NoOfTwirqsPassed = StoredKeys::ReadCount(StoredKeys::NoOfTwirqsPassed);
        // The key depends on the controller's current mode and speed, so both must be settled
        // before Begin is called.
        pd->highScore = StoredKeys::ReadCount(PlayerData::HighScoreKey(gc->currentGameModeIndex, gc->isFastMode));
        pd->currentScore = 0;
    }
    // The mode's scene is made again, so its controller, rings, ball and their calls start as on
    // a launch whatever the menu and earlier runs left; the run starts once it is bound.
    gc->ClearCurrentGameMode();
    if (UIController* ui = UIController::_instance) {
        ui->RestartForRun();
        if (GiftsController* gifts = ui->giftsController.get()) gifts->RestartForRun();
    }
    // The effect channels start empty, as on a launch: a menu sound still playing at the tap
    // (a button's click) stops there.
    for (int i = 0; i < e.audio().effectCount(); ++i) {
        eng::AudioChannel* ch = e.audio().effect(i);
        if (!ch) continue;
        ch->stop();
        ch->setClip(nullptr);
        ch->setVolume(1);
    }
    // Loaded only after the old mode is cleared and the interface reset, with GameStart following
    // once the load has been asked for.
    e.scenes().load(ModeCatalog::SceneName(gc->currentGameModeIndex), eng::LoadMode::Additive);
    gc->GameStart();
}

// Checks the replay's mode and speed before booting, so a bad header fails without running a
// frame. On success it returns without another step, leaving the menu ready for the run to start.
bool RunStart::ReachMenu(GameApp& app, const eng::Replay& replay, std::string& error) {
    int mode = ModeFromName(replay.runMode);
    if (mode < 0 || !ModeCatalog::IsMode(mode) || (replay.runSpeed != "normal" && replay.runSpeed != "fast")) {
        error = "the run's mode or speed is not one of this game's";
        return false;
    }
    bool fast = replay.runSpeed == "fast";
    app.boot();
    // Keeps the mode from being requested again on each pass while the switch is still under way.
    bool asked = false;
    for (int i = 0; i < kMaxMenuFrames; ++i) {
        GameController* gc = GameController::_instance;
        UIController* ui = UIController::_instance;
        if (gc && ui && ui->canStartGame && !gc->isGameStarted) {
            // If the menu opens on mode 0 and the replay needs 2, the first ready pass asks for 2.
            // Later passes match neither branch and just step frames, until the index is 2, its
            // controller is bound and a run can start.
            if (gc->currentGameModeIndex != mode && !asked) {
                gc->LoadGameMode(mode);
                asked = true;
            } else if (gc->currentGameModeIndex == mode && gc->levelControllerBound() && gc->CanStartRun()) {
                // The speed is changed last, through the interface's own calls, and only when it
                // differs.
                if (gc->isFastMode != fast) {
                    if (fast) ui->FastMode();
                    else ui->NormalMode();
                }
                return true;
            }
        }
        // Steps with empty input, so nothing is pressed while waiting. The loop gives up after 60
        // * 30 = 1800 frames.
        app.step({});
    }
    error = "the game never reached a menu that starts the run";
    return false;
}

}  // namespace twq
