/*
 * Looks up an image's vector shape through its own cache, and tells an empty path from one that
 * finds nothing.
 */
#include "engine/ui/Image.h"

#include "engine/core/Engine.h"

namespace eng {

const VectorShape* Image::shape() {
    if (sprite.empty() || destroyed()) return nullptr;
    return cache_.find(gameObject().engine().sprites(), sprite);
}

bool Image::drawsNothing() { return !sprite.empty() && !shape(); }

}  // namespace eng
