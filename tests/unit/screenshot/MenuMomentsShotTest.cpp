// The moments around the menu as drawn: nothing stands over something it should not, and no
// frame between a start or a death and the menu shows the ball alone on the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ShotRun.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/CharCard.h"
#include "src/ui/CharactersUI.h"
#include "src/ui/UIController.h"
#include "src/uikit/MenuKit.h"

namespace {

using Pixel = eng::OffscreenRenderer::Pixel;

// The drawn box of an interface object on the canvas (scale and parents' scale included).
eng::Rect Drawn(eng::GameObject& o) {
    eng::Vec2 c[4];
    o.getComponent<eng::RectTransform>()->canvasCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

eng::GameObject& Find(shot::ShotRun& run, const char* name) {
    eng::GameObject* o = run.engine().findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
}

int Differs(const Pixel& a, const Pixel& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Pixels of a canvas rectangle (reference canvas, 640 by 960 picture) for which pick holds.
template <class Pick>
int CountIn(const eng::OffscreenRenderer& r, const eng::Rect& box, Pick pick) {
    int n = 0;
    for (int y = std::max(0, int(box.y)); y < std::min(960, int(box.y + box.height)); ++y)
        for (int x = std::max(0, int(box.x)); x < std::min(640, int(box.x + box.width)); ++x)
            if (pick(r.pixel(x, 959 - y), x, y)) ++n;
    return n;
}

// The same over a picture of the whole screen `s` (any shape, drawn at any size): pick gets the
// canvas point of each pixel's middle.
template <class Pick>
int CountOnScreen(const eng::OffscreenRenderer& r, const eng::ScreenShape& s, const eng::Rect& box, Pick pick) {
    const float k = float(r.width()) / s.width, top = s.y + s.height;
    const int x0 = std::max(0, int((box.x - s.x) * k)), x1 = std::min(r.width(), int(std::ceil((box.x + box.width - s.x) * k)));
    const int y0 = std::max(0, int((top - box.y - box.height) * k)), y1 = std::min(r.height(), int(std::ceil((top - box.y) * k)));
    int n = 0;
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const float cx = s.x + (float(px) + 0.5f) / k, cy = top - (float(py) + 0.5f) / k;
            if (box.contains({cx, cy}) && pick(r.pixel(px, py), cx, cy)) ++n;
        }
    return n;
}

// Upright (the reference canvas) and on its side (a phone), as a
// picture of that many pixels.
struct Shape {
    const char* name;
    int w, h;
};
constexpr Shape kShapes[] = {{"upright", 640, 960}, {"on its side", 844, 390}};

bool Bright(const Pixel& p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 80; }
bool Gold(const Pixel& p) { return p.r > 170 && p.g > 110 && p.b < 110 && p.r > p.b + 90; }
bool DarkInk(const Pixel& p) { return shot::greyLevel(p) < 0.3f && std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 40; }

}  // namespace

// From the main scene's first frame after the start-up look, and from a death, to the ready
// menu: every frame shows more than the ball (the band above the ball's orbit holds the rings,
// the score or the logo), and the play button comes only with the carousel.
TEST(Screenshot_MenuMoments, NoFrameShowsTheBallAloneOnTheWayToTheMenu) {
    for (bool afterDeath : {false, true}) {
        SCOPED_TRACE(afterDeath ? "after a death" : "after the start-up look");
        shot::ShotRun run({{"lifeTimePlays", 12}, {"TryFastMenuShown", 1}});
        ASSERT_TRUE(run.until([] { return GameController::_instance != nullptr; }, 60 * 5));
        if (afterDeath) {
            ASSERT_TRUE(run.until([] { return UIController::_instance->canStartGame; }, 60 * 10));
            run.startRun();
            ASSERT_TRUE(run.until([] { return GameController::_instance->isGameStarted; }, 60));
            // No taps: the ball meets the first ring in whatever colour it has, and the run ends.
            ASSERT_TRUE(run.until([] { return !GameController::_instance->isGameStarted; }, 60 * 60));
        } else {
            run.frames(1);
        }
        eng::OffscreenRenderer r(640, 960);
        ASSERT_TRUE(r.ok()) << r.error();
        int frames = 0;
        while (!UIController::_instance->canStartGame && frames < 60 * 5) {
            run.drawnFrame(r);
            ++frames;
            const Pixel ground = r.pixel(2, 959 - 480);
            // Above the orbit (144 units round the centre, and the ball's half) and below the
            // header's row.
            const int ink = CountIn(r, {0, 660, 640, 200}, [&](const Pixel& p, int, int) { return Differs(p, ground) > 24; });
            EXPECT_GT(ink, 2000) << "frame " << frames << ": only the ball on the ground";
            // The play button only with the carousel.
            const bool lonePlay = !CharactersUI::_instance->isShowing && Find(run, "btn_CharUnlock").activeInHierarchy();
            EXPECT_FALSE(lonePlay) << "frame " << frames << ": the play button before the carousel";
            if (ink <= 2000 || lonePlay) {
                if (const char* dir = std::getenv("TWIRQS_SHOT_DIR")) r.savePng(std::string(dir) + "/bare.png");
                break;
            }
        }
        EXPECT_GT(frames, 10);
    }
}

// The ball circles the centre on the menu; over a whole turn of every character neither it nor
// its trail reaches the play button or the tap hint's letters.
TEST(Screenshot_MenuMoments, TheMenuBallsTrailStaysOffThePlayButtonAndTheHint) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        shot::ShotRun run({{"lifeTimePlays", 12}, {"TryFastMenuShown", 1}});
        run.app().setScreen(eng::ScreenShape::of(float(shape.w), float(shape.h)));
        const eng::ScreenShape& screen = run.engine().screen();
        ASSERT_TRUE(run.until([] { return UIController::_instance && UIController::_instance->canStartGame; }, 60 * 10));
        run.frames(30);
        auto& play = Find(run, "btn_CharUnlock");
        auto& hint = Find(run, "tts");
        ASSERT_TRUE(play.activeInHierarchy());
        const eng::Rect button = Drawn(play);
        const eng::Rect hintBox = Drawn(hint);
        const float fontSize = hint.getComponent<eng::Text>()->fontSize;
        // The hint's letters: the middle of its line, across its box.
        const eng::Rect letters{hintBox.x, hintBox.y + hintBox.height / 2 - fontSize * 0.4f, hintBox.width, fontSize * 0.8f};
        // Measured with both out of the way, so that what would pass under them shows.
        play.setActive(false);
        hint.setActive(false);
        // Inside the pill: its rounded ends are half circles.
        const float rad = button.height / 2;
        auto inPill = [&](float x, float y) {
            float cx = std::clamp(x, button.x + rad, button.x + button.width - rad);
            float dx = x - cx, dy = y - (button.y + rad);
            return dx * dx + dy * dy <= rad * rad;
        };
        eng::OffscreenRenderer r(shape.w, shape.h);
        ASSERT_TRUE(r.ok()) << r.error();
        std::vector<std::string> names;
        for (auto& card : CharactersUI::_instance->charactersList)
            if (card) names.push_back(card->GetCharName());
        ASSERT_FALSE(names.empty());
        bool seen = false;
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            GameController::_instance->UpdateChar(name);
            // A turn of the orbit takes under three seconds at the menu's speed.
            for (int f = 0; f < 60 * 3 && !seen; f += 3) {
                run.frames(2);
                run.drawnFrame(r);
                const Pixel ground = r.pixel(2, shape.h / 2);
                int onButton = CountOnScreen(
                    r, screen, button, [&](const Pixel& p, float x, float y) { return inPill(x, y) && Differs(p, ground) > 24; });
                int onHint = CountOnScreen(r, screen, letters,
                                           [&](const Pixel& p, float, float) { return Differs(p, ground) > 24; });
                EXPECT_EQ(onButton, 0) << "frame " << f;
                EXPECT_EQ(onHint, 0) << "frame " << f;
                if (onButton || onHint) {
                    if (const char* dir = std::getenv("TWIRQS_SHOT_DIR")) r.savePng(std::string(dir) + "/trail.png");
                    seen = true;
                }
            }
        }
    }
}

// The tik-tok menu's clock sits between the score line under the logo and the tap hint: its
// round face (drawn) meets neither the logo's lettering nor the letters of those lines.
TEST(Screenshot_MenuMoments, TheTikTokClockStaysClearOfTheLogoAndTheLines) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        shot::ShotRun run({{"lifeTimePlays", 12}, {"TryFastMenuShown", 1}, {"RuleCardSeen_TikTok", 1}});
        run.app().setScreen(eng::ScreenShape::of(float(shape.w), float(shape.h)));
        const eng::ScreenShape& screen = run.engine().screen();
        ASSERT_TRUE(run.until([] { return UIController::_instance && UIController::_instance->canStartGame; }, 60 * 10));
        GameController::_instance->LoadGameMode(1);
        run.frames(5);
        ASSERT_TRUE(run.until([] { return UIController::_instance->canStartGame; }, 60 * 10));
        run.frames(60);
        auto& dial = Find(run, "centerImageForTickTok");
        ASSERT_GT(dial.transform.localScale.x, 1.9f);
        eng::OffscreenRenderer r(shape.w, shape.h);
        ASSERT_TRUE(r.ok()) << r.error();
        run.drawnFrame(r);
        const eng::Color grey = menukit::kDial;
        const eng::Rect face = Drawn(dial);
        const float radius = face.width / 2;
        const eng::Vec2 centre{face.x + radius, face.y + face.height / 2};
        // Its rim is drawn where the layout puts it.
        auto dialGrey = [&](const Pixel& p, float, float) {
            return std::abs(p.r - int(grey.r * 255)) + std::abs(p.g - int(grey.g * 255)) + std::abs(p.b - int(grey.b * 255)) < 12;
        };
        EXPECT_GT(CountOnScreen(r, screen, {centre.x - 4, centre.y + radius - 10, 8, 10}, dialGrey), 20)
            << "the clock's rim at its top";
        for (const char* name : {"logoText", "bestScoreText", "lastScoreText", "tts"}) {
            SCOPED_TRACE(name);
            eng::Rect box = Drawn(Find(run, name));
            if (auto* t = Find(run, name).getComponent<eng::Text>()) {
                // A line of text: the band its letters fill.
                box = {box.x, box.y + box.height / 2 - t->fontSize * 0.45f, box.width, t->fontSize * 0.9f};
            }
            const float dx = std::max({box.x - centre.x, 0.0f, centre.x - (box.x + box.width)});
            const float dy = std::max({box.y - centre.y, 0.0f, centre.y - (box.y + box.height)});
            EXPECT_GT(std::sqrt(dx * dx + dy * dy), radius + 2) << "the clock's face reaches the letters";
        }
        if (const char* dir = std::getenv("TWIRQS_SHOT_DIR"))
            r.savePng(std::string(dir) + "/tiktok-menu-" + std::to_string(shape.w) + ".png");
    }
}

// The good-news prompt's confetti keeps off its heading.
TEST(Screenshot_MenuMoments, NoConfettiOverTheCongratsHeading) {
    shot::ShotRun run({{"lifeTimePlays", 12}, {"TryFastMenuShown", 1}});
    ASSERT_TRUE(run.until([] { return UIController::_instance && UIController::_instance->canStartGame; }, 60 * 10));
    auto* ui = UIController::_instance;
    ui->PromptHeadingText.setText("Congrats");
    ui->infoText.setText("You got 50 coins");
    ui->PromptPanelMenu(1, false);
    run.frames(60);
    eng::OffscreenRenderer r(640, 960);
    ASSERT_TRUE(r.ok()) << r.error();
    run.drawnFrame(r);
    auto& heading = Find(run, "PromptHeadingText");
    ASSERT_TRUE(heading.activeInHierarchy());
    const eng::Rect box = Drawn(heading);
    auto& panel = Find(run, "promptBG");
    EXPECT_GT(CountIn(r, Drawn(panel), [](const Pixel& p, int, int) { return Bright(p); }), 200) << "confetti on the panel";
    // The heading's letters, and a margin round them.
    int left = 10000, right = -1;
    const int ink = CountIn(r, box, [&](const Pixel& p, int x, int) {
        if (!DarkInk(p)) return false;
        left = std::min(left, x), right = std::max(right, x);
        return true;
    });
    EXPECT_GT(ink, 100) << "the heading is drawn";
    const eng::Rect letters{float(left - 12), box.y - 8, float(right - left + 24), box.height + 16};
    EXPECT_EQ(CountIn(r, letters, [](const Pixel& p, int, int) { return Bright(p); }), 0) << "confetti over the heading";
    if (const char* dir = std::getenv("TWIRQS_SHOT_DIR")) r.savePng(std::string(dir) + "/congrats.png");
}

// Every balance and price that the game writes as "^ " and a number shows the header's coin in
// the caret's place, wholly left of the digits (no caret drawn, nothing over the first digit):
// the header counting a gift up (every frame of it, shaking), the theme shop's balance and
// prices, the carousel's price.
TEST(Screenshot_MenuMoments, BalancesAndPricesShowTheCoinBeforeTheDigits) {
    shot::ShotRun run({{"lifeTimePlays", 12}, {"TryFastMenuShown", 1}, {"currency", 350}});
    ASSERT_TRUE(run.until([] { return UIController::_instance && UIController::_instance->canStartGame; }, 60 * 10));
    run.frames(30);
    eng::OffscreenRenderer r(640, 960);
    ASSERT_TRUE(r.ok()) << r.error();
    auto coinBeforeDigits = [&](eng::GameObject& o) {
        SCOPED_TRACE(o.name);
        ASSERT_TRUE(o.activeInHierarchy());
        ASSERT_EQ(o.getComponent<eng::Text>()->text.rfind("^ ", 0), 0u) << "the game's own text keeps its caret";
        eng::Rect box = Drawn(o);
        int goldRight = -1, inkLeft = 10000, gold = 0;
        CountIn(r, box, [&](const Pixel& p, int x, int) {
            if (Gold(p)) goldRight = std::max(goldRight, x), ++gold;
            else if (DarkInk(p)) inkLeft = std::min(inkLeft, x);
            return false;
        });
        EXPECT_GT(gold, 40) << "the coin is drawn";
        EXPECT_LT(inkLeft, 10000) << "the digits are drawn";
        EXPECT_LT(goldRight, inkLeft) << "the coin stands left of every digit, and no caret before it";
    };

    // The header counts 200 coins up, a tick every 0.03 s, shaking as it starts.
    GameController::_instance->UpdateCurrency(200);
    for (int f = 0; f < 60; ++f) {
        run.drawnFrame(r);
        coinBeforeDigits(Find(run, "currencyText"));
    }

    // A locked card at the centre shows its price.
    auto* carousel = CharactersUI::_instance;
    for (size_t turns = 0; turns < carousel->charactersList.size(); ++turns) {
        if (carousel->GetCenterCharName() == "LOCKED") break;
        carousel->MoveRight(true);
        run.frames(30);
    }
    ASSERT_EQ(carousel->GetCenterCharName(), "LOCKED");
    run.frames(30);
    run.drawnFrame(r);
    coinBeforeDigits(Find(run, "costText"));

    UIController::_instance->ShopBtn(1);
    run.frames(60);
    run.drawnFrame(r);
    coinBeforeDigits(Find(run, "ThemecurrencyText"));
    bool price = false;
    run.engine().forEachObject([&](eng::GameObject& o) {
        if (o.name == "priceText" && o.activeInHierarchy() && !price) {
            price = true;
            coinBeforeDigits(o);
        }
    });
    EXPECT_TRUE(price) << "a theme for sale";
    if (const char* dir = std::getenv("TWIRQS_SHOT_DIR")) r.savePng(std::string(dir) + "/prices.png");
}
