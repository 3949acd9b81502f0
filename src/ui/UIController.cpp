#include "src/ui/UIController.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "src/game/GameController.h"
#include "src/player/PlayerData.h"
#include "src/player/StoredKeys.h"
#include "src/startup/AudioController.h"
#include "src/themes/DayNightController.h"
#include "src/ui/CharactersUI.h"
#if __has_include("src/input/InputHandler.h")
#include "src/input/InputHandler.h"
#define TWQ_HAVE_INPUT 1
#endif

namespace {
// The settings button lands last: 0.35 s delay and a 0.5 s slide.
constexpr float kMenuReadyDelay = 0.85f;
// The multiplier pops for 0.3 s and flies for 0.3 s before it rests.
constexpr float kMultiplierFlight = 0.6f;
constexpr eng::Color kScoreGrey{0.57f, 0.57f, 0.57f, 1};
constexpr eng::Color kGameOverGrey{0.32f, 0.32f, 0.32f, 1};

void PlayEffect(const char* name, float volume) {
    if (AudioController::instance) AudioController::instance->PlayEffect(name, volume);
}
}  // namespace

const eng::CallTable* UIController::calls() const {
    static const eng::CallTable table{
        eng::call<&UIController::OnTap>("OnTap"),
        eng::call<&UIController::OnSwipeLeft>("OnSwipeLeft"),
        eng::call<&UIController::OnSwipeRight>("OnSwipeRight"),
        eng::call<&UIController::SpawnScore>("SpawnScore"),
        eng::call<&UIController::AnimateCurrency>("AnimateCurrency"),
        eng::call<&UIController::ResetToMainMenu>("ResetToMainMenu"),
        eng::call<&UIController::MenuReady>("MenuReady"),
        eng::call<&UIController::MultiplierArrived>("MultiplierArrived"),
        eng::call<&UIController::TryFastMenuE>("TryFastMenuE"),
        eng::call<&UIController::NormalMode>("NormalMode"),
        eng::call<&UIController::FastMode>("FastMode"),
        eng::call<&UIController::OnClick_ChangeMode>("OnClick_ChangeMode"),
        eng::call<&UIController::CancelBtn>("CancelBtn"),
        eng::call<&UIController::ReadyBtn>("ReadyBtn"),
        eng::call<&UIController::SwitchToDay>("SwitchToDay"),
        eng::call<&UIController::SwitchToNight>("SwitchToNight"),
        eng::call<&UIController::GameModeBtn>("GameModeBtn"),
    };
    return &table;
}

void UIController::awake() {
    _instance = this;
}

void UIController::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

namespace {

struct Layout {
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 pos{0, 0};
    eng::Vec2 size{100, 100};
};

eng::GameObject& MakeObject(eng::Engine& e, eng::GameObject& parent, const char* name, const Layout& l) {
    auto& o = e.createObject(name, &parent);
    auto& rt = o.addComponent<eng::RectTransform>();
    rt.setAnchors(l.anchor);
    rt.anchoredPosition = l.pos;
    rt.sizeDelta = l.size;
    return o;
}

// A label: it never takes the pointer, so taps through it reach the game.
eng::Text& AddLabel(eng::GameObject& o, const char* text, float fontSize, eng::Color c) {
    auto& t = o.addComponent<eng::Text>(text, fontSize, c);
    t.raycastTarget = false;
    return t;
}

eng::Image& AddPicture(eng::GameObject& o, const std::string& sprite, eng::Color c, bool takesPointer) {
    auto& img = o.addComponent<eng::Image>(c, sprite);
    img.preserveAspect = true;
    img.raycastTarget = takesPointer;
    return img;
}

// A button that sends an operation of the interface controller by name.
template <class... A>
void AddButton(eng::GameObject& o, eng::GameObject& target, const char* op, A... arg) {
    o.addComponent<eng::Button>().bindCall(&target, op, arg...);
}

constexpr eng::Color kLabel{0.35f, 0.35f, 0.35f, 1};

}  // namespace

void UIController::CreateWidgets() {
    auto& e = gameObject().engine();
    auto& root = gameObject();
    auto bind = [](UIWidget& w, eng::GameObject& o, bool active = true) -> eng::GameObject& {
        w.Bind(o);
        o.setActive(active);
        return o;
    };
    const eng::Vec2 top{0.5f, 1}, bottom{0.5f, 0}, centre{0.5f, 0.5f}, topLeft{0, 1};

    // Behind everything: the menu's tint.
    auto& overlay = MakeObject(e, root, "mainMenuOverlay", {centre, {0, 0}, {640, 960}});
    overlay.getComponent<eng::RectTransform>()->stretch();
    AddPicture(overlay, "UI/Overlay", {0, 0, 0, 0}, false);
    bind(mainMenuOverlay, overlay);

    auto& centreImage = MakeObject(e, root, "centerImageForTickTok", {centre, {0, 0}, {220, 220}});
    AddPicture(centreImage, "UI/TikTokDial", {1, 1, 1, 1}, false);
    bind(centerImageForTickTok, centreImage).transform.localScale = {0, 0, 0};

    // The in-run figures.
    auto& score = MakeObject(e, root, "scoreText", {top, {0, -150}, {400, 120}});
    AddLabel(score, "0", 110, kScoreGrey);
    bind(scoreText, score, false);
    auto& effect = MakeObject(e, root, "scoreEffect", {top, {0, -240}, {200, 60}});
    AddLabel(effect, "", 44, {0.7f, 0.7f, 0.7f, 0});
    bind(scoreEffect, effect);
    auto& multiplier = MakeObject(e, root, "multiplierText", {top, {0, -290}, {200, 60}});
    AddLabel(multiplier, "x 1", 40, kLabel);
    bind(multiplierText, multiplier, false);
    auto& multiplierTemp = MakeObject(e, root, "multiplierTempText", {centre, {0, 0}, {240, 90}});
    AddLabel(multiplierTemp, "", 64, {0.35f, 0.35f, 0.35f, 0});
    bind(multiplierTempText, multiplierTemp);

    // The main menu: its buttons sit in a group the game controller switches off during a run.
    auto& menu = MakeObject(e, root, "MainMenuCanvas", {centre, {0, 0}, {640, 960}});
    menu.getComponent<eng::RectTransform>()->stretch();
    menu.addComponent<eng::CanvasGroup>();
    bind(MainMenuCanvas, menu);
    auto& best = MakeObject(e, menu, "bestScoreText", {top, {0, -330}, {400, 50}});
    AddLabel(best, "Best 0", 36, {0.35f, 0.35f, 0.35f, 0});
    bind(bestScoreText, best);
    auto& last = MakeObject(e, menu, "lastScoreText", {top, {0, -330}, {400, 50}});
    AddLabel(last, "Score 0", 36, {0.35f, 0.35f, 0.35f, 0});
    bind(lastScoreText, last);
    auto& badge = MakeObject(e, menu, "newRecordText", {top, {0, -380}, {300, 50}});
    AddLabel(badge, "NEW RECORD", 32, {0.95f, 0.55f, 0.2f, 1});
    bind(newRecordText, badge, false);
    auto& coins = MakeObject(e, menu, "currencyText", {topLeft, {170, -45}, {300, 50}});
    AddLabel(coins, "^ 0", 34, kLabel).alignment = eng::TextAlign::Left;
    bind(currencyText, coins, false);
    auto& coinChange = MakeObject(e, coins, "currencyUpdateText", {centre, {180, 65}, {200, 40}});
    AddLabel(coinChange, "", 28, {0.3f, 0.7f, 0.3f, 1});
    bind(currencyUpdateText, coinChange, false);
    auto& shopCoins = MakeObject(e, menu, "ThemecurrencyText", {topLeft, {170, -100}, {300, 50}});
    AddLabel(shopCoins, "^ 0", 34, kLabel);
    bind(ThemecurrencyText, shopCoins, false);

    // The two toggles fade in as a run starts and as the menu comes back.
    auto toggle = [&](UIWidget& w, const char* name) -> eng::GameObject& {
        auto& o = MakeObject(e, menu, name, {centre, {0, 0}, {640, 960}});
        o.getComponent<eng::RectTransform>()->stretch();
        o.addComponent<eng::CanvasGroup>();
        auto& anim = o.addComponent<eng::Animator>();
        anim.addState("FadeIn", 0.4f).track(eng::AnimProperty::GroupAlpha).key(0, 0).key(0.4f, 1);
        w.Bind(o);
        return o;
    };
    auto& speedToggle = toggle(RelaxNormalToggle, "RelaxNormalToggle");
    auto& dayNightToggle = toggle(DayNightToggle, "DayNightToggle");

    auto& normal = MakeObject(e, speedToggle, "NormalModeBtn", {bottom, {-200, 230}, {90, 90}});
    AddPicture(normal, "Icons/NormalSpeed", kLabel, true);
    AddButton(normal, root, "OnClick_ChangeMode");
    bind(NormalModeBtn, normal).transform.localScale = {0, 0, 0};
    auto& fast = MakeObject(e, speedToggle, "FastModeBtn", {bottom, {-200, 230}, {90, 90}});
    AddPicture(fast, "Icons/FastSpeed", kLabel, true);
    AddButton(fast, root, "OnClick_ChangeMode");
    bind(FastModeBtn, fast).transform.localScale = {0, 0, 0};
    auto& day = MakeObject(e, dayNightToggle, "DayBtn", {bottom, {200, 230}, {90, 90}});
    AddPicture(day, "Icons/Day", kLabel, true);
    AddButton(day, root, "SwitchToDay", true);
    bind(DayBtn, day).transform.localScale = {0, 0, 0};
    auto& night = MakeObject(e, dayNightToggle, "NightBtn", {bottom, {200, 230}, {90, 90}});
    AddPicture(night, "Icons/Night", kLabel, true);
    AddButton(night, root, "SwitchToNight", true);
    bind(NightBtn, night).transform.localScale = {0, 0, 0};

    // The tap-to-start hint, on the tap canvas.
    auto& tap = MakeObject(e, root, "OntapCanvas", {centre, {0, 0}, {640, 960}});
    tap.getComponent<eng::RectTransform>()->stretch();
    tap.addComponent<eng::CanvasGroup>();
    bind(OntapCanvas, tap);
    auto& hint = MakeObject(e, tap, "tts", {bottom, {0, 454}, {400, 60}});
    AddLabel(hint, "TAP TO PLAY", 40, {0.35f, 0.35f, 0.35f, 0});
    bind(tts, hint, false);

    // Panels above the rest: they take the pointer, so taps on them do not reach the game.
    auto& saveMe = MakeObject(e, root, "SaveMeMenu", {centre, {0, 0}, {420, 420}});
    AddPicture(saveMe, "UI/Panel", {1, 1, 1, 1}, true);
    saveMe.addComponent<eng::CanvasGroup>();
    bind(SaveMeMenu, saveMe, false);
    auto& fillRing = MakeObject(e, saveMe, "SaveMeBtnFill", {centre, {0, 30}, {220, 220}});
    AddPicture(fillRing, "UI/SaveMeRing", {0.3f, 0.75f, 0.4f, 1}, false).fillType = eng::ImageFill::Radial360;
    bind(SaveMeBtnFill, fillRing);
    auto& cancel = MakeObject(e, saveMe, "CancelBtn", {bottom, {0, 50}, {80, 80}});
    AddPicture(cancel, "Icons/Close", kLabel, true);
    AddButton(cancel, root, "CancelBtn");

    auto& pause = MakeObject(e, root, "PauseMenu", {centre, {0, 0}, {420, 320}});
    AddPicture(pause, "UI/Panel", {1, 1, 1, 1}, true);
    bind(PauseMenu, pause, false);
    auto& ready = MakeObject(e, pause, "ReadyBtn", {centre, {0, 0}, {110, 110}});
    AddPicture(ready, "Icons/Play", kLabel, true);
    AddButton(ready, root, "ReadyBtn");

    auto& countdown = MakeObject(e, root, "_321", {centre, {0, 0}, {300, 200}});
    AddLabel(countdown, "3", 150, kLabel);
    bind(_321, countdown, false);
}

std::vector<std::pair<const char*, const UIWidget*>> UIController::Widgets() const {
    return {{"tts", &tts},
            {"centerImageForTickTok", &centerImageForTickTok},
            {"mainMenuOverlay", &mainMenuOverlay},
            {"lastScoreText", &lastScoreText},
            {"bestScoreText", &bestScoreText},
            {"newRecordText", &newRecordText},
            {"MainMenuCanvas", &MainMenuCanvas},
            {"OntapCanvas", &OntapCanvas},
            {"DayNightToggle", &DayNightToggle},
            {"RelaxNormalToggle", &RelaxNormalToggle},
            {"NormalModeBtn", &NormalModeBtn},
            {"FastModeBtn", &FastModeBtn},
            {"DayBtn", &DayBtn},
            {"NightBtn", &NightBtn},
            {"SaveMeMenu", &SaveMeMenu},
            {"SaveMeBtnFill", &SaveMeBtnFill},
            {"PauseMenu", &PauseMenu},
            {"_321", &_321},
            {"scoreText", &scoreText},
            {"scoreGameOverText", &scoreGameOverText},
            {"scoreEffect", &scoreEffect},
            {"multiplierText", &multiplierText},
            {"multiplierTempText", &multiplierTempText},
            {"currencyText", &currencyText},
            {"ThemecurrencyText", &ThemecurrencyText},
            {"currencyUpdateText", &currencyUpdateText}};
}

std::string UIController::FormatThousands(int value) {
    std::string digits = std::to_string(value);
    size_t start = (value < 0) ? 1 : 0;
    std::string out = digits.substr(0, start);
    size_t n = digits.size() - start;
    for (size_t i = 0; i < n; ++i) {
        out += digits[start + i];
        size_t left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

void UIController::start() {
    defaultScoreEffectTrans = scoreEffect.anchoredPosition();
    if (StoredKeys::ReadInt(StoredKeys::TryFastMenuShown) == 1) showRelaxNormalBtns = true;
}

// ---- Main menu ----

void UIController::SpawnMainMenuBtns() {
    ClearMainMenuBtnAnims();
    if (PlayerData::instance && PlayerData::instance->lifeTimePlays == 0) {
        SpawnMainMenuForFirstSession();
        return;
    }
    invoke("MenuReady", kMenuReadyDelay);
    auto* gc = GameController::_instance;
    int mode = gc ? gc->currentGameModeIndex : 0;
    if (mode == 1) {
        if (auto* o = centerImageForTickTok.object.get()) eng::scaleTo(*o, {2, 2, 2}, 0.3f);
    } else if (auto* cui = CharactersUI::_instance) {
        cui->SpawnCharacterUI(mode == 2);
    }
    mainMenuOverlay.setAlpha(0.3f);
    currencyText.setActive(true);
    // The last score comes first after a run of this launch, the best score before.
    bool played = PlayerData::instance && PlayerData::instance->playsThisSession > 0;
    lastScoreText.setAlpha(played ? 1.0f : 0.0f);
    bestScoreText.setAlpha(played ? 0.0f : 1.0f);
    UpdateCurrency(true);
}

void UIController::MenuReady() {
    canStartGame = true;
    tts.setAlpha(0);
    tts.setAnchoredPosition({tts.anchoredPosition().x, 454});
    tts.setActive(true);
    // The hint's pulse starts once per launch.
    if (ttpAnim) ttpAnim = false;
    tts.setAlpha(0.8f);
    bool dayNight = PlayerData::instance && PlayerData::instance->lifeTimePlays > 9;
    for (UIWidget* w : {&DayBtn, &NightBtn})
        if (dayNight) w->setScale({1, 1, 1});
    for (UIWidget* w : {&NormalModeBtn, &FastModeBtn})
        if (showRelaxNormalBtns) w->setScale({1.2f, 1.2f, 1});
}

void UIController::SpawnMainMenuForFirstSession() {
    ClearMainMenuBtnAnims();
    tts.setAlpha(0);
    tts.setActive(true);
    eng::log().info("FirstTime");
    tts.setAnchoredPosition({tts.anchoredPosition().x, 200});
    tts.setAlpha(0.8f);
    eng::log().info("FadingFirstSession");
    canStartGame = true;
}

void UIController::RemoveMainMenuBtns() {
    ClearMainMenuBtnAnims();
    canStartGame = false;
    tts.setActive(false);
    isDrawerOpen = false;
    mainMenuOverlay.setAlpha(0);
    bestScoreText.setAlpha(0);
    lastScoreText.setAlpha(0);
    currencyText.setActive(false);
    bool dayNight = PlayerData::instance && PlayerData::instance->lifeTimePlays > 9;
    for (UIWidget* w : {&DayBtn, &NightBtn})
        if (dayNight) w->setScale({0, 0, 0});
    for (UIWidget* w : {&NormalModeBtn, &FastModeBtn}) w->setScale({0, 0, 0});
    if (auto* o = centerImageForTickTok.object.get()) eng::scaleTo(*o, {0, 0, 0}, 0.3f);
    if (auto* cui = CharactersUI::_instance) cui->RemoveCharacterUI();
}

void UIController::ClearMainMenuBtnAnims() {
    // Killing the settings button's slide also cancels the menu's readiness it leads to.
    cancelInvoke("MenuReady");
    if (auto* o = centerImageForTickTok.object.get()) eng::killTweens(*o);
}

void UIController::ShowCharactersUI(int state, bool shouldRotate) {
    auto* cui = CharactersUI::_instance;
    if (!cui) return;
    if (state != 0) cui->SpawnCharacterUI(shouldRotate);
    else cui->RemoveCharacterUI();
}

void UIController::GetCenterCharAndUpdate() {
    auto* cui = CharactersUI::_instance;
    auto* gc = GameController::_instance;
    if (!cui || !gc) return;
    std::string name = cui->GetCenterCharName();
    if (name != "LOCKED") gc->UpdateChar(name);
}

void UIController::OnTap() {
    if (canStartGame && GameController::_instance) GameController::_instance->GameStart();
}

void UIController::OnSwipeLeft() {
    if (isGameModeBtn) return;
    PlayEffect("scrollSound", 0.7f);
    if (auto* cui = CharactersUI::_instance) cui->MoveRight(true);
}

void UIController::OnSwipeRight() {
    if (isGameModeBtn) return;
    PlayEffect("scrollSound", 0.7f);
    if (auto* cui = CharactersUI::_instance) cui->MoveLeft(true);
}

void UIController::NormalMode() {
    StoredKeys::Write(StoredKeys::isFastMode, 0);
    if (auto* gc = GameController::_instance) {
        gc->SpeedDivider = 1.3f;
        gc->isFastMode = false;
    }
    // The visible button of the pair switches to the other speed.
    NormalModeBtn.setActive(false);
    FastModeBtn.setActive(true);
    NormalModeBtn.setInteractable(false);
    FastModeBtn.setInteractable(true);
}

void UIController::FastMode() {
    StoredKeys::Write(StoredKeys::isFastMode, 1);
    if (auto* gc = GameController::_instance) {
        gc->SpeedDivider = 1.0f;
        gc->isFastMode = true;
    }
    NormalModeBtn.setActive(true);
    FastModeBtn.setActive(false);
    NormalModeBtn.setInteractable(true);
    FastModeBtn.setInteractable(false);
}

void UIController::OnClick_ChangeMode() {
    auto* gc = GameController::_instance;
    if (gc && gc->isFastMode) NormalMode();
    else FastMode();
    // The end of a run stores the best in memory under the key of the speed chosen then, so the
    // best of the newly chosen speed must be the one in memory.
    if (gc && PlayerData::instance) {
        int best = StoredKeys::ReadCount(PlayerData::HighScoreKey(gc->currentGameModeIndex, gc->isFastMode));
        PlayerData::instance->highScore = best;
        bestScoreText.setText("Best " + std::to_string(best));
    }
}

void UIController::SwitchToDay(bool UpdateTheme) {
    DayBtn.setAlpha(0);
    NightBtn.setAlpha(1);
    if (auto* dn = DayNightController::_instance) dn->DayTheme(UpdateTheme);
    NightBtn.setInteractable(true);
    DayBtn.setInteractable(false);
}

void UIController::SwitchToNight(bool UpdateTheme) {
    DayBtn.setAlpha(1);
    NightBtn.setAlpha(0);
    if (auto* dn = DayNightController::_instance) dn->NightTheme(UpdateTheme);
    NightBtn.setInteractable(false);
    DayBtn.setInteractable(true);
}

void UIController::GameModeBtn(int state) {
    // The mode panel comes with the panels; this keeps its open flag.
    isGameModeBtn = state != 0;
}

eng::Sequence UIController::TryFastMenuE() {
    co_await eng::WaitSeconds{1.7f};
    PlayEffect("scoreSound", 1);
    co_await eng::WaitSeconds{1.0f};
    PlayEffect("tapSound", 0.8f);
    NormalModeBtn.setScale({1.2f, 1.2f, 1});
    FastModeBtn.setScale({1.2f, 1.2f, 1});
    co_await eng::WaitSeconds{1.0f};
    PlayEffect("tapSound", 0.8f);
    MainMenuCanvas.setInteractable(true);
#ifdef TWQ_HAVE_INPUT
    if (InputHandler::_instance) InputHandler::_instance->CAN_DETECT_INPUT = true;
#endif
    showRelaxNormalBtns = true;
}

// ---- In-run display and coins ----

void UIController::SpawnScore() {
    int best = PlayerData::instance ? PlayerData::instance->highScore : 0;
    bestScoreText.setText("Best " + std::to_string(best));
    scoreText.setColor(kScoreGrey);
    scoreText.setActive(true);
}

void UIController::StartGame() {
    newRecord = false;
    RemoveMainMenuBtns();
    invoke("SpawnScore", 0.5f);
    scoreText.setColor(kScoreGrey);
}

void UIController::UpdateScore(int score, int highScore, int currency) {
    scoreText.setText(std::to_string(score));
    scoreGameOverText.setText(std::to_string(score));
    if (highScore != -1) {
        newRecord = true;
        bestScoreText.setText("Best " + std::to_string(highScore));
    }
    if (currency != -1) {
        Currency_Count = FormatThousands(currency);
        currencyText.setText("^ " + Currency_Count);
        ThemecurrencyText.setText("^ " + Currency_Count);
    }
}

void UIController::PlayScoreEffect(int scoreOffset) {
    if (auto* o = scoreEffect.object.get()) eng::killTweens(*o);
    scoreEffect.setText((scoreOffset > 0 ? "+" : "") + std::to_string(scoreOffset));
    scoreEffect.setAnchoredPosition(defaultScoreEffectTrans);
    scoreEffect.setColor({0.7f, 0.7f, 0.7f, 1});
}

void UIController::UpdateMultiplier(int multiplier) {
    auto* gc = GameController::_instance;
    multiplierTempText.setText("x " + std::to_string(multiplier));
    multiplierTempText.setAnchoredPosition({0, (gc && gc->currentGameModeIndex == 1) ? 90.0f : 0.0f});
    multiplierTempText.setAlpha(1);
    pendingMultiplier_ = multiplier;
    invoke("MultiplierArrived", kMultiplierFlight);
}

void UIController::MultiplierArrived() {
    multiplierTempText.setAlpha(0);
    PlayEffect("multiplierMovementSound", 1);
    if (pendingMultiplier_ > 1) multiplierText.setActive(true);
    multiplierText.setText("x " + std::to_string(pendingMultiplier_));
}

void UIController::ShowCoins(int value) {
    Currency_Count = FormatThousands(value);
    currencyText.setText("^ " + Currency_Count);
    ThemecurrencyText.setText("^ " + Currency_Count);
}

void UIController::UpdateCurrency(bool shouldAnimate) {
    auto* pd = PlayerData::instance;
    if (!pd) return;
    if (!shouldAnimate) {
        ShowCoins(pd->currency);
        return;
    }
    // Widened: a balance near the int limits must not wrap the difference.
    long long diff = (long long)pd->currency - pd->tempCurrency;
    difference = diff > INT_MAX ? INT_MAX : (diff < INT_MIN ? INT_MIN : int(diff));
    std::string change = difference > 0 ? "+" : "";
    step = int(std::ceil(double(difference) / 50.0));
    if (step == 0) step = 1;
    if (difference == 0) return;
    currencyUpdateText.setText(change + std::to_string(difference));
    currencyUpdateText.setAnchoredPosition({180, 65});
    currencyUpdateText.setActive(true);
    // The count starts once the change has flown onto the counter (0.2 s).
    invokeRepeating("AnimateCurrency", 0.2f + 0.03f, 0.03f);
}

void UIController::AnimateCurrency() {
    auto* pd = PlayerData::instance;
    if (!pd) {
        cancelInvoke("AnimateCurrency");
        return;
    }
    int old = pd->tempCurrency;
    pd->tempCurrency = StoredKeys::SaturatingAdd(pd->tempCurrency, step);
    difference = StoredKeys::SaturatingAdd(difference, -step);
    PlayEffect("scoreSound", 1);
    ShowCoins(pd->tempCurrency);
    currencyUpdateText.setText((old > pd->currency ? "" : "+") + std::to_string(difference));
    int t = pd->tempCurrency, c = pd->currency;
    if (t == c || (step < 0 && t < c) || (step > 0 && t > c)) {
        cancelInvoke("AnimateCurrency");
        ShowCoins(c);
        currencyUpdateText.setActive(false);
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

// ---- Game over, save-me and pause ----

void UIController::GameEnd() {
    scoreText.setColor(kGameOverGrey);
    cancelInvoke("SpawnScore");
    scoreText.setActive(true);
    PlayGameOverAnim();
}

void UIController::PlayGameOverAnim() {
    if (!newRecord) bestScoreText.setAlpha(1);
    newRecordText.setActive(newRecord);
    lastScoreText.setText("Score " + scoreText.text());
    SpawnGameOverBtns();
}

void UIController::SpawnGameOverBtns() {
    invoke("ResetToMainMenu", 0.1f);
}

void UIController::ResetToMainMenu() {
    multiplierText.setActive(false);
    if (auto* gc = GameController::_instance) gc->ResetToMainMenu();
}

void UIController::ResetGameOverMenu() {
    bestScoreText.setAlpha(0);
    newRecordText.setActive(false);
    ResetValues();
}

void UIController::CancelBtn() {
    auto* gc = GameController::_instance;
    if (gc) gc->CurrentGameState = GameController::CurrentState::MainMenu;
    SaveMeMenu.setInteractable(false);
    PlayEffect("tapSound", 0.8f);
    if (gc) gc->StopTimer();
    SaveMeMenu.setActive(false);
    if (gc) gc->EndGame();
}

void UIController::ReadyBtn() {
    auto* gc = GameController::_instance;
    if (gc) {
        switch (gc->CurrentGameState) {
            case GameController::CurrentState::Playing:
                gc->After321State = GameController::_PlayerState::Resuming;
                _321.setActive(true);
                break;
            case GameController::CurrentState::Respawning:
                gc->After321State = GameController::_PlayerState::Respawning;
                gc->SavePlayer();
                break;
            case GameController::CurrentState::RewardPanel:
                gc->TimeScaleaValue(1);
                break;
            case GameController::CurrentState::MainMenu:
                break;
        }
    }
    GameController::isPaused = false;
    PauseMenu.setActive(false);
    if (AudioController::instance) AudioController::instance->UnMuteAllSound();
}

// The back key: pause or resume a run; on the bare main menu, a second press within
// `timeForClick` quits.
void UIController::update() {
    auto& e = gameObject().engine();
    auto* gc = GameController::_instance;
    if (e.input().backKey && gc) {
        if (gc->CurrentGameState != GameController::CurrentState::MainMenu) {
            if (GameController::isPaused) ReadyBtn();
            else gc->PauseGame();
        } else if (isGameModeBtn) {
            GameModeBtn(0);
            isGameModeBtn = false;
        } else if (isFirstClick) {
            e.quit();
        } else {
            isFirstClick = true;
        }
    }
    if (isFirstClick && CurrentTime > timeForClick) {
        isFirstClick = false;
        CurrentTime = 0;
    } else if (isFirstClick) {
        CurrentTime += e.deltaTime();
    }
}
