/*
 * Checks that the ring pictures lie where their slot numbers say, using the direction of each
 * picture's centre and sample points around the band. Plain ring pieces are the reference: rainbow
 * slots and rainbow pieces must point the same way as the piece of the same index. The last test
 * checks the angle formulas by themselves, without the library.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "src/art/ArtPaths.h"
#include "src/art/GameArt.h"
#include "src/art/RingArt.h"
#include "src/art/RingGeometry.h"
#include "tests/unit/art/ArtTestUtil.h"

using namespace arttest;

namespace {

class Art_RingPieces : public testing::Test {
protected:
    void SetUp() override { art::registerGameArt(lib); }
    eng::SpriteLibrary lib;
};

}  // namespace

TEST_F(Art_RingPieces, EachRingIsCoveredOncePieceByPieceInOrder) {
    for (int slots : {4, 5, 6}) {
        SCOPED_TRACE(testing::Message() << slots << " slots");
        std::vector<const eng::VectorShape*> pieces;
        for (int k = 1; k <= slots; ++k) {
            const auto* p = lib.find(art::paths::ringPiece(slots, k));
            ASSERT_NE(p, nullptr) << k;
            pieces.push_back(p);
            // Piece k is centred on its slot, counted counter-clockwise from the top.
            float expected = art::kRingFirstPieceDeg + 360.0f / slots * (k - 0.5f);
            // With four slots, piece 1 is centred 45 degrees past kRingFirstPieceDeg and piece 4
            // is 315 past it; fmod brings sums beyond a full turn back into range.
            EXPECT_LT(angleDiff(centroidAngle(*p), std::fmod(expected, 360.0f)), 0.5f) << k;
            for (const auto& v : p->triangles) EXPECT_EQ(v.color, eng::Color::white());
        }
        // Across the band, away from the gaps, every point lies in exactly one piece.
        const float r = art::kRingMidRadius;
        for (int j = 0; j < 720; ++j) {
            float a = 0.25f + j * 0.5f;
            // The angle within the slot the point falls in, from 0 up to 360 / slots; the 720
            // keeps fmod's argument positive.
            float rel = std::fmod(a - art::kRingFirstPieceDeg + 720.0f, 360.0f / slots);
            int count = 0;
            for (const auto* p : pieces) count += partsContaining(*p, polarPoint(r, a));
            // Half a gap lies at each end of a slot, widened here by 0.05 degrees for rounding. A
            // point there may miss every piece but must not lie in two.
            bool inGap = rel < art::kRingPieceGapDeg * 0.5f + 0.05f || rel > 360.0f / slots - art::kRingPieceGapDeg * 0.5f - 0.05f;
            if (inGap) EXPECT_LE(count, 1) << a;
            else EXPECT_EQ(count, 1) << a;
        }
    }
}

TEST_F(Art_RingPieces, RainbowSlotPicturesLieWhereTheRingsPutThem) {
    // The rings show "R_0n" for the piece at index, n = 5 - index or 11 - index.
    const int expected[7] = {0, 4, 3, 2, 1, 6, 5};
    for (int index = 1; index <= 6; ++index) {
        int n = art::rainbowSlotNumberForIndex(index);
        // Indices 1 to 4 use 5 - index and the others 11 - index, so 4 gives 1 and 5 gives 6.
        // Entry 0 of the table is a filler, as indices start at 1.
        EXPECT_EQ(n, expected[index]);
        EXPECT_EQ(art::rainbowSlotIndexForNumber(n), index);
        const auto* slot = lib.find(art::paths::rainbowSlot(n));
        const auto* piece = lib.find(art::paths::ringPiece(6, index));
        ASSERT_NE(slot, nullptr);
        ASSERT_NE(piece, nullptr);
        // The numbers differ but the places must agree: R_06 has to lie over ring piece 5.
        EXPECT_LT(angleDiff(centroidAngle(*slot), centroidAngle(*piece)), 0.5f) << "R_0" << n;
        EXPECT_EQ(slot->convexParts.empty(), false);
    }
    EXPECT_EQ(art::paths::rainbowSlot(6), "Rainbow6Sides/R_06");
}

TEST_F(Art_RingPieces, RainbowPiecesAreInColourForBothLooks) {
    for (bool night : {false, true}) {
        for (int k = 1; k <= 6; ++k) {
            const auto* p = lib.find(art::paths::rainbowPiece(k, night));
            ASSERT_NE(p, nullptr);
            EXPECT_LT(angleDiff(centroidAngle(*p), centroidAngle(*lib.find(art::paths::ringPiece(6, k)))), 0.5f);
            bool coloured = false;
            // One vertex that isn't white is enough; the plain ring pieces are white throughout.
            for (const auto& v : p->triangles) coloured |= !(v.color == eng::Color::white());
            EXPECT_TRUE(coloured) << k;
        }
    }
    // A slot of another ring size still carries the whole rainbow.
    auto five = art::makeRainbowSlot(5, 5, false);
    // The fifth of five slots is centred 4.5 * 72 = 324 degrees past the first piece's start, a
    // direction that no slot of the six-slot ring shares.
    EXPECT_LT(angleDiff(centroidAngle(five), centroidAngle(art::makeRingPiece(5, 5))), 0.5f);
}

TEST(Art_RingGeometry, PieceAnglesAndMeeting) {
    EXPECT_GT(art::kRingOuterRadius, art::kRingInnerRadius);
    // A piece gives up one gap of its slot, half at each end, so it also starts half a gap late.
    // Piece 2 of six starts one 60-degree slot after 90, hence the 150 below.
    EXPECT_FLOAT_EQ(art::ringPieceSweepDeg(4), 90 - art::kRingPieceGapDeg);
    EXPECT_FLOAT_EQ(art::ringPieceStartDeg(4, 1), 90 + art::kRingPieceGapDeg / 2);
    EXPECT_FLOAT_EQ(art::ringPieceStartDeg(6, 2), 150 + art::kRingPieceGapDeg / 2);
    // About 48 segments around a whole ring, whatever the slot count.
    for (int slots : {4, 5, 6}) EXPECT_NEAR(art::ringPieceSegments(slots) * slots, 48, 2);
}
