#include "src/themes/MyEventManager.h"

#include <algorithm>

namespace {
void Remove(std::vector<std::pair<uint64_t, std::function<void()>>>& event, uint64_t key) {
    event.erase(std::remove_if(event.begin(), event.end(), [key](const auto& h) { return h.first == key; }), event.end());
}
}  // namespace

void MyEventManager::AddDaySelected(uint64_t key, DelegateDaySelected handler) {
    Remove(E_DaySelected, key);
    E_DaySelected.emplace_back(key, std::move(handler));
}

void MyEventManager::AddNightSelected(uint64_t key, DelegateNightSelected handler) {
    Remove(E_NightSelected, key);
    E_NightSelected.emplace_back(key, std::move(handler));
}

void MyEventManager::RemoveDaySelected(uint64_t key) { Remove(E_DaySelected, key); }

void MyEventManager::RemoveNightSelected(uint64_t key) { Remove(E_NightSelected, key); }

void MyEventManager::DaySelected() { Raise(E_DaySelected); }

void MyEventManager::NightSelected() { Raise(E_NightSelected); }

void MyEventManager::Raise(Handlers& event) {
    // A handler may add or remove handlers (an object switched on or off by it): the ones there
    // when the event was raised run, each once.
    Handlers now = event;
    for (auto& [key, handler] : now)
        if (handler) handler();
}
