#pragma once
#include <cstdint>

#include "engine/physics/ColliderId.h"

namespace eng {

// One overlap that began during a step. A is always a body; when both are bodies, A is the
// one with the lower id index. trigger is set when either collider is a trigger: a trigger entry then,
// otherwise a solid contact, which goes to both owners.
struct ContactEvent {
    ColliderId colliderA, colliderB;
    uint64_t ownerA = 0, ownerB = 0;
    bool trigger = false;
};

}  // namespace eng
