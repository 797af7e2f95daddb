/*
 * Feeds changed boxes to the redraw collector and checks what it hands back for an output of a
 * given size. Changed notes where a thing was and where it is now; Take returns the merged areas
 * and empties the collector, or returns no value when the whole output is to be drawn. The box
 * functions are checked by themselves at the end.
 */
#include "engine/render/redraw_areas.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(RedrawAreas, AChangeRedrawsWhereItWasAndWhereItIs) {
    RedrawAreas redraw;
    redraw.Changed({10, 10, 20, 20}, {200, 10, 20, 20});
    const auto areas = redraw.Take(1000, 1000);
    ASSERT_TRUE(areas.has_value());
    EXPECT_EQ(*areas, (std::vector<PixelBox>{{10, 10, 20, 20}, {200, 10, 20, 20}}));
    // Taking empties it: the next frame starts afresh.
    EXPECT_EQ(redraw.Take(1000, 1000)->size(), 0u);
}

TEST(RedrawAreas, NearAreasBecomeOneAndManyBecomeTheirBounds) {
    RedrawAreas near;
    // The gap is one pixel under kSlack, so the two join. A width of 47 holds only while kSlack is
    // 8: the second box then runs from 37 to 57.
    near.Changed({10, 10, 20, 20}, {30 + RedrawAreas::kSlack - 1, 10, 20, 20});
    EXPECT_EQ(*near.Take(1000, 1000), (std::vector<PixelBox>{{10, 10, 47, 20}}));

    // Twenty far apart come out as no more than the most areas, together covering them all.
    RedrawAreas many;
    for (int i = 0; i < 20; ++i) {
        many.Changed({i * 40, 500, 4, 4}, {});
    }
    const auto areas = many.Take(1000, 1000);
    ASSERT_TRUE(areas.has_value());
    EXPECT_LE(areas->size(), RedrawAreas::kMaxAreas);
    PixelBox bounds;
    for (const PixelBox& area : *areas) {
        bounds = Union(bounds, area);
    }
    // The last box starts at 19 * 40 = 760 and is 4 wide.
    EXPECT_EQ(bounds, (PixelBox{0, 500, 764, 4}));
}

TEST(RedrawAreas, OverHalfTheOutputIsDrawnWhole) {
    RedrawAreas redraw;
    // Two strips of 4000 pixels make 8000 of 10000.
    redraw.Changed({0, 0, 100, 40}, {0, 60, 100, 40});
    EXPECT_FALSE(redraw.Take(100, 100).has_value());
    RedrawAreas empty;
    empty.Changed({}, {});
    EXPECT_TRUE(empty.Take(100, 100)->empty());
}

TEST(PixelBoxes, MeetJoinAndShare) {
    const PixelBox a{0, 0, 10, 10};
    const PixelBox b{5, 5, 10, 10};
    const PixelBox far{10, 0, 5, 5};  // touches a's edge only
    EXPECT_TRUE(Intersects(a, b));
    EXPECT_FALSE(Intersects(a, far));
    EXPECT_FALSE(Intersects(a, PixelBox{}));
    EXPECT_EQ(Union(a, b), (PixelBox{0, 0, 15, 15}));
    EXPECT_EQ(Union(a, PixelBox{}), a);
    EXPECT_EQ(Intersection(a, b), (PixelBox{5, 5, 5, 5}));
    EXPECT_TRUE(Intersection(a, far).empty());
}

}  // namespace
}  // namespace engine
