#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/VectorShape.h"

namespace eng {

// Pictures by resource path ("CharSprites/Chars_General/Arrow"). A missing path finds nothing;
// the caller draws nothing and logs nothing.
class SpriteLibrary {
public:
    // Adds or replaces the picture at path; returns the stored shape, which keeps its address.
    const VectorShape* add(std::string path, VectorShape shape) {
        auto& slot = shapes_[path];
        slot = std::make_unique<VectorShape>(std::move(shape));
        slot->measureBounds();
        ++version_;
        if (slot->name.empty()) slot->name = path;
        return slot.get();
    }
    const VectorShape* find(std::string_view path) const {
        auto it = shapes_.find(std::string(path));
        return it == shapes_.end() ? nullptr : it->second.get();
    }
    size_t size() const { return shapes_.size(); }
    // Changes whenever a picture is added or replaced, so that renderers caching a found shape know
    // when to look again (a replaced shape's old address is gone).
    uint64_t version() const { return version_; }
    template <class F>
    void forEach(F&& f) const {
        for (auto& [path, shape] : shapes_) f(path, *shape);
    }

private:
    std::unordered_map<std::string, std::unique_ptr<VectorShape>> shapes_;
    uint64_t version_ = 0;
};

}  // namespace eng
