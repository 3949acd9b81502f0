/*
 * Plays animation states on a real engine and checks poses, event times and state changes after a
 * counted number of frames. The fixture puts an alpha group, a listener and an animator on one
 * object; the animator writes the pose, and its events reach the listener by name through the call
 * table. The listener stamps each event with the engine's frame count, so a test can ask for the
 * exact frame. An empty frame advances the clock by a sixtieth of a second, which all the frame
 * numbers below rest on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/log/Log.h"
#include "engine/ui/Animator.h"

using namespace eng;
using uitest::UiScene;

namespace {

// Notes the frame of every animation event it hears.
struct Listener : ComponentOf<Listener> {
    // Kept in order of arrival, with the engine's absolute frame number; frameOf turns that into
    // frames since SetUp.
    std::vector<std::pair<std::string, uint64_t>> heard;
    bool hideOnEnd = false;
    const char* typeName() const override { return "Listener"; }
    const CallTable* calls() const override {
        // Events find their method by these strings, so a name here must match the one given to
        // event() in a state.
        static const CallTable table{call<&Listener::Half>("Half"), call<&Listener::AnimEnd>("AnimEnd"),
                                     call<&Listener::Tick>("Tick")};
        return &table;
    }
    void note(const char* what) { heard.emplace_back(what, gameObject().engine().frameCount()); }
    void Half() { note("Half"); }
    void AnimEnd() {
        note("AnimEnd");
        // Switches off the object that carries the animator while the animator is still delivering
        // this event.
        if (hideOnEnd) gameObject().setActive(false);
    }
    void Tick() { note("Tick"); }
    size_t count(const std::string& what) const {
        size_t n = 0;
        for (auto& h : heard) n += h.first == what;
        return n;
    }
};

struct Ui_Animator : ::testing::Test {
    Engine engine;
    UiScene ui{engine};
    GameObject* obj = nullptr;
    Animator* anim = nullptr;
    Listener* listener = nullptr;
    CanvasGroup* group = nullptr;
    uint64_t start = 0;

    // One frame runs before start is taken, so the first frame a test steps counts as 1. The log
    // is emptied first because one test counts its lines.
    void SetUp() override {
        log().clear();
        obj = &ui.box("Panel", {0, 0}, {100, 100});
        group = &obj->addComponent<CanvasGroup>();
        listener = &obj->addComponent<Listener>();
        anim = &obj->addComponent<Animator>();
        // Event times sit between frames so that float sums of frame steps cannot move them.
        auto& fade = anim->addState("FadeIn", 0.49f);
        // With steps of 1/60 s, 0.24 falls between frame 14 (0.233) and frame 15 (0.25), and 0.49
        // between frame 29 (0.483) and frame 30 (0.5).
        fade.track(AnimProperty::GroupAlpha).key(0, 0).key(0.49f, 1);
        fade.event(0.24f, "Half").event(0.49f, "AnimEnd");
        engine.frame({});
        start = engine.frameCount();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame({});
    }
    // Gives the first hearing only, even if the event came again. A result of 0 means it was not
    // heard after SetUp's frame, so tests compare with a positive number.
    uint64_t frameOf(const std::string& what) const {
        for (auto& h : listener->heard)
            if (h.first == what) return h.second - start;
        return 0;
    }
};

TEST_F(Ui_Animator, StatesPlayTheirTracksAndEventsAtTheirTimes) {
    anim->play("FadeIn");
    EXPECT_EQ(anim->currentState(), "FadeIn");
    EXPECT_FLOAT_EQ(group->alpha, 0);  // the first pose at once
    frames(15);
    EXPECT_EQ(frameOf("Half"), 15u);
    // Linear between the keys: 15 frames are 0.25 s, so alpha is 0.25 / 0.49, about 0.51.
    EXPECT_NEAR(group->alpha, 0.25f / 0.49f, 1e-3f);
    frames(15);
    EXPECT_EQ(frameOf("AnimEnd"), 30u);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FALSE(anim->isPlaying());
    // A finished state holds its pose without writing it again: a tween may take over.
    group->alpha = 0.3f;
    frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 0.3f);
    EXPECT_EQ(listener->count("Half"), 1u);
    EXPECT_EQ(listener->count("AnimEnd"), 1u);
}

// At speed 2.5 a frame moves the clip by 2.5/60, about 0.0417 s. Half at 0.24 is passed on frame 6
// (0.25) and AnimEnd at 0.49 on frame 12 (0.5).
TEST_F(Ui_Animator, SpeedScalesTheClock) {
    anim->speed = 2.5f;
    anim->play("FadeIn");
    frames(12);  // 0.2 s of clip time at 2.5
    EXPECT_EQ(frameOf("AnimEnd"), 12u);
    EXPECT_EQ(frameOf("Half"), 6u);
    anim->speed = 0;
    // Speed 0 still writes the first pose, taking alpha from 1 back to 0, but the clip never moves
    // on and no second AnimEnd comes.
    anim->play("FadeIn");
    frames(20);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(listener->count("AnimEnd"), 1u);
}

TEST_F(Ui_Animator, UnscaledAnimatorsPlayWhileTheGameIsPaused) {
    engine.setTimeScale(0);
    anim->play("FadeIn");
    frames(40);
    EXPECT_EQ(listener->count("AnimEnd"), 0u);  // game time stands still
    EXPECT_FLOAT_EQ(group->alpha, 0);

    // Changed in the middle of the state without playing it again: the clip goes on from 0, and 30
    // unscaled frames (0.5 s) pass its end.
    anim->unscaledTime = true;
    frames(30);
    EXPECT_EQ(listener->count("AnimEnd"), 1u);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

// Sixty frames are one second, five rounds of 0.2 s. Tick is due at 0.1, 0.3, 0.5, 0.7 and 0.9, so
// five times.
TEST_F(Ui_Animator, LoopsRepeatTheirEventsAndFinishedStatesGoOn) {
    auto& spin = anim->addState("Spin", 0.2f, true);
    spin.track(AnimProperty::Rotation).key(0, 0).key(0.2f, 360);
    spin.event(0.1f, "Tick");
    anim->play("Spin");
    frames(60);
    EXPECT_EQ(listener->count("Tick"), 5u);
    EXPECT_TRUE(anim->isPlaying());

    // The last argument names the state that follows. Six frames are 0.1 s, past Intro's 0.09, so
    // Spin has taken over and Half was heard once on the way.
    anim->addState("Intro", 0.09f, false, "Spin").event(0.05f, "Half");
    anim->play("Intro");
    frames(6);
    EXPECT_EQ(anim->currentState(), "Spin");
    EXPECT_EQ(listener->count("Half"), 1u);
}

TEST_F(Ui_Animator, TracksReachNamedChildren) {
    auto& icon = ui.box("Icon", {0, 0}, {10, 10}, obj);
    auto& badge = ui.box("Badge", {0, 0}, {10, 10}, &icon);  // found deeper down too
    // Hidden beforehand, so the track has to find an inactive child to be able to switch it on.
    badge.setActive(false);
    auto& pop = anim->addState("Pop", 0.49f);
    pop.track(AnimProperty::Scale, "Icon").key(0, Vec3{0, 0, 1}).key(0.49f, Vec3{2, 2, 1});
    pop.track(AnimProperty::AnchoredY, "Icon").key(0, 0).key(0.49f, 98);
    pop.track(AnimProperty::Active, "Badge").keyOn(0, false).keyOn(0.24f, true);
    pop.track(AnimProperty::Scale, "Missing").key(0, Vec3{5, 5, 5});  // quietly nothing
    anim->play("Pop");
    EXPECT_FLOAT_EQ(icon.transform.localScale.x, 0);
    frames(15);
    EXPECT_NEAR(icon.transform.localScale.x, 2 * 0.25f / 0.49f, 1e-3f);
    // 98 * 0.25 / 0.49 is 50.
    EXPECT_NEAR(icon.getComponent<RectTransform>()->anchoredPosition.y, 50, 0.01f);
    EXPECT_TRUE(badge.activeSelf());  // switched on, never halfway
    // 35 frames in all are 0.583 s, past the last key, so the scale stays at that key's value.
    frames(20);
    EXPECT_FLOAT_EQ(icon.transform.localScale.y, 2);
}

TEST_F(Ui_Animator, AMissingStateLogsOneLineAndChangesNothing) {
    anim->play("FadeIn");
    frames(5);
    float alpha = group->alpha;
    anim->play("ClosePanel");
    // SetUp emptied the log, so one line among the last ten means one line was written altogether.
    EXPECT_EQ(log().lastLines(10).size(), 1u);
    EXPECT_EQ(anim->currentState(), "FadeIn");
    EXPECT_FLOAT_EQ(group->alpha, alpha);
    frames(1);
    EXPECT_GT(group->alpha, alpha);  // still playing
}

TEST_F(Ui_Animator, TheDefaultStateRestartsWhenTheObjectIsShown) {
    anim->defaultState = "FadeIn";
    listener->hideOnEnd = true;  // as a countdown hides itself at its end
    // The default state is set after the object has already run a frame; hiding and showing it is
    // what starts the state here.
    obj->setActive(false);
    obj->setActive(true);
    frames(10);
    obj->setActive(false);
    obj->setActive(true);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    // Counted from the second showing: 29 frames are 0.483 s, just short of the event at 0.49. Had
    // the ten earlier frames been kept, AnimEnd would have come after 20.
    frames(29);
    EXPECT_EQ(listener->count("AnimEnd"), 0u);
    frames(1);
    EXPECT_EQ(listener->count("AnimEnd"), 1u);
    EXPECT_FALSE(obj->activeSelf());
    frames(10);
    EXPECT_EQ(listener->count("AnimEnd"), 1u);
}

// The track names its child by a string, so the copy must look up Face below itself. The
// template's own Face keeps scale 1 while the copy's reaches 3.
TEST_F(Ui_Animator, TemplateCopiesAnimateTheirOwnChildren) {
    auto& tmpl = engine.createTemplate("Card");
    tmpl.addComponent<RectTransform>();
    auto& child = engine.createObject("Face", &tmpl);
    child.addComponent<RectTransform>();
    auto& a = tmpl.addComponent<Animator>();
    a.addState("Grow", 0.49f).track(AnimProperty::Scale, "Face").key(0, Vec3{1, 1, 1}).key(0.49f, Vec3{3, 3, 1});
    a.defaultState = "Grow";
    GameObject* copy = engine.instantiate(tmpl, ui.canvas);
    ASSERT_NE(copy, nullptr);
    frames(40);
    EXPECT_FLOAT_EQ(copy->findChild("Face")->transform.localScale.x, 3);
    EXPECT_FLOAT_EQ(child.transform.localScale.x, 1);
}

}  // namespace
