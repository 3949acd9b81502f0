#pragma once
#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Name.h"
#include "engine/core/Sequence.h"

namespace eng {

class Component;

// One operation reachable by name. `invoke` calls it; for a sequence it starts nothing itself but
// returns the coroutine for the caller to run.
struct CallEntry {
    uint64_t hash = 0;
    const char* name = "";
    ArgKind arg = ArgKind::None;
    bool sequence = false;
    Sequence (*invoke)(Component& self, const Arg& arg) = nullptr;
};

namespace detail {
template <class T>
struct MethodTraits;
template <class C, class R>
struct MethodTraits<R (C::*)()> {
    using Class = C;
    using Result = R;
    static constexpr ArgKind arg = ArgKind::None;
};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A)> {
    using Class = C;
    using Result = R;
    using Param = std::remove_cvref_t<A>;
    static constexpr ArgKind arg = std::is_same_v<Param, bool>    ? ArgKind::Bool
                                   : std::is_same_v<Param, int>   ? ArgKind::Int
                                   : std::is_same_v<Param, float> ? ArgKind::Float
                                                                  : ArgKind::String;
};

template <class P>
P argAs(const Arg& a) {
    if constexpr (std::is_same_v<P, bool>) return a.b;
    else if constexpr (std::is_same_v<P, int>) return a.i;
    else if constexpr (std::is_same_v<P, float>) return a.f;
    else return P(a.s);
}
}  // namespace detail

// Declares one operation of a class for the table: eng::call<&GameController::GameEnd>("GameEnd").
// The member may take no argument or one string, int, float or bool, and return void or a Sequence.
template <auto Method>
CallEntry call(const char* name) {
    using Traits = detail::MethodTraits<decltype(Method)>;
    using C = typename Traits::Class;
    CallEntry e;
    e.hash = Name::hashOf(name);
    e.name = name;
    e.arg = Traits::arg;
    e.sequence = std::is_same_v<typename Traits::Result, Sequence>;
    e.invoke = [](Component& self, const Arg& a) -> Sequence {
        C& obj = static_cast<C&>(self);
        if constexpr (Traits::arg == ArgKind::None) {
            if constexpr (std::is_same_v<typename Traits::Result, Sequence>) return (obj.*Method)();
            else (obj.*Method)();
        } else {
            auto v = detail::argAs<typename Traits::Param>(a);
            if constexpr (std::is_same_v<typename Traits::Result, Sequence>) return (obj.*Method)(v);
            else (obj.*Method)(v);
        }
        return Sequence();
    };
    return e;
}

// The operations of one class that can be reached by name, with the table of its base class behind.
class CallTable {
public:
    CallTable(std::initializer_list<CallEntry> entries, const CallTable* base = nullptr)
        : entries_(entries), base_(base) {
        std::sort(entries_.begin(), entries_.end(), [](auto& a, auto& b) { return a.hash < b.hash; });
    }
    const CallEntry* find(uint64_t hash) const {
        for (const CallTable* t = this; t; t = t->base_) {
            auto it = std::lower_bound(t->entries_.begin(), t->entries_.end(), hash,
                                       [](const CallEntry& e, uint64_t h) { return e.hash < h; });
            if (it != t->entries_.end() && it->hash == hash) return &*it;
        }
        return nullptr;
    }
    const CallEntry* find(Name n) const { return find(n.hash); }

private:
    std::vector<CallEntry> entries_;
    const CallTable* base_;
};

}  // namespace eng
