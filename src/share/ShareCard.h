#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Renderer;
}

namespace twq {

// The picture a player shares after a run: the game's name, the mode and speed (or the day of a
// daily run), the score, the rings in the run's palette and the ball's path through the run.
// The path is drawn unwound: the ball's angle around the centre at each frame, at a distance
// that grows with time, so every reverse shows as a turn of the line and a long run as a long
// spiral. The card is one frame of drawing (draw), painted in software on the desktop (render,
// png, save: the same run gives the same card on every machine) and by the page's WebGL painter
// in the browser (ShareCardWriter).
struct ShareCard {
    static constexpr int kWidth = 960;  // pixels; the 640 by 960 canvas at one and a half
    static constexpr int kHeight = 1440;

    int score = 0;
    std::string mode;  // "CLASSIC", "TIK-TOK" ...
    bool fast = false;
    std::string day;  // "2 Jan 2027"; for a daily run, "Daily · 2 Jan"
    bool night = false;
    std::vector<eng::Color> palette;
    // The ball's angle in degrees at each frame of the run, 0 along +x, counter-clockwise.
    std::vector<float> angles;

    // Draws the card as one frame into a renderer whose output is kWidth by kHeight.
    void draw(eng::Renderer& renderer) const;
    // RGBA bytes, kWidth by kHeight, top row first. Texts are left out when no font is found.
    std::vector<uint8_t> render(const std::string& fontPath = {}) const;
    // The same as a PNG file's bytes.
    std::vector<uint8_t> png(const std::string& fontPath = {}) const;
    // Writes the PNG file; false when it cannot be written (a half-written file is removed).
    bool save(const std::string& file, const std::string& fontPath = {}) const;
};

}  // namespace twq
