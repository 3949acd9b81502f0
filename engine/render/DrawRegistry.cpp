#include "engine/render/DrawRegistry.h"

#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {

struct Entry {
    const Engine* engine;
    std::weak_ptr<DrawRegistry> registry;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

// Insertion sort: stable, no allocation, one pass over an already sorted list.
template <class T, class Less>
void insertionSort(std::vector<T*>& v, Less less) {
    for (size_t i = 1; i < v.size(); ++i) {
        T* item = v[i];
        size_t j = i;
        while (j > 0 && less(item, v[j - 1])) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = item;
    }
}

}  // namespace

DrawRegistry& DrawRegistry::of(Engine& e) {
    auto& list = entries();
    for (auto& en : list) {
        if (en.engine != &e) continue;
        // An expired entry is a dead engine that had the same address.
        if (auto* r = en.registry.lock().get()) return *r;
    }
    std::erase_if(list, [](const Entry& en) { return en.registry.expired(); });
    auto reg = std::make_shared<DrawRegistry>();
    list.push_back({&e, reg});
    // The engine keeps the registry: it goes when the engine's hooks go.
    e.addFrameHook([keep = reg](double) {});
    return *reg;
}

void DrawRegistry::sortSprites() {
    insertionSort(sprites, [](const SpriteRenderer* a, const SpriteRenderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
}

void DrawRegistry::sortCanvases() {
    insertionSort(canvases, [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->creationOrder() < b->creationOrder();
    });
}

}  // namespace eng
