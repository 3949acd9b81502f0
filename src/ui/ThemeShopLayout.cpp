/*
 * Builds the theme shop panel from the config's theme list and returns one card reference per
 * theme, in list order. The card count sets the number of rows, and the rows set the panel's
 * height and the place of the coin line. A second set of sizes and positions goes to WideLayout
 * whenever the wide screen's row count differs. Each card's child widgets are bound to its Themes
 * component, and the panel and coin line to the UIController.
 */
#include "src/ui/ThemeShopLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/DetMath.h"
#include "engine/ui/RectTransform.h"
#include "src/config/GameConfig.h"
#include "src/themes/DayNightThemeController.h"
#include "src/themes/Themes.h"
#include "src/ui/UIController.h"
#include "src/uikit/GModeUI.h"
#include "src/uikit/MenuKit.h"
#include "src/uikit/WideLayout.h"

using namespace menukit;

namespace {
constexpr float kCardW = 130, kCardH = 170;  // as seen, at the panel's resting scale
constexpr int kPerRow = 3;
// A wide screen has the room for twice as many a row (and not the height for a second row).
constexpr int kPerRowWide = 6;
}  // namespace

std::vector<eng::Ref<Themes>> ThemeShopLayout::Build(UIController& ui, GameObject& canvas, const GameConfig& config) {
    GameObject& target = ui.gameObject();
    const int count = int(config.themes.size());
    // Rounds up, so 4 themes give (4 + 2) / 3 = 2 rows. An empty list still counts as one row,
    // which leaves the holder room for the note.
    const int rows = count <= kPerRow ? 1 : (count + kPerRow - 1) / kPerRow;
    const float cardsH = rows * (kCardH + 16);
    auto& shop = Panel(canvas, "ShopUI", {500, 230 + cardsH}, "THEMES");
    const int rowsWide = count <= kPerRowWide ? 1 : (count + kPerRowWide - 1) / kPerRowWide;
    const float cardsHWide = rowsWide * (kCardH + 16);
    // Four themes need 4 * 144 + 26 = 602 units. Up to three need at most 458, so the width stays
    // exactly 500 and the comparisons with 500 below hold.
    const float shopWWide = std::max(500.0f, float(std::min(count, kPerRowWide)) * (kCardW + 14) + 26);
    auto& wide = WideLayout::On(canvas);
    if (rowsWide != rows || shopWWide != 500)
        wide.place(shop, {0, 0}, {shopWWide / kPanelScale, (230 + cardsHWide) / kPanelScale});
    ui.ShopUI = shop.parent()->getComponent<GModeUI>();
    // The argument 0 closes the shop, the same call the back key makes.
    CloseButton(shop, "ShopBtn").getComponent<eng::Button>()->bindCall(&target, "ShopBtn", 0);
    const float coinsY = (230 + cardsH) / 2 - 110;
    auto& shopCoins = widgets::node(shop, "ThemecurrencyText", kCentre, {-80 / kPanelScale, coinsY / kPanelScale},
                                    {240 / kPanelScale, 46 / kPanelScale}, kLeftMiddle);
    CoinGlyph(widgets::label(shopCoins, "^ 0", 30 / kPanelScale, kInk, eng::TextAlign::Left));
    if (rowsWide != rows) wide.move(shopCoins, {-80 / kPanelScale, ((230 + cardsHWide) / 2 - 110) / kPanelScale});
    Bind(ui.ThemecurrencyText, shopCoins);

    auto& holder = widgets::node(shop, "ThemeCards", kCentre, {0, -50 / kPanelScale}, {460 / kPanelScale, cardsH / kPanelScale});
    if (rowsWide != rows || shopWWide != 500)
        wide.place(holder, {0, -50 / kPanelScale}, {(shopWWide - 40) / kPanelScale, cardsHWide / kPanelScale});
    std::vector<eng::Ref<Themes>> cards;
    if (count == 0) Note(holder, "ThemesEmpty", {0, 0}, {400, 80}, "New themes are on their way.", 24);
    const float u = 1 / kPanelScale;
    for (int i = 0; i < count; ++i) {
        const auto& theme = config.themes[size_t(i)];
        int row = i / kPerRow, col = i % kPerRow;
        int inRow = std::min(kPerRow, count - row * kPerRow);
        // Centres each row on its own number of cards, the first row on top. With 5 themes the
        // second row holds 2, at x = -72 and 72 before scaling, and the rows stand at y = 93 and
        // -93.
        Vec2 at{(col - (inRow - 1) / 2.0f) * (kCardW + 14) * u, ((rows - 1) / 2.0f - row) * (kCardH + 16) * u};
        auto& card = widgets::node(holder, "SelectTheme_" + std::to_string(i), kCentre, at, {kCardW * u, kCardH * u});
        if (rowsWide != rows) {
            const int rowW = i / kPerRowWide, colW = i % kPerRowWide;
            const int inRowW = std::min(kPerRowWide, count - rowW * kPerRowWide);
            wide.move(card, {(colW - (inRowW - 1) / 2.0f) * (kCardW + 14) * u, ((rowsWide - 1) / 2.0f - rowW) * (kCardH + 16) * u});
        }
        widgets::picture(card, Ui("RoundedSquare"), kSurfaceDrawer, true).preserveAspect = false;
        Clicks(card).bindCall(&card, "SelectTheme", i);
        auto& themes = card.addComponent<Themes>();
        // The first theme in the config is the default, so reordering the list changes it.
        themes.isDefaultTheme = i == 0;

        // The theme's colours round a ring, the ball's colour at the top: those of the look the
        // rings will take.
        auto& ring = widgets::node(card, "RingImage", kCentre, {0, 22 * u}, {86 * u, 86 * u});
        const auto& colours = theme.day;
        for (size_t c = 0; c < colours.size(); ++c) {
            // Starts at the top and goes anticlockwise: of four colours, the second lands on the
            // left.
            float a = float(std::numbers::pi / 2 + 2 * std::numbers::pi * double(c) / double(colours.size()));
            auto& dot = widgets::node(ring, "Colour_" + std::to_string(c), kCentre,
                                      {eng::math::cos(a) * 31 * u, eng::math::sin(a) * 31 * u}, {26 * u, 26 * u});
            widgets::picture(dot, Ui("Disc"), colours[c]);
            // The night list may be shorter than the day list; a dot without a partner is not
            // registered for the change.
            if (c < theme.night.size())
                DayNightThemeController::Add(dot, DayNightThemeController::ObjectType::Image, colours[c], theme.night[c]);
        }
        themes.RingImage.Bind(ring);

        auto& name = widgets::node(card, "ThemeName", kBottom, {0, 24 * u}, {kCardW * u, 30 * u});
        widgets::label(name, theme.name.c_str(), 22 * u, kInk);
        themes.ThemeName.Bind(name);
        // Shares its rectangle with the name and the "SELECTED" label, so it starts empty and that
        // label starts hidden.
        auto& price = widgets::node(card, "priceText", kBottom, {0, 24 * u}, {kCardW * u, 30 * u});
        CoinGlyph(widgets::label(price, "", 22 * u, kInk));
        themes.priceText.Bind(price);
        auto& lock = widgets::node(card, "LockObj", kCentre, {0, 22 * u}, {34 * u, 34 * u});
        widgets::picture(lock, Icon("Lock"), kInkSoft);
        themes.LockObj.Bind(lock);
        auto& chosen = widgets::node(card, "SelectedObjects", kBottom, {0, 24 * u}, {kCardW * u, 30 * u});
        widgets::label(chosen, "SELECTED", 20 * u, kGreenInk);
        themes.SelectedObjects.Bind(chosen);
        chosen.setActive(false);
        cards.emplace_back(&themes);
    }
    return cards;
}
