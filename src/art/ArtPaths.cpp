/*
 * Builds the path strings under which art is registered and looked up. The same function should
 * serve both sides, since a path that differs by one character finds nothing. Names and numbers
 * are joined as given, without a check of their range.
 */
#include "src/art/ArtPaths.h"

#include "src/art/ColorShapeArt.h"

namespace art::paths {

std::string character(std::string_view name) {
    std::string s(kCharacterPrefix);
    s += name;
    return s;
}

// ringPiece(6, 1) gives "Rings/Ring6/P_1".
std::string ringPiece(int slots, int index) { return "Rings/Ring" + std::to_string(slots) + "/P_" + std::to_string(index); }

std::string rainbowPiece(int index, bool night) {
    return std::string(night ? "Rings/Rainbow/Night/P_" : "Rings/Rainbow/Day/P_") + std::to_string(index);
}

// The prefix already ends in the zero: 3 gives "Rainbow6Sides/R_03", and a two-digit number would
// become "R_010".
std::string rainbowSlot(int n) { return std::string(kRainbowSlotPrefix) + std::to_string(n); }

std::string escapeShape(int kind) { return "Escape/Shape_" + std::to_string(kind); }

std::string colorShape(int slot) {
    std::string s = "Marks/";
    s += colorShapeName(slot);
    return s;
}

std::string icon(std::string_view name) {
    std::string s = "Icons/";
    s += name;
    return s;
}

std::string ui(std::string_view name) {
    std::string s = "UI/";
    s += name;
    return s;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& iconNames() {
    static const std::vector<std::string> names = {
        "Shop",      "Modes",      "Leaderboards", "Achievements", "Share",   "Settings", "MusicOn",     "MusicOff",
        "EffectsOn", "EffectsOff", "Gift",         "Lock",         "Coin",    "Day",      "Night",       "NormalSpeed",
        "FastSpeed", "Close",      "Play",         "Pause",        "Video",   "Rate",     "Like",        "Back",
        "Check",     "Retry",      "Home",         "Follow",       "Bell",    "Clock",    "Heart",       "Plus",
        "ShapesOn",  "ShapesOff",  "MotionFull",   "MotionCalm",   "GhostOn", "GhostOff", "VibrationOn", "VibrationOff",
    };
    return names;
}

// These are bare names; ui() turns one into its path.
const std::vector<std::string>& uiNames() {
    static const std::vector<std::string> names = {
        "Disc",        "Ring",    "SaveMeRing",  "RoundedSquare", "Pill",     "Panel",     "PanelWide",  "PromptCongrats",
        "PromptSorry", "Overlay", "ToggleTrack", "ToggleKnob",    "CardRing", "ThemeRing", "TikTokDial", "Badge",
    };
    return names;
}

}  // namespace art::paths
