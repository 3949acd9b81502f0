#include "src/ui/RunPanelsLayout.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/ui/UIController.h"
#include "src/uikit/GModeUI.h"
#include "src/uikit/MenuKit.h"
#include "src/uikit/WideLayout.h"

using namespace menukit;

void RunPanelsLayout::Build(UIController& ui, GameObject& canvas) {
    GameObject& target = ui.gameObject();
    // The save-me offer: a card over the dead run (its score stays in sight above), the watch
    // button in the middle of a ring that drains while the offer lasts, and "no thanks" below.
    // It swells in as a panel, so it is laid out at the size it rests at, divided by 1.2.
    auto& saveMe = widgets::node(canvas, "SaveMeMenu", kCentre, {0, -60}, {420 / kPanelScale, 500 / kPanelScale});
    widgets::picture(saveMe, Ui("Panel"), kWhite, true).preserveAspect = false;
    saveMe.addComponent<eng::CanvasGroup>();
    saveMe.addComponent<GModeUI>();
    Bind(ui.SaveMeMenu, saveMe, false);
    // A wide screen is 640 units tall: the card at its middle keeps inside it and its safe area.
    auto& wide = WideLayout::On(canvas);
    wide.move(saveMe, {0, 0});
    auto& saveTitle = widgets::node(saveMe, "Title", kTop, {0, -50 / kPanelScale}, {400 / kPanelScale, 50 / kPanelScale});
    widgets::label(saveTitle, "CONTINUE?", 36 / kPanelScale, kInk);
    const float ring = 230 / kPanelScale;
    auto& track = widgets::node(saveMe, "SaveMeRingTrack", kCentre, {0, 20 / kPanelScale}, {ring, ring});
    widgets::picture(track, Ui("SaveMeRing"), kTrack);
    auto& fillRing = widgets::node(saveMe, "SaveMeBtnFill", kCentre, {0, 20 / kPanelScale}, {ring, ring});
    widgets::picture(fillRing, Ui("SaveMeRing"), kGreen).fillType = eng::ImageFill::Radial360;
    Bind(ui.SaveMeBtnFill, fillRing);
    auto& watch = RoundButton(saveMe, "SaveMeBtn", kCentre, {0, 20 / kPanelScale}, 150 / kPanelScale, "Video", kGreen, kInk);
    watch.getComponent<eng::Button>()->bindCall(&target, "SaveMeBtn");
    Note(saveMe, "SaveMeHint", {0, -125}, {400, 40}, "Watch a video to go on", 24);
    auto& cancel = PillButton(saveMe, "CancelBtn", {0, -190 / kPanelScale}, {240 / kPanelScale, 60 / kPanelScale}, "NO THANKS",
                              kSurfaceSoft, kInkSoft);
    cancel.getComponent<eng::Button>()->bindCall(&target, "CancelBtn");

    // The pause menu over everything: the run stands still behind it until Ready.
    auto& pause = widgets::fill(canvas, "PauseMenu");
    widgets::picture(pause, "", kDim, true);
    pause.addComponent<GModeUI>();
    Bind(ui.PauseMenu, pause, false);
    // A card of its own, over the save-me offer's place, so it reads over the offer too.
    auto& pauseCard = widgets::node(pause, "PauseCard", kCentre, {0, -60}, {440, 520});
    widgets::picture(pauseCard, Ui("Panel"), kInk).preserveAspect = false;
    wide.move(pauseCard, {0, 0});
    auto& pauseTitle = widgets::node(pauseCard, "Title", kTop, {0, -80}, {360, 60});
    widgets::label(pauseTitle, "PAUSED", 44, kWhite);
    auto& ready = RoundButton(pauseCard, "ReadyBtn", kCentre, {0, -5}, 130, "Play", kOrange, kInk);
    ready.getComponent<eng::Button>()->bindCall(&target, "ReadyBtn");
    auto& readyLabel = widgets::node(pauseCard, "ReadyLabel", kBottom, {0, 125}, {300, 50});
    widgets::label(readyLabel, "READY", 32, kWhite);
}
