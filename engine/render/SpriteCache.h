#pragma once
#include <cstdint>
#include <string>

#include "engine/render/SpriteLibrary.h"

namespace eng {

// Remembers the shape found for a path, so a renderer does not look the path up (and build a key
// string) every frame. Looks again when the path or the library changes.
class SpriteCache {
public:
    const VectorShape* find(const SpriteLibrary& library, const std::string& path) {
        if (version_ != library.version() || path_ != path) {
            path_ = path;
            version_ = library.version();
            shape_ = path.empty() ? nullptr : library.find(path);
        }
        return shape_;
    }

private:
    std::string path_;
    uint64_t version_ = ~uint64_t(0);
    const VectorShape* shape_ = nullptr;
};

}  // namespace eng
