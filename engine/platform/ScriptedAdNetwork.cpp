/*
 * Keeps a ready flag and a load countdown for each advert kind and moves a ready advert onto the
 * shared screen. startLoad() sets the countdown, tick() runs it down and reports through
 * loadFinished(), and beginShow() uses the advert up once the screen accepts it. endedOnScreen()
 * then passes the end of the show to the subclass through adEnded().
 */
#include "engine/platform/ScriptedAdNetwork.h"

#include <utility>

#include "engine/platform/ScriptedAdScreen.h"

namespace eng {

ScriptedAdNetwork::ScriptedAdNetwork(AdNetwork id, ScriptedAdScreen& screen) : id_(id), screen_(&screen) { screen.attach(*this); }

ScriptedAdNetwork::~ScriptedAdNetwork() {
    if (screen_) screen_->forget(*this);
}

void ScriptedAdNetwork::setReady(AdKind kind, bool ready) {
    Slot& s = slot(kind);
    s.fill = ready;
    s.loaded = ready;
    // A held advert makes a load on its way pointless; with none, it runs on and finds nothing.
    if (ready) s.loading = false;
}

void ScriptedAdNetwork::setFill(AdKind kind, bool fill) { slot(kind).fill = fill; }

void ScriptedAdNetwork::setLoadTime(AdKind kind, double seconds) { slot(kind).loadTime = seconds; }

void ScriptedAdNetwork::requestLoad(AdKind kind) {
    if (screen_) screen_->recordLoad(id_, kind);
    startLoad(kind);
}

void ScriptedAdNetwork::startLoad(AdKind kind) {
    Slot& s = slot(kind);
    if (s.loaded || s.loading) return;
    s.loading = true;
    s.loadLeft = s.loadTime;
}

void ScriptedAdNetwork::discard(AdKind kind) {
    Slot& s = slot(kind);
    s.loaded = false;
    s.loading = false;
}

bool ScriptedAdNetwork::beginShow(AdKind kind) {
    Slot& s = slot(kind);
    // The screen is asked last, so it is not claimed without a loaded advert, and a refusal leaves
    // the advert loaded.
    if (!s.loaded || !screen_ || !screen_->begin(*this, kind, advertLength_)) return false;
    s.loaded = false;
    return true;
}

void ScriptedAdNetwork::post(std::function<void()> event) { events_.push_back(std::move(event)); }

void ScriptedAdNetwork::endedOnScreen(AdKind kind, AdEnd how) {
    // The reload starts first, so a load requested from adEnded() finds one on its way and starts
    // no second.
    if (reloadAfterShow_) startLoad(kind);
    adEnded(kind, how);
}

void ScriptedAdNetwork::tick(double unscaledDt) {
    for (int k = 0; k < 2; ++k) {
        Slot& s = slots_[k];
        if (!s.loading) continue;
        // With 0.5 s to load and ticks of 0.2 s, 0.3 and 0.1 remain, and the third tick finishes
        // the load.
        s.loadLeft -= unscaledDt;
        if (s.loadLeft > 0) continue;
        s.loading = false;
        s.loaded = s.fill;
        loadFinished(static_cast<AdKind>(k), s.fill);
    }
    if (events_.empty()) return;
    // Events posted by these handlers wait for the next tick.
    delivering_.swap(events_);
    for (auto& event : delivering_) event();
    delivering_.clear();
}

}  // namespace eng
