// The engine's own costs: calls by name against a direct virtual call, delayed calls, and the heap
// allocations of a steady frame.
#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"

namespace {

// The component whose methods the benchmarks call, either through the virtual update or by a name
// listed in its table. Each method only increments hits, so the cost measured is mostly that of
// reaching it.
struct Target : eng::ComponentOf<Target> {
    int hits = 0;
    const char* typeName() const override { return "Target"; }
    const eng::CallTable* calls() const override {
        // Static, so the table is built on the first call and shared by all Targets after that.
        static const eng::CallTable table{
            eng::call<&Target::GameStart>("GameStart"),
            eng::call<&Target::SpeedIncreaser>("SpeedIncreaser"),
            eng::call<&Target::SpeedReset>("SpeedReset"),
            eng::call<&Target::ResumeGame>("ResumeGame"),
            eng::call<&Target::ChangeBallColor>("ChangeBallColor"),
            eng::call<&Target::Tick>("Tick"),
        };
        return &table;
    }
    // Out of line, as a game operation of any size is: the benchmark measures the call, not ++.
    [[gnu::noinline]] void update() override { ++hits; }
    [[gnu::noinline]] void GameStart() { ++hits; }
    [[gnu::noinline]] void SpeedIncreaser() { ++hits; }
    void SpeedReset() { ++hits; }
    void ResumeGame() { ++hits; }
    void ChangeBallColor() { ++hits; }
    void Tick() { ++hits; }
};

// The baseline for the calls by name. DoNotOptimize hides where the pointer came from, so the
// compiler cannot replace the virtual call with a direct one.
void BM_DirectVirtualCall(benchmark::State& state) {
    eng::Engine e;
    auto& o = e.createObject("LevelController");
    eng::Component* t = &o.addComponent<Target>();
    for (auto _ : state) {
        eng::Component* p = t;
        benchmark::DoNotOptimize(p);
        p->update();
    }
}
BENCHMARK(BM_DirectVirtualCall);

// Sends through the object, so the cost includes getting from the object to its component as well
// as finding the name.
void BM_MessageByName(benchmark::State& state) {
    eng::Engine e;
    auto& o = e.createObject("LevelController");
    o.addComponent<Target>();
    eng::GameObject* obj = &o;
    benchmark::DoNotOptimize(obj);
    for (auto _ : state) obj->sendMessage("SpeedIncreaser");
}
BENCHMARK(BM_MessageByName);

// Calls by name on the component itself, leaving out the object's part of the work that
// BM_MessageByName includes.
void BM_OperationByName(benchmark::State& state) {
    eng::Engine e;
    auto& o = e.createObject("LevelController");
    Target* t = &o.addComponent<Target>();
    for (auto _ : state) t->callByName("Tick");
}
BENCHMARK(BM_OperationByName);

// 10,000 pending delayed calls: scheduled, then all fired over the frames that follow.
void BM_DelayedCalls10k(benchmark::State& state) {
    eng::Engine e;
    auto& o = e.createObject("o");
    Target* t = &o.addComponent<Target>();
    // Runs one frame ahead of the count, so first-frame work is not charged to the delayed calls.
    e.frame({});
    uint64_t allocs = 0;
    for (auto _ : state) {
        uint64_t before = eng_bench::allocCount();
        // The delays cycle from 0 to 0.099 seconds, which puts 100 calls on each of 100 values.
        // The loop below runs frames until no timer is left, so every iteration starts with none
        // pending.
        for (int i = 0; i < 10000; ++i) t->invoke("Tick", 0.001f * float(i % 100));
        while (e.timers().count() > 0) e.frame({});
        allocs += eng_bench::allocCount() - before;
    }
    state.counters["allocs/iter"] = benchmark::Counter(double(allocs), benchmark::Counter::kAvgIterations);
    // Counts each delayed call as one item, so the reported rate is calls per second rather than
    // batches.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_DelayedCalls10k)->Unit(benchmark::kMillisecond);

// A loaded scene in steady state: 40 objects turning and shrinking, repeating calls, tweens that loop
// forever, a body against 30 colliders. Counts heap allocations per frame.
void BM_SteadyFrameAllocations(benchmark::State& state) {
    eng::Engine e;
    auto& ball = e.createObject("ball");
    ball.addComponent<eng::Collider2D>(eng::ColliderShape::circle(0.2f).setBody(true));
    for (int i = 0; i < 30; ++i) {
        auto& p = e.createObject("piece");
        p.tag = "Circle";
        // The 30 pieces stand 12 degrees apart, from 0 to 348, and so fill the circle evenly.
        float a = float(i) * 12.0f;
        p.transform.localRotation = a;
        p.addComponent<eng::Collider2D>(eng::ColliderShape::polygon({{1.5f, 0}, {1.8f, 0}, {1.8f, 0.3f}, {1.5f, 0.3f}}));
        p.addComponent<Target>().invokeRepeating("Tick", 0, 0.003f);
        // Yoyo runs the turn forward and then back, so the angle stays between a and a + 360
        // however long the benchmark runs.
        eng::rotateTo(p, a + 360, 2.0f, {.loops = -1, .loopType = eng::LoopType::Yoyo});
    }
    for (int i = 0; i < 10; ++i) {
        auto& d = e.createObject("deco");
        eng::scaleTo(d, {2, 2, 2}, 1.0f, {.loops = -1, .loopType = eng::LoopType::Yoyo});
    }
    // Warm-up with the same work as the measured loop, so buffers that grow during the first
    // frames do so before counting starts.
    for (int i = 0; i < 600; ++i) {
        ball.transform.rotateAround({0, 0}, 2);
        e.frame({});
    }
    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        // Read anew in each iteration, so only allocations made during the turn and the frame are
        // added.
        uint64_t before = eng_bench::allocCount();
        ball.transform.rotateAround({0, 0}, 2);
        e.frame({});
        allocs += eng_bench::allocCount() - before;
        ++frames;
    }
    // Averaged by hand over the frames counted; the fallback to 1 avoids dividing by zero if the
    // loop never ran.
    state.counters["allocs/frame"] = double(allocs) / double(frames ? frames : 1);
}
BENCHMARK(BM_SteadyFrameAllocations);

}  // namespace
