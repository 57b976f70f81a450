/*
 * Checks the engine's basic value types and its reference counting: rect edges count as inside, an
 * inverse transform undoes the original, and an autoreleased object lives until the pool drains.
 */
#include <gtest/gtest.h>

#include "engine/Ref.h"
#include "engine/Types.h"

using namespace engine;

TEST(Rect, ContainmentAndIntersectionIncludeEdges) {
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 60}));
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(40.5f, 60, 5, 5)));
    Rect point(5, 5, 0, 0);
    EXPECT_TRUE(point.containsPoint({5, 5}));
    EXPECT_TRUE(point.intersectsRect(Rect(0, 0, 5, 5)));
}

TEST(AffineTransform, InverseUndoesAndBoxesRotatedRects) {
    AffineTransform t{0.f, -2.f, 2.f, 0.f, 10.f, 5.f};  // rotate 90 cw, scale 2, move
    Vec2 p = t.apply(Vec2{3, 4});
    Vec2 back = t.inverse().apply(p);
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, 4, 1e-5);
    // The quarter turn swaps the sides and the scale doubles them: 20 high becomes 40 wide, 10
    // wide becomes 20 high.
    Rect box = t.apply(Rect(0, 0, 10, 20));
    EXPECT_FLOAT_EQ(box.size.width, 40);
    EXPECT_FLOAT_EQ(box.size.height, 20);
}

namespace {
struct Probe : Ref {
    static Probe* create() { return static_cast<Probe*>((new Probe)->autorelease()); }
};
}  // namespace

TEST(Ref, AutoreleasedObjectLivesUntilDrainUnlessRetained) {
    std::size_t before = Ref::liveCount();
    Probe* kept = Probe::create();
    Probe::create();
    kept->retain();
    EXPECT_EQ(Ref::liveCount(), before + 2);
    // Draining gives up the pool's references. The second probe dies, while kept survives on its
    // own retain until the release below.
    AutoreleasePool::current().drain();
    EXPECT_EQ(Ref::liveCount(), before + 1);
    kept->release();
    EXPECT_EQ(Ref::liveCount(), before);
}
