#include <climits>
#include <string>
#include <utility>

#include "src/access/AccessSettings.h"
#include "src/play/ModeCatalog.h"
#include "src/play/PlayServices.h"
#include "src/player/PlayerData.h"
#include "src/player/StoredKeys.h"
#include "src/ui/UIController.h"
#include "src/ui/UITweens.h"
#include "src/uikit/MenuKit.h"
#include "src/uikit/TextFormat.h"

// The in-run display: the score and its pop-ups, the multiplier, the coin counter's count-up, and
// the game over's figures on the way back to the menu.

using uitweens::E1;
using uitweens::PlayEffect;
using uitweens::SetLookColor;

namespace {
constexpr float kCoinTick = 0.03f;  // seconds per tick of the count-up
constexpr eng::Vec2 kCoinChangeFrom{180, 65};
constexpr float kCoinChangeTo = -28;
}  // namespace

void UIController::StartGame() {
    newRecord = false;
    RemoveMainMenuBtns();
    invoke("SpawnScore", 0.5f);
    SetLookColor(scoreText, menukit::kScoreGrey);
}

void UIController::SpawnScore() {
    int best = PlayerData::instance ? PlayerData::instance->highScore : 0;
    bestScoreText.setText("Best " + std::to_string(best));
    SetLookColor(scoreText, menukit::kScoreGrey);
    scoreText.setActive(true);
}

void UIController::UpdateScore(int score, int highScore, int currency) {
    scoreText.ShakeScale(0.1f, 1);
    scoreText.setText(std::to_string(score));
    scoreGameOverText.setText(std::to_string(score));
    if (highScore != -1) {
        newRecord = true;
        bestScoreText.setText("Best " + std::to_string(highScore));
    }
    if (currency != -1) ShowCoins(currency);
}

void UIController::PlayScoreEffect(int scoreOffset) {
    scoreEffect.KillTweens();
    scoreEffect.setText((scoreOffset > 0 ? "+" : "") + std::to_string(scoreOffset));
    scoreEffect.setAnchoredPosition(defaultScoreEffectTrans);
    SetLookColor(scoreEffect, menukit::kScoreGrey);
    scoreEffect.FadeTo(0, 1);
    // With reduced motion the gain fades where it stands instead of flying up.
    if (AccessSettings::reduceMotion) return;
    eng::TweenOptions up;
    up.relative = true;
    scoreEffect.MoveYTo(100, 1, up);
}

void UIController::UpdateMultiplier(int multiplier) {
    multiplierTempText.setText("x " + std::to_string(multiplier));
    multiplierTempText.setAnchoredPosition({0, ModeCatalog::Row(play::CurrentMode(-1)).multiplierY});
    multiplierTempText.FadeTo(1, 0.01f);
    // The scale is not reset: from the second pop-up on it starts at 1.5.
    eng::TweenOptions pop = E1();
    pop.onComplete = [self = eng::Ref<UIController>(this), multiplier] {
        auto* ui = self.get();
        if (!ui) return;
        ui->multiplierTempText.FadeTo(0, 0.4f);
        PlayEffect("multiplierMovementSound", 1);
        // The flight ends where the resting text stands on the canvas.
        eng::Vec2 to = ui->multiplierTempText.anchoredPosition();
        auto* from = ui->multiplierTempText.rect.get();
        auto* rest = ui->multiplierText.rect.get();
        if (from && rest) to = to + (rest->canvasPivot() - from->canvasPivot());
        eng::TweenOptions fly;
        fly.onComplete = [self, multiplier] {
            auto* u = self.get();
            if (!u) return;
            if (multiplier > 1) u->multiplierText.setActive(true);
            u->multiplierText.setText("x " + std::to_string(multiplier));
            u->multiplierText.ShakeScale(0.5f, 0.8f);
        };
        ui->multiplierTempText.AnchoredTo(to, 0.3f, std::move(fly));
    };
    multiplierTempText.ScaleTo({1.5f, 1.5f, 1.5f}, 0.3f, std::move(pop));
}

void UIController::ShowCoins(int value) {
    Currency_Count = TextFormat::FormatThousands(value);
    std::string text = "^ " + Currency_Count;
    currencyText.setText(text);
    ThemecurrencyText.setText(text);
}

void UIController::UpdateCurrency(bool shouldAnimate) {
    currencyText.KillTweens();
    ThemecurrencyText.KillTweens();
    auto* pd = PlayerData::instance;
    if (!pd) return;
    if (!shouldAnimate) {
        currencyText.ShakeScale(0.5f, 0.3f, true);
        if (ThemecurrencyText.shown()) ThemecurrencyText.ShakeScale(0.3f, 0.6f, true);
        ShowCoins(pd->currency);
        return;
    }
    // Widened: a balance near the int limits must not wrap the difference.
    long long diff = (long long)pd->currency - pd->tempCurrency;
    difference = diff > INT_MAX ? INT_MAX : (diff < INT_MIN ? INT_MIN : int(diff));
    std::string change = difference > 0 ? "+" : "";
    step = TextFormat::CountStep(difference);
    if (difference == 0) return;
    // The count starts from the counted figure: the return to the menu has already written the
    // new balance, which would otherwise stand until the first tick drops it back.
    ShowCoins(pd->tempCurrency);
    currencyUpdateText.setText(change + std::to_string(difference));
    currencyUpdateText.setAnchoredPosition(kCoinChangeFrom);
    currencyUpdateText.setActive(true);
    // The count starts once the change has flown onto the counter. A count already running is
    // not cancelled: the two repetitions join and both end on the balance.
    eng::TweenOptions landed;
    landed.onComplete = [self = eng::Ref<UIController>(this)] {
        auto* ui = self.get();
        if (!ui) return;
        ui->currencyText.ShakeScale(0.5f, 0.3f);
        if (ui->ThemecurrencyText.shown()) ui->ThemecurrencyText.ShakeScale(0.5f, 0.3f);
        ui->invokeRepeating("AnimateCurrency", kCoinTick, kCoinTick);
    };
    currencyUpdateText.MoveYTo(kCoinChangeTo, 0.2f, std::move(landed));
}

void UIController::AnimateCurrency() {
    auto* pd = PlayerData::instance;
    if (!pd) {
        cancelInvoke("AnimateCurrency");
        return;
    }
    int old = pd->tempCurrency;
    pd->tempCurrency = StoredKeys::SaturatingAdd(pd->tempCurrency, step);
    std::string change = old > pd->currency ? "" : "+";
    difference = StoredKeys::SaturatingAdd(difference, -step);
    PlayEffect("scoreSound", 1);
    ShowCoins(pd->tempCurrency);
    currencyUpdateText.setText(change + std::to_string(difference));
    int t = pd->tempCurrency, c = pd->currency;
    if (t == c || (step < 0 && t < c) || (step > 0 && t > c)) {
        // A change that is not a multiple of the step passes the balance on its last tick; the
        // display still ends on the balance itself.
        cancelInvoke("AnimateCurrency");
        ShowCoins(c);
        currencyUpdateText.setActive(false);
        currencyText.setScale({1, 1, 1});
        ThemecurrencyText.setScale({1, 1, 1});
    }
}

void UIController::SetupForMainMenu() {
    cancelInvoke("SpawnScore");
    scoreText.setActive(false);
    ResetGameOverMenu();
}

void UIController::ResetValues() {
    scoreText.setText("0");
    scoreGameOverText.setText("0");
}

// ---- Game over ----

void UIController::GameEnd() {
    runEndedThisLaunch = true;
    lastRunScore = PlayerData::instance ? PlayerData::instance->currentScore : 0;
    SetLookColor(scoreText, menukit::kGameOverGrey);
    cancelInvoke("SpawnScore");
    scoreText.setActive(true);
    PlayGameOverAnim();
}

void UIController::PlayGameOverAnim() {
    gameOverScoreHolder.KillTweens();
    if (!newRecord) bestScoreText.FadeTo(1, 0.5f);
    newRecordText.setActive(newRecord);
    lastScoreText.setText("Score " + scoreText.text());
    SpawnGameOverBtns();
}

void UIController::SpawnGameOverBtns() { invoke("ResetToMainMenu", 0.1f); }

void UIController::ResetToMainMenu() {
    multiplierText.KillTweens();
    multiplierTempText.KillTweens();
    multiplierText.setActive(false);
    play::ResetToMainMenu();
}

void UIController::ResetGameOverMenu() {
    gameOverScoreHolder.KillTweens();
    // The game over's fade-in may still run: it ends here, or it would bring the line back on
    // after this fade-out is done.
    bestScoreText.KillTweens();
    bestScoreText.FadeTo(0, 0.2f);
    // A new best keeps its badge on the menu a while: a tenth of a second was too short to read.
    if (newRecordText.active()) {
        cancelInvoke("HideNewRecordText");
        invoke("HideNewRecordText", kNewRecordSeconds);
    }
    ResetValues();
}

void UIController::HideNewRecordText() { newRecordText.setActive(false); }

void UIController::KillGameOverMenuTweeners() { gameOverScoreHolder.KillTweens(); }
