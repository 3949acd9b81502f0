#include "src/ui/TutorialOverlayLayout.h"

#include "engine/core/Engine.h"
#include "src/art/ArtPaths.h"
#include "src/tutorial/ToturialHandler.h"
#include "src/tutorial/TutorialController.h"
#include "src/tutorial/TutorialManager.h"
#include "src/uikit/MenuKit.h"

using namespace menukit;

namespace {

constexpr Color kPraise = kOrange;
// Used for the "Got it" button and for the demonstration's ball, so a change here recolours both.
constexpr Color kGo = kBlue;
constexpr Color kSkip = kInkSoft;
constexpr Color kRight{0.40f, 0.73f, 0.42f, 1};
constexpr Color kWrong{0.94f, 0.33f, 0.31f, 1};

// Wide (landscape), the message stays over the ball's orbit, which the world's smaller drawing
// brings nearer the middle (its longest card, five lines, comes while the ball stands still), and
// inside the top edge; the praise goes under the orbit, the demonstration and "Got it" to the
// sides of the play field.
constexpr float kWideMessageFromTop = -125;
constexpr float kWidePraiseHeight = 90;
constexpr float kWideSideX = 170;

// A pill button anywhere on the screen (the kit's sit in the centre of their card).
GameObject& Pill(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, const char* text, Color fill,
                 Color ink = kWhite) {
    auto& b = widgets::node(parent, name, anchor, pos, size);
    widgets::picture(b, Ui("Pill"), fill, true).preserveAspect = false;
    Clicks(b);
    auto& l = widgets::fill(b, "Label");
    widgets::label(l, text, size.y * 0.42f, ink);
    return b;
}

// A gentle beat of the scale, over and over.
void Pulse(eng::Animator& anim, const char* state, float seconds, float grow) {
    // The first and last keys are both 1, so the loop closes without a jump; the peak falls
    // halfway, at 0.6 s for a beat of 1.2 s.
    auto& s = anim.addState(state, seconds, true);
    s.track(eng::AnimProperty::Scale)
        .withCurve(eng::AnimCurve::Smooth)
        .key(0, eng::Vec3{1, 1, 1})
        .key(seconds * 0.5f, eng::Vec3{grow, grow, 1})
        .key(seconds, eng::Vec3{1, 1, 1});
    anim.defaultState = state;
}

// One half of the demonstration: a ball over a ring piece of its colour, or of another.
eng::Animator& DemoHalf(GameObject& parent, const char* name, Color ball, Color piece, const char* mark, Color markColor) {
    auto& half = widgets::node(parent, name, kCentre, {0, 0}, {300, 150});
    auto& p = widgets::node(half, "Piece", kCentre, {-40, 0}, {110, 110});
    widgets::picture(p, art::paths::ringPiece(6, 1), piece);
    auto& b = widgets::node(half, "Ball", kCentre, {-40, -8}, {40, 40});
    widgets::picture(b, Ui("Disc"), ball);
    auto& m = widgets::node(half, "Mark", kCentre, {80, 0}, {70, 70});
    widgets::picture(m, Icon(mark), markColor);
    auto& anim = half.addComponent<eng::Animator>();
    auto& s = anim.addState("Play", 1.0f, true);
    s.track(eng::AnimProperty::AnchoredPosition, "Ball").key(0, Vec2{-40, -60}).key(0.6f, Vec2{-40, -8}).key(1.0f, Vec2{-40, -8});
    s.track(eng::AnimProperty::Scale, "Mark")
        .key(0, eng::Vec3{0, 0, 1})
        .key(0.6f, eng::Vec3{0, 0, 1})
        .key(0.8f, eng::Vec3{1.2f, 1.2f, 1})
        .key(1.0f, eng::Vec3{1, 1, 1});
    anim.defaultState = "Play";
    return anim;
}

}  // namespace

void TutorialOverlayLayout::Build(TutorialManager& manager, TutorialController& counter, GameObject& canvas) {
    auto& root = widgets::fill(canvas, "TutorialOverlay");
    GameObject& target = manager.gameObject();

    // The instruction: the widget keeps the message as written, its "Lines" child shows it in
    // lines that fit the screen.
    auto& message = widgets::node(root, "_messageText", kTop, {0, -210}, {560, 180});
    widgets::label(message, "", 32, {kInk.r, kInk.g, kInk.b, 0});
    Wide(message, kTop, {0, kWideMessageFromTop}, true);
    // A light card under the lines keeps them readable over the rings that pass behind them.
    auto& backdrop = widgets::node(message, "messageBackdrop", kCentre, {0, 0}, {520, 100});
    widgets::picture(backdrop, Ui("Pill"), {0.98f, 0.98f, 0.99f, 0.94f}).preserveAspect = false;
    backdrop.setActive(false);
    manager._messageBackdrop.Bind(backdrop);
    auto& lines = widgets::fill(message, "Lines");
    widgets::label(lines, "", 32, kInk);
    Bind(manager._messageText, message);
    manager._messageLines.Bind(lines);

    auto& praise = widgets::node(root, "_appraisalText", kCentre, {0, -260}, {420, 90});
    widgets::label(praise, "", 60, kPraise);
    Wide(praise, kBottom, {0, kWidePraiseHeight}, true);
    manager._appraisalText.Bind(praise);

    auto& demo = widgets::node(root, "TutorialDemo", kCentre, {0, -190}, {300, 150});
    Wide(demo, kLeftMiddle, {kWideSideX, 0}, true);
    auto& handler = demo.addComponent<ToturialHandler>();
    handler.RightAnimator = &DemoHalf(demo, "Right", kGo, kGo, "Check", kRight);
    handler.WrongAnimator = &DemoHalf(demo, "Wrong", kGo, kWrong, "Close", kWrong);
    demo.setActive(false);
    manager.demo.Bind(demo);

    auto& gotIt = Pill(root, "gotItBtn", kCentre, {0, -330}, {280, 96}, "Got it", kGo, kInk);
    Wide(gotIt, kRightMiddle, {-kWideSideX, 0}, true);
    gotIt.getComponent<eng::Button>()->bindCall(&target, "GotItButton");
    auto& beat = gotIt.addComponent<eng::Animator>();
    Pulse(beat, "Pulse", 1.2f, 1.08f);
    beat.setEnabled(false);
    gotIt.setActive(false);
    manager.gotItBtn.Bind(gotIt);

    auto& skip = Pill(root, "tutSkipBtn", kTopRight, {-95, -60}, {150, 64}, "Skip", kSkip);
    skip.getComponent<eng::Button>()->bindCall(&target, "TutorialSkipButtonMethod");
    skip.setActive(false);
    manager.tutSkipBtn.Bind(skip);

    // The step counter's objects; nothing starts it, so they stay hidden.
    auto& holder = widgets::node(root, "tut1Holder", kCentre, {0, -250}, {200, 200});
    auto& arrow = widgets::node(holder, "tutArrow", kCentre, {0, 40}, {90, 90});
    widgets::picture(arrow, Icon("Back"), kInk);
    auto& hand = widgets::node(holder, "tut1Hand", kCentre, {0, -50}, {80, 80});
    widgets::picture(hand, Ui("Disc"), kInk);
    hand.transform.localScale = {0.8f, 0.8f, 1};
    holder.setActive(false);
    auto& tutText = widgets::node(root, "tutText", kTop, {0, -330}, {600, 80});
    widgets::label(tutText, "", 32, kInk);
    tutText.setActive(false);
    counter.tut1Holder.Bind(holder);
    counter.tutArrow.Bind(arrow);
    counter.tut1Hand.Bind(hand);
    counter.tutText.Bind(tutText);
}
