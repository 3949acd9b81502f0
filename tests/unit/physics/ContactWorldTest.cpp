/*
 * Steps a contact world by hand and checks which overlaps it reports as new and which it keeps
 * holding. A test adds colliders under owner numbers, places them, steps once, then reads the
 * events for overlaps that have just begun and isOverlapping or overlapCount for those that last.
 * Nothing is reported when an overlap ends; it shows only in that held state. Moves and new shapes
 * count from the next step, while removing or disabling a collider ends its overlaps at once. The
 * last test compares the world with the plain geometry functions over many random placements.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/physics/ContactWorld.h"
#include "engine/physics/Geometry.h"

using namespace eng;

namespace {

// None of these is 0, the answer owner() gives for a stale id.
constexpr uint64_t kBall = 1, kPiece = 2, kOther = 3;

class Physics_ContactWorld : public ::testing::Test {
protected:
    // A ball that is never placed stands at the origin, as does any other new collider, so many
    // tests below get their first overlap without placing anything.
    ColliderId addBall(float radius = 0.25f, uint64_t owner = kBall) {
        return world.add(ColliderShape::circle(radius).setBody(true), owner);
    }
    // Sets the whole transform: a call without degrees or scale puts them back to 0 and {1, 1}
    // instead of keeping what an earlier call gave.
    void place(ColliderId id, Vec2 at, float degrees = 0, Vec2 scale = {1, 1}) {
        world.setTransform(id, Affine2::trs(at, degrees, scale));
    }
    // The returned list is the fixture's own and each step replaces its contents, so a test has to
    // read it before stepping again.
    const std::vector<ContactEvent>& step() {
        world.step(events);
        return events;
    }

    ContactWorld world;
    std::vector<ContactEvent> events;
};

}  // namespace

TEST_F(Physics_ContactWorld, BeginsOncePerOverlap) {
    ColliderId ball = addBall();
    ColliderId piece = world.add(ColliderShape::box({1, 1}), kPiece);
    // The box is 1 wide, so here it spans x = 1.5 to 2.5, and a ball of radius 0.25 reaches it
    // from x = 1.25 on.
    place(piece, {2, 0});
    // Approach, touch, stay, leave, come back.
    const struct {
        float x;
        size_t begins;
    } frames[] = {{0, 0}, {1.0f, 0}, {1.3f, 1}, {1.5f, 0}, {2.0f, 0}, {1.4f, 0}, {0.5f, 0}, {0, 0}, {1.3f, 1}, {1.3f, 0}};
    for (const auto& f : frames) {
        place(ball, {f.x, 0});
        // A begin is expected only on the step where the ball arrives. At 1.5 the pair still
        // overlaps but gives no event; after the ball has left at 0.5, coming back to 1.3 gives
        // one again.
        ASSERT_EQ(step().size(), f.begins) << "ball at " << f.x;
        EXPECT_EQ(world.isOverlapping(ball, piece), f.x >= 1.25f) << "ball at " << f.x;
    }
}

// Listing the pair in the order of adding would put the piece in colliderA; the body has to take
// that place wherever it stands in the order.
TEST_F(Physics_ContactWorld, EventNamesTheBodyFirstWithOwners) {
    ColliderId piece = world.add(ColliderShape::box({1, 1}), kPiece);  // added before the ball
    ColliderId ball = addBall();
    place(piece, {0.5f, 0});
    step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].colliderA, ball);
    EXPECT_EQ(events[0].colliderB, piece);
    EXPECT_EQ(events[0].ownerA, kBall);
    EXPECT_EQ(events[0].ownerB, kPiece);
    EXPECT_FALSE(events[0].trigger);
}

TEST_F(Physics_ContactWorld, TriggerFlagFromEitherSide) {
    const struct { bool ballTrigger, pieceTrigger; } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        // Each case gets a world of its own, so its overlap is new and is reported. The ball
        // reaches from 0.6 back to x = 0.1, well past the box's edge at 0.5.
        ContactWorld w;
        ColliderId ball = w.add(ColliderShape::circle(0.5f).setBody(true).setTrigger(c.ballTrigger), kBall);
        w.add(ColliderShape::box({1, 1}).setTrigger(c.pieceTrigger), kPiece);
        w.setTransform(ball, Affine2::trs({0.6f, 0}, 0, {1, 1}));
        w.step(events);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].trigger, c.ballTrigger || c.pieceTrigger) << c.ballTrigger << c.pieceTrigger;
    }
}

TEST_F(Physics_ContactWorld, OnlyPairsWithABodyAreTested) {
    ColliderId a = world.add(ColliderShape::box({1, 1}), kPiece);
    ColliderId b = world.add(ColliderShape::circle(1), kOther);
    ColliderId t = world.add(ColliderShape::box({1, 1}).setTrigger(true), 4);
    // All three shapes lie over each other at the origin, so only the missing body keeps this step
    // silent.
    step();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(world.isOverlapping(a, b));
    EXPECT_FALSE(world.isOverlapping(a, t));

    // A body among them touches all three; two bodies report once between them.
    ColliderId ball = addBall();
    // The second body needs an owner other than kBall, since colliders of one owner are never
    // paired.
    ColliderId other = addBall(0.25f, 5);
    step();
    EXPECT_EQ(events.size(), 7u);  // 3 + 3 + the bodies' pair
    // With two bodies in a pair the rule of naming the body first settles nothing, so either order
    // is accepted, but only one event.
    size_t bodyPairs = 0;
    for (const auto& e : events)
        bodyPairs += (e.colliderA == ball && e.colliderB == other) || (e.colliderA == other && e.colliderB == ball);
    EXPECT_EQ(bodyPairs, 1u);
    EXPECT_EQ(world.overlapCount(), 7u);
}

// Three colliders lie on one spot. The ball and the trigger share an owner, and the two boxes have
// no body between them, which leaves the ball against kPiece as the one event.
TEST_F(Physics_ContactWorld, CollidersOfOneOwnerNeverTouch) {
    addBall();
    world.add(ColliderShape::box({2, 2}).setTrigger(true), kBall);
    world.add(ColliderShape::box({2, 2}), kPiece);
    step();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].ownerB, kPiece);
}

TEST_F(Physics_ContactWorld, MirroredAndStretchedPolygonsFollowTheirTransform) {
    // A right triangle pointing along +x: mirroring sends it to -x, stretching reaches further.
    ColliderShape tri = ColliderShape::polygon({{0, 0}, {2, 0}, {0, 1}});
    const struct {
        Vec2 scale;
        Vec2 ball;
        bool touch;
    } cases[] = {
        {{1, 1}, {-0.5f, 0.3f}, false},
        {{-1, 1}, {-0.5f, 0.3f}, true},
        {{-1, 1}, {0.5f, 0.3f}, false},
        {{2, 0.5f}, {3.5f, 0.05f}, true},
        {{2, 0.5f}, {0.1f, 0.8f}, false},
        {{-1, -1}, {-1, -0.4f}, true},
        // Scaled flat: a segment, still touched along its length only.
        {{1, 0}, {1, 0.04f}, true},
        {{1, 0}, {1, 0.2f}, false},
        {{1, 0}, {2.2f, 0}, false},
    };
    // The ball is small enough to act almost as a point. Under scale {2, 0.5} the triangle's tip
    // is at x = 4 and its top at y = 0.5, so at x = 3.5 the slope is still 0.0625 high and the
    // ball at y = 0.05 touches it.
    ColliderId ball = addBall(0.05f);
    ColliderId piece = world.add(tri, kPiece);
    for (const auto& c : cases) {
        place(piece, {0, 0}, 0, c.scale);
        place(ball, c.ball);
        step();
        // The held state is asked here, not the events: two touching cases follow each other, {-1,
        // -1} and the first {1, 0}, and the second of them begins nothing new.
        EXPECT_EQ(world.isOverlapping(ball, piece), c.touch) << c.scale.x << "," << c.scale.y;
    }
}

TEST_F(Physics_ContactWorld, StretchedCircleUsesTheLargerScale) {
    ColliderId ball = addBall(0.05f);
    ColliderId round = world.add(ColliderShape::circle(1, {0.5f, 0}), kPiece);
    place(round, {0, 0}, 0, {2, 0.5f});  // centre at (1, 0), radius 2
    // Each of these points is 1.9 from the centre, within 2 + 0.05. At {1, 1.9} a circle squashed
    // along y would have ended at 0.5, so this point shows that the shape stays round.
    for (Vec2 at : {Vec2{2.9f, 0}, Vec2{1, 1.9f}, Vec2{-0.9f, 0}}) {
        place(ball, at);
        step();
        EXPECT_TRUE(world.isOverlapping(ball, round)) << at.x << "," << at.y;
    }
    place(ball, {1, 2.2f});
    step();
    EXPECT_FALSE(world.isOverlapping(ball, round));
}

TEST_F(Physics_ContactWorld, PartsAreTestedOneByOne) {
    // Two arms of an L-shaped piece; the corner between them is empty but inside their bounds.
    ColliderShape l;
    l.addPart({{0, 0}, {3, 0}, {3, 1}, {0, 1}}).addPart({{0, 1}, {1, 1}, {1, 3}, {0, 3}});
    ColliderId ball = addBall(0.2f);
    ColliderId piece = world.add(l, kPiece);
    const struct {
        Vec2 at;
        bool touch;
    } cases[] = {{{2.5f, 1.5f}, false}, {{0.5f, 2.5f}, true}, {{2.5f, 0.5f}, true}, {{2, 2}, false}};
    // At {2.5, 1.5} the ball is inside the 3 by 3 bounds but 0.5 above the lower arm, more than
    // its radius of 0.2; a test of the bounds alone would call that a touch.
    for (const auto& c : cases) {
        place(ball, c.at);
        step();
        EXPECT_EQ(world.isOverlapping(ball, piece), c.touch) << c.at.x << "," << c.at.y;
    }
}

TEST_F(Physics_ContactWorld, PolygonBodyAgainstPolygonParts) {
    // A square body turned 45°: its box reaches the piece's corner well before the square does.
    ColliderId body = world.add(ColliderShape::box({2, 2}).setBody(true), kBall);
    ColliderId piece = world.add(ColliderShape::box({1, 1}), kPiece);
    place(piece, {1.5f, 1.5f});
    const struct {
        Vec2 at;
        float degrees;
        bool touch;
    } cases[] = {{{0, 0}, 0, true}, {{-0.3f, -0.3f}, 45, false}, {{0.4f, 0.4f}, 45, true}, {{-0.3f, -0.3f}, 0, false}};
    // Unturned at the origin, the body's corner just meets the piece's at {1, 1}, which counts.
    // Turned, its faces lie 1 from its centre along the diagonal: from {-0.3, -0.3} the piece's
    // corner is 1.84 away and is missed, though the bounds reach 1.11; from {0.4, 0.4} it is 0.85
    // away.
    for (const auto& c : cases) {
        place(body, c.at, c.degrees);
        step();
        EXPECT_EQ(world.isOverlapping(body, piece), c.touch) << c.at.x << "," << c.at.y << " " << c.degrees;
    }
}

TEST_F(Physics_ContactWorld, RemovingDuringAnOverlapEndsItSilently) {
    ColliderId ball = addBall();
    ColliderId piece = world.add(ColliderShape::box({1, 1}), kPiece);
    ASSERT_EQ(step().size(), 1u);

    EXPECT_TRUE(world.remove(piece));
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(world.overlapCount(), 0u);
    // The id is stale now, even once its slot is reused.
    ColliderId again = world.add(ColliderShape::box({1, 1}), kOther);
    // The index is the same as the removed piece's, so the rest of the id has to tell the two
    // apart.
    EXPECT_EQ(again.index, piece.index);
    EXPECT_FALSE(world.contains(piece));
    // A stale id must be refused and must not act on the slot's new holder, which would otherwise
    // be removed, moved or reshaped through an id that was never its own.
    EXPECT_FALSE(world.remove(piece));
    EXPECT_FALSE(world.setTransform(piece, {}));
    EXPECT_FALSE(world.setEnabled(piece, true));
    EXPECT_FALSE(world.setShape(piece, ColliderShape::circle(1)));
    EXPECT_EQ(world.shape(piece), nullptr);
    EXPECT_EQ(world.owner(piece), 0u);
    EXPECT_FALSE(world.isOverlapping(ball, piece));
    // The new collider in the same slot and place is a new overlap.
    ASSERT_EQ(step().size(), 1u);
    EXPECT_EQ(events[0].colliderB, again);
    EXPECT_EQ(events[0].ownerB, kOther);

    // Destroyed and replaced within one frame: the newcomer's overlap is its own.
    world.remove(again);
    // No step runs between the removal and this add. If the old pair were still remembered by its
    // slot, the newcomer would pass for a lasting overlap and get no event.
    ColliderId third = world.add(ColliderShape::box({1, 1}), kOther);
    EXPECT_EQ(third.index, again.index);
    EXPECT_EQ(world.overlapCount(), 0u);
    ASSERT_EQ(step().size(), 1u);
    EXPECT_EQ(events[0].colliderB, third);

    // Removing the body ends its overlaps too.
    EXPECT_TRUE(world.remove(ball));
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(world.overlapCount(), 0u);
    EXPECT_EQ(world.size(), 1u);
}

TEST_F(Physics_ContactWorld, DisablingEndsTheOverlapAndEnablingBeginsItAgain) {
    ColliderId ball = addBall();
    ColliderId piece = world.add(ColliderShape::box({1, 1}), kPiece);
    ASSERT_EQ(step().size(), 1u);

    // The overlap is gone before any step has run, as the next check shows.
    world.setEnabled(piece, false);
    EXPECT_FALSE(world.isOverlapping(ball, piece));
    EXPECT_TRUE(step().empty());
    EXPECT_TRUE(step().empty());
    // Off and on again between two steps still counts as a new overlap.
    world.setEnabled(piece, true);
    EXPECT_EQ(step().size(), 1u);
    // The same holds for the body's own switch. The piece stays enabled throughout, so the event
    // that follows comes from the ball alone.
    world.setEnabled(ball, false);
    world.setEnabled(ball, true);
    EXPECT_EQ(step().size(), 1u);
    EXPECT_TRUE(step().empty());

    // Disabled from the start: never reported, even moved around.
    ColliderId off = world.add(ColliderShape::box({1, 1}).setEnabled(false), kOther);
    place(off, {0.1f, 0});
    EXPECT_TRUE(step().empty());
}

TEST_F(Physics_ContactWorld, NewShapeKeepsAnOverlapThatStillHolds) {
    ColliderId ball = addBall();
    ColliderId piece = world.add(ColliderShape::box({1, 1}), kPiece);
    ASSERT_EQ(step().size(), 1u);
    // Unlike disabling, a new shape does not drop the overlap; the next step decides. The larger
    // box still covers the ball, so nothing begins.
    world.setShape(piece, ColliderShape::box({2, 2}));
    EXPECT_TRUE(step().empty());
    EXPECT_TRUE(world.isOverlapping(ball, piece));
    // The second argument is the box's centre: it now spans 4.5 to 5.5 on both axes, far from the
    // ball, so the overlap ends and the circle below begins a new one.
    world.setShape(piece, ColliderShape::box({1, 1}, {5, 5}));
    EXPECT_TRUE(step().empty());
    EXPECT_FALSE(world.isOverlapping(ball, piece));
    world.setShape(piece, ColliderShape::circle(0.5f));
    EXPECT_EQ(step().size(), 1u);
}

TEST_F(Physics_ContactWorld, ClearMakesEveryIdStale) {
    ColliderId ball = addBall();
    world.add(ColliderShape::box({1, 1}), kPiece);
    step();
    world.clear();
    EXPECT_EQ(world.size(), 0u);
    EXPECT_FALSE(world.contains(ball));
    ColliderId fresh = addBall();
    // The first collider after a clear gets index 1, so an index can return; the id as a whole
    // must still differ from the old ball's.
    EXPECT_EQ(fresh.index, 1u);
    EXPECT_NE(fresh, ball);
    EXPECT_TRUE(step().empty());
}

TEST_F(Physics_ContactWorld, NullIdIsIgnored) {
    ColliderId none;
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(world.remove(none));
    EXPECT_FALSE(world.setTransform(none, {}));
    EXPECT_FALSE(world.contains(none));
    EXPECT_EQ(world.shape(none), nullptr);
    // Two equal null ids do not count as overlapping.
    EXPECT_FALSE(world.isOverlapping(none, none));
}

// A shape's world geometry is made only once a body comes near it: what the world reports is what
// the exact shapes give, however the shapes moved, turned, stretched or mirrored meanwhile.
TEST_F(Physics_ContactWorld, OverlapsAreThoseOfTheExactShapesWhereverTheyMoved) {
    // The fixed seed makes a failing frame come back in the same build; another compiler or
    // standard library may draw other numbers.
    std::mt19937 rng(7);
    auto u = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    ColliderShape twoParts;
    twoParts.addPart({{1, 0}, {2, 0}, {2, 0.6f}, {1, 0.4f}});
    twoParts.addPart({{-1.5f, -1}, {-0.5f, -1.2f}, {-0.8f, -0.3f}});
    std::vector<ColliderId> pieces;
    // A copy of each piece's transform, used to work out the expected answer. It starts as the
    // identity, where an unplaced collider stands, and has to change together with the world's.
    std::vector<Affine2> placed;
    for (uint64_t k = 0; k < 6; ++k) {
        // Owners 10 to 15 stay clear of kBall, whose colliders the ball could never touch.
        pieces.push_back(world.add(twoParts, 10 + k));
        placed.push_back(Affine2{});
    }
    const float radius = 0.2f;
    ColliderId ball = addBall(radius);
    size_t touches = 0;
    for (int frame = 0; frame < 600; ++frame) {
        for (size_t k = 0; k < pieces.size(); ++k) {
            if (u(0, 1) < 0.5f) continue;  // some stay where they were
            const float mirror = u(0, 1) < 0.2f ? -1.0f : 1.0f;
            placed[k] = Affine2::trs({u(-2, 2), u(-2, 2)}, u(-180, 180), {u(0.3f, 2), mirror * u(0.3f, 2)});
            world.setTransform(pieces[k], placed[k]);
        }
        const Affine2 at = Affine2::trs({u(-3, 3), u(-3, 3)}, 0, {1, 1});
        world.setTransform(ball, at);
        step();
        const Circle c = transformCircle(at, {0, 0}, radius);
        for (size_t k = 0; k < pieces.size(); ++k) {
            bool exact = false;
            for (size_t p = 0; p < twoParts.partCount(); ++p) {
                // transformPolygon writes into storage that the caller has already sized, one
                // vertex for each of the part's.
                std::vector<Vec2> w(twoParts.part(p).size());
                transformPolygon(placed[k], twoParts.part(p), w);
                exact = exact || overlapCirclePolygon(c, w);
            }
            touches += exact;
            // No tolerance is allowed, so the world must agree with the geometry functions even
            // where the ball barely touches.
            ASSERT_EQ(world.isOverlapping(ball, pieces[k]), exact) << "frame " << frame << ", piece " << k;
        }
    }
    EXPECT_GT(touches, 50u);  // the ball met the shapes often enough to tell
}
