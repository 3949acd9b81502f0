#include "src/ui/MessagePanelsLayout.h"

#include "engine/ui/RectTransform.h"
#include "src/ui/UIController.h"
#include "src/uikit/GModeUI.h"
#include "src/uikit/MenuKit.h"
#include "src/uikit/WideLayout.h"

using namespace menukit;

void MessagePanelsLayout::Build(UIController& ui, GameObject& canvas) {
    GameObject& target = ui.gameObject();
    auto& broke = Panel(canvas, "CoinsShop", {460, 400}, "NEED COINS?");
    ui.CoinsShop = broke.parent()->getComponent<GModeUI>();
    // It shrinks away as it closes.
    CloseButton(broke, "ClosePanel").getComponent<eng::Button>()->bindCall(&target, "ClosePanel", std::string("CoinsShop"));
    Note(broke, "CoinsShopInfo", {0, 20}, {420, 90}, "Watch a video for free coins.", 26);
    PillButton(broke, "WatchAds", {0, -100 / kPanelScale}, {300 / kPanelScale, 70 / kPanelScale}, "FREE COINS", kGreen)
        .getComponent<eng::Button>()
        ->bindCall(&target, "WatchAds");

    auto& noVideo = Panel(canvas, "RewardedNotAvailable", {460, 360}, "NO VIDEO");
    ui.RewardedNotAvailable = noVideo.parent()->getComponent<GModeUI>();
    CloseButton(noVideo, "RewardedBtnMode").getComponent<eng::Button>()->bindCall(&target, "RewardedBtnMode", 0);
    Note(noVideo, "Info", {0, -10}, {400, 120}, "No video right now.\nPlease try again later.", 26);

    auto& prompt = Panel(canvas, "PromptPanel", {540, 420}, "", Ui("PromptCongrats"));
    ui.PromptPanel = prompt.parent()->getComponent<GModeUI>();
    prompt.name = "promptBG";
    Bind(ui.promptBG, prompt);
    auto& heading = widgets::node(prompt, "PromptHeadingText", kTop, {0, -70 / kPanelScale}, {460 / kPanelScale, 56 / kPanelScale});
    widgets::label(heading, "", 40 / kPanelScale, kInk);
    Bind(ui.PromptHeadingText, heading);
    // The message as written stays on infoText, undrawn; its lines are drawn over it.
    auto& info = widgets::node(prompt, "infoText", kCentre, {0, 10 / kPanelScale}, {440 / kPanelScale, 120 / kPanelScale});
    widgets::label(info, "", 26 / kPanelScale, kClear);
    Bind(ui.infoText, info);
    auto& lines = widgets::fill(info, "infoTextLines");
    widgets::label(lines, "", 26 / kPanelScale, kInkSoft);
    Bind(ui.infoTextLines, lines);
    auto& cool = PillButton(prompt, "BtnCool", {0, -130 / kPanelScale}, {240 / kPanelScale, 70 / kPanelScale}, "COOL", kGreen);
    cool.getComponent<eng::Button>()->bindCall(&target, "PromptPanelMenu", 0);
    Bind(ui.BtnCool, cool);
    auto& closePrompt = PillButton(prompt, "BtnClose", {0, -130 / kPanelScale}, {240 / kPanelScale, 70 / kPanelScale}, "CLOSE",
                                   kInkSoft);
    closePrompt.getComponent<eng::Button>()->bindCall(&target, "PromptPanelMenu", 0);
    Bind(ui.BtnClose, closePrompt, false);

    // The try-fast walkthrough: a note over the speed toggle, then a card to close it with.
    auto& tip = widgets::node(canvas, "TryFastMenu", kBottom, {0, 322}, {340 / kPanelScale, 64 / kPanelScale});
    // A wide screen has the toggle near its top (135 below the top edge): the note goes over it.
    auto& wide = WideLayout::On(canvas);
    wide.place(tip, kTop, {0, -135 + 70}, {340 / kPanelScale, 64 / kPanelScale});
    widgets::picture(tip, Ui("Pill"), kInk).preserveAspect = false;
    auto& tipText = widgets::fill(tip, "Label");
    widgets::label(tipText, "Try the FAST speed!", 26 / kPanelScale, kWhite);
    ui.TryFastMenu = &tip.addComponent<GModeUI>();
    tip.setActive(false);

    auto& cheer = Panel(canvas, "btnCoolTryFast", {460, 340}, "FAST SPEED");
    ui.btnCoolTryFast = cheer.parent()->getComponent<GModeUI>();
    // Above the middle, so the note over the toggle stays in sight below it.
    cheer.getComponent<eng::RectTransform>()->anchoredPosition = {0, 70 / kPanelScale};
    // Below it on a wide screen, where the toggle is at the top.
    wide.move(cheer, {0, -70 / kPanelScale});
    Note(cheer, "Info", {0, 10}, {400, 110}, "Switch speeds any time\nwith the toggle.", 26);
    auto& done = PillButton(cheer, "TryFastCancel", {0, -100 / kPanelScale}, {240 / kPanelScale, 70 / kPanelScale}, "COOL",
                            kOrange);
    auto& doneButton = *done.getComponent<eng::Button>();
    // Enabled when the walkthrough has shown the toggle; it closes both of its panels.
    doneButton.setEnabled(false);
    doneButton.addListener([self = eng::Ref<UIController>(&ui)] {
        auto* u = self.get();
        if (!u) return;
        u->GModeUIPanel_Close(u->btnCoolTryFast.get());
        u->GModeUIPanel_Close(u->TryFastMenu.get());
    });
    ui.TryFastCancel = &doneButton;

    // The message dialog: nothing in the game opens it yet.
    auto& dialog = Panel(canvas, "dialogGo", {460, 360}, "MESSAGE");
    ui.dialogGo.Bind(*dialog.parent());
    CloseButton(dialog, "DialogClose").getComponent<eng::Button>()->bindCall(&target, "DialogClose");
    auto& dialogText = Note(dialog, "dialogText", {0, 10}, {400, 120}, "", 26);
    Bind(ui.dialogText, dialogText);
    PillButton(dialog, "DialogOk", {0, -110 / kPanelScale}, {240 / kPanelScale, 70 / kPanelScale}, "OK", kOrange)
        .getComponent<eng::Button>()
        ->bindCall(&target, "DialogOk");
}
