#include <gtest/gtest.h>

#include <cstdlib>

#include "src/share/ShareCard.h"

namespace {

const std::vector<eng::Color> kPalette = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};

// The pixel under a point of the canvas (640 by 960, origin bottom left).
const uint8_t* At(const std::vector<uint8_t>& rgba, float x, float y) {
    int px = int(x * 1.5f), py = int((960 - y) * 1.5f);
    return &rgba[(size_t(py) * twq::ShareCard::kWidth + size_t(px)) * 4];
}

bool Near(const uint8_t* p, eng::Color c) {
    return std::abs(p[0] - int(c.r * 255)) <= 10 && std::abs(p[1] - int(c.g * 255)) <= 10 && std::abs(p[2] - int(c.b * 255)) <= 10;
}

}  // namespace

// A ball that never left the angle 0 draws its path as one straight line out along +x, in the
// palette's colours as time goes on: the first sixth in the first colour, the last in the sixth.
TEST(ShareCard, ThePathGoesOutFromTheCentreInThePalettesColours) {
    twq::ShareCard card;
    card.score = 12;
    card.mode = "CLASSIC";
    card.palette = kPalette;
    card.angles.assign(600, 0.0f);
    std::vector<uint8_t> rgba = card.render();
    ASSERT_EQ(rgba.size(), size_t(twq::ShareCard::kWidth) * twq::ShareCard::kHeight * 4);
    // From 56 to 228 canvas units out from the centre at (320, 500).
    EXPECT_TRUE(Near(At(rgba, 320 + 60, 500), kPalette[0]));
    EXPECT_TRUE(Near(At(rgba, 320 + 142, 500), kPalette[3]));
    EXPECT_TRUE(Near(At(rgba, 320 + 200, 500), kPalette[5]));
    // Nothing of it on the other side.
    EXPECT_FALSE(Near(At(rgba, 320 - 142, 500), kPalette[3]));

    twq::ShareCard empty = card;
    empty.angles.clear();
    EXPECT_FALSE(Near(At(empty.render(), 320 + 142, 500), kPalette[3]));
}

TEST(ShareCard, ThePngIsAPng) {
    twq::ShareCard card;
    card.angles = {0, 10, 20};
    std::vector<uint8_t> png = card.png();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    EXPECT_EQ(png[2], 'N');
    EXPECT_EQ(png[3], 'G');
}
