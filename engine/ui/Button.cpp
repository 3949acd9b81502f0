/*
 * Stores what a button does and runs it on a click: first the listeners, then the bound calls,
 * each sending a named operation with its argument to a target object. The bindCall() overloads
 * record those calls in order, and the same call bound twice is sent twice. click() does not
 * consult isClickable(), so a caller that respects disabled buttons must ask first.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

void Button::bindCall(GameObject* target, std::string op) { calls_.push_back({target, std::move(op)}); }

// The kind decides which of the value fields click() reads, so each overload must set the matching
// pair.
void Button::bindCall(GameObject* target, std::string op, int arg) {
    BoundCall c{target, std::move(op), ArgKind::Int};
    c.i = arg;
    calls_.push_back(std::move(c));
}

void Button::bindCall(GameObject* target, std::string op, float arg) {
    BoundCall c{target, std::move(op), ArgKind::Float};
    c.f = arg;
    calls_.push_back(std::move(c));
}

void Button::bindCall(GameObject* target, std::string op, bool arg) {
    BoundCall c{target, std::move(op), ArgKind::Bool};
    c.b = arg;
    calls_.push_back(std::move(c));
}

void Button::bindCall(GameObject* target, std::string op, std::string arg) {
    BoundCall c{target, std::move(op), ArgKind::String};
    c.s = std::move(arg);
    calls_.push_back(std::move(c));
}

// Any enabled, non-interactable CanvasGroup on the object or above it blocks the button; a nearer
// interactable group does not override it.
bool Button::isClickable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    ++frameCounters().hierarchyWalks;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* g = c->as<CanvasGroup>(); g && !g->destroyed() && g->enabled() && !g->interactable) return false;
    return true;
}

void Button::click() {
    if (destroyed()) return;
    Engine& e = gameObject().engine();
    // Taken before any callback, so the liveness checks need no member of a button that may be
    // gone.
    const Handle self = ref();
    // Copies: a listener may add listeners or destroy the button.
    auto listeners = listeners_;
    auto calls = calls_;
    for (auto& f : listeners) {
        if (f) f();
        if (!e.alive(self)) return;
    }
    for (auto& c : calls) {
        Arg arg;
        switch (c.kind) {
            case ArgKind::None:
                break;
            case ArgKind::String:
                // The view points into the local copy, which outlives the send.
                arg = Arg(std::string_view(c.s));
                break;
            case ArgKind::Int:
                arg = Arg(c.i);
                break;
            case ArgKind::Float:
                arg = Arg(c.f);
                break;
            case ArgKind::Bool:
                arg = Arg(c.b);
                break;
        }
        e.sendMessage(c.target.get(), Name(c.op), arg, true);
        if (!e.alive(self)) return;
    }
}

void Button::onCloned(const CloneMap& m) {
    // A copy made during a press must not start out held.
    held_ = false;
    for (auto& c : calls_) c.target.remap(m);
}

}  // namespace eng
