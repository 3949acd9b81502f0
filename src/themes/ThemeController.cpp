/*
 * Keeps the chosen theme, hands its palette to the game and shows the choice and the price on the
 * theme cards. Configure has to fill the palettes before start runs, because start checks the
 * stored index against them. A theme change and a day or night switch both end in PublishPalette,
 * which reads SelectedThemeIndex at that moment. Half a second after start, InitialPrefsCheck
 * compares the choice with what the cards say is bought. Purchases go through BuyTheme, which
 * moves the price on but does not select the theme.
 */
#include "src/themes/ThemeController.h"

#include <string>

#include "engine/log/Log.h"
#include "src/config/GameConfig.h"
#include "src/play/PlayServices.h"
#include "src/player/StoredKeys.h"
#include "src/services/AchievementController.h"
#include "src/themes/DayNightController.h"
#include "src/themes/Themes.h"

const eng::CallTable* ThemeController::calls() const {
    // DayNightController and start begin sequences by these names, so a renamed entry must be
    // renamed there too.
    static const eng::CallTable table{
        eng::call<&ThemeController::ChangeTheme>("ChangeTheme"),
        eng::call<&ThemeController::ChangeDayTheme>("ChangeDayTheme"),
        eng::call<&ThemeController::ChangeNightTheme>("ChangeNightTheme"),
        eng::call<&ThemeController::UpdateThemePrice>("UpdateThemePrice"),
        eng::call<&ThemeController::InitialPrefsCheck>("InitialPrefsCheck"),
    };
    return &table;
}

void ThemeController::awake() { _instance = this; }

void ThemeController::onDestroy() {
    // Clears the pointer only if it is still this object's, so a controller that has since taken
    // over stays reachable.
    if (_instance == this) _instance = nullptr;
}

void ThemeController::Configure(const GameConfig& config) {
    // Emptying both lists first lets a second call replace the themes instead of adding to them.
    // One loop fills both, so an index means the same theme by day and by night.
    ColorPalletes.clear();
    NightColorPalletes.clear();
    for (auto& t : config.themes) {
        ColorPalletes.push_back({t.name, t.day});
        NightColorPalletes.push_back({t.name, t.night});
    }
    themePrices = config.themePrices;
}

void ThemeController::start() {
    int stored = StoredKeys::ReadCount(StoredKeys::SelectedThemeIndex);
    // A stored index that names no theme (the theme list changed) falls back to the first one.
    if (stored >= int(ColorPalletes.size())) {
        eng::log().warning("Themes: stored theme " + std::to_string(stored) + " does not exist; using theme 0");
        stored = 0;
    }
    SelectedThemeIndex = stored;
    // Published at once so that the first mode scene finds its colours.
    PublishPalette(DayNightController::isNightMode);
    ChangeTheme(stored);
    UpdateThemePrice();
    startSequence("InitialPrefsCheck");
}

eng::Sequence ThemeController::InitialPrefsCheck() {
    co_await eng::WaitSeconds{0.5f};
    for (auto& ref : themes) {
        Themes* card = ref.get();
        if (!card) continue;
        card->UpdateValues();
        card->ThemeName.setActive(card->isBought);
    }
    ready_ = true;
    int index = SelectedThemeIndex;
    // An index past the last card, or an empty reference, gives null and counts as not bought.
    // With no cards at all the choice is left alone, since nothing can say whether it is bought.
    Themes* chosen = index >= 0 && index < int(themes.size()) ? themes[size_t(index)].get() : nullptr;
    if (!themes.empty() && (!chosen || !chosen->isBought)) {
        // A stored choice of a theme that is not bought: the free theme.
        eng::log().warning("Themes: theme " + std::to_string(index) + " is not bought; using theme 0");
        index = 0;
    }
    // The palette went out at start; publishing it again would recolour a ball already playing.
    if (index != SelectedThemeIndex) ChangeTheme(index);
    else ShowSelection(index);
    UpdateThemePrice();
}

void ThemeController::update() {
    // 1.5 degrees a frame, clockwise as the player sees it.
    if (auto* ring = selectedRing.object.get()) ring->transform.rotate(-1.5f);
}

void ThemeController::ChangeTheme(int themeIndex) {
    // An index outside the palettes is ignored before anything is stored.
    if (themeIndex < 0 || themeIndex >= int(ColorPalletes.size())) return;
    StoredKeys::Write(StoredKeys::SelectedThemeIndex, themeIndex);
    // Must be set before the sequence starts, because PublishPalette takes the index from this
    // field and not from an argument.
    SelectedThemeIndex = themeIndex;
    startSequence(DayNightController::isNightMode ? ChangeNightTheme(0) : ChangeDayTheme(0));
    ShowSelection(themeIndex);
}

void ThemeController::ShowSelection(int themeIndex) {
    for (auto& ref : themes) {
        Themes* card = ref.get();
        if (!card) continue;
        // Every card is cleared first, so at most one is left marked as selected.
        card->SelectedObjects.setActive(false);
        card->ThemeName.setActive(card->isBought);
    }
    Themes* chosen = themeIndex >= 0 && themeIndex < int(themes.size()) ? themes[size_t(themeIndex)].get() : nullptr;
    // Without a card for the index nothing is marked, and selectedRing keeps its earlier value.
    if (!chosen) return;
    // On the chosen card the selection objects show in place of the name.
    chosen->ThemeName.setActive(false);
    chosen->SelectedObjects.setActive(true);
    // Has to come before the assignment: afterwards selectedRing refers to the new ring, and the
    // old one's tweens could not be stopped through it.
    selectedRing.KillTweens();
    selectedRing = chosen->RingImage;
}

eng::Sequence ThemeController::ChangeDayTheme(float waitDuration) {
    // The wait is 0 for a theme change and 1 second after a look switch, as long as the default
    // blend in DayNightController.
    co_await eng::WaitSeconds{waitDuration};
    PublishPalette(false);
    play::UpdateTheme();
}

eng::Sequence ThemeController::ChangeNightTheme(float waitDuration) {
    co_await eng::WaitSeconds{waitDuration};
    PublishPalette(true);
    play::UpdateTheme();
}

void ThemeController::PublishPalette(bool night) {
    const auto& list = night ? NightColorPalletes : ColorPalletes;
    // Checked again because the index may not fit the chosen list; in that case the colours
    // already published stay.
    if (SelectedThemeIndex < 0 || SelectedThemeIndex >= int(list.size())) return;
    play::PublishPalette(list[SelectedThemeIndex].colorPalette);
}

bool ThemeController::BuyTheme(int /*themeIndex*/) {
    // Payment comes first: if it is refused, the count, the price and the achievement stay as they
    // were.
    if (!play::PurchaseTheme(CurrentPrice)) return false;
    int bought = StoredKeys::SaturatingAdd(StoredKeys::ReadCount(StoredKeys::noOfThemeBought), 1);
    StoredKeys::Write(StoredKeys::noOfThemeBought, bought);
    noOfThemeBought = bought;
    if (AchievementController::_instance) AchievementController::_instance->NoOfThemeBought(bought);
    // The count has gone up, so the cards must show the price of the next purchase.
    UpdateThemePrice();
    return true;
}

void ThemeController::UpdateThemePrice() {
    noOfThemeBought = StoredKeys::ReadCount(StoredKeys::noOfThemeBought);
    if (themePrices.empty()) {
        CurrentPrice = 0;
        return;
    }
    // The price depends on how many themes were bought, not on which one. With prices 100, 200 and
    // 300, no purchases gives 100, two give 300, and five still give 300, the last entry.
    CurrentPrice = noOfThemeBought < int(themePrices.size()) ? themePrices[noOfThemeBought] : themePrices.back();
    std::string text = PriceText(CurrentPrice);
    for (auto& ref : themes)
        if (Themes* card = ref.get()) card->priceText.setText(text);
}

std::string ThemeController::PriceText(int price) {
    if (price < 50000) return "^ " + std::to_string(price);
    // Whole thousands only, the rest is dropped: 49999 shows as "^ 49999", while 50000 and 50999
    // both show as "^ 50K".
    return "^ " + std::to_string(price / 1000) + "K";
}
