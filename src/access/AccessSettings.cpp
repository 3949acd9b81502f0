#include "src/access/AccessSettings.h"

#include <string>

#include "engine/log/Log.h"
#include "src/player/StoredKeys.h"

namespace {
bool ReadSwitch(std::string_view key, bool def = false) {
    const int v = StoredKeys::ReadInt(key, def ? 1 : 0);
    if (v == 0 || v == 1) return v == 1;
    eng::log().warning("Preferences: \"" + std::string(key) + "\" holds " + std::to_string(v) + ", not 0 or 1; read as " +
                       (def ? "on" : "off"));
    return def;
}
}  // namespace

void AccessSettings::Load() {
    colorShapes = ReadSwitch(StoredKeys::KEY_ColorShapes);
    reduceMotion = ReadSwitch(StoredKeys::KEY_ReduceMotion);
    ghostAndPace = ReadSwitch(StoredKeys::KEY_GhostAndPace, true);
}

void AccessSettings::SetColorShapes(bool on) {
    colorShapes = on;
    StoredKeys::Write(StoredKeys::KEY_ColorShapes, on ? 1 : 0);
}

void AccessSettings::SetReduceMotion(bool on) {
    reduceMotion = on;
    StoredKeys::Write(StoredKeys::KEY_ReduceMotion, on ? 1 : 0);
}

void AccessSettings::SetGhostAndPace(bool on) {
    ghostAndPace = on;
    StoredKeys::Write(StoredKeys::KEY_GhostAndPace, on ? 1 : 0);
}

eng::TweenOptions AccessSettings::Swell(float amplitude, float period, float delay) {
    eng::TweenOptions o;
    o.delay = delay;
    if (reduceMotion) {
        o.ease = eng::EaseType::OutQuad;
        return o;
    }
    o.ease = eng::EaseType::OutElastic;
    o.amplitude = amplitude;
    o.period = period;
    return o;
}
