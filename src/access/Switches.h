#pragma once
#include <cstddef>
#include <iterator>
#include <string_view>

#include "src/access/AccessSettings.h"
#include "src/access/Vibration.h"
#include "src/player/StoredKeys.h"

// One stored setting that the player turns on and off with a switch of the settings drawer.
struct SwitchRow {
    std::string_view key;  // its stored key (StoredKeys): 0 or 1
    bool byDefault;        // before the player touches it; a stored value other than 0 or 1 reads
                           // as this, and the log says so
    bool* flag;            // what the game reads while it plays, so that no frame looks a key up
    const char* caption;   // its name on the tab beside the switch
    const char* button;    // the switch's object; its tab is this + "Caption"
    const char* toggle;    // the interface's operation that a tap (or a script's call) runs
    const char* image;     // the object of its picture
    const char* iconOn;    // its picture while on, and while off
    const char* iconOff;
    const char* beside;  // its place: to the left of this drawer button, one switch a place
};

// The game's switches, read from the store when the game controller wakes. A new setting with a
// switch is a row here (and its key in StoredKeys); the drawer, the interface's operations and
// the pictures follow the rows.
inline constexpr SwitchRow kSwitches[] = {
    {StoredKeys::KEY_ColorShapes, false, &AccessSettings::colorShapes, "Shapes on colours", "ColorShapesBtn",
     "ToggleColorShapesBtn", "colorShapesImage", "ShapesOn", "ShapesOff", "SoundBtn"},
    {StoredKeys::KEY_ReduceMotion, false, &AccessSettings::reduceMotion, "Reduce motion", "ReduceMotionBtn",
     "ToggleReduceMotionBtn", "reduceMotionImage", "MotionCalm", "MotionFull", "ToggleSFXBtn"},
    // Beside like, as the two above are beside music and effects (beside rate its name would sit
    // where a tap on the screen's middle starts a run).
    {StoredKeys::KEY_GhostAndPace, true, &AccessSettings::ghostAndPace, "Ghost and pace", "GhostAndPaceBtn",
     "ToggleGhostAndPaceBtn", "ghostAndPaceImage", "GhostOn", "GhostOff", "LikePageBtn"},
    // The phone's buzz, beside rate.
    {StoredKeys::KEY_Vibration, true, &Vibration::on, "Vibration", "VibrationBtn", "ToggleVibrationBtn", "vibrationImage",
     "VibrationOn", "VibrationOff", "rateBtn"},
};

class Switches {
public:
    static constexpr size_t kCount = std::size(kSwitches);

    // Every switch from the store.
    static void Load();
    // Sets a switch and stores it.
    static void Set(const SwitchRow& row, bool on);
    // The row of a stored key; null when no switch keeps it.
    static const SwitchRow* Of(std::string_view key);
    // The picture that shows the switch's state.
    static const char* Icon(const SwitchRow& row) { return *row.flag ? row.iconOn : row.iconOff; }
};
