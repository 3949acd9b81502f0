#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/platform/AdTypes.h"

namespace eng {

class ScriptedAdScreen;

// What the four scripted ad networks share: per kind an advert that is loaded or not, loads
// that take a set time and find an advert or not (fill), and shows onto the shared screen.
// `ads NETWORK KIND ready` loads one now and lets later loads fill; `empty` drops it and lets
// later loads find nothing. Events are queued and handed out in the next tick, on the main
// thread, never inside the call that caused them.
class ScriptedAdNetwork {
public:
    static constexpr double kDefaultLoadTime = 0.5;

    ScriptedAdNetwork(AdNetwork id, ScriptedAdScreen& screen);
    virtual ~ScriptedAdNetwork();
    ScriptedAdNetwork(const ScriptedAdNetwork&) = delete;
    ScriptedAdNetwork& operator=(const ScriptedAdNetwork&) = delete;

    AdNetwork id() const { return id_; }

    void setReady(AdKind kind, bool ready);
    void setFill(AdKind kind, bool fill);
    void setLoadTime(AdKind kind, double seconds);
    // Seconds an advert stays on screen before it finishes by itself; 0: until the script says.
    void setAdvertLength(double seconds) { advertLength_ = seconds; }

    bool loaded(AdKind kind) const { return slot(kind).loaded; }
    // A kind's whole state (a run replay carries it from the run's start).
    struct SlotState {
        bool loaded = false, loading = false, fill = false;
        double loadTime = kDefaultLoadTime, loadLeft = 0;
    };
    SlotState slotState(AdKind kind) const {
        const Slot& s = slot(kind);
        return {s.loaded, s.loading, s.fill, s.loadTime, s.loadLeft};
    }
    void setSlotState(AdKind kind, const SlotState& st) {
        Slot& s = slot(kind);
        s.loaded = st.loaded;
        s.loading = st.loading;
        s.fill = st.fill;
        s.loadTime = st.loadTime;
        s.loadLeft = st.loadLeft;
    }
    bool loading(AdKind kind) const { return slot(kind).loading; }

protected:
    // A load the game asked for (recorded); nothing new starts while one is held or on its way.
    void requestLoad(AdKind kind);
    // The SDK's own reload after a show (not recorded).
    void startLoad(AdKind kind);
    // Drops the held advert and any load on its way.
    void discard(AdKind kind);
    // Takes the loaded advert onto the screen; false when none is loaded or the screen is busy.
    bool beginShow(AdKind kind);
    void post(std::function<void()> event);
    // Advances loads, then hands out the queued events.
    void tick(double unscaledDt);

    virtual void loadFinished(AdKind /*kind*/, bool /*filled*/) {}
    virtual void adEnded(AdKind kind, AdEnd how) = 0;

    // Charlie always, Bravo with auto caching: load the next advert when one has been shown.
    bool reloadAfterShow_ = false;

private:
    friend class ScriptedAdScreen;
    struct Slot {
        bool loaded = false;
        bool loading = false;
        bool fill = false;
        double loadTime = kDefaultLoadTime;
        double loadLeft = 0;
    };
    Slot& slot(AdKind kind) { return slots_[static_cast<int>(kind)]; }
    const Slot& slot(AdKind kind) const { return slots_[static_cast<int>(kind)]; }
    void endedOnScreen(AdKind kind, AdEnd how);
    void screenGone() { screen_ = nullptr; }

    AdNetwork id_;
    ScriptedAdScreen* screen_;
    std::array<Slot, 2> slots_{};
    double advertLength_ = 0;
    std::vector<std::function<void()>> events_;
    std::vector<std::function<void()>> delivering_;
};

}  // namespace eng
