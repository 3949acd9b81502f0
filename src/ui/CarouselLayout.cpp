#include "src/ui/CarouselLayout.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/art/ArtPaths.h"
#include "src/config/GameConfig.h"
#include "src/ui/CharCard.h"
#include "src/ui/CharactersUI.h"
#include "src/ui/UIController.h"
#include "src/uikit/GModeUI.h"
#include "src/uikit/MenuKit.h"

using namespace menukit;

namespace {
constexpr float kCardSize = 112;
constexpr float kSlotStep = 122;
// Under the title, between the score lines and the tap hint.
constexpr float kRowFromTop = -410;
// Wide (landscape), where the world is drawn smaller: the row at the same place against the ball's
// orbit, smaller too (the cards are swiped, not pressed), and PLAY under the orbit.
constexpr float kWideRowHeight = 0.5f + 70.0f / 960;
constexpr float kWideRowScale = 0.8f;
constexpr float kWidePlayHeight = 165;

// The slots run from two left of the centre to far off the right edge, so that a card wrapping
// round from one end to the other travels more than 700 and jumps.
Vec2 Slot(int position, int centre) { return {float(position - centre) * kSlotStep, 0}; }
}  // namespace

CarouselLayout::Parts CarouselLayout::Build(UIController& ui, GameObject& canvas, const GameConfig& config) {
    auto& row = widgets::node(canvas, "CharactersUI", kTop, {0, kRowFromTop}, {640, 150});
    Wide(row, {0.5f, kWideRowHeight}, {0, 0}, true, kWideRowScale);
    // The group lets the open settings drawer dim the row behind its switch names.
    row.addComponent<eng::CanvasGroup>(1.0f);
    auto& carousel = row.addComponent<CharactersUI>();
    carousel.Configure(config);
    const int count = int(config.characters.size());

    // The rings stay in their slots while the cards pass over them; in the inverse mode they turn.
    for (int i = 0; i < count; ++i) {
        auto& ring = widgets::node(row, "CharRing_" + std::to_string(i), kCentre, Slot(i, carousel.centerIndex),
                                   {kCardSize + 18, kCardSize + 18});
        widgets::picture(ring, Ui("CardRing"), kInkSoft);
        ring.transform.localScale = {0, 0, 0};
        UIWidget w;
        w.Bind(ring);
        carousel.characterRingList.push_back(w);
    }
    for (int i = 0; i < count; ++i) {
        const auto& c = config.characters[size_t(i)];
        auto& cardObject = widgets::node(row, "CharCard_" + c.name, kCentre, Slot(i, carousel.centerIndex), {kCardSize, kCardSize});
        // Taps pass through the cards to the game; swipes turn them.
        widgets::picture(cardObject, Ui("Disc"), kWhite);
        auto& card = cardObject.addComponent<CharCard>();
        auto& art = widgets::node(cardObject, "characterImage", kCentre, {0, 0}, {kCardSize * 0.62f, kCardSize * 0.62f});
        widgets::picture(art, art::paths::character(c.name), kInk);
        card.characterImage.Bind(art);
        auto& lock = widgets::node(cardObject, "lockImage", kCentre, {0, 0}, {kCardSize * 0.5f, kCardSize * 0.5f});
        widgets::picture(lock, Icon("Lock"), kInkSoft);
        card.lockImage.Bind(lock);
        card.openURLToUnlock = !c.follow.empty();
        card.URL = c.follow;
        card.charSprite = art::paths::character(c.name);
        cardObject.transform.localScale = {0, 0, 0};
        carousel.charactersList.emplace_back(&card);
    }

    // The price under a locked centre card.
    auto& cost = widgets::node(row, "costText", kCentre, {0, -(kCardSize / 2 + 20)}, {300, 40});
    CoinGlyph(widgets::label(cost, "", 30, {kInk.r, kInk.g, kInk.b, 0}));
    carousel.costText.Bind(cost);

    // The play/unlock button under the carousel, inside the ball's orbit (144 units round the
    // centre, less the ball's half) so that neither the ball nor its trail passes over it.
    auto& unlock = PillButton(canvas, "btn_CharUnlock", {0, -60}, {168, 56}, "PLAY", kOrange);
    unlock.addComponent<eng::CanvasGroup>(1.0f);
    Wide(unlock, kBottom, {0, kWidePlayHeight}, true);
    auto& unlockButton = *unlock.getComponent<eng::Button>();
    unlockButton.bindCall(&row, "UnlockChar");
    unlockButton.setEnabled(false);
    carousel.unlockBtn = &unlockButton;
    if (auto* label = unlock.findChild("Label")) {
        label->name = "unlockLabel";
        carousel.unlockLabel.Bind(*label);
    }
    unlock.setActive(false);

    // The follow panel of the cards a follow unlocks.
    auto& follow = Panel(canvas, "followMenu", {460, 480}, "FOLLOW US");
    ui.followMenu = follow.parent()->getComponent<GModeUI>();
    auto& picture = widgets::node(follow, "charImage", kCentre, {0, 60 / kPanelScale}, {110 / kPanelScale, 110 / kPanelScale});
    widgets::picture(picture, "", kInk);
    carousel.charImage.Bind(picture);
    Note(follow, "Info", {0, -45}, {400, 70}, "Follow us and this\ncharacter is yours.", 26);
    PillButton(follow, "UnlockOnFollow", {0, -140 / kPanelScale}, {260 / kPanelScale, 70 / kPanelScale}, "FOLLOW", kBlue)
        .getComponent<eng::Button>()
        ->bindCall(&row, "UnlockOnFollow");
    CloseButton(follow, "CloseFollowMenu").getComponent<eng::Button>()->addListener([self = eng::Ref<UIController>(&ui)] {
        if (auto* u = self.get()) u->GModeUIPanel_Close(u->followMenu.get());
    });

    return {carousel, unlock};
}
