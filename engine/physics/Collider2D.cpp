/*
 * Mirrors the component's shape and transform into the engine's ContactWorld while it is enabled.
 * A non-null id_ means it is registered, so repeated enables add it once. Shape edits made while
 * disabled stay in shape_ and are handed over by the next onEnable().
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/ContactWorld.h"

namespace eng {

void Collider2D::setShape(ColliderShape s) {
    shape_ = std::move(s);
    if (!id_.isNull()) gameObject().engine().contacts().setShape(id_, shape_);
}

void Collider2D::setTrigger(bool on) {
    ColliderShape s = shape_;
    s.setTrigger(on);
    setShape(std::move(s));
}

void Collider2D::setBody(bool on) {
    ColliderShape s = shape_;
    s.setBody(on);
    setShape(std::move(s));
}

void Collider2D::onEnable() {
    Engine& e = gameObject().engine();
    if (id_.isNull()) {
        id_ = e.contacts().add(shape_, ref().packed());
        e.colliders_.push_back(this);
    }
    e.contacts().setTransform(id_, transform().worldMatrix());
}

void Collider2D::onDisable() {
    if (id_.isNull()) return;
    Engine& e = gameObject().engine();
    e.contacts().remove(id_);
    std::erase(e.colliders_, this);
    id_ = {};
}

// Does nothing if onDisable() has already run, since id_ is null by then.
void Collider2D::onDestroy() { onDisable(); }

}  // namespace eng
