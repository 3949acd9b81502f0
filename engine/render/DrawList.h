#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct VectorShape;

// One vertex, already tinted, in the space of its list.
struct DrawVertex {
    Vec2 pos;
    Color color;
};

enum class TextAlign : uint8_t { Left, Center, Right };

// A text run on the canvas. The string is owned by the widget and stays valid while the frame draws.
struct DrawText {
    const std::string* text = nullptr;
    Vec2 center;          // centre of the text's rectangle, canvas units (origin bottom left)
    Vec2 size;            // rectangle size, canvas units
    float fontSize = 32;  // canvas units
    float scale = 1;      // accumulated scale of the widget
    float rotation = 0;   // degrees
    Color color;
    bool outline = false;
    Color outlineColor;
    float outlineWidth = 0;
    TextAlign align = TextAlign::Center;
    // A picture drawn in place of the text's first glyphBytes bytes (a coin before a price), as
    // one line with what follows: the two are aligned together in the rectangle.
    const VectorShape* glyph = nullptr;
    uint8_t glyphBytes = 0;

    // What the font draws: the string without the part the glyph stands for.
    std::string_view shown() const {
        if (!text) return {};
        std::string_view s(*text);
        return glyph ? s.substr(std::min<size_t>(glyphBytes, s.size())) : s;
    }
};

// A draw command on the canvas: a range of canvas triangles or one text run, in painter's order.
struct CanvasCommand {
    enum class Kind : uint8_t { Triangles, Text } kind = Kind::Triangles;
    uint32_t first = 0;  // first vertex, or the index into texts
    uint32_t count = 0;  // vertex count
};

// What one frame shows. The engine fills it every frame; a backend draws it.
// The screen (ScreenShape) is the canvas from viewMin to viewMax, fitted to the window. The world
// camera maps cameraCenter +- (halfHeight * 640/960, halfHeight) onto the 640 by 960 reference
// canvas shrunk by worldZoom about its centre, and the world goes on beyond it to the screen's
// edges.
struct DrawList {
    static constexpr float kCanvasWidth = 640;
    static constexpr float kCanvasHeight = 960;

    Color background{0, 0, 0, 1};
    Vec2 cameraCenter;
    float cameraHalfHeight = 5;
    float cameraRotation = 0;                                  // degrees, for shakes
    Vec2 viewMin{0, 0}, viewMax{kCanvasWidth, kCanvasHeight};  // the screen, canvas units
    float worldZoom = 1;

    Vec2 viewSize() const { return viewMax - viewMin; }
    // Canvas units per world unit.
    float worldScale() const { return cameraHalfHeight > 0 ? kCanvasHeight * 0.5f * worldZoom / cameraHalfHeight : 0; }

    std::vector<DrawVertex> worldTriangles;   // sorted by depth already, three per triangle
    std::vector<DrawVertex> canvasTriangles;  // canvas units
    std::vector<DrawText> texts;
    std::vector<CanvasCommand> canvasCommands;

    // Keeps capacity so that a steady frame allocates nothing.
    void clear() {
        worldTriangles.clear();
        canvasTriangles.clear();
        texts.clear();
        canvasCommands.clear();
    }
};

}  // namespace eng
