#pragma once
// The kit the interface's screens are built with: the palette, round and pill buttons, the
// full-screen panel with its card, notes and the fade and closing states. Each screen has a
// builder of its own that uses it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBuild.h"

struct UIWidget;

namespace menukit {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace widgets = eng::widgets;

inline constexpr Vec2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1};
inline constexpr Vec2 kLeftMiddle{0, 0.5f}, kRightMiddle{1, 0.5f}, kBottomLeft{0, 0}, kBottomRight{1, 0};

// One soft palette for the day look: dark slate ink, white surfaces, the logo's orange and blue.
// Every ink stands out from what it is drawn on by at least 4.5:1; on the accent fills the ink is
// the dark one. The night look is worked out from these (NightLook).
inline constexpr Color kInk{0.16f, 0.18f, 0.22f, 1};
inline constexpr Color kInkSoft{0.38f, 0.40f, 0.46f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kOrange{0.96f, 0.55f, 0.2f, 1};
inline constexpr Color kBlue{0.3f, 0.68f, 0.86f, 1};
inline constexpr Color kGreen{0.24f, 0.68f, 0.4f, 1};
// The accents as inks on light surfaces.
inline constexpr Color kOrangeInk{0.68f, 0.29f, 0.02f, 1};
inline constexpr Color kGreenInk{0.08f, 0.45f, 0.22f, 1};
inline constexpr Color kBlueInk{0.1f, 0.38f, 0.6f, 1};
inline constexpr Color kRim{0.1f, 0.12f, 0.18f, 0.09f};
inline constexpr Color kDim{0.06f, 0.07f, 0.1f, 0.55f};
inline constexpr Color kTrack{0.1f, 0.12f, 0.18f, 0.08f};
inline constexpr Color kClear{1, 1, 1, 0};
inline constexpr Color kScoreGrey{0.40f, 0.40f, 0.40f, 1};
inline constexpr Color kGameOverGrey{0.32f, 0.32f, 0.32f, 1};
inline constexpr Color kLettering{0.35f, 0.35f, 0.35f, 1};  // the logo's
inline constexpr Color kDial{0.8f, 0.82f, 0.86f, 1};        // the tik-tok centre picture
// Light surfaces beside white: close buttons, the settings drawer and theme cards, modes to come.
inline constexpr Color kSurfaceSoft{0.94f, 0.95f, 0.97f, 1};
inline constexpr Color kSurfaceDrawer{0.95f, 0.96f, 0.98f, 1};
inline constexpr Color kSurfaceOff{0.9f, 0.91f, 0.93f, 1};

// Panels rest at 1.2 once shown; they are laid out at the size they are seen at and built smaller.
inline constexpr float kPanelScale = 1.2f;

// Figures that sit over the rings get a light rim, so they read over any colour.
void Rim(eng::Text& t, float width = 3, Color c = kWhite);
// The coin the header shows, drawn in place of the "^ " that leads a balance or a price.
eng::Text& CoinGlyph(eng::Text& t);
eng::Button& Clicks(GameObject& o);
std::string Icon(const char* name);
std::string Ui(const char* name);
// A round button: a disc that takes the pointer, a faint rim and an icon.
GameObject& RoundButton(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, float size, const char* icon,
                        Color disc = kWhite, Color ink = kInk);
// A wide rounded button with a label.
GameObject& PillButton(GameObject& parent, const char* name, Vec2 pos, Vec2 size, const char* text, Color fill, Color ink = kInk);
eng::Animator& FadeStates(GameObject& o, bool switchesActive);
// The state that UIController::ClosePanel plays: the panel shrinks away from its resting scale,
// just inside the 0.4 s before it is switched off. The next Show swells it from there.
void ClosingState(GameObject& panel);
void Bind(UIWidget& w, GameObject& o, bool active = true);
// Where `o` sits on a wide (landscape) screen, anchored at `anchor` of its parent: at `at` from
// where it stands now, so what slides it goes on sliding it there; `fixed`, at `at` whatever its
// anchored position (see RectTransform::placeWide). Only what is not a control takes a scale, or
// the world's size (`withWorld`).
void Wide(GameObject& o, Vec2 anchor, Vec2 at, bool fixed = false, float scale = 1, bool withWorld = false);
// A full-screen panel: a dimming layer that takes every tap, and a card in the middle. Returns
// the card; the panel's object is the card's parent.
GameObject& Panel(GameObject& canvas, const char* name, Vec2 cardSize, const char* title, std::string card = {});
// The close button in a card's top right corner.
GameObject& CloseButton(GameObject& card, const char* name);
GameObject& Note(GameObject& card, const char* name, Vec2 pos, Vec2 size, const char* text, float fontSize, Color c = kInkSoft);

}  // namespace menukit
