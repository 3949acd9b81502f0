#pragma once
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Name.h"
#include "engine/core/Sequence.h"

namespace eng {

class Component;

// One operation reachable by name. A plain operation runs through `run`; a sequence is made by
// `make` for the caller to start.
struct CallEntry {
    uint64_t hash = 0;
    const char* name = nullptr;  // null: an empty slot of a table
    ArgKind arg = ArgKind::None;
    bool sequence = false;
    void (*run)(Component& self, const Arg& arg) = nullptr;
    Sequence (*make)(Component& self, const Arg& arg) = nullptr;

    // Runs the operation; a sequence comes back to be started.
    Sequence invoke(Component& self, const Arg& a) const {
        if (sequence) return make(self, a);
        run(self, a);
        return Sequence();
    }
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
    if constexpr (std::is_same_v<typename Traits::Result, Sequence>) {
        e.make = [](Component& self, const Arg& a) -> Sequence {
            C& obj = static_cast<C&>(self);
            if constexpr (Traits::arg == ArgKind::None) return (obj.*Method)();
            else return (obj.*Method)(detail::argAs<typename Traits::Param>(a));
        };
    } else {
        e.run = [](Component& self, const Arg& a) {
            C& obj = static_cast<C&>(self);
            if constexpr (Traits::arg == ArgKind::None) (obj.*Method)();
            else (obj.*Method)(detail::argAs<typename Traits::Param>(a));
        };
    }
    return e;
}

// The operations of one class that can be reached by name, with the table of its base class behind.
// Looked up by the name's hash in a small open-addressed table: one or two probes.
class CallTable {
public:
    CallTable(std::initializer_list<CallEntry> entries, const CallTable* base = nullptr) : base_(base) {
        size_t size = 4;
        while (size < entries.size() * 2) size *= 2;
        slots_.assign(size, CallEntry{});
        mask_ = size - 1;
        for (const CallEntry& e : entries) {
            size_t i = size_t(e.hash) & mask_;
            while (slots_[i].name && slots_[i].hash != e.hash) i = (i + 1) & mask_;
            slots_[i] = e;  // a name given twice keeps the last
        }
    }
    const CallEntry* find(uint64_t hash) const {
        for (const CallTable* t = this; t; t = t->base_) {
            for (size_t i = size_t(hash) & t->mask_;; i = (i + 1) & t->mask_) {
                const CallEntry& e = t->slots_[i];
                if (!e.name) break;
                if (e.hash == hash) return &e;
            }
        }
        return nullptr;
    }
    const CallEntry* find(Name n) const { return find(n.hash); }

private:
    std::vector<CallEntry> slots_;
    size_t mask_ = 0;
    const CallTable* base_;
};

}  // namespace eng
