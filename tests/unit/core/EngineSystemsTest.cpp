/*
 * Drives a whole Engine one frame at a time and checks tweens, collision callbacks and the saving
 * of preferences by their visible results. The fixture gives each test a fresh Engine; a test sets
 * up its objects, advances with frames() and then reads transforms, callback counts or the file on
 * disk. For the tweens a number of frames stands for a length of time: about 60 make one second at
 * time scale 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include "engine/core/Engine.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PrefStore.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {

// Records what physics reports to its object. Contacts and triggers are counted apart, while
// lastTag is shared and holds the tag from whichever callback came last.
struct Counter : ComponentOf<Counter> {
    int contacts = 0, triggers = 0;
    std::string lastTag;
    const char* typeName() const override { return "Counter"; }
    void onContact(const Contact& c) override {
        ++contacts;
        lastTag = std::string(c.otherTag);
    }
    void onTrigger(const Contact& c) override {
        ++triggers;
        lastTag = std::string(c.otherTag);
    }
};

struct SystemsFixture : ::testing::Test {
    Engine engine;
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame({});
    }
};

TEST_F(SystemsFixture, GameTweensFreezeAtTimeScaleZeroAndUnscaledOnesGoOn) {
    auto& a = engine.createObject("a");
    auto& b = engine.createObject("b");
    scaleTo(a, {2, 2, 2}, 1.0f, {.ease = EaseType::Linear});
    scaleTo(b, {2, 2, 2}, 1.0f, {.ease = EaseType::Linear, .time = TimeBase::Unscaled});
    frames(30);
    engine.setTimeScale(0);
    // About halfway through its second by now, so a tween that kept running would visibly move
    // away from this value.
    float frozen = a.transform.localScale.x;
    frames(30);
    EXPECT_FLOAT_EQ(a.transform.localScale.x, frozen);
    EXPECT_NEAR(b.transform.localScale.x, 2.0f, 1e-4);
    engine.setTimeScale(1);
    // a used 30 of its 60 frames before the freeze; 31 more finish it with one to spare.
    frames(31);
    EXPECT_NEAR(a.transform.localScale.x, 2.0f, 1e-4);
}

TEST_F(SystemsFixture, KillWithoutCallbackAndTweensOfDestroyedObjects) {
    auto& a = engine.createObject("a");
    int done = 0;
    scaleTo(a, {3, 3, 3}, 0.5f, {.onComplete = [&] { ++done; }});
    frames(5);
    killTweens(a);
    // Twice the tween's half second, so one that had survived the kill would have completed and
    // raised done.
    frames(60);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(isTweening(a));

    auto& b = engine.createObject("b");
    scaleTo(b, {3, 3, 3}, 0.5f, {.onComplete = [&] { ++done; }});
    frames(2);
    engine.destroy(&b);
    frames(60);  // ends quietly: no callback, no touch of freed memory (asan)
    EXPECT_EQ(done, 0);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);

    auto& c = engine.createObject("c");
    scaleTo(c, {3, 3, 3}, 0.5f, {.onComplete = [&] { ++done; }});
    // No frame runs after this call, so with true the kill itself must set the end value and call
    // onComplete.
    killTweens(c, true);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(c.transform.localScale.x, 3.0f);
}

TEST_F(SystemsFixture, ContactsBeginOncePerOverlapWithScaledAndMirroredColliders) {
    auto& ball = engine.createObject("ball");
    ball.addComponent<Collider2D>(ColliderShape::circle(0.25f).setBody(true));
    auto& ballCount = ball.addComponent<Counter>();

    // A mirrored, stretched piece: its local quad spans x 1..2, which the scale (-1, 2) turns into
    // x -2..-1 in the world.
    auto& piece = engine.createObject("piece");
    piece.tag = "Circle";
    piece.transform.localScale = {-1, 2, 1};
    piece.addComponent<Collider2D>(ColliderShape::polygon({{1, -0.2f}, {2, -0.2f}, {2, 0.2f}, {1, 0.2f}}));
    auto& pieceCount = piece.addComponent<Counter>();

    ball.transform.localPosition = {1.5f, 0, 0};  // where the piece would be without the mirror
    frames(3);
    EXPECT_EQ(ballCount.contacts, 0);
    ball.transform.localPosition = {-1.5f, 0.3f, 0};  // inside only because of the y scale of 2
    frames(5);
    // Five frames of unbroken overlap count as one contact, reported to both objects.
    EXPECT_EQ(ballCount.contacts, 1);
    EXPECT_EQ(pieceCount.contacts, 1);
    EXPECT_EQ(ballCount.lastTag, "Circle");
    ball.transform.localPosition = {0, 3, 0};
    frames(2);
    ball.transform.localPosition = {-1.5f, 0, 0};
    frames(2);
    EXPECT_EQ(ballCount.contacts, 2);  // begins again after it ended

    // The flag changes while the two still overlap, but the ball leaves before the next frame, so
    // the one trigger counted below comes from its return.
    piece.getComponent<Collider2D>()->setTrigger(true);
    ball.transform.localPosition = {0, 3, 0};
    frames(1);
    ball.transform.localPosition = {-1.5f, 0, 0};
    frames(1);
    EXPECT_EQ(ballCount.triggers, 1);
    EXPECT_EQ(pieceCount.triggers, 1);
}

TEST_F(SystemsFixture, LeavingTheAppSavesTheStoredSettingsAtOnce) {
    auto dir = std::filesystem::temp_directory_path() / ("twirqs-leave-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // A writer that would wait a minute before saving on its own.
    engine.setPrefs(std::make_unique<PrefStore>(dir, std::chrono::milliseconds(60000)));
    // A file that does not exist yet reads as empty text, so a search in it finds nothing.
    auto onDisk = [&] {
        std::ifstream f(dir / PrefStore::kFileName);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    };
    struct Case {
        const char* key;
        FrameInput event;
    } cases[] = {{"blur", {.focusLost = true}}, {"pause", {.paused = true}}, {"quit", {.quit = true}}};
    // Each case has its own key, because the keys saved by earlier cases are still in the file.
    for (auto& c : cases) {
        engine.prefs().setInt(c.key, 7);
        engine.frame({});
        EXPECT_EQ(onDisk().find(c.key), std::string::npos) << c.key;
        engine.frame(c.event);
        EXPECT_NE(onDisk().find(c.key), std::string::npos) << c.key;
    }
    // The engine gets another store first, so it no longer has one on the folder being deleted.
    engine.setPrefs(std::make_unique<PrefStore>());
    std::filesystem::remove_all(dir);
}

}  // namespace
