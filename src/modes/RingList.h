#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// What every mode controller does with its list of rings (or shapes) in play, front first.
namespace ringlist {

// A copy of the template `from` put in play, as its ring component; null without a template.
template <class R>
R* Copy(eng::Engine& e, const eng::ObjectRef& from) {
    const eng::GameObject* t = from.get();
    if (!t) return nullptr;
    eng::GameObject* copy = e.instantiate(*t);
    return copy ? copy->getComponent<R>() : nullptr;
}

// Forgets the rings that have been destroyed.
template <class R>
void DropDead(std::vector<eng::Ref<R>>& list) {
    std::erase_if(list, [](const eng::Ref<R>& r) { return !r; });
}

// The first ring still in play, or null.
template <class R>
R* Front(const std::vector<eng::Ref<R>>& list) {
    for (const auto& r : list)
        if (R* ring = r.get()) return ring;
    return nullptr;
}

// The normal ring template for a colour (or bonus slot) count: five, four, or else the one of three
// colours (which has six bonus slots).
inline const eng::ObjectRef& ForColors(int colors, const eng::ObjectRef& four, const eng::ObjectRef& five,
                                       const eng::ObjectRef& six) {
    if (colors == 5) return five;
    if (colors == 4) return four;
    return six;
}

}  // namespace ringlist
