#include "src/ui/ModesPanelLayout.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/play/ModeCatalog.h"
#include "src/ui/UIController.h"
#include "src/uikit/GModeUI.h"
#include "src/uikit/MenuKit.h"
#include "src/uikit/WideLayout.h"

using namespace menukit;

namespace {
// On a wide screen the buttons stand in two columns on a wide card, the modes first, then DAILY
// and HOW TO PLAY: three rows for the four modes, which fit the wide screen's 640 units of height.
constexpr float kWideColumn = 160, kWideStep = 82, kWideFirstRow = 136, kWideLastRowToBottom = 100;
Vec2 WideSlot(int slot, float cardH) {
    const int row = slot / 2, column = slot % 2;
    return {(column == 0 ? -kWideColumn : kWideColumn) / kPanelScale,
            (cardH / 2 - kWideFirstRow - kWideStep * float(row)) / kPanelScale};
}
}  // namespace

void ModesPanelLayout::Build(UIController& ui, GameObject& canvas, GameObject* controllers) {
    GameObject& target = ui.gameObject();
    auto& modes = Panel(canvas, "gameModeUI", {460, 600}, "MODES");
    ui.gameModeUI = modes.parent()->getComponent<GModeUI>();
    CloseButton(modes, "GameModeBtn").getComponent<eng::Button>()->bindCall(&target, "GameModeBtn", 0);
    int offered = 0;
    for (int mode = 0; mode < ModeCatalog::Count(); ++mode)
        if (ModeCatalog::Row(mode).offered) ++offered;
    const int wideRows = (offered + 2 + 1) / 2;
    const float wideH = kWideFirstRow + kWideStep * float(wideRows - 1) + kWideLastRowToBottom;
    auto& wide = WideLayout::On(canvas);
    wide.place(modes, {0, 0}, {720 / kPanelScale, wideH / kPanelScale});
    if (auto* card = modes.getComponent<eng::Image>()) wide.addPicture(*card, Ui("PanelWide"));
    // One button per mode the panel offers, top down in the catalogue's order.
    int shown = 0;
    for (int mode = 0; mode < ModeCatalog::Count(); ++mode) {
        const ModeRow& row = ModeCatalog::Row(mode);
        if (!row.offered) continue;
        Vec2 pos{0, (176 - 82.0f * float(shown)) / kPanelScale};
        Color fill = shown == 0 ? kOrange : kBlue;
        const std::string name = "LoadGameMode_" + std::to_string(mode);
        auto& b = PillButton(modes, name.c_str(), pos, {300 / kPanelScale, 70 / kPanelScale}, row.title, fill, kInk);
        if (controllers) b.getComponent<eng::Button>()->bindCall(controllers, "LoadGameMode", mode);
        wide.move(b, WideSlot(shown, wideH));
        ++shown;
    }
    // The day's run: classic at normal speed on the day's seed.
    auto& daily = PillButton(modes, "DailyBtn", {0, (176 - 82.0f * float(shown)) / kPanelScale},
                             {300 / kPanelScale, 62 / kPanelScale}, "DAILY", kOrange, kInk);
    if (controllers) daily.getComponent<eng::Button>()->bindCall(controllers, "ChooseDaily");
    wide.move(daily, WideSlot(shown, wideH));
    // Under the modes, smaller: the first launch's lesson again, for whoever wants it.
    auto& lesson = PillButton(modes, "HowToPlayBtn", {0, -236 / kPanelScale}, {240 / kPanelScale, 52 / kPanelScale},
                              "HOW TO PLAY", kSurfaceOff, kInk);
    lesson.getComponent<eng::Button>()->bindCall(&target, "HowToPlayBtn");
    wide.move(lesson, WideSlot(shown + 1, wideH));
}
