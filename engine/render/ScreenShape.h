#pragma once
// The screen the game is shown on, in canvas units. The 640 by 960 reference canvas keeps its
// place (origin bottom left) and the screen reaches past it on the sides that have room, so the
// game fills any window without bars: a taller phone shows more above and below, a wider window
// more at the sides. The interface lays out on the whole screen (anchors at its edges) and keeps
// its controls inside the safe area (clear of a notch or a home indicator).
//
// Upright (no wider than tall) the reference fits whole: the screen is 640 units wide or more and
// 960 tall or more. A wide (landscape) window keeps the scale the same window has held upright,
// so every control keeps its size: the screen is kWideHeight (640) units tall or more and 960 wide
// or more, and always less than 960 tall (`isWide`). On a phone on its side that is 640 units of
// height (844x390: 1385 by 640), on a 1280x720 desktop window 1138 by 640, on a 1024x768 tablet
// on its side 960 by 720. The interface takes its wide arrangement there (RectTransform::wide).
//
// The world is drawn at the reference canvas's 96 units a world unit about the canvas's centre
// while the screen is at least the reference's size; a wide screen shows the whole play field at
// its full height instead, smaller (`worldZoom`: the screen's height over 960), centred.
//
// It is part of what a run reads (the layout decides what a tap hits), so a window that changes
// shape is recorded and replayed like its input.
namespace eng {

struct ScreenShape {
    // What the backend measured: the window's size and the safe area's insets, in its units
    // (the page's CSS pixels, the desktop window's points). Headless: the reference itself.
    float windowWidth = 640, windowHeight = 960;
    float insetTop = 0, insetRight = 0, insetBottom = 0, insetLeft = 0;

    // Window units per canvas unit.
    float scale = 1;
    // The visible screen on the canvas: lower left corner and size.
    float x = 0, y = 0, width = 640, height = 960;
    // The safe area on the canvas, inside the screen.
    float safeX = 0, safeY = 0, safeWidth = 640, safeHeight = 960;

    // The least height a wide screen gets, in canvas units: a window wider than 1.5 times its
    // height gets exactly this (scale: the window's height over it).
    static constexpr float kWideHeight = 640;
    // Past this many window units a side, a screen is not believed (the shape stays usable).
    static constexpr float kMaxSide = 100000;

    static ScreenShape reference() { return {}; }
    // The shape of a window; a window of less than a unit a side is shown as the reference, and
    // insets are clamped to half the window each.
    static ScreenShape of(float windowWidth, float windowHeight, float insetTop = 0, float insetRight = 0, float insetBottom = 0,
                          float insetLeft = 0);

    // The world's drawn size against the reference canvas's (1 unless the screen is wide).
    float worldZoom() const;
    // Wider than tall: the interface takes its wide arrangement (less than 960 units of height,
    // at least 960 of width, the play field in a column at the middle, room at its sides).
    bool isWide() const { return windowWidth > windowHeight; }
    bool isReference() const {
        return x == 0 && y == 0 && width == 640 && height == 960 && safeWidth == 640 && safeHeight == 960;
    }
    bool operator==(const ScreenShape&) const = default;
};

}  // namespace eng
