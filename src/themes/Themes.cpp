/*
 * Handles a press on a shop card: the card shakes, then is selected if bought, or else bought
 * through ThemeController and recorded in the stored keys. The stored key is the lasting record;
 * UpdateValues derives the flag and the pictures from it.
 */
#include "src/themes/Themes.h"

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "src/play/PlayServices.h"
#include "src/player/StoredKeys.h"
#include "src/themes/ThemeController.h"
#include "src/uikit/GModeUI.h"

const eng::CallTable* Themes::calls() const {
    static const eng::CallTable table{
        eng::call<&Themes::SelectTheme>("SelectTheme"),
    };
    return &table;
}

std::string Themes::DisplayedName() const { return ThemeName.text(); }

void Themes::SelectTheme(int index) {
    auto& o = gameObject();
    eng::shakeScale(o, 0.2f, {0, 0.4f, 0}, 10, 90, true);
    eng::delayedCall(eng::tweenTarget(o), 0.2f, [self = eng::ObjectRef(&o)] {
        if (auto* card = self.get()) card->transform.localScale = {1, 1, 1};
    });
    auto* themes = ThemeController::_instance;
    // Until the start-up pass has read which themes are bought, a card neither sells nor selects.
    if (!themes || !themes->Ready()) return;
    if (isBought) {
        themes->ChangeTheme(index);
        return;
    }
    if (themes->BuyTheme(index)) {
        eng::log().info("Buy Theme");
        // Written before UpdateValues runs, which reads this key back to set isBought and take
        // away the price and lock.
        StoredKeys::Write(DisplayedName(), 1);
        themes->ChangeTheme(index);
        UpdateValues();
        return;
    }
    play::OfferCoinShop(themes->CurrentPrice);
}

void Themes::UpdateValues() {
    // The free theme counts as bought without a stored key.
    isBought = isDefaultTheme || StoredKeys::ReadInt(DisplayedName()) != 0;
    priceText.setActive(!isBought);
    LockObj.setActive(!isBought);
}
