#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Contract.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

using namespace eng;

namespace {

std::vector<std::string> g_trace;

// Records every call it gets, and reaches the others by name.
class Recorder : public ComponentOf<Recorder> {
public:
    explicit Recorder(std::string name = "r") : id(std::move(name)) {}
    std::string id;
    int pings = 0;
    std::string lastText;
    Ref<Recorder> buddy;

    const char* typeName() const override { return "Recorder"; }
    const CallTable* calls() const override {
        static const CallTable table{
            call<&Recorder::Ping>("Ping"),
            call<&Recorder::Say>("Say"),
            call<&Recorder::Tick>("Tick"),
            call<&Recorder::Waits>("Waits"),
        };
        return &table;
    }
    void Ping() {
        ++pings;
        g_trace.push_back(id + ".Ping");
    }
    void Say(std::string text) { lastText = text; }
    void Tick() { g_trace.push_back(id + ".Tick"); }
    Sequence Waits() {
        g_trace.push_back(id + ".seq0");
        co_await NextFrame{};
        g_trace.push_back(id + ".seq1");
    }

    void awake() override { g_trace.push_back(id + ".awake"); }
    void onEnable() override { g_trace.push_back(id + ".enable"); }
    void start() override { g_trace.push_back(id + ".start"); }
    void update() override { g_trace.push_back(id + ".update"); }
    void fixedUpdate() override { g_trace.push_back(id + ".fixed"); }
    void onDisable() override { g_trace.push_back(id + ".disable"); }
    void onDestroy() override { g_trace.push_back(id + ".destroy"); }
    void onCloned(const CloneMap& m) override { buddy.remap(m); }
};

struct EngineFixture : ::testing::Test {
    Engine engine;
    void SetUp() override {
        g_trace.clear();
        log().clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame({});
    }
    Recorder& make(const std::string& id, GameObject** out = nullptr) {
        auto& o = engine.createObject(id);
        auto& r = o.addComponent<Recorder>(id);
        if (out) *out = &o;
        return r;
    }
    size_t countOf(const std::string& s) { return size_t(std::count(g_trace.begin(), g_trace.end(), s)); }
};

TEST_F(EngineFixture, LifecycleFollowsTheFrameOrder) {
    auto& a = make("a");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.awake", "a.enable"}));
    g_trace.clear();
    a.invoke("Tick", 0.0f);
    a.startSequence("Waits");
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.seq0"}));
    g_trace.clear();
    engine.frame({});
    // Start, then the per-frame call, then sequences, then due calls. The first frame's 1/60 s has no
    // whole physics step yet.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.start", "a.update", "a.seq1", "a.Tick"}));
    g_trace.clear();
    engine.frame({});
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.fixed", "a.update"}));
}

TEST_F(EngineFixture, UpdatesRunInCreationOrderAndSkipInactive) {
    GameObject* bo = nullptr;
    make("a");
    make("b", &bo);
    make("c");
    frames(1);
    g_trace.clear();
    bo->setActive(false);
    frames(1);
    std::vector<std::string> updates;
    for (auto& s : g_trace)
        if (s.ends_with(".update") || s.ends_with(".disable")) updates.push_back(s);
    EXPECT_EQ(updates, (std::vector<std::string>{"b.disable", "a.update", "c.update"}));
}

TEST_F(EngineFixture, PhysicsStepsAreFixedOnGameTime) {
    make("a");
    frames(60);
    EXPECT_EQ(countOf("a.fixed"), 50u);  // one second of game time
    engine.setTimeScale(0);
    g_trace.clear();
    frames(60);
    EXPECT_EQ(countOf("a.fixed"), 0u);
    EXPECT_EQ(countOf("a.update"), 60u);
}

TEST_F(EngineFixture, TimeScaleZeroFreezesGameTimeButNotFrameWaits) {
    auto& a = make("a");
    frames(1);
    engine.setTimeScale(0);
    frames(1);
    a.invoke("Ping", 0.5f);
    int waitedFrames = 0, waitedSeconds = 0, waitedUnscaled = 0;
    auto counter = [](int* frames, int* seconds, int* unscaled) -> Sequence {
        co_await NextFrame{};
        ++*frames;
        co_await WaitUnscaled{0.1f};
        ++*unscaled;
        co_await WaitSeconds{0.1f};
        ++*seconds;
    };
    a.startSequence(counter(&waitedFrames, &waitedSeconds, &waitedUnscaled));
    frames(120);
    EXPECT_EQ(a.pings, 0);
    EXPECT_EQ(waitedFrames, 1);
    EXPECT_EQ(waitedUnscaled, 1);
    EXPECT_EQ(waitedSeconds, 0);
    EXPECT_DOUBLE_EQ(engine.time(), 1.0 / 60.0);
    engine.setTimeScale(1);
    frames(31);
    EXPECT_EQ(a.pings, 1);
    EXPECT_EQ(waitedSeconds, 1);
}

TEST_F(EngineFixture, ShortWaitsAndShortPeriodsTakeAFrame) {
    auto& a = make("a");
    frames(1);
    int resumed = 0;
    auto wait = [](int* n) -> Sequence {
        co_await WaitSeconds{0.015f};
        ++*n;
        co_await WaitSeconds{0.0f};
        ++*n;
    };
    a.startSequence(wait(&resumed));
    EXPECT_EQ(resumed, 0);
    frames(1);
    EXPECT_EQ(resumed, 1);  // 0.015 s is over after one 1/60 s frame, never before it
    frames(1);
    EXPECT_EQ(resumed, 2);  // a wait of nothing still lasts one frame

    a.invokeRepeating("Ping", 0, 0.003f);
    frames(10);
    EXPECT_EQ(a.pings, 10);  // once per frame, however short the period
    a.cancelInvoke("Ping");
    frames(3);
    EXPECT_EQ(a.pings, 10);
    EXPECT_FALSE(a.isInvoking("Ping"));
}

// A float delay that lands on a frame ends on that frame, whichever way the float rounds
// (0.1f and 1.6f are a hair above their frames, 1.3f a hair below).
TEST_F(EngineFixture, DelaysThatLandOnAFrameEndOnIt) {
    struct Case {
        float seconds;
        int frames;
    } cases[] = {{0.1f, 6}, {0.5f, 30}, {1.3f, 78}, {1.6f, 96}, {2.08f, 125}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto& a = make("a" + std::to_string(c.frames));
        frames(1);
        int resumedAt = -1, calledAt = -1, tweenedAt = -1, f = 0;
        a.startSequence([](float s, int* at, int* fr) -> Sequence {
            co_await WaitSeconds{s};
            *at = *fr;
        }(c.seconds, &resumedAt, &f));
        a.invoke("Ping", c.seconds);
        a.gameObject().transform.localScale = {0, 0, 0};
        scaleTo(a.gameObject(), {1, 1, 1}, c.seconds);
        for (f = 1; f <= c.frames + 2; ++f) {
            frames(1);
            if (calledAt < 0 && a.pings > 0) calledAt = f;
            if (tweenedAt < 0 && a.gameObject().transform.localScale.x == 1) tweenedAt = f;
        }
        EXPECT_EQ(resumedAt, c.frames);
        EXPECT_EQ(calledAt, c.frames);
        EXPECT_EQ(tweenedAt, c.frames);
    }
}

TEST_F(EngineFixture, DelayedCallsRunInOrderOfDueTime) {
    auto& a = make("a");
    auto& b = make("b");
    frames(1);
    g_trace.clear();
    b.invoke("Tick", 0.05f);
    a.invoke("Tick", 0.02f);
    a.invoke("Ping", 0.05f);
    frames(5);
    std::vector<std::string> calls;
    for (auto& s : g_trace)
        if (!s.ends_with("update") && !s.ends_with("fixed")) calls.push_back(s);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Tick", "b.Tick", "a.Ping"}));
}

TEST_F(EngineFixture, MessagesByName) {
    GameObject* o = nullptr;
    auto& a = make("a", &o);
    EXPECT_TRUE(o->sendMessage("Ping"));
    EXPECT_TRUE(o->sendMessage("Say", Arg("hello")));
    EXPECT_EQ(a.pings, 1);
    EXPECT_EQ(a.lastText, "hello");

    // A receiver required and none there: one error line and nothing else.
    EXPECT_FALSE(o->sendMessage("Nope"));
    auto lines = log().lastLines(10);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "SendMessage Nope has no receiver!");
    EXPECT_FALSE(o->sendMessage("Nope", {}, false));
    EXPECT_EQ(log().lastLines(10).size(), 1u);
    EXPECT_FALSE(engine.sendMessage(nullptr, "Ping"));
    EXPECT_EQ(log().lastLines(10).size(), 2u);

    // An operation looked up by name on one component.
    EXPECT_TRUE(a.callByName("Ping"));
    EXPECT_FALSE(a.callByName("Reset"));
    EXPECT_EQ(a.pings, 2);
}

// A component times and starts only its own operations: a name its table lacks is a broken
// contract. Release builds log it and go on; debug builds stop, unless a test allows it.
TEST_F(EngineFixture, OwnOperationsMissingByNameBreakTheContract) {
    auto& a = make("a");
    {
        ContractBreaksAllowed allow;
        EXPECT_FALSE(contractsStop());
        a.invoke("Nope", 0.1f);
        EXPECT_FALSE(a.startSequence("Ping"));  // there, but not a sequence
        EXPECT_EQ(log().lastLines(10), (std::vector<std::string>{"Trying to Invoke method: Recorder.Nope couldn't be called.",
                                                                 "Coroutine 'Ping' couldn't be started on Recorder"}));
        frames(3);
        EXPECT_EQ(a.pings, 0);
    }
#ifdef NDEBUG
    EXPECT_FALSE(contractsStop());
    a.invoke("Nope", 0.1f);
    EXPECT_EQ(log().lastLines(1), (std::vector<std::string>{"Trying to Invoke method: Recorder.Nope couldn't be called."}));
#else
    EXPECT_TRUE(contractsStop());
    EXPECT_DEATH(a.invoke("Nope", 0.1f), "contract broken: Trying to Invoke method: Recorder.Nope");
#endif
}

TEST_F(EngineFixture, RepeatedMessagesFollowChangesOfTheReceivers) {
    GameObject* o = nullptr;
    auto& a = make("a", &o);
    o->sendMessage("Ping");
    o->sendMessage("Ping");  // the second one takes the remembered receiver
    auto& b = o->addComponent<Recorder>("b");
    o->sendMessage("Ping");
    EXPECT_EQ(a.pings, 3);
    EXPECT_EQ(b.pings, 1);
    engine.destroy(&a);
    o->sendMessage("Ping");
    EXPECT_EQ(b.pings, 2);
    frames(1);  // a is gone from the list now
    o->sendMessage("Ping");
    o->sendMessage("Ping");
    EXPECT_EQ(b.pings, 4);
    // A remembered receiver takes only the argument its operation takes.
    EXPECT_TRUE(o->sendMessage("Say", Arg("x")));
    EXPECT_TRUE(o->sendMessage("Say", Arg("y")));
    EXPECT_FALSE(o->sendMessage("Say", Arg(5), false));
    EXPECT_EQ(b.lastText, "y");
    // On a child too, it is heard only while the child and every parent are in play.
    auto& child = engine.createObject("child", o);
    auto& c = child.addComponent<Recorder>("c");
    child.sendMessage("Ping");
    child.sendMessage("Ping");
    o->setActive(false);
    EXPECT_FALSE(child.sendMessage("Ping", {}, false));
    o->setActive(true);
    child.setActive(false);
    EXPECT_FALSE(child.sendMessage("Ping", {}, false));
    EXPECT_EQ(c.pings, 2);
    o->setActive(false);
    EXPECT_FALSE(o->sendMessage("Ping", {}, false));
    EXPECT_EQ(b.pings, 4);
}

TEST_F(EngineFixture, DestroyedObjectsEndTheirCallsQuietly) {
    GameObject* o = nullptr;
    auto& a = make("a", &o);
    Ref<Recorder> ref(&a);
    a.invoke("Ping", 0.1f);
    a.invokeRepeating("Tick", 0, 0.1f);
    int after = 0;
    auto seq = [](int* n) -> Sequence {
        for (;;) {
            co_await WaitSeconds{0.05f};
            ++*n;
        }
    };
    a.startSequence(seq(&after));
    frames(4);
    int seen = after;
    engine.destroy(o);
    EXPECT_FALSE(ref);  // reads as gone at once
    frames(30);
    EXPECT_EQ(after, seen);
    EXPECT_EQ(engine.timers().count(), 0u);
    EXPECT_EQ(engine.sequences().count(), 0u);
    EXPECT_EQ(countOf("a.destroy"), 1u);
    EXPECT_EQ(engine.find("a"), nullptr);
}

TEST_F(EngineFixture, AnObjectDestroyedInItsOwnSequenceFinishesTheStep) {
    GameObject* o = nullptr;
    auto& a = make("a", &o);
    bool reachedEnd = false;
    auto selfDestroy = [](Engine* e, GameObject* obj, bool* end) -> Sequence {
        co_await NextFrame{};
        e->destroy(obj);
        *end = true;  // the destroyed object finishes the call it is in
        co_await NextFrame{};
        *end = false;
    };
    a.startSequence(selfDestroy(&engine, o, &reachedEnd));
    frames(3);
    EXPECT_TRUE(reachedEnd);
}

TEST_F(EngineFixture, TemplatesCopyTheirTreeAndFieldValues) {
    auto& t = engine.createTemplate("Ring");
    auto& tr = t.addComponent<Recorder>();
    tr.id = "tmpl";
    auto& child = engine.createObject("Piece", &t);
    auto& cr = child.addComponent<Recorder>();
    cr.id = "piece";
    tr.buddy = &cr;
    t.transform.localScale = {2, 2, 1};
    frames(2);
    // A template stays out of play.
    EXPECT_EQ(countOf("tmpl.update"), 0u);
    EXPECT_EQ(countOf("piece.awake"), 0u);

    GameObject* copy = engine.instantiate(t);
    ASSERT_NE(copy, nullptr);
    auto* rc = copy->getComponent<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->id, "tmpl");
    EXPECT_EQ(copy->transform.localScale, (Vec3{2, 2, 1}));
    ASSERT_EQ(copy->children().size(), 1u);
    // References inside the tree point into the copy.
    EXPECT_EQ(rc->buddy.get(), copy->children()[0]->getComponent<Recorder>());
    frames(1);
    EXPECT_EQ(countOf("tmpl.update"), 1u);
    EXPECT_EQ(countOf("piece.update"), 1u);
}

}  // namespace

namespace {

// Asks the engine to quit from its own per-frame call, as a quit button or the back key does.
class Quitter : public ComponentOf<Quitter> {
public:
    bool quitNow = false;
    int heard = 0;
    int heardInUpdate = -1;  // what it had heard when its next update ran
    const char* typeName() const override { return "Quitter"; }
    void update() override {
        heardInUpdate = heard;
        if (quitNow) {
            quitNow = false;
            gameObject().engine().quit();
        }
    }
    void onQuit() override { ++heard; }
};

}  // namespace

TEST_F(EngineFixture, AQuitTheGameAsksForIsHeardOnceAtTheFramesEnd) {
    auto& a = engine.createObject("a").addComponent<Quitter>();
    auto& b = engine.createObject("b").addComponent<Quitter>();
    frames(1);
    a.quitNow = true;
    frames(1);
    // b's update came after a asked, in the same frame, and had heard nothing yet.
    EXPECT_EQ(b.heardInUpdate, 0);
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.heard, 1);
    EXPECT_TRUE(engine.quitRequested());
    // A quit event after it, or asking again, is not heard twice.
    engine.frame({.quit = true});
    engine.quit();
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.heard, 1);
}
