#pragma once
#include <vector>

#include "engine/render/DrawList.h"

namespace eng {

// Where a text line and its leading glyph go along the line, in the text's own frame (canvas
// units, x from the rectangle's centre). Every painter places them by this, so the window, the
// page and the screenshots agree.
struct TextLineLayout {
    float textMidX = 0;   // centre of the font's picture
    float glyphMidX = 0;  // centre of the glyph's square
    float glyphSize = 0;  // side of that square; 0 without a glyph

    // The glyph is 0.9 of the font size square, then a gap as wide as a space.
    static constexpr float kGlyphEm = 0.9f;
    static constexpr float kGapEm = 0.25f;

    static TextLineLayout of(const DrawText& t, float textWidth) {
        TextLineLayout l;
        const float em = t.fontSize * t.scale;
        const float g = t.glyph ? kGlyphEm * em : 0;
        const float gap = t.glyph && textWidth > 0 ? kGapEm * em : 0;
        const float whole = g + gap + textWidth;
        const float boxW = t.size.x * t.scale;
        float left = -whole * 0.5f;
        if (t.align == TextAlign::Left) left = -boxW * 0.5f;
        else if (t.align == TextAlign::Right) left = boxW * 0.5f - whole;
        l.glyphSize = g;
        l.glyphMidX = left + g * 0.5f;
        l.textMidX = left + g + gap + textWidth * 0.5f;
        return l;
    }

    // The glyph's triangles on the canvas, appended to out: fitted into its square (keeping its
    // proportions), turned with the text and tinted by the text's alpha.
    void appendGlyph(const DrawText& t, std::vector<DrawVertex>& out) const;
};

}  // namespace eng
