/*
 * Builds the interface pictures and adds them to the sprite library under their paths::ui names.
 * Plain shapes come ready from the basic shape functions and just get a name through named();
 * composite ones are assembled with a ShapeBuilder, larger areas first and details after them, an
 * order that matters because the details lie on top. Nearly everything is white or grey so that a
 * widget's colour can tint it, the confetti being the exception. Some pictures fill a unit box for
 * scaling, while panels and prompts use canvas units.
 */
#include "src/art/UiArt.h"

#include "src/art/ArtPaths.h"
#include "src/art/BasicShapes.h"
#include "src/art/RingArt.h"
#include "src/art/ShapeBuilder.h"

namespace art {

using eng::Color;
using eng::Vec2;

namespace {

constexpr Color W = Color::white();

eng::VectorShape named(eng::VectorShape s, const char* name) {
    s.name = name;
    return s;
}

// The band fills y 90 to 210 at the top of the panel. Its own rounded lower corners are squared
// off by the strip from 90 to 120, so it meets the body in a straight edge.
eng::VectorShape promptCongrats() {
    ShapeBuilder b;
    b.roundedRect({0, 0}, 540, 420, 36, W, 8);
    b.roundedRect({0, 150}, 540, 120, 36, grey(0.95f), 8);
    b.rect({0, 105}, 540, 30, grey(0.95f));
    // Confetti in the rainbow colours, still: the panel itself pops in. It keeps to the band's
    // two ends, clear of a heading of a dozen letters in the middle.
    const auto& c = rainbowColors(false);
    const Vec2 spots[] = {{-250, 122}, {-222, 182}, {-196, 134}, {-168, 178}, {-152, 116},
                          {152, 180},  {172, 124},  {200, 184},  {226, 134},  {252, 176}};
    for (int i = 0; i < 10; ++i) {
        // Each piece is drawn at the origin and placed by the transform, so it turns about its own
        // centre; the angles run from -60 to 165. The panel is added before this loop, or it would
        // be moved as well.
        b.setTransform(eng::Affine2::trs(spots[i], 25.0f * i - 60, {1, 1}));
        // Pieces 0, 3, 6 and 9 are dots, the rest strips; the six colours start again at piece 6.
        if (i % 3 == 0) b.disc({0, 0}, 9, c[static_cast<size_t>(i % 6)], 14);
        else b.roundedRect({0, 0}, 30, 12, 4, c[static_cast<size_t>(i % 6)], 2);
    }
    return b.build("PromptCongrats", {540, 420});
}

// The same frame as promptCongrats, with a darker band and no confetti.
eng::VectorShape promptSorry() {
    ShapeBuilder b;
    b.roundedRect({0, 0}, 540, 420, 36, W, 8);
    b.roundedRect({0, 150}, 540, 120, 36, grey(0.9f), 8);
    b.rect({0, 105}, 540, 30, grey(0.9f));
    return b.build("PromptSorry", {540, 420});
}

// Dashes around a ring, so that turning it shows.
eng::VectorShape dashedRing(const char* name, int dashes, float fill, float r0, float r1) {
    ShapeBuilder b;
    float step = 360.0f / dashes;
    // fill is the drawn share of each step: 12 dashes at 0.62 give 18.6 degrees of dash and 11.4
    // of gap.
    for (int i = 0; i < dashes; ++i) b.annulus({0, 0}, r0, r1, 90 + step * i, step * fill, W, 6);
    return b.build(name, {1, 1});
}

eng::VectorShape tikTokDial() {
    ShapeBuilder b;
    b.annulus({0, 0}, 0.44f, 0.5f, 0, 360, W, 48);
    // Twelve marks inward from radius 0.4, beginning at the top, with every third longer and
    // thicker. Their round caps reach at most 0.4225, clear of the rim's inner edge at 0.44.
    for (int i = 0; i < 12; ++i) {
        float a = 90 + 30.0f * i;
        float len = (i % 3 == 0) ? 0.11f : 0.06f;
        b.line(polar({0, 0}, 0.4f, a), polar({0, 0}, 0.4f - len, a), (i % 3 == 0) ? 0.045f : 0.03f, (i % 3 == 0) ? W : grey(0.8f));
    }
    b.disc({0, 0}, 0.05f, grey(0.8f), 16);
    return b.build("TikTokDial", {1, 1});
}

eng::VectorShape badge() {
    ShapeBuilder b;
    // The shallow points, between 0.43 and 0.5, make a scalloped edge that shows around the white
    // disc.
    b.star({0, 0}, 0.5f, 0.43f, 14, grey(0.88f));
    b.disc({0, 0}, 0.39f, W, 40);
    b.annulus({0, 0}, 0.31f, 0.34f, 0, 360, grey(0.88f), 40);
    return b.build("Badge", {1, 1});
}

}  // namespace

void addUiArt(eng::SpriteLibrary& lib) {
    lib.add(paths::ui("Disc"), named(makeCircle(0.5f, 48, W), "Disc"));
    lib.add(paths::ui("Ring"), named(makeRing(0.43f, 0.5f, 48, W), "Ring"));
    lib.add(paths::ui("SaveMeRing"), named(makeRing(0.38f, 0.5f, 64, W), "SaveMeRing"));
    lib.add(paths::ui("RoundedSquare"), named(makeRoundedRect(1, 1, 0.24f, W), "RoundedSquare"));
    lib.add(paths::ui("Pill"), named(makeRoundedRect(2.6f, 1, 0.5f, W), "Pill"));
    lib.add(paths::ui("Panel"), named(makeRoundedRect(560, 720, 40, W), "Panel"));
    lib.add(paths::ui("PanelWide"), named(makeRoundedRect(580, 400, 36, W), "PanelWide"));
    lib.add(paths::ui("PromptCongrats"), promptCongrats());
    lib.add(paths::ui("PromptSorry"), promptSorry());
    lib.add(paths::ui("Overlay"), named(makeRoundedRect(640, 960, 0, W), "Overlay"));
    // Both radii are half the height, giving fully round ends; a centred knob leaves 8 units of
    // track above and below.
    lib.add(paths::ui("ToggleTrack"), named(makeRoundedRect(420, 96, 48, W), "ToggleTrack"));
    lib.add(paths::ui("ToggleKnob"), named(makeRoundedRect(204, 80, 40, W), "ToggleKnob"));
    lib.add(paths::ui("CardRing"), dashedRing("CardRing", 12, 0.62f, 0.45f, 0.5f));
    lib.add(paths::ui("ThemeRing"), dashedRing("ThemeRing", 6, 0.96f, 0.4f, 0.5f));
    lib.add(paths::ui("TikTokDial"), tikTokDial());
    lib.add(paths::ui("Badge"), badge());
}

}  // namespace art
