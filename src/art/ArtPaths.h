#pragma once
#include <string>
#include <string_view>
#include <vector>

// Resource paths of the game's pictures, in one place so that no caller spells one by hand.
namespace art::paths {

inline constexpr std::string_view kCharacterPrefix = "CharSprites/Chars_General/";
inline constexpr std::string_view kRainbowSlotPrefix = "Rainbow6Sides/R_0";

inline constexpr const char* kTikTokHand = "CharSprites/TikTok/Hand";
inline constexpr const char* kDeathBurst = "Effects/DeathBurst";
inline constexpr const char* kShield = "Effects/Shield";
inline constexpr const char* kTrailDot = "Effects/TrailDot";

inline constexpr const char* kBackgroundDay = "Backgrounds/Day";
inline constexpr const char* kBackgroundNight = "Backgrounds/Night";

inline constexpr const char* kLogoText = "Logo/Text";
inline constexpr const char* kLogoGear1 = "Logo/Gear1";
inline constexpr const char* kLogoGear2 = "Logo/Gear2";

// "CharSprites/Chars_General/<name>"
std::string character(std::string_view name);
// "Rings/Ring<slots>/P_<index>", slots 4, 5 or 6, index 1-based.
std::string ringPiece(int slots, int index);
// "Rings/Rainbow/Day/P_<index>" or "Rings/Rainbow/Night/P_<index>", index 1 to 6.
std::string rainbowPiece(int index, bool night);
// "Rainbow6Sides/R_0<n>", n 1 to 6.
std::string rainbowSlot(int n);
// "Escape/Shape_<kind>", kind 0 to 5.
std::string escapeShape(int kind);
// "Marks/<name>" for a palette slot's mark ("Marks/none" outside the slots). Short enough to stay in
// a string's own buffer, so a mark that changes shape during play allocates nothing.
std::string colorShape(int slot);
// "Icons/<name>"
std::string icon(std::string_view name);
// "UI/<name>"
std::string ui(std::string_view name);

// Every icon name, in the order of the table in README.md.
const std::vector<std::string>& iconNames();
// Every interface picture under "UI/".
const std::vector<std::string>& uiNames();

}  // namespace art::paths
