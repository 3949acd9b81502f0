/*
 * Finds the picture for a text's leading mark, checking the cheap conditions before asking the
 * sprite cache.
 */
#include "engine/ui/Text.h"

#include "engine/core/Engine.h"

namespace eng {

const VectorShape* Text::leadGlyph() {
    if (glyphSprite.empty() || glyphMark.empty() || destroyed() || text.compare(0, glyphMark.size(), glyphMark) != 0)
        return nullptr;
    return glyphCache_.find(gameObject().engine().sprites(), glyphSprite);
}

}  // namespace eng
