#include "src/themes/NightLook.h"

#include <cmath>
#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/themes/DayNightThemeController.h"
#include "src/uikit/MenuKit.h"

namespace {
struct Pair {
    eng::Color day, night;
};

// Inks: texts and icons on the background or on a light surface.
const Pair kInks[] = {
    {menukit::kInk, {0.93f, 0.94f, 0.96f, 1}},
    {menukit::kInkSoft, {0.70f, 0.73f, 0.80f, 1}},
    {menukit::kOrangeInk, {1.0f, 0.70f, 0.40f, 1}},
    {menukit::kGreenInk, {0.45f, 0.85f, 0.55f, 1}},
    {menukit::kBlueInk, {0.50f, 0.78f, 0.95f, 1}},
    {menukit::kScoreGrey, {0.80f, 0.80f, 0.82f, 1}},
    {menukit::kGameOverGrey, {0.90f, 0.90f, 0.92f, 1}},
    {menukit::kLettering, {0.88f, 0.89f, 0.92f, 1}},
    {menukit::kRim, {1, 1, 1, 1}},
    {menukit::kTrack, {1, 1, 1, 1}},
    {menukit::kDial, {0.30f, 0.32f, 0.40f, 1}},
};

// Surfaces: what inks are drawn on.
const Pair kSurfaces[] = {
    {menukit::kWhite, {0.20f, 0.22f, 0.29f, 1}},
    {menukit::kSurfaceSoft, {0.26f, 0.28f, 0.36f, 1}},
    {menukit::kSurfaceDrawer, {0.24f, 0.26f, 0.34f, 1}},
    {menukit::kSurfaceOff, {0.30f, 0.32f, 0.40f, 1}},
};

bool SameRgb(eng::Color a, eng::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
}

std::optional<eng::Color> Find(const Pair* begin, const Pair* end, eng::Color day) {
    for (const Pair* p = begin; p != end; ++p)
        if (SameRgb(p->day, day)) return eng::Color{p->night.r, p->night.g, p->night.b, day.a};
    return std::nullopt;
}

// Pictures that are surfaces; any other picture is an ink (an icon) or has colours of its own.
bool IsSurfacePicture(std::string_view sprite) {
    for (std::string_view s : {"", "UI/Disc", "UI/Panel", "UI/PanelWide", "UI/Pill", "UI/RoundedSquare"})
        if (sprite == s) return true;
    return false;
}

// What an ink is drawn on: the nearest picture among its parents, or the background.
enum class Behind { Background, Surface, Other };

Behind BehindOf(eng::GameObject& o) {
    for (eng::GameObject* p = o.parent(); p; p = p->parent()) {
        auto* img = p->getComponent<eng::Image>();
        if (!img) continue;
        // A parent already recoloured for the look is judged by its day colour.
        auto* look = p->getComponent<DayNightThemeController>();
        eng::Color day = look ? look->DayColor : img->color;
        if (IsSurfacePicture(img->sprite) && NightLook::OfSurface(day)) return Behind::Surface;
        return Behind::Other;
    }
    return Behind::Background;
}

void AttachTo(eng::GameObject& o) {
    using Type = DayNightThemeController::ObjectType;
    if (o.getComponent<DayNightThemeController>()) return;
    if (auto* img = o.getComponent<eng::Image>()) {
        std::optional<eng::Color> night;
        if (IsSurfacePicture(img->sprite)) night = NightLook::OfSurface(img->color);
        if (!night && BehindOf(o) != Behind::Other) night = NightLook::OfInk(img->color);
        // The menu's tint over the play field takes the night's ground.
        if (!night && img->sprite.empty() && SameRgb(img->color, menukit::kWhite))
            night = eng::Color{NightLook::kNightBackground.r, NightLook::kNightBackground.g, NightLook::kNightBackground.b,
                               img->color.a};
        if (night) DayNightThemeController::Add(o, Type::Image, img->color, *night);
    } else if (auto* text = o.getComponent<eng::Text>()) {
        if (BehindOf(o) == Behind::Other) return;
        auto night = NightLook::OfInk(text->color);
        if (!night) return;
        auto& c = DayNightThemeController::Add(o, Type::Text, text->color, *night);
        if (text->outline) {
            // Rimmed figures over the rings: the rim takes the ground of the look.
            c.UseOutline = true;
            c.DayOutlineColor = text->outlineColor;
            c.NightOutlineColor = NightLook::kNightBackground;
        }
    }
}

void Walk(eng::GameObject& o) {
    AttachTo(o);
    for (eng::GameObject* child : o.children())
        if (child) Walk(*child);
}
}  // namespace

std::optional<eng::Color> NightLook::OfInk(eng::Color day) { return Find(std::begin(kInks), std::end(kInks), day); }

std::optional<eng::Color> NightLook::OfSurface(eng::Color day) { return Find(std::begin(kSurfaces), std::end(kSurfaces), day); }

eng::Color NightLook::InkOr(eng::Color day) { return OfInk(day).value_or(day); }

void NightLook::Attach(eng::GameObject& root) { Walk(root); }
