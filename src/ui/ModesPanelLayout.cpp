/*
 * Builds the modes panel: a column of pills, one for each entry of a fixed list, and a smaller
 * lesson button under them. ModeCatalog decides for each index whether the pill can be pressed or
 * is greyed with a caption. Closing and the lesson go to UIController's object, while choosing a
 * mode goes to the separate controllers object.
 */
#include "src/ui/ModesPanelLayout.h"

#include "engine/ui/RectTransform.h"
#include "src/modes/ModeCatalog.h"
#include "src/ui/GModeUI.h"
#include "src/ui/MenuKit.h"
#include "src/ui/UIController.h"

using namespace menukit;

void ModesPanelLayout::Build(UIController& ui, GameObject& canvas, GameObject* controllers) {
    GameObject& target = ui.gameObject();
    auto& modes = Panel(canvas, "gameModeUI", {460, 600}, "MODES");
    ui.gameModeUI = modes.parent()->getComponent<GModeUI>();
    CloseButton(modes, "GameModeBtn").getComponent<eng::Button>()->bindCall(&target, "GameModeBtn", 0);
    struct Mode {
        const char* name;
        const char* title;
    };
    const Mode list[] = {
        {"LoadGameMode_0", "CLASSIC"},
        {"LoadGameMode_1", "TIK-TOK"},
        {"LoadGameMode_2", "INVERSE"},
        {"LoadGameMode_3", "ESCAPE"},
    };
    // The index is at once the row, the number ModeCatalog is asked about and the argument of
    // LoadGameMode, so the order of the list matters. The bound must follow the list's length.
    for (int i = 0; i < 4; ++i) {
        const Mode& m = list[i];
        const bool ready = ModeCatalog::Playable(i);
        // As seen, the rows stand at 140, 48, -44 and -136 from the card's middle: pills 70 high
        // with gaps of 22.
        Vec2 pos{0, (140 - 92.0f * i) / kPanelScale};
        Color fill = ready ? (i == 0 ? kOrange : kBlue) : kSurfaceOff;
        auto& b = PillButton(modes, m.name, pos, {300 / kPanelScale, 70 / kPanelScale}, m.title, fill,
                             ready ? kInk : kInkSoft);
        if (!ready) {
            auto* title = b.findChild("Label");
            // The title gives up 14 units, as seen, to share the pill with the small caption added
            // next.
            if (auto* rt = title ? title->getComponent<eng::RectTransform>() : nullptr) rt->stretch(0, 14 / kPanelScale, 0, 0);
            auto& soon = widgets::node(b, "Soon", kBottom, {0, 14 / kPanelScale}, {300 / kPanelScale, 20 / kPanelScale});
            widgets::label(soon, "COMING SOON", 14 / kPanelScale, kInkSoft);
        }
        // Modes still to come are shown but cannot be chosen.
        b.getComponent<eng::Button>()->interactable = ready;
        // The call is bound for modes still to come as well; only the interactable flag holds them
        // back. With null controllers the pills are still built, but pressing one loads nothing.
        if (controllers) b.getComponent<eng::Button>()->bindCall(controllers, "LoadGameMode", i);
    }
    // Under the modes, smaller: the first launch's lesson again, for whoever wants it.
    auto& lesson = PillButton(modes, "HowToPlayBtn", {0, -222 / kPanelScale}, {240 / kPanelScale, 52 / kPanelScale},
                              "HOW TO PLAY", kSurfaceOff, kInk);
    lesson.getComponent<eng::Button>()->bindCall(&target, "HowToPlayBtn");

}
