#include "src/uikit/MenuKit.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/art/ArtPaths.h"
#include "src/uikit/GModeUI.h"
#include "src/uikit/UIWidget.h"

namespace menukit {

// Figures that sit over the rings get a light rim, so they read over any colour.
void Rim(eng::Text& t, float width, Color c) {
    t.outline = true;
    t.outlineColor = c;
    t.outlineWidth = width;
}

eng::Text& CoinGlyph(eng::Text& t) {
    t.glyphMark = "^ ";
    t.glyphSprite = Icon("Coin");
    return t;
}

eng::Button& Clicks(GameObject& o) { return o.addComponent<eng::Button>(); }

std::string Icon(const char* name) { return art::paths::icon(name); }

std::string Ui(const char* name) { return art::paths::ui(name); }

// A round button: a disc that takes the pointer, a faint rim and an icon.
GameObject& RoundButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, float size, const char* icon, Color disc,
                        Color ink) {
    auto& b = widgets::node(parent, name, anchor, pos, {size, size});
    widgets::picture(b, Ui("Disc"), disc, true);
    Clicks(b);
    auto& rim = widgets::node(b, "Rim", kCentre, {0, 0}, {size, size});
    rim.getComponent<eng::RectTransform>()->stretch();
    widgets::picture(rim, Ui("Ring"), kRim);
    auto& glyph = widgets::node(b, "Icon", kCentre, {0, 0}, {size * 0.52f, size * 0.52f});
    widgets::picture(glyph, Icon(icon), ink);
    return b;
}

// A wide rounded button with a label.
GameObject& PillButton(GameObject& parent, const char* name, Vec2 pos, Vec2 size, const char* text, Color fill, Color ink) {
    auto& b = widgets::node(parent, name, kCentre, pos, size);
    widgets::picture(b, Ui("Pill"), fill, true).preserveAspect = false;
    Clicks(b);
    auto& l = widgets::fill(b, "Label");
    widgets::label(l, text, size.y * 0.42f, ink);
    return b;
}

eng::Animator& FadeStates(GameObject& o, bool switchesActive) {
    auto& anim = o.addComponent<eng::Animator>();
    auto& in = anim.addState("FadeIn", 0.4f);
    if (switchesActive) in.track(eng::AnimProperty::Active).keyOn(0, true);
    in.track(eng::AnimProperty::GroupAlpha).key(0, 0).key(0.4f, 1);
    if (switchesActive) {
        // Faded out, the drawer is switched off so it takes no taps meant for the game.
        auto& out = anim.addState("FadeOut", 0.4f);
        out.track(eng::AnimProperty::GroupAlpha).key(0, 1).key(0.4f, 0);
        out.track(eng::AnimProperty::Active).keyOn(0, true).keyOn(0.4f, false);
    }
    return anim;
}

// The state that UIController::ClosePanel plays: the panel shrinks away from its resting scale,
// just inside the 0.4 s before it is switched off. The next Show swells it from there.
void ClosingState(GameObject& panel) {
    auto& anim = panel.addComponent<eng::Animator>();
    const float rest = GModeUI::kShownScale;
    anim.addState("ClosePanel", 0.3f)
        .track(eng::AnimProperty::Scale)
        .withCurve(eng::AnimCurve::Smooth)
        .key(0, eng::Vec3{rest, rest, rest})
        .key(0.3f, eng::Vec3{0, 0, 0});
}

void Bind(UIWidget& w, GameObject& o, bool active) {
    w.Bind(o);
    o.setActive(active);
}

void Wide(GameObject& o, Vec2 anchor, Vec2 at, bool fixed, float scale, bool withWorld) {
    if (auto* rt = o.getComponent<eng::RectTransform>()) rt->placeWide(anchor, at, fixed, scale, withWorld);
}

// A full-screen panel: a dimming layer that takes every tap, and a card in the middle. Returns
// the card; the panel's object is the card's parent.
GameObject& Panel(GameObject& canvas, const char* name, Vec2 cardSize, const char* title, std::string card) {
    // The tall card for tall panels, the wide one otherwise: their corners stay round.
    if (card.empty()) card = Ui(cardSize.y > cardSize.x ? "Panel" : "PanelWide");
    auto& root = widgets::fill(canvas, name);
    widgets::picture(root, "", kDim, true);
    root.addComponent<GModeUI>();
    ClosingState(root);
    root.setActive(false);
    auto& c = widgets::node(root, "Card", kCentre, {0, 0}, {cardSize.x / kPanelScale, cardSize.y / kPanelScale});
    widgets::picture(c, card, kWhite).preserveAspect = false;
    if (title && *title) {
        auto& t = widgets::node(c, "Title", kTop, {0, -46 / kPanelScale}, {cardSize.x / kPanelScale, 50 / kPanelScale});
        widgets::label(t, title, 34 / kPanelScale, kInk);
    }
    return c;
}

// The close button in a card's top right corner.
GameObject& CloseButton(GameObject& card, const char* name) {
    return RoundButton(card, name, kTopRight, {-34 / kPanelScale, -34 / kPanelScale}, 52 / kPanelScale, "Close", kSurfaceSoft,
                       kInkSoft);
}

GameObject& Note(GameObject& card, const char* name, Vec2 pos, Vec2 size, const char* text, float fontSize, Color c) {
    auto& o = widgets::node(card, name, kCentre, {pos.x / kPanelScale, pos.y / kPanelScale},
                            {size.x / kPanelScale, size.y / kPanelScale});
    widgets::label(o, text, fontSize / kPanelScale, c);
    return o;
}

}  // namespace menukit
