/*
 * Runs the gift's wait from a stored stamp and the wall clock instead of counting frames.
 * ComputeWait reads the stamp and either shows the gift through ActivateGift or starts the
 * countdown; update then calls Ticker when the whole second changes, until the wait reaches 0.
 * CollectGift stores a new stamp, starts the next wait and pays the coins. The text and the
 * picture take turns: one is shown while waiting, the other while the gift is ready.
 */
#include "src/rewards/GiftsController.h"

#include <algorithm>
#include <climits>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "src/play/PlayServices.h"
#include "src/player/StoredKeys.h"

const eng::CallTable* GiftsController::calls() const {
    static const eng::CallTable table{
        eng::call<&GiftsController::UpdateTimeReference>("UpdateTimeReference"),
        eng::call<&GiftsController::Ticker>("Ticker"),
        eng::call<&GiftsController::ActivateGift>("ActivateGift"),
        eng::call<&GiftsController::CollectGift>("CollectGift"),
    };
    return &table;
}

int GiftsController::TimeStamp() {
    std::int64_t s = eng::engine().services().clock().utcSeconds() - kStampEpoch;
    // Held in 64 bits until clamped, because the clock may give a time that an int cannot hold.
    return int(std::clamp<std::int64_t>(s, INT_MIN, INT_MAX));
}

std::string GiftsController::ConvertToMS(int seconds) {
    seconds = std::max(seconds, 0);
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::string out = (seconds < 600 ? "0" : "") + std::to_string(minutes);
    out += '\n';
    out += (rest < 10 ? "0" : "") + std::to_string(rest);
    return out;
}

int GiftsController::WaitFromStamp() {
    const int now = TimeStamp();
    if (stamp_ > now) {
        // The clock went back: the wait starts again from now, never longer than one period.
        eng::log().warning("The gift's last collection lies ahead of the clock; counting from now");
        stamp_ = now;
        // Stored too, or the next read of the key would bring the future stamp back.
        StoredKeys::Write(StoredKeys::lastGiftCollectionTime, stamp_);
    }
    // A stamp 120 s old leaves 180; one 4000 s old gives -3700, which the clamp makes 0. The sum
    // is done in long long so that a stamp far in the past cannot overflow it.
    const long long left = (long long)DEFAULT_GIFT_TIME + stamp_ - now;
    return int(std::clamp<long long>(left, 0, DEFAULT_GIFT_TIME));
}

void GiftsController::ComputeWait() {
    // A first start finds no stamp: the first gift is ready at once.
    if (!eng::engine().prefs().hasKey(StoredKeys::lastGiftCollectionTime))
        StoredKeys::Write(StoredKeys::lastGiftCollectionTime, TimeStamp() - DEFAULT_GIFT_TIME);
    stamp_ = StoredKeys::ReadInt(StoredKeys::lastGiftCollectionTime);
    remainingTime = WaitFromStamp();
    if (remainingTime < 1) {
        ActivateGift();
        return;
    }
    isActivated = false;
    giftImage.setActive(false);
    timeText.setActive(true);
    timeText.setText(ConvertToMS(remainingTime));
    ticking_ = true;
}

void GiftsController::start() { ComputeWait(); }

void GiftsController::RestartForRun() {
    ticking_ = false;
    ComputeWait();
    // ComputeWait writes no text when the gift is ready, so it is written here and then reads "00"
    // over "00".
    timeText.setText(ConvertToMS(remainingTime > 0 ? remainingTime : 0));
}

void GiftsController::update() {
    if (!ticking_) return;
    // Compared with the value last shown, so the text is set when the second turns and not on each
    // frame.
    if (WaitFromStamp() != remainingTime) Ticker();
}

int GiftsController::SecondsLeft() {
    if (ticking_ && WaitFromStamp() != remainingTime) Ticker();
    return remainingTime;
}

void GiftsController::UpdateTimeReference() {
    ticking_ = false;
    ComputeWait();
}

void GiftsController::Ticker() {
    remainingTime = WaitFromStamp();
    timeText.setText(ConvertToMS(remainingTime));
    if (remainingTime <= 0) ActivateGift();
}

void GiftsController::ActivateGift() {
    ticking_ = false;
    timeText.setActive(false);
    giftImage.setActive(true);
    isActivated = true;
}

void GiftsController::CollectGift() {
    // A second press finds the flag cleared below and pays nothing.
    if (!isActivated) return;
    stamp_ = TimeStamp();
    StoredKeys::Write(StoredKeys::lastGiftCollectionTime, stamp_);
    timeText.setActive(true);
    giftImage.setActive(false);
    isActivated = false;
    remainingTime = DEFAULT_GIFT_TIME;
    timeText.setText(ConvertToMS(DEFAULT_GIFT_TIME));
    ticking_ = true;
    play::SetPrompt(kPromptHeading, kPromptText);
    play::PromptPanelMenu(1, false);
    play::UpdateCurrency(GIFT_CURRENCY, gameController.get());
}
