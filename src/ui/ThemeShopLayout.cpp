#include "src/ui/ThemeShopLayout.h"

#include "src/ui/GModeUI.h"
#include "src/ui/MenuKit.h"
#include "src/ui/UIController.h"

using namespace menukit;

void ThemeShopLayout::Build(UIController& ui, GameObject& canvas) {
    GameObject& target = ui.gameObject();
    auto& shop = Panel(canvas, "ShopUI", {460, 420}, "THEMES");
    ui.ShopUI = shop.parent()->getComponent<GModeUI>();
    CloseButton(shop, "ShopBtn").getComponent<eng::Button>()->bindCall(&target, "ShopBtn", 0);
    auto& shopCoins = widgets::node(shop, "ThemecurrencyText", kCentre, {-80 / kPanelScale, 70 / kPanelScale},
                           {240 / kPanelScale, 46 / kPanelScale}, kLeftMiddle);
    widgets::label(shopCoins, "^ 0", 30 / kPanelScale, kInk, eng::TextAlign::Left);
    auto& shopCoin = widgets::node(shopCoins, "CoinIcon", kLeftMiddle, {14 / kPanelScale, 1}, {34 / kPanelScale, 34 / kPanelScale});
    widgets::picture(shopCoin, Icon("Coin"), kWhite);
    Bind(ui.ThemecurrencyText, shopCoins);
    // The theme cards go in this holder; until there are any it says so.
    auto& cards = widgets::node(shop, "ThemeCards", kCentre, {0, -50 / kPanelScale}, {400 / kPanelScale, 180 / kPanelScale});
    Note(cards, "ThemesEmpty", {0, 0}, {400, 80}, "New themes are on their way.", 24);

}
