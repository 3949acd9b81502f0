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
    bool ok = twq_storage_save(dir_.c_str()) != 0;
    // One line when saving starts failing (storage full or switched off), one when it works again.
    if (!ok && !warned_) log().error("Preferences: the browser's storage did not take the settings");
    if (ok && warned_) log().info("Preferences: saved to the browser's storage again");
    warned_ = !ok;
    return ok;
}

}  // namespace eng
