#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// The hub of the two looks: one event for the day and one for the night. Every handler runs at
// once when its event is raised, in the order it was added; a handler is added and removed under
// the key of its owner.
class MyEventManager {
public:
    using DelegateDaySelected = std::function<void()>;
    using DelegateNightSelected = std::function<void()>;

    static void AddDaySelected(uint64_t key, DelegateDaySelected handler);
    static void AddNightSelected(uint64_t key, DelegateNightSelected handler);
    static void RemoveDaySelected(uint64_t key);
    static void RemoveNightSelected(uint64_t key);
    static void DaySelected();
    static void NightSelected();
    static size_t DayHandlerCount() { return E_DaySelected.size(); }
    static size_t NightHandlerCount() { return E_NightSelected.size(); }

private:
    using Handlers = std::vector<std::pair<uint64_t, std::function<void()>>>;
    static void Raise(Handlers& event);
    static inline Handlers E_DaySelected;
    static inline Handlers E_NightSelected;
};
