/*
 * Turns pointer input into button clicks. One event system acts at a time, the first in the
 * engine's list; it remembers the button under a press and clicks it if the release comes over the
 * same one. Disabling it lets go of the held button.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawRegistry.h"
#include "engine/ui/InstallInterface.h"
#include "engine/ui/InterfaceQuery.h"

namespace eng {

EventSystem* EventSystem::current(Engine& e) {
    auto& list = DrawRegistry::of(e).eventSystems;
    return list.empty() ? nullptr : list.front();
}

GameObject* EventSystem::findByName(Engine& e, std::string_view name) { return InterfaceQuery::findByName(e, name); }

bool EventSystem::clickPoint(GameObject& target, Vec2& out) { return InterfaceQuery::clickPoint(target, out); }

void EventSystem::awake() { installInterface(gameObject().engine()); }

void EventSystem::onEnable() { DrawRegistry::add(DrawRegistry::of(gameObject().engine()).eventSystems, this); }

void EventSystem::onDisable() {
    release();
    DrawRegistry::remove(DrawRegistry::of(gameObject().engine()).eventSystems, this);
}

void EventSystem::release() {
    if (Button* b = pressed_.get()) b->held_ = false;
    pressed_ = {};
}

void EventSystem::update() {
    Engine& e = gameObject().engine();
    if (current(e) != this) return;
    const Input& in = e.input();
    // Space and Enter press where no widget is; and the release a key press makes on the next frame
    // is no release while the real pointer is still down.
    const bool down = in.pointerDown && !in.keyPress;
    // A press and release within one frame still count as both, so a quick tap clicks in a single
    // update.
    const bool up = in.pointerUp && !(in.pointerHeld && !in.pointerDown);
    // Avoids the hit test on frames where nothing can change.
    if (!down && !up && !pressed_.get()) return;

    Button* under = InterfaceQuery::buttonFor(InterfaceQuery::hit(e, in.pointerPos));
    if (down) {
        // A new press may arrive while an earlier button is still held; that one must lose its
        // held look.
        release();
        pressed_ = under;
    }
    Button* b = pressed_.get();
    if (!b) {
        if (up) pressed_ = {};
        return;
    }
    const bool over = under == b;
    // Sliding off the button clears the held state, and sliding back restores it, while pressed_
    // stays the same.
    b->held_ = over && in.pointerHeld && b->isClickable();
    if (up) {
        b->held_ = false;
        // Cleared before the click, as a listener may destroy the button or this object.
        pressed_ = {};
        if (over && b->isClickable()) b->click();
    }
}

}  // namespace eng
