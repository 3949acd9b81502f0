#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/themes/ColorThemes.h"
#include "src/uikit/UIWidget.h"

class Themes;
struct GameConfig;

// Owns the theme palettes and publishes the selected one, in the current look, to the game
// controller's `SelectedColorPallete`, and keeps the theme shop's cards: which are bought, the
// selected one, and the price every locked card shows.
class ThemeController : public eng::ComponentOf<ThemeController> {
public:
    static inline ThemeController* _instance = nullptr;

    std::vector<ColorThemes> ColorPalletes;       // day palettes, one per theme
    std::vector<ColorThemes> NightColorPalletes;  // night palettes, same order
    int SelectedThemeIndex = 0;
    std::vector<int> themePrices;
    int noOfThemeBought = 0;
    int CurrentPrice = 0;
    std::vector<eng::Ref<Themes>> themes;  // the shop's cards, in theme order
    UIWidget selectedRing;                 // the selected card's ring, which spins

    const char* typeName() const override { return "ThemeController"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void Configure(const GameConfig& config);

    void ChangeTheme(int themeIndex);
    eng::Sequence ChangeDayTheme(float waitDuration);
    eng::Sequence ChangeNightTheme(float waitDuration);
    bool BuyTheme(int themeIndex);
    void UpdateThemePrice();
    // Half a second after start: which cards are bought, then the stored theme selected.
    eng::Sequence InitialPrefsCheck();
    // The start-up pass has run: the cards know what is bought.
    bool Ready() const { return ready_; }
    // "^ " and the price; from 50000 on in thousands with "K".
    static std::string PriceText(int price);

    // Copies the palette of the selected theme in the current look into the game controller.
    void PublishPalette(bool night);

private:
    // The cards: the mark on the selected one, the names on the bought ones, the spinning ring.
    void ShowSelection(int themeIndex);
    bool ready_ = false;
};
