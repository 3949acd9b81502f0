#include "engine/web/WebStorage.h"

#include "engine/log/Log.h"

extern "C" {
int twq_storage_load(const char* dir);
int twq_storage_save(const char* dir);
}

namespace eng {

bool WebStorage::load() {
    int n = twq_storage_load(dir_.c_str());
    if (n < 0) {
        log().error("Preferences: the browser keeps no storage for this page; settings last for this visit only");
        warned_ = true;
        return false;
    }
    return true;
}

bool WebStorage::save() {
    const int result = twq_storage_save(dir_.c_str());
    const bool ok = result != 0;
    // One line when saving starts failing (storage full or switched off), one when it works again.
    if (!ok && !warned_) log().error("Preferences: the browser's storage did not take the settings");
    if (ok && warned_) log().info("Preferences: saved to the browser's storage again");
    warned_ = !ok;
    // The same for the replays, which go after the settings and may not fit where they do.
    const bool full = result == 2;
    if (full && !replaysFull_)
        log().warning("Replays: the browser's storage is full; the newest replays are kept until the page closes");
    if (result == 1 && replaysFull_) log().info("Replays: kept in the browser's storage again");
    if (ok) replaysFull_ = full;
    return ok;
}

}  // namespace eng
