/*
 * Builds the rule card as two separate objects under the canvas: a small host with the RuleCard
 * component, and a full-screen button holding the card, which the component switches on and off.
 */
#include "src/ui/RuleCardLayout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/ui/RuleCard.h"
#include "src/uikit/MenuKit.h"

using namespace menukit;

void RuleCardLayout::Build(GameObject& canvas) {
    auto& host = widgets::node(canvas, "RuleCard", kCentre, {0, 0}, {10, 10});
    auto& rules = host.addComponent<RuleCard>();
    // The whole screen is the card's button: any tap takes it away.
    auto& screen = widgets::fill(canvas, "ruleCardBtn");
    widgets::picture(screen, "", kDim, true);
    screen.addComponent<eng::Button>().bindCall(&host, "Dismiss");
    auto& card = widgets::node(screen, "ruleCardBody", kCentre, {0, 40}, {520, 300});
    widgets::picture(card, Ui("PanelWide"), kWhite).preserveAspect = false;
    auto& title = widgets::node(card, "ruleCardTitle", kTop, {0, -58}, {460, 50});
    auto& titleText = widgets::label(title, "", 36, kOrangeInk);
    // Show wraps the rule at 26 characters, so 460 units leave about 17 for each; size, width and
    // kLineLength belong together.
    auto& line = widgets::node(card, "ruleCardText", kCentre, {0, -4}, {460, 120});
    auto& lineText = widgets::label(line, "", 28, kInk);
    auto& hint = widgets::node(card, "ruleCardHint", kBottom, {0, 46}, {460, 36});
    widgets::label(hint, "Tap to play", 24, kInkSoft);
    screen.setActive(false);
    // Until card is set, Show returns early and Shown is false.
    rules.card = &screen;
    rules.title = &titleText;
    rules.line = &lineText;
}
