#include "engine/platform/ScriptedDeltaAds.h"

namespace eng {

void ScriptedDeltaAds::load(AdKind kind, std::string_view) {
    // A new request replaces the advert object of that kind.
    discard(kind);
    requestLoad(kind);
}

void ScriptedDeltaAds::show(AdKind kind) {
    if (!beginShow(kind)) return;
    post([this, kind] {
        // Copies throughout: a handler may reassign the handlers it belongs to.
        auto opening = handlers(kind).onOpening;
        if (opening) opening();
    });
}

void ScriptedDeltaAds::loadFinished(AdKind kind, bool filled) {
    post([this, kind, filled] {
        Handlers h = handlers(kind);
        if (filled) {
            if (h.onLoaded) h.onLoaded();
        } else if (h.onFailedToLoad) {
            h.onFailedToLoad("No fill");
        }
    });
}

void ScriptedDeltaAds::adEnded(AdKind kind, AdEnd how) {
    bool rewarded = kind == AdKind::Rewarded && how == AdEnd::Finished;
    post([this, kind, rewarded] {
        Handlers h = handlers(kind);
        if (rewarded && h.onRewarded) h.onRewarded("coins", 1);
        if (h.onClosed) h.onClosed();
    });
}

}  // namespace eng
