#include "src/ui/PlayDisplayLayout.h"

#include "engine/ui/Image.h"
#include "engine/ui/OutsideReplay.h"
#include "engine/ui/Text.h"
#include "src/track/PaceMark.h"
#include "src/ui/UIController.h"
#include "src/uikit/MenuKit.h"

using namespace menukit;

namespace {
// Wide (landscape), the figures stand left of the play field, one under the other, where the
// rings do not pass: the score, the pace mark, the multiplier; the gain flies up beside the score.
constexpr float kWideX = 140;
constexpr float kWideScoreFromTop = -150, kWidePaceFromTop = -262, kWideMultiplierFromTop = -322;
constexpr float kWideGainX = kWideX + 150, kWideGainFromTop = -185;
}  // namespace

void PlayDisplayLayout::Build(UIController& ui, GameObject& canvas) {
    // The menu's tint over the play field: clear during a run.
    auto& overlay = widgets::fill(canvas, "mainMenuOverlay");
    widgets::picture(overlay, "", {1, 1, 1, 0});
    Bind(ui.mainMenuOverlay, overlay);

    // Shown at twice this size: between the score line under the logo and the tap hint, round
    // the hand's reach.
    auto& dial = widgets::node(canvas, "centerImageForTickTok", kCentre, {0, 0}, {140, 140});
    widgets::picture(dial, Ui("TikTokDial"), kDial);
    // Wide, at the world's size round the hand, under the score lines.
    Wide(dial, kCentre, {0, 0}, true, 1, true);
    Bind(ui.centerImageForTickTok, dial);
    dial.transform.localScale = {0, 0, 0};

    auto& score = widgets::node(canvas, "scoreText", kTop, {0, -150}, {420, 140});
    // The widest rings pass under the score: a broad rim reads on any piece and on the grey of
    // a death.
    Rim(widgets::label(score, "0", 120, kScoreGrey), 7);
    Wide(score, kTopLeft, {kWideX, kWideScoreFromTop}, true);
    Bind(ui.scoreText, score, false);

    auto& holder = widgets::node(canvas, "gameOverScoreHolder", kTop, {0, -150}, {420, 140});
    Wide(holder, kTopLeft, {kWideX, kWideScoreFromTop});
    Bind(ui.gameOverScoreHolder, holder, false);
    auto& copy = widgets::fill(holder, "scoreGameOverText");
    widgets::label(copy, "0", 120, kScoreGrey);
    Bind(ui.scoreGameOverText, copy);

    auto& gain = widgets::node(canvas, "scoreEffect", kTop, {150, -185}, {160, 60});
    Rim(widgets::label(gain, "", 44, {kScoreGrey.r, kScoreGrey.g, kScoreGrey.b, 0}));
    // It flies up from where it is put: it follows its anchored position.
    Wide(gain, kTopLeft, {kWideGainX, kWideGainFromTop});
    Bind(ui.scoreEffect, gain);

    // The pace against the best run, left of the score where the gain flies on its right. What it
    // shows comes from other runs' tracks, which a replay does not hold.
    auto& pace = widgets::node(canvas, "paceMark", kTop, {-170, -185}, {160, 60});
    Rim(widgets::label(pace, "", 36, kInkSoft));
    Wide(pace, kTopLeft, {kWideX, kWidePaceFromTop}, true);
    pace.addComponent<eng::OutsideReplay>();
    pace.addComponent<PaceMark>();

    auto& multiplier = widgets::node(canvas, "multiplierText", kTop, {0, -250}, {200, 56});
    Rim(widgets::label(multiplier, "x 1", 40, kInkSoft));
    Wide(multiplier, kTopLeft, {kWideX, kWideMultiplierFromTop}, true);
    Bind(ui.multiplierText, multiplier, false);
    auto& pop = widgets::node(canvas, "multiplierTempText", kCentre, {0, 0}, {240, 90});
    Rim(widgets::label(pop, "", 64, {kOrangeInk.r, kOrangeInk.g, kOrangeInk.b, 0}), 4);
    Bind(ui.multiplierTempText, pop);
}
