#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "src/themes/ColorThemes.h"

struct GameConfig;

// Owns the theme palettes and publishes the selected one, in the current look, to the game
// controller's `SelectedColorPallete`. The shop's cards come with the theme shop.
class ThemeController : public eng::ComponentOf<ThemeController> {
public:
    static inline ThemeController* _instance = nullptr;

    std::vector<ColorThemes> ColorPalletes;       // day palettes, one per theme
    std::vector<ColorThemes> NightColorPalletes;  // night palettes, same order
    int SelectedThemeIndex = 0;
    std::vector<int> themePrices;
    int noOfThemeBought = 0;
    int CurrentPrice = 0;

    const char* typeName() const override { return "ThemeController"; }
    const eng::CallTable* calls() const override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    void Configure(const GameConfig& config);

    void ChangeTheme(int themeIndex);
    eng::Sequence ChangeDayTheme(float waitDuration);
    eng::Sequence ChangeNightTheme(float waitDuration);
    bool BuyTheme(int themeIndex);
    void UpdateThemePrice();

    // Copies the palette of the selected theme in the current look into the game controller.
    void PublishPalette(bool night);
};
