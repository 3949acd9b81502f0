#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class RingPiece;

// What every ring kind shares: it can be removed from the scene at once. The mode controllers keep
// their rings as RingBase where they need nothing more; the getters serve the state dump.
class RingBase : public eng::Component {
public:
    // Stored as a 32-bit integer; the values are part of the game's contract.
    enum class Ring_Type : std::int32_t { normal = 0, bonusRing = 1, obstacle = 2, rainbow = 3 };

    // "normal", "bonusRing", "obstacle", "rainbow".
    static const char* RingTypeName(Ring_Type t);

    // Removes the ring and its pieces from the scene at once.
    virtual void CleanUp() = 0;

    // For the state dump: the ring's kind is its typeName() ("Ring", "Ring2", "Ring3").
    virtual Ring_Type GetRingType() const { return Ring_Type::normal; }
    virtual int GetRotationDirection() const { return 1; }
    virtual std::vector<eng::Color> GetRingColors() const { return {}; }
    // The pieces in ring order (each with color, renderer colour, collided, bonusRing).
    virtual std::vector<RingPiece*> GetPieces() const { return {}; }
};

// Components deriving from RingBase through this get their copy like ComponentOf gives it.
template <class T>
class RingOf : public RingBase {
public:
    std::unique_ptr<eng::Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};
