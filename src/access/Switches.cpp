/*
 * Copies the stored switch values into the flags that play code reads, and writes a player's
 * change to both places.
 */
#include "src/access/Switches.h"

#include <string>

#include "engine/log/Log.h"

// Nothing is written back here: a stored 7 sets the flag to its default and stays in the store.
void Switches::Load() {
    for (const SwitchRow& row : kSwitches) {
        const int v = StoredKeys::ReadInt(row.key, row.byDefault ? 1 : 0);
        *row.flag = (v == 0 || v == 1) ? v == 1 : row.byDefault;
        if (v != 0 && v != 1)
            eng::log().warning("Preferences: \"" + std::string(row.key) + "\" holds " + std::to_string(v) +
                               ", not 0 or 1; read as " + (row.byDefault ? "on" : "off"));
    }
}

void Switches::Set(const SwitchRow& row, bool on) {
    *row.flag = on;
    StoredKeys::Write(row.key, on ? 1 : 0);
}

const SwitchRow* Switches::Of(std::string_view key) {
    for (const SwitchRow& row : kSwitches)
        if (row.key == key) return &row;
    return nullptr;
}
