#include "src/access/Vibration.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Services.h"
#include "src/player/StoredKeys.h"

void Vibration::Load() {
    const int v = StoredKeys::ReadInt(StoredKeys::KEY_Vibration, 1);
    on = v != 0;
    if (v != 0 && v != 1)
        eng::log().warning("Preferences: \"" + std::string(StoredKeys::KEY_Vibration) + "\" holds " + std::to_string(v) +
                           ", not 0 or 1; read as on");
}

void Vibration::Set(bool enabled) {
    on = enabled;
    StoredKeys::Write(StoredKeys::KEY_Vibration, enabled ? 1 : 0);
}

void Vibration::Death(eng::Engine& e, bool newBest) {
    if (!on) return;
    e.services().vibrate(newBest ? kNewBestMs : kDeathMs);
}
