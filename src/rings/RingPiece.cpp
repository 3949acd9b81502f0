#include "src/rings/RingPiece.h"

#include "src/themes/DayNightController.h"
#include "src/themes/ThemeController.h"

void RingPiece::awake() {
    if (!isRainbowRing) return;
    auto* r = spr.get();
    if (!r) return;
    int i = ThemeController::_instance ? ThemeController::_instance->SelectedThemeIndex : 0;
    const auto& pictures = DayNightController::isNightMode ? NightBonusRings : DayBonusRings;
    // A theme without its own picture keeps the template's.
    if (i >= 0 && size_t(i) < pictures.size()) r->sprite = pictures[size_t(i)];
}

std::string RingPiece::RainbowSlotSprite(int index) {
    int n = 5 - index;
    if (n <= 0) n = 11 - index;
    return "Rainbow6Sides/R_0" + std::to_string(n);
}

void RingPiece::SetColor(eng::Color newColor, int index, bool isRainbow, bool isBonus) {
    color = newColor;
    bonusRing = isBonus;
    auto* r = spr.get();
    if (!isRainbow) {
        if (r) r->color = newColor;
        return;
    }
    // In front of the other pieces: depth -1, and one sorting step up since the renderer orders
    // by sorting order rather than depth.
    eng::Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, -1});
    if (r) {
        r->sortingOrder += 1;
        r->sprite = RainbowSlotSprite(index);
    }
}
