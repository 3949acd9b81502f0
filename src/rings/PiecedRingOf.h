#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/rings/RingBase.h"
#include "src/rings/RingPiece.h"

// What the rings laid in coloured pieces share (the classic ring and the inverse ring): the
// pieces, the colours laid on them in blocks, the contacts switched off at once, the grey of a
// death, and going (at once, or growing away at a reset). The ring derives as
// `class RingN : public PiecedRingOf<RingN>` and keeps its own `levelController`, turning and
// shrinking.
template <class Self>
class PiecedRingOf : public RingOf<Self> {
public:
    using Ring_Type = RingBase::Ring_Type;

    std::vector<eng::Ref<RingPiece>> spr;  // the pieces, in order around the ring
    std::vector<eng::Color> ringColors;    // the colours Init laid, in list order
    int totalParts = 0;                    // pieces from spr[0] that take colours and turn grey
    Ring_Type ringType = Ring_Type::normal;
    eng::Color bonusSlotColor;

    void onCloned(const eng::CloneMap& m) override;
    // Every piece counts as met: the front ring's other pieces resolve nothing more.
    void RemoveColliders();
    void GreyScale(eng::Color color);
    void CleanUp() override;
    void CleanUpWithAnim();

    // For the state dump.
    Ring_Type GetRingType() const override { return ringType; }
    std::vector<eng::Color> GetRingColors() const override { return ringColors; }
    std::vector<RingPiece*> GetPieces() const override;

protected:
    // Lays colorsList on the pieces in blocks of totalParts / its size, in list order, consuming
    // the list; an empty list lays nothing (no division by zero), and a list that does not divide
    // totalParts gives its last colour to the pieces left over instead of reading past its end.
    // With clearIsRainbow a clear colour marks the piece as the bonus ring's rainbow slot.
    void LayColors(std::vector<eng::Color>& colorsList, bool clearIsRainbow);

    Self& self() { return static_cast<Self&>(*this); }
};
