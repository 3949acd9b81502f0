#pragma once
#include "engine/core/Component.h"
#include "src/uikit/UIWidget.h"

// One card of the theme shop: the theme's colours on a ring, its name once bought, its price and
// lock until then, and a mark on the selected card. Its button selects the theme, or buys it.
class Themes : public eng::ComponentOf<Themes> {
public:
    bool isBought = false;
    UIWidget LockObj;
    bool isDefaultTheme = false;  // the free theme
    UIWidget priceText;
    UIWidget SelectedObjects;  // shown only on the selected card
    UIWidget RingImage;        // spins while the card is selected
    UIWidget ThemeName;        // holds the text with the theme's displayed name

    const char* typeName() const override { return "Themes"; }
    const eng::CallTable* calls() const override;

    // The card's button handler, bound with the card's index.
    void SelectTheme(int index);
    // The bought state read again, pictures to match; the name is left as it is.
    void UpdateValues();
    // The displayed theme name: also the stored key that says the theme is bought.
    std::string DisplayedName() const;
};
