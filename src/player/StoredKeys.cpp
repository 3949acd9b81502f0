/*
 * Reads and writes whole numbers in the engine's preference store, and adds them without overflow.
 */
#include "src/player/StoredKeys.h"

#include <climits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"

int StoredKeys::ReadCount(std::string_view key, int def) {
    int v = eng::engine().prefs().getInt(key, def);
    if (v >= 0) return v;
    eng::log().warning("Preferences: \"" + std::string(key) + "\" holds " + std::to_string(v) + ", not a count; read as " +
                       std::to_string(def));
    // The negative value stays in the store until the key is next written.
    return def;
}

int StoredKeys::ReadInt(std::string_view key, int def) { return eng::engine().prefs().getInt(key, def); }

void StoredKeys::Write(std::string_view key, int value) { eng::engine().prefs().setInt(key, value); }

int StoredKeys::SaturatingAdd(int a, int b) {
    int r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    // A sum overflows only when both numbers have the same sign, so b alone tells which limit was
    // passed.
    return b > 0 ? INT_MAX : INT_MIN;
}
