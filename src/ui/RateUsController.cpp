/*
 * Decides when to ask for a rating, and builds the overlay and panel that ask. ShowRateUI keeps a
 * count and a threshold in StoredKeys and activates both objects when its tests pass. Either
 * button then hides the panel at once and leaves the overlay to a delayed HideOverlay.
 * BuildRatePrompt sets the two references these methods work on; a null one is skipped.
 */
#include "src/ui/RateUsController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Network.h"
#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/play/PlayServices.h"
#include "src/player/StoredKeys.h"

const eng::CallTable* RateUsController::calls() const {
    // The buttons and the delayed invoke name these operations as strings, so a renamed entry
    // needs the same change there.
    static const eng::CallTable table{
        eng::call<&RateUsController::ShowRateUI>("ShowRateUI"),
        eng::call<&RateUsController::YesButton>("YesButton"),
        eng::call<&RateUsController::CancelButton>("CancelButton"),
        eng::call<&RateUsController::HideOverlay>("HideOverlay"),
    };
    return &table;
}

// A cloned prompt must drive its own overlay and panel, so both references go through the clone
// map; the keys are plain strings and need no remapping.
void RateUsController::onCloned(const eng::CloneMap& m) {
    overlay.remap(m);
    panel.remap(m);
}

void RateUsController::ShowRateUI() {
    // The chance counts whether or not the prompt can show; the count stops at the int limit.
    int asked = StoredKeys::SaturatingAdd(StoredKeys::ReadCount(showRateUiKey), 1);
    StoredKeys::Write(showRateUiKey, asked);
    int next = StoredKeys::ReadCount(nextTimeShow);
    // With the threshold at 50, chance 50 returns here and chance 51 goes on. Returning here or
    // below leaves the threshold alone, so a chance lost to a missing network is tried again at
    // the next call.
    if (asked <= next || StoredKeys::ReadInt(isRatedKey) != 0) return;
    if (!gameObject().engine().services().network().isReachable()) return;
    // Nowhere to rate the game: the prompt would only lead to "not available".
    if (play::GameLink().empty()) return;
    if (auto* o = overlay.get()) o->setActive(true);
    if (auto* p = panel.get()) p->setActive(true);
    // Steps from the old threshold, not from the count: a prompt due at 51 but first shown at 60
    // sets 100, not 110.
    StoredKeys::Write(nextTimeShow, StoredKeys::SaturatingAdd(next, kShowEvery));
}

void RateUsController::YesButton() {
    // Stored on the press itself, whatever happens on the store page afterwards; from then on
    // ShowRateUI stops at its rated test.
    StoredKeys::Write(isRatedKey, 1);
    if (auto* p = panel.get()) p->setActive(false);
    // The overlay stays one second longer than the panel and goes on holding back taps in that
    // time.
    invoke("HideOverlay", kOverlayDelay);
}

void RateUsController::CancelButton() {
    if (auto* p = panel.get()) p->setActive(false);
    invoke("HideOverlay", kOverlayDelay);
}

void RateUsController::HideOverlay() {
    if (auto* o = overlay.get()) o->setActive(false);
}

namespace {
constexpr eng::Color kLabel{0.35f, 0.35f, 0.35f, 1};

eng::GameObject& Widget(eng::Engine& e, eng::GameObject& parent, const char* name, eng::Vec2 pos, eng::Vec2 size) {
    auto& o = e.createObject(name, &parent);
    auto& rt = o.addComponent<eng::RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

eng::Text& Label(eng::GameObject& o, const char* text, float size, eng::Color c) {
    auto& t = o.addComponent<eng::Text>(text, size, c);
    // The text does not take the pointer, so a tap on a label reaches the button's image under it.
    t.raycastTarget = false;
    return t;
}

// A button named after the operation it sends to target.
eng::Button& PillButton(eng::Engine& e, eng::GameObject& parent, const char* name, const char* labelName, const char* text,
                        eng::Vec2 pos, eng::Color color, eng::GameObject& target) {
    auto& o = Widget(e, parent, name, pos, {210, 80});
    o.addComponent<eng::Image>(color, "UI/Pill").preserveAspect = true;
    Label(Widget(e, o, labelName, {0, 0}, {210, 80}), text, 32, eng::Color::white());
    auto& button = o.addComponent<eng::Button>();
    button.bindCall(&target, name);
    return button;
}
}  // namespace

RateUsController& BuildRatePrompt(eng::Engine& e, eng::GameObject& canvas) {
    auto& root = e.createObject("RateUsController", &canvas);
    root.addComponent<eng::RectTransform>().stretch();
    auto& rate = root.addComponent<RateUsController>();

    // The overlay takes the pointer: while it is up, a tap does not reach the menu or the game.
    auto& dim = Widget(e, root, "RateUsOverlay", {0, 0}, {0, 0});
    dim.getComponent<eng::RectTransform>()->stretch();
    dim.addComponent<eng::Image>(eng::Color{0, 0, 0, 0.6f}, "UI/Overlay");
    dim.setActive(false);

    auto& box = Widget(e, root, "RateUsPanel", {0, 0}, {580, 400});
    box.addComponent<eng::Image>(eng::Color::white(), "UI/PanelWide").preserveAspect = true;
    Label(Widget(e, box, "RateUsTitle", {0, 120}, {520, 60}), "ENJOYING TWIRQS?", 40, kLabel);
    Label(Widget(e, box, "RateUsText", {0, 30}, {520, 100}), "If you like the game,\nplease rate it.", 30, kLabel);
    auto& yes = PillButton(e, box, "YesButton", "YesLabel", "RATE", {-120, -110}, {0.3f, 0.75f, 0.4f, 1}, root);
    PillButton(e, box, "CancelButton", "CancelLabel", "LATER", {120, -110}, {0.6f, 0.6f, 0.6f, 1}, root);
    // Rating happens on the store page, which the interface opens (and pays for once).
    eng::ObjectRef to(&canvas);
    yes.addListener([to] {
        if (auto* c = to.get()) c->engine().sendMessage(c, "RateAppBtn", {}, false);
    });
    // Only the two parts start hidden; the root stays active with the component that has to show
    // them.
    box.setActive(false);

    rate.overlay = &dim;
    rate.panel = &box;
    return rate;
}
