/*
 * Checks the menu logo, the two components that fit sizes to the screen, the animator speed reset
 * and the rate prompt, without booting the game. The logo and prompt tests share a fixture with an
 * engine and a root canvas and step it frame by frame. The fitters are tested twice: first their
 * arithmetic through static functions with tables of flags, then the same work done by a component
 * on its first frame. The rate prompt keeps its counters in the preferences, so its tests write
 * these to reach a given request at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/ScriptedNetwork.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/art/GameArt.h"
#include "src/game/GameController.h"
#include "src/player/PlayerData.h"
#include "src/ui/AnimatorSpeed.h"
#include "src/ui/BackgroundScalar.h"
#include "src/ui/LogoAnimation.h"
#include "src/ui/RateUsController.h"
#include "src/ui/UIScalar.h"

namespace {

struct SmallUiFixture : ::testing::Test {
    eng::Engine engine;
    eng::GameObject* canvas = nullptr;

    void SetUp() override {
        canvas = &engine.createObject("Canvas");
        canvas->addComponent<eng::RectTransform>();
        canvas->addComponent<eng::Canvas>();
    }
    void frames(int n) {
        // Frames with empty input: nothing is pressed unless a test clicks a button itself.
        for (int i = 0; i < n; ++i) engine.frame({});
    }
    // Counts 60 frames to the second; the added half rounds to the nearest frame, so 1.1 s is 66
    // frames.
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
};

// ---- Logo

using SmallUi_Logo = SmallUiFixture;

TEST_F(SmallUi_Logo, SpawnPlacesTheLogoByPlaysAndBringsItIn) {
    struct Case {
        int plays;
        // Without a play behind the player the logo sits at -150; from the first play on it is at
        // -105, and 40 plays change nothing more.
        float y;
    } cases[] = {{0, -150}, {1, -105}, {40, -105}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plays);
        // An engine of its own for each case, so each logo starts out hidden and untouched by the
        // case before.
        eng::Engine e;
        auto& root = e.createObject("Canvas");
        root.addComponent<eng::RectTransform>();
        root.addComponent<eng::Canvas>();
        // The logo is not handed this object, yet its height follows the plays set here, so it
        // must exist before SpawnLogo and stay alive through the case.
        auto pd = std::make_unique<PlayerData>();
        pd->lifeTimePlays = c.plays;
        LogoAnimation& logo = BuildLogo(e, root);
        // Hidden until the menu asks for it.
        EXPECT_FLOAT_EQ(logo.logoText->color.a, 0);
        EXPECT_FLOAT_EQ(logo.gearImage1->gameObject().transform.localScale.x, 0);

        logo.SpawnLogo();
        EXPECT_FLOAT_EQ(logo.gameObject().getComponent<eng::RectTransform>()->anchoredPosition.y, c.y);
        for (int i = 0; i < 12; ++i) e.frame({});  // 0.2 s: the gears are in, the lettering not yet
        EXPECT_FLOAT_EQ(logo.gearImage1->gameObject().transform.localScale.x, 1);
        EXPECT_FLOAT_EQ(logo.gearImage2->gameObject().transform.localScale.y, 1);
        EXPECT_LT(logo.logoText->color.a, 1);
        // Nineteen frames in all, a little over 0.3 s, and the lettering is fully in.
        for (int i = 0; i < 7; ++i) e.frame({});
        EXPECT_FLOAT_EQ(logo.logoText->color.a, 1);
    }
}

TEST_F(SmallUi_Logo, RemoveTakesOverFromAHalfDoneSpawn) {
    LogoAnimation& logo = BuildLogo(engine, *canvas);
    logo.SpawnLogo();
    // Six frames are 0.1 s, well short of the 19 that the test above gives the whole entrance.
    frames(6);
    logo.RemoveLogo();
    // The spawn's tweens are gone: nothing pulls the logo back in.
    seconds(0.5);
    // Half a second is longer than the entrance takes, so a spawn tween left running would have
    // shown the logo again by now.
    EXPECT_FLOAT_EQ(logo.logoText->color.a, 0);
    EXPECT_FLOAT_EQ(logo.gearImage1->gameObject().transform.localScale.x, 0);
    EXPECT_FLOAT_EQ(logo.gearImage2->gameObject().transform.localScale.x, 0);

    logo.SpawnLogo();
    frames(3);
    logo.ClearLogoAnim();
    // Read right after the clear and again ten frames later: clearing stops the tweens but, unlike
    // RemoveLogo, does not bring the logo to its hidden state.
    float a = logo.logoText->color.a;
    frames(10);
    EXPECT_FLOAT_EQ(logo.logoText->color.a, a) << "killed where it stood";
}

TEST_F(SmallUi_Logo, GearsTurnOneAndAHalfDegreesEveryFrameInOppositeSenses) {
    LogoAnimation& logo = BuildLogo(engine, *canvas);
    // One frame goes by before the first reading, so that start-up is not part of the measured
    // turn.
    frames(1);
    auto angle = [](eng::RectTransform* r) { return r->transform().localRotation; };
    float a1 = angle(logo.gearImage1.get()), a2 = angle(logo.gearImage2.get());
    frames(10);
    // Ten frames of 1.5 degrees make 15; a negative change is clockwise.
    EXPECT_NEAR(angle(logo.gearImage1.get()) - a1, -15, 1e-3) << "clockwise on screen";
    EXPECT_NEAR(angle(logo.gearImage2.get()) - a2, 15, 1e-3);
    // Per frame, not per second: a frozen game clock does not stop them.
    engine.setTimeScale(0);
    frames(10);
    // Still measured from the first reading: ten frames before the freeze and ten during it make
    // 20 * 1.5 = 30.
    EXPECT_NEAR(angle(logo.gearImage2.get()) - a2, 30, 1e-3);
    // Hours on the menu stay within one turn, still in step.
    frames(60 * 10);
    // The 600 frames add 900 degrees, two and a half turns, so the stored angle has to be wrapped
    // to stay in this range.
    EXPECT_LE(std::abs(angle(logo.gearImage1.get())), 180.0f);
    // Equal steps in opposite senses cancel out, so a sum away from zero would show one gear
    // drifting from the other.
    EXPECT_NEAR(angle(logo.gearImage1.get()) + angle(logo.gearImage2.get()), 0, 1e-2);
}

TEST_F(SmallUi_Logo, ALogoWithoutItsPartsIsHarmless) {
    auto& o = engine.createObject("LogoAnimation", canvas);
    // Added bare, without BuildLogo, so no lettering or gears are attached. The test has no
    // checks: it passes by getting through every call and the two frames between them.
    auto& logo = o.addComponent<LogoAnimation>();
    logo.SpawnLogo();
    frames(2);
    logo.RemoveLogo();
    logo.ClearLogoAnim();
}

// ---- Screen fitters

TEST(SmallUi_UIScalar, FitsTheRectangleToTheCanvasByTheFlags) {
    const eng::Vec2 C{720, 1280}, S{100, 50};
    // A percentage fit scales a size by canvas over the 640 by 960 reference: 100 * 720 / 640 =
    // 112.5 wide and 50 * 1280 / 960, about 66.7, high.
    const float px = 100 * 720 / 640.0f, py = 50 * 1280 / 960.0f;
    struct Case {
        // With byPercentage the size is scaled, without it the canvas size is taken over. onlyX
        // leaves the height alone and wins when both flags are set; with neither flag both axes
        // are fitted.
        bool byPercentage, onlyX, onlyY;
        eng::Vec2 expect;
    } cases[] = {
        {true, true, false, {px, 50}},     {true, true, true, {px, 50}},       {true, false, true, {100, py}},
        {true, false, false, {px, py}},    {false, true, false, {720, 50}},    {false, true, true, {720, 50}},
        {false, false, true, {100, 1280}}, {false, false, false, {720, 1280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.byPercentage << c.onlyX << c.onlyY);
        // The arguments come in another order than the table's columns: byPercentage is last here
        // and first there.
        eng::Vec2 got = UIScalar::FitSize(C, S, c.onlyX, c.onlyY, c.byPercentage);
        EXPECT_FLOAT_EQ(got.x, c.expect.x);
        EXPECT_FLOAT_EQ(got.y, c.expect.y);
    }
}

TEST(SmallUi_UIScalar, StartUpFitReadsTheObjectNamedCanvas) {
    struct Case {
        bool rootCanvas;  // the real interface root, always the 640 by 960 reference
        bool byPercentage, onlyX;
        eng::Vec2 expect;
    } cases[] = {
        {false, true, false, {100 * 720 / 640.0f, 50 * 1280 / 960.0f}},
        {false, false, true, {720, 50}},
        {true, true, false, {100, 50}},  // our canvas: a percentage fit keeps the size
        {true, false, false, {640, 960}},
    };
    for (const Case& c : cases) {
        eng::Engine e;
        auto& canvas = e.createObject("Canvas");
        // A plain object called Canvas keeps the size given here, and the fitter reads it from the
        // rectangle.
        canvas.addComponent<eng::RectTransform>().sizeDelta = {720, 1280};
        // With the Canvas component the root measures 640 by 960 whatever was set above. The
        // percentage factors become 1, so 100 by 50 stays, and a full fit gives 640 by 960.
        if (c.rootCanvas) canvas.addComponent<eng::Canvas>();
        auto& box = e.createObject("Box", &canvas);
        auto& rt = box.addComponent<eng::RectTransform>();
        rt.sizeDelta = {100, 50};
        auto& fit = box.addComponent<UIScalar>();
        fit.byPercentage = c.byPercentage;
        fit.onlyX = c.onlyX;
        // The fit is made on the first frame, so flags set after addComponent are still in time.
        e.frame({});
        EXPECT_FLOAT_EQ(rt.sizeDelta.x, c.expect.x);
        EXPECT_FLOAT_EQ(rt.sizeDelta.y, c.expect.y);
    }
    // Without a canvas nothing changes.
    eng::Engine e;
    auto& box = e.createObject("Box");
    auto& rt = box.addComponent<eng::RectTransform>();
    rt.sizeDelta = {100, 50};
    box.addComponent<UIScalar>();
    e.frame({});
    EXPECT_FLOAT_EQ(rt.sizeDelta.x, 100);
}

TEST(SmallUi_BackgroundScalar, FitsThePictureToTheViewByTheFlags) {
    const eng::Vec2 view{16, 9};
    struct Case {
        eng::Vec2 picture;
        bool onlyX, onlyY, maintainRatio;
        // These are scales, not sizes: a 10 by 5 picture in a 16 by 9 view needs 16 / 10 = 1.6
        // across and 9 / 5 = 1.8 up.
        eng::Vec2 expect;
    } cases[] = {
        {{10, 5}, true, false, true, {1.6f, 1.6f}},  {{10, 5}, true, false, false, {1.6f, 1}},
        {{10, 5}, true, true, true, {1.6f, 1.6f}},  // onlyX wins
        {{10, 5}, false, true, true, {1.8f, 1.8f}},  {{10, 5}, false, true, false, {1, 1.8f}},
        {{10, 5}, false, false, true, {1.6f, 1.8f}},  // stretched, ratio or not
        {{32, 3}, false, false, false, {0.5f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onlyX << c.onlyY << c.maintainRatio);
        // With a single axis chosen, maintainRatio copies that axis's scale to the other, which
        // otherwise stays 1. With neither axis chosen each gets its own scale, as in the last row:
        // 16 / 32 = 0.5 and 9 / 3 = 3.
        eng::Vec2 got = BackgroundScalar::FitScale(c.picture, view, c.onlyX, c.onlyY, c.maintainRatio);
        EXPECT_FLOAT_EQ(got.x, c.expect.x);
        EXPECT_FLOAT_EQ(got.y, c.expect.y);
    }
}

TEST(SmallUi_BackgroundScalar, StartUpFitsTheBackgroundToTheCamera) {
    eng::Engine e;
    // The fit divides by the picture's size, so the art must be registered before the background
    // is fitted.
    art::registerGameArt(e.sprites());
    // The camera's size is half the height it sees: 5 gives a view 10 units high.
    e.createObject("Main Camera").addComponent<eng::Camera>().size = 5;
    auto& bg = e.createObject("Background");
    bg.addComponent<eng::SpriteRenderer>("Backgrounds/Day");
    bg.transform.localScale = {3, 3, 1};  // set over by the fit
    auto& fit = bg.addComponent<BackgroundScalar>();
    fit.onlyY = true;
    fit.maintainRatio = true;
    e.frame({});
    const eng::Vec2 view = eng::Camera::main(e)->viewSize();
    EXPECT_FLOAT_EQ(view.y, 10);
    // The height alone decides: 10 / 960 on both axes, with nothing left of the scale of 3 set
    // before.
    EXPECT_NEAR(bg.transform.localScale.y, 10 / 960.0f, 1e-6);
    EXPECT_NEAR(bg.transform.localScale.x, 10 / 960.0f, 1e-6);
    auto* r = bg.getComponent<eng::SpriteRenderer>();
    // At that scale the picture is 640 * 10 / 960, about 6.67 units wide, which is also the width
    // of this view.
    EXPECT_NEAR(r->worldSize().x, view.x, 1e-3) << "the 640 by 960 picture covers the view";

    // A new picture by path is taken and fitted; a path with no picture leaves a scale of 1,
    // not an infinite one.
    fit.onlyY = false;
    fit.UpdateAndScaleBG("Backgrounds/Night");
    EXPECT_EQ(r->sprite, "Backgrounds/Night");
    // With onlyY off each axis is fitted by itself, so the height fills the view whatever
    // maintainRatio says.
    EXPECT_NEAR(r->worldSize().y, 10, 1e-3);
    fit.UpdateAndScaleBG("Backgrounds/Nothing");
    EXPECT_EQ(r->sprite, "Backgrounds/Nothing");
    EXPECT_EQ(bg.transform.localScale.x, 1);
    EXPECT_EQ(bg.transform.localScale.y, 1);

    // No renderer: nothing happens.
    auto& bare = e.createObject("Bare");
    bare.transform.localScale = {2, 2, 1};
    bare.addComponent<BackgroundScalar>().UpdateAndScaleBG("Backgrounds/Day");
    // The scale of 2 stays; the fallback to 1 is for a renderer whose path has no picture.
    EXPECT_EQ(bare.transform.localScale.x, 2);
}

TEST(SmallUi_AnimatorSpeed, FirstActivationPutsTheAnimatorBackToSpeedOne) {
    eng::Engine e;
    auto& o = e.createObject("settingsDrawer");
    auto& anim = o.addComponent<eng::Animator>();
    anim.speed = 2.5f;
    // Switched off before the component is added, so that its start has to wait for the first
    // activation.
    o.setActive(false);
    o.addComponent<AnimatorSpeed>().anim = &anim;
    e.frame({});
    EXPECT_FLOAT_EQ(anim.speed, 2.5f) << "not before its object is active";
    o.setActive(true);
    e.frame({});
    EXPECT_FLOAT_EQ(anim.speed, 1);
    // The speed is changed again and the object switched off and on: a reset made on every
    // activation would bring it back to 1.
    anim.speed = 2.5f;
    o.setActive(false);
    o.setActive(true);
    e.frame({});
    EXPECT_FLOAT_EQ(anim.speed, 2.5f) << "only the first time";
    e.createObject("Other").addComponent<AnimatorSpeed>();  // no animator: nothing to do
    e.frame({});
}

// ---- Rate prompt

struct SmallUi_RatePrompt : SmallUiFixture {
    RateUsController* rate = nullptr;
    void SetUp() override {
        SmallUiFixture::SetUp();
        rate = &BuildRatePrompt(engine, *canvas);
        // The store address is a static shared by every test in the process, so it is kept here
        // and put back in TearDown.
        storePage_ = GameController::GAME_LINK_ANDROID;
        // The prompt needs an address to send the player to; with an empty one it never shows.
        GameController::GAME_LINK_ANDROID = "https://example.com/twirqs";
    }
    void TearDown() override { GameController::GAME_LINK_ANDROID = storePage_; }
    std::string storePage_;
    bool shown() { return rate->panel->activeSelf(); }
    // Looked at apart from the panel, since the overlay stays for a second after the panel has
    // gone.
    bool dimmed() { return rate->overlay->activeSelf(); }
    // A key not yet written reads as 0, so an unrated player and a missing entry look the same.
    int stored(const char* key) { return engine.prefs().getInt(key, 0); }
    void online(bool on) { engine.services().standIns().network->setReachable(on); }
    // The prompt's buttons, found whether shown or not.
    eng::Button& button(const char* name) {
        eng::GameObject* o = engine.findAny(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<eng::Button>();
    }
};

TEST_F(SmallUi_RatePrompt, FirstOnThe31stRequestThenEvery50thUntilRated) {
    // A request shows the prompt once the count has passed the threshold: 31 is the first above
    // 30.
    engine.prefs().setInt("KEY_NextTimeShow", 30);
    std::vector<int> shownAt;
    for (int n = 1; n <= 200; ++n) {
        rate->ShowRateUI();
        if (shown()) {
            shownAt.push_back(n);
            EXPECT_TRUE(dimmed());
            // Closed each time, or the panel would still be open on the next request and be
            // counted again.
            rate->CancelButton();
            // Just over the overlay's one second, so the next dimmed() check speaks of a new
            // showing and not of this one.
            seconds(1.1);
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{31, 81, 131, 181}));
    EXPECT_EQ(stored("KEY_ShowRateUI"), 200);
    // Each showing moves the threshold on by 50: 30 + 4 * 50 = 230.
    EXPECT_EQ(stored("KEY_NextTimeShow"), 230);

    // Yes ends it for good.
    engine.prefs().setInt("KEY_ShowRateUI", 230);
    // This is request 231, the first above 230, so it shows and moves the threshold to 280.
    rate->ShowRateUI();
    ASSERT_TRUE(shown());
    rate->YesButton();
    EXPECT_EQ(stored("KEY_IsRated"), 1);
    for (int n = 0; n < 300; ++n) rate->ShowRateUI();
    EXPECT_FALSE(shown());
    // The 300 further requests go far past 280, yet the threshold stands still, as only a showing
    // moves it.
    EXPECT_EQ(stored("KEY_NextTimeShow"), 280);
}

TEST_F(SmallUi_RatePrompt, OfflineRequestsCountButNeverShow) {
    engine.prefs().setInt("KEY_NextTimeShow", 30);
    // The next request is the 31st, which would show if the network were there.
    engine.prefs().setInt("KEY_ShowRateUI", 30);
    online(false);
    rate->ShowRateUI();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(dimmed());
    EXPECT_EQ(stored("KEY_ShowRateUI"), 31);
    EXPECT_EQ(stored("KEY_NextTimeShow"), 30) << "the threshold waits for a showing";
    online(true);
    rate->ShowRateUI();
    EXPECT_TRUE(shown());
    // Counted from the old threshold, 30 + 50, and not from request 32 that showed it.
    EXPECT_EQ(stored("KEY_NextTimeShow"), 80);
}

TEST_F(SmallUi_RatePrompt, WithoutAStorePageRequestsCountButNeverShow) {
    engine.prefs().setInt("KEY_NextTimeShow", 30);
    engine.prefs().setInt("KEY_ShowRateUI", 30);
    // The prompt is otherwise due, with 30 requests stored, so the missing address alone holds it
    // back.
    GameController::GAME_LINK_ANDROID.clear();
    rate->ShowRateUI();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(dimmed());
    EXPECT_EQ(stored("KEY_ShowRateUI"), 31);
    EXPECT_EQ(stored("KEY_NextTimeShow"), 30);
}

TEST_F(SmallUi_RatePrompt, ButtonsHideThePanelAtOnceAndTheOverlayASecondLater) {
    struct Case {
        const char* button;
        // Cancel has to be the first case: Yes marks the game as rated, and after that no request
        // shows the prompt.
        int rated;
    } cases[] = {{"CancelButton", 0}, {"YesButton", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Far above the threshold, which a showing raises by only 50, so the request below is due
        // in both rounds.
        engine.prefs().setInt("KEY_ShowRateUI", 1000);
        rate->ShowRateUI();
        ASSERT_TRUE(shown());
        button(c.button).click();
        EXPECT_FALSE(shown());
        EXPECT_TRUE(dimmed());
        // The overlay is checked on both sides of its second: 54 frames after the click it is
        // still there, and after 12 more, 66 in all, it is gone.
        seconds(0.9);
        EXPECT_TRUE(dimmed());
        seconds(0.2);
        EXPECT_FALSE(dimmed());
        EXPECT_EQ(stored("KEY_IsRated"), c.rated);
    }
}

TEST_F(SmallUi_RatePrompt, YesAlsoAsksTheInterfaceForTheStorePage) {
    // Stands in for the part of the interface that opens the store page. The prompt knows nothing
    // of this type and reaches RateAppBtn by its name through the call table.
    struct StorePage : eng::ComponentOf<StorePage> {
        int opened = 0;
        const char* typeName() const override { return "StorePage"; }
        const eng::CallTable* calls() const override {
            // Static, because the caller gets a pointer to the table and uses it after this
            // function has returned.
            static const eng::CallTable t{eng::call<&StorePage::RateAppBtn>("RateAppBtn")};
            return &t;
        }
        void RateAppBtn() { ++opened; }
    };
    // With nothing there to answer, Yes still does its own part.
    button("YesButton").click();
    EXPECT_EQ(stored("KEY_IsRated"), 1);
    auto& store = canvas->addComponent<StorePage>();
    button("YesButton").click();
    // Only the second click is counted, as the first came before this component was on the canvas.
    EXPECT_EQ(store.opened, 1);
    button("CancelButton").click();
    // Cancel asks for no page, so the count stays at 1.
    EXPECT_EQ(store.opened, 1);
}

TEST_F(SmallUi_RatePrompt, WorksWithoutItsWidgets) {
    // A second controller that BuildRatePrompt never touched, so it has no panel and no overlay to
    // switch.
    auto& bare = engine.createObject("Bare").addComponent<RateUsController>();
    engine.prefs().setInt("KEY_ShowRateUI", 1000);
    bare.ShowRateUI();
    bare.YesButton();
    bare.CancelButton();
    // Long enough for the delayed hiding of the overlay to come due with no overlay there.
    seconds(1.1);
    // The request is counted even with nothing to show: 1000 + 1.
    EXPECT_EQ(stored("KEY_ShowRateUI"), 1001);
}

}  // namespace
