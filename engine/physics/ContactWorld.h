#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/Circle.h"
#include "engine/physics/ColliderId.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ContactEvent.h"

namespace eng {

// The colliders of the running scenes, and which pairs of them overlap.
//
// Each frame: setTransform() every collider whose object moved, then step() once. A step tests
// every pair that includes a body and reports the pairs whose overlap began since the last
// step. Removing or disabling a collider ends its overlaps at once and silently, so it begins
// again (and reports) if it comes back still overlapping. Colliders with the same owner never
// touch each other: they are parts of one object.
//
// After the first steps have grown its buffers, a step allocates nothing, as long as the
// caller reuses the same event vector.
class ContactWorld {
public:
    explicit ContactWorld(size_t colliderCapacity = 64, size_t pairCapacity = 64);

    ColliderId add(const ColliderShape& shape, uint64_t owner);
    // Calls on a stale or null id do nothing and return false.
    bool remove(ColliderId id);
    bool setEnabled(ColliderId id, bool enabled);
    // Keeps the collider's overlaps; the next step finds whether they still hold.
    bool setShape(ColliderId id, const ColliderShape& shape);
    // The owner's world transform. World-space geometry is rebuilt lazily, when it changed.
    bool setTransform(ColliderId id, const Affine2& world);

    // Clears out, then appends the overlaps that began.
    void step(std::vector<ContactEvent>& out);

    bool contains(ColliderId id) const;
    const ColliderShape* shape(ColliderId id) const;
    // 0 for a stale id.
    uint64_t owner(ColliderId id) const;
    // Whether the pair overlapped at the last step (either order).
    bool isOverlapping(ColliderId a, ColliderId b) const;
    size_t size() const { return live_; }
    size_t overlapCount() const { return pairs_.size(); }
    // Removes every collider; their ids go stale.
    void clear();

private:
    struct Slot {
        ColliderShape shape;
        uint64_t owner = 0;
        uint32_t generation = 1;
        bool alive = false;
        bool dirty = true;
        Affine2 transform;
        // The local vertices' box, from which a box sure to hold the world shape comes cheaply.
        Aabb localBox;
        // World space, rebuilt when dirty: at once for bodies, circles and empty shapes; for the
        // others only once a body comes near enough that the exact shape is needed.
        Aabb bounds;
        Circle circle;
        std::vector<Vec2> vertices;
        std::vector<Aabb> partBounds;
    };

    Slot* find(ColliderId id);
    const Slot* find(ColliderId id) const;
    void refresh(Slot& s);
    // A box that holds the world shape (with room for rounding), without transforming it.
    static Aabb reach(const Slot& s);
    bool touching(const Slot& a, const Slot& b) const;
    void dropPairsOf(uint32_t slot);
    static uint64_t pairKey(uint32_t a, uint32_t b);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> bodies_;
    std::vector<uint64_t> pairs_;  // sorted keys of the pairs overlapping at the last step
    std::vector<uint64_t> next_;
    size_t live_ = 0;
};

}  // namespace eng
