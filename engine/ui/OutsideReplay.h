#pragma once
#include "engine/core/Component.h"

namespace eng {

// Marks a part of the interface that shows what a replay does not hold (the player's other runs:
// a pace mark, a ghost): the interface dump, and so a replay's check of the state, leaves the
// object and everything under it out.
class OutsideReplay : public ComponentOf<OutsideReplay> {
public:
    const char* typeName() const override { return "OutsideReplay"; }
};

}  // namespace eng
