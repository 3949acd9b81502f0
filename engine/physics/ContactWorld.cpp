/*
 * Tracks which colliders overlap and reports each overlap when it begins. Colliders live in
 * reusable slots reached through ids with a generation; changes to shape or transform only mark a
 * slot dirty, and step() works out world-space geometry when it is needed. step() compares the
 * overlaps it finds with pairs_, the sorted list from the step before, and emits events for the
 * new ones alone. Calls that remove or disable a collider also take its pairs out of that list.
 */
#include "engine/physics/ContactWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Geometry.h"

namespace eng {

ContactWorld::ContactWorld(size_t colliderCapacity, size_t pairCapacity) {
    slots_.reserve(colliderCapacity);
    free_.reserve(colliderCapacity);
    bodies_.reserve(colliderCapacity);
    pairs_.reserve(pairCapacity);
    // The same room as pairs_, because step() swaps the two lists.
    next_.reserve(pairCapacity);
}

ColliderId ContactWorld::add(const ColliderShape& shape, uint64_t owner) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.shape = shape;
    s.owner = owner;
    s.alive = true;
    s.dirty = true;
    // The collider sits at the identity transform until setTransform() is called.
    s.transform = Affine2{};
    // Makes room for refresh(), which writes world vertices and part boxes in place and does not
    // resize them.
    s.vertices.resize(shape.vertices().size());
    s.partBounds.resize(shape.partCount());
    s.localBox = Aabb::of(shape.vertices());
    ++live_;
    // Keep the buffers ahead of the worst case, so a step never has to grow them.
    if (bodies_.capacity() < slots_.size()) bodies_.reserve(slots_.capacity());
    return {index + 1, s.generation};
}

bool ContactWorld::remove(ColliderId id) {
    Slot* s = find(id);
    if (!s) return false;
    uint32_t index = id.index - 1;
    // Without this, a new collider in the reused slot would inherit the old pairs, and its first
    // overlap with the same partner would go unreported.
    dropPairsOf(index);
    s->alive = false;
    // Outstanding ids carry the old number, so find() rejects them from now on.
    ++s->generation;
    free_.push_back(index);
    --live_;
    return true;
}

bool ContactWorld::setEnabled(ColliderId id, bool enabled) {
    Slot* s = find(id);
    if (!s) return false;
    // A collider switched off and on again between two steps would otherwise keep its pairs, and
    // an overlap still in place would not be reported as new.
    if (!enabled) dropPairsOf(id.index - 1);
    s->shape.setEnabled(enabled);
    return true;
}

bool ContactWorld::setShape(ColliderId id, const ColliderShape& shape) {
    Slot* s = find(id);
    if (!s) return false;
    // A shape that stays enabled keeps its pairs, so swapping shapes during an overlap does not
    // report that overlap again.
    if (!shape.isEnabled()) dropPairsOf(id.index - 1);
    s->shape = shape;
    s->dirty = true;
    s->vertices.resize(shape.vertices().size());
    s->partBounds.resize(shape.partCount());
    s->localBox = Aabb::of(shape.vertices());
    return true;
}

bool ContactWorld::setTransform(ColliderId id, const Affine2& world) {
    Slot* s = find(id);
    if (!s) return false;
    const Affine2& t = s->transform;
    // Setting an equal transform every frame costs no refresh, so colliders at rest keep their
    // world geometry.
    if (t.a != world.a || t.b != world.b || t.c != world.c || t.d != world.d || t.tx != world.tx || t.ty != world.ty) {
        s->transform = world;
        s->dirty = true;
    }
    return true;
}

void ContactWorld::step(std::vector<ContactEvent>& out) {
    out.clear();
    bodies_.clear();
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.alive || !s.shape.isEnabled()) continue;
        const bool body = s.shape.isBody();
        // Bodies need exact bounds before any pair is tested. Circles and shapes without parts are
        // refreshed here too, because reach() works from the box of the local vertices, which they
        // do not have. Other polygons stay dirty until a body comes near.
        if (s.dirty && (body || s.shape.isCircle() || s.shape.partCount() == 0)) refresh(s);
        if (body) bodies_.push_back(i);
    }

    next_.clear();
    for (uint32_t b : bodies_) {
        const Slot& body = slots_[b];
        for (uint32_t o = 0; o < slots_.size(); ++o) {
            const Slot& other = slots_[o];
            if (o == b || !other.alive || !other.shape.isEnabled()) continue;
            // Two bodies: tested once, from the lower slot.
            if (other.shape.isBody() && o < b) continue;
            // Colliders of one owner are never paired with each other.
            if (other.owner == body.owner) continue;
            if (other.dirty) {
                // Far from the body: the exact shape would not touch it either.
                if (!body.bounds.overlaps(reach(other))) continue;
                // The reference other names this same slot, so the tests below see the refreshed
                // bounds.
                refresh(slots_[o]);
            }
            if (!body.bounds.overlaps(other.bounds) || !touching(body, other)) continue;
            uint64_t key = pairKey(b, o);
            // Recorded before the lookup, so a lasting overlap is carried into the next step
            // though it gives no event.
            next_.push_back(key);
            if (std::binary_search(pairs_.begin(), pairs_.end(), key)) continue;
            out.push_back({{b + 1, body.generation},
                           {o + 1, other.generation},
                           body.owner,
                           other.owner,
                           body.shape.isTrigger() || other.shape.isTrigger()});
        }
    }
    // The binary searches need sorted keys, and the loops do not yield them in order: with bodies
    // in slots 1 and 3, the pair (1, 2) may be found before (0, 3).
    std::sort(next_.begin(), next_.end());
    // The swap keeps both buffers, so their memory serves the following steps.
    pairs_.swap(next_);
}

bool ContactWorld::contains(ColliderId id) const { return find(id) != nullptr; }

const ColliderShape* ContactWorld::shape(ColliderId id) const {
    const Slot* s = find(id);
    return s ? &s->shape : nullptr;
}

// Gives 0 for a stale id, which looks the same as a collider added with owner 0.
uint64_t ContactWorld::owner(ColliderId id) const {
    const Slot* s = find(id);
    return s ? s->owner : 0;
}

// Answers from the last step(), not from transforms set since. Two colliders that are not bodies
// are never tested, so they give false here even when they overlap.
bool ContactWorld::isOverlapping(ColliderId a, ColliderId b) const {
    if (!find(a) || !find(b) || a.index == b.index) return false;
    return std::binary_search(pairs_.begin(), pairs_.end(), pairKey(a.index - 1, b.index - 1));
}

void ContactWorld::clear() {
    free_.clear();
    // Goes from the highest slot down, as add() takes from the back: three slots leave 2, 1, 0,
    // and slot 0 is handed out first, as in a new world. The slots keep their buffers.
    for (uint32_t i = static_cast<uint32_t>(slots_.size()); i-- > 0;) {
        Slot& s = slots_[i];
        // Slots already removed had their generation raised by remove().
        if (s.alive) {
            s.alive = false;
            ++s.generation;
        }
        free_.push_back(i);
    }
    pairs_.clear();
    live_ = 0;
}

ContactWorld::Slot* ContactWorld::find(ColliderId id) {
    if (id.index == 0 || id.index > slots_.size()) return nullptr;
    Slot& s = slots_[id.index - 1];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

const ContactWorld::Slot* ContactWorld::find(ColliderId id) const { return const_cast<ContactWorld*>(this)->find(id); }

// Brings a slot's world-space geometry up to date with its shape and transform. The bounds of a
// polygon shape are the union of its part boxes.
void ContactWorld::refresh(Slot& s) {
    s.dirty = false;
    const ColliderShape& shape = s.shape;
    if (shape.isCircle()) {
        s.circle = transformCircle(s.transform, shape.offset(), shape.radius());
        s.bounds = s.circle.bounds();
        return;
    }
    std::span<Vec2> world(s.vertices);
    for (size_t p = 0; p < shape.partCount(); ++p) {
        size_t start = shape.partStart(p), count = shape.partStart(p + 1) - start;
        std::span<Vec2> part = world.subspan(start, count);
        transformPolygon(s.transform, shape.part(p), part);
        s.partBounds[p] = Aabb::of(part);
        s.bounds = p == 0 ? s.partBounds[0] : s.bounds.merged(s.partBounds[p]);
    }
    // A shape without parts passes the box test but has no part to touch.
    if (shape.partCount() == 0) s.bounds = Aabb{};
}

// A cheap box that must contain the exact world bounds, made from the local box without
// transforming each vertex. If it were ever too small, step() would skip a real contact. For a
// quarter turn with a = d = 0, b = 1 and c = -1, half sizes (2, 1) become hx = 1 and hy = 2.
Aabb ContactWorld::reach(const Slot& s) {
    const Aabb& l = s.localBox;
    const Affine2& m = s.transform;
    const Vec2 centre{(l.min.x + l.max.x) * 0.5f, (l.min.y + l.max.y) * 0.5f};
    const Vec2 half{(l.max.x - l.min.x) * 0.5f, (l.max.y - l.min.y) * 0.5f};
    const Vec2 c = m.apply(centre);
    const float hx = std::fabs(m.a) * half.x + std::fabs(m.c) * half.y;
    const float hy = std::fabs(m.b) * half.x + std::fabs(m.d) * half.y;
    // Far more than the rounding of any vertex's transform, whose size this bounds.
    const float sizes = std::fabs(m.tx) + std::fabs(m.ty) +
                        (std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) + std::fabs(m.d)) *
                            (std::fabs(l.min.x) + std::fabs(l.max.x) + std::fabs(l.min.y) + std::fabs(l.max.y));
    // With no rotation or scale, a local box from (-1, -1) to (1, 1) and tx = 100, sizes is 100 +
    // 2 * 4 = 108 and the slack about 0.0108.
    const float slack = 1e-4f * sizes + 1e-6f;
    return {{c.x - hx - slack, c.y - hy - slack}, {c.x + hx + slack, c.y + hy + slack}};
}

// The exact test, valid only when both slots have been refreshed. If just one shape is a circle,
// it becomes first, so a single branch serves both orders.
bool ContactWorld::touching(const Slot& a, const Slot& b) const {
    const Slot& first = a.shape.isCircle() ? a : b;
    const Slot& second = a.shape.isCircle() ? b : a;
    if (first.shape.isCircle() && second.shape.isCircle()) return overlapCircles(first.circle, second.circle);

    auto partOf = [](const Slot& s, size_t p) {
        size_t start = s.shape.partStart(p);
        return std::span<const Vec2>(s.vertices).subspan(start, s.shape.partStart(p + 1) - start);
    };
    if (first.shape.isCircle()) {
        for (size_t p = 0; p < second.shape.partCount(); ++p) {
            // The box test comes first because it is much cheaper than the exact one.
            if (second.partBounds[p].overlaps(first.bounds) && overlapCirclePolygon(first.circle, partOf(second, p))) return true;
        }
        return false;
    }
    for (size_t p = 0; p < a.shape.partCount(); ++p) {
        // A part clear of b's whole box cannot touch any of b's parts, so the inner loop is
        // skipped.
        if (!a.partBounds[p].overlaps(b.bounds)) continue;
        for (size_t q = 0; q < b.shape.partCount(); ++q) {
            if (a.partBounds[p].overlaps(b.partBounds[q]) && overlapPolygons(partOf(a, p), partOf(b, q))) return true;
        }
    }
    return false;
}

void ContactWorld::dropPairsOf(uint32_t slot) {
    // Erasing keeps the remaining keys in order, so pairs_ stays sorted for the binary searches.
    std::erase_if(
        pairs_, [slot](uint64_t key) { return static_cast<uint32_t>(key >> 32) == slot || static_cast<uint32_t>(key) == slot; });
}

uint64_t ContactWorld::pairKey(uint32_t a, uint32_t b) {
    // Smaller slot first, so both orders give one key: (5, 2) and (2, 5) both put 2 in the high
    // half and 5 in the low half.
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

}  // namespace eng
