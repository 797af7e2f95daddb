/*
 * Checks the smooth path laid through a list of anchor points and read by distance along it. The
 * tests build paths from straight, bent, duplicated and long anchor lists, then compare points,
 * headings in degrees and lengths with known values. Distance, AngleDelta and ExpectNear do the
 * tolerant comparisons, and SnakeRoute supplies a long route like one on a real board. Distances
 * outside the path, degenerate anchors and too few anchors have tests of their own.
 */
#include "engine/path/bezier_path.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/errors.hpp"

namespace engine {
namespace {

constexpr float kTol = 1e-3f;

float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

// Smallest signed difference between two headings, in degrees.
float AngleDelta(float a, float b) {
    // fmod leaves a value between -360 and 360, so one correction is enough. From 350 to 10 it
    // gives -340, which becomes 20 degrees.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d < -180.0f)
        d += 360.0f;
    return d;
}

void ExpectNear(Vec3 actual, Vec3 expected, float tol = kTol) {
    // Comparing the distance also catches NaN coordinates, since a comparison with NaN is false
    // and the check fails.
    EXPECT_LT(Distance(actual, expected), tol)
        << "got (" << actual.x << ", " << actual.y << ", " << actual.z << ") want (" << expected.x
        << ", " << expected.y << ", " << expected.z << ")";
}

// A route snaking through the 9 x 12 board, one anchor per cell, each jittered the way track
// points are.
std::vector<Vec3> SnakeRoute() {
    // The fixed seed gives the same jitter on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> jitter(-0.03f, 0.03f);
    std::vector<Vec3> points;
    for (int row = 0; row < 12; ++row) {
        for (int i = 0; i < 9; ++i) {
            // Odd rows run backwards: row 1 starts at column 8, right above the end of row 0, so
            // neighbouring anchors stay about one unit apart.
            const int col = row % 2 == 0 ? i : 8 - i;
            points.emplace_back(col + jitter(rng), row + jitter(rng), 0.5f);
        }
    }
    return points;
}

struct StraightCase {
    std::vector<Vec3> anchors;
    float length;
    float rotation;
};

TEST(BezierPathTest, StraightPathsHaveThePolylineLengthAndPoints) {
    const std::vector<StraightCase> cases = {
        {{{0, 0}, {3, 4}}, 5.0f, std::atan2(4.0f, 3.0f) * kRad2Deg},
        // Uneven spacing must not make the curve overshoot and come back.
        {{{0, 0}, {1, 0}, {10, 0}, {10.5f, 0}}, 10.5f, 0.0f},
        {{{2, 2}, {1, 1}, {0.5f, 0.5f}, {-3, -3}}, 5.0f * std::sqrt(2.0f), -135.0f},
        {{{0, 5}, {0, 4}, {0, -1}}, 6.0f, -90.0f},
    };
    for (const StraightCase& c : cases) {
        const BezierPath path(c.anchors);
        EXPECT_NEAR(path.Length(), c.length, kTol);
        const Vec3 start = c.anchors.front();
        const Vec3 dir = (c.anchors.back() - start) * (1.0f / c.length);
        // Steps of one 37th of the length mostly fall between the anchors. Rounding in the sum may
        // leave out the last step, so the end is checked separately below.
        for (float d = 0.0f; d <= c.length; d += c.length / 37.0f) {
            ExpectNear(path.PointAtDistance(d), start + dir * d);
            // Compared through AngleDelta, so that -135 and 225 degrees count as the same heading.
            EXPECT_NEAR(AngleDelta(path.RotationAtDistance(d), c.rotation), 0.0f, 0.01f) << d;
        }
        ExpectNear(path.PointAtDistance(c.length), c.anchors.back());
    }
}

TEST(BezierPathTest, RightAngleCornerRunsSmoothlyThroughTheCorner) {
    const BezierPath path({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}});
    const float len = path.Length();
    // Through the corner anchor no path is shorter than the polyline; a rounded corner is a
    // little longer, far from a wide loop.
    EXPECT_GT(len, 2.0f + 1e-3f);
    // The polyline is 2 long, so the rounding of the corner may add at most 0.1.
    EXPECT_LT(len, 2.1f);

    // The ends are compared exactly, without a tolerance: they must be the anchors themselves.
    EXPECT_EQ(path.PointAtDistance(0.0f), Vec3(0, 0, 1));
    EXPECT_EQ(path.PointAtDistance(len), Vec3(1, 1, 1));
    EXPECT_NEAR(path.RotationAtDistance(0.0f), 0.0f, 0.01f);
    EXPECT_NEAR(path.RotationAtDistance(len), 90.0f, 0.01f);

    // The corner is symmetric, so half way along is the corner anchor, turned half way.
    ExpectNear(path.PointAtDistance(len / 2), {1, 0, 1});
    // Half way between the heading 0 at the start and 90 at the end.
    EXPECT_NEAR(path.RotationAtDistance(len / 2), 45.0f, 0.1f);
    for (float d = 0.0f; d <= len; d += 0.05f) {
        EXPECT_FLOAT_EQ(path.PointAtDistance(d).z, 1.0f);
    }
}

TEST(BezierPathTest, DistancesOutsideThePathStopAtItsEnds) {
    const BezierPath path({{0, 0}, {1, 0}, {1, 1}, {3, 2}});
    const float len = path.Length();
    const float inf = std::numeric_limits<float>::infinity();
    const float startRotation = path.RotationAtDistance(0.0f);
    const float endRotation = path.RotationAtDistance(len);
    // NaN counts as a distance before the start, like the negative values, and must give the first
    // anchor exactly.
    for (float d : {-0.001f, -1.0f, -1e6f, -inf, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(path.PointAtDistance(d), Vec3(0, 0)) << d;
        EXPECT_FLOAT_EQ(path.RotationAtDistance(d), startRotation) << d;
    }
    for (float d : {len + 0.001f, len + 1.0f, 1e6f, inf}) {
        EXPECT_EQ(path.PointAtDistance(d), Vec3(3, 2)) << d;
        EXPECT_FLOAT_EQ(path.RotationAtDistance(d), endRotation) << d;
    }
}

// The pose a train reads every frame is exactly the point and the heading asked apart, inside
// the path, at its ends and past them, and on a path with no length.
TEST(BezierPathTest, PoseIsThePointAndTheHeadingTogether) {
    const BezierPath bent({{0, 0}, {1, 0}, {1, 1}, {3, 2}});
    // Two equal anchors make a path of length 0, so in the loop below len * 0.5 and len both fall
    // on 0, and len - 0.01 lies before the start.
    const BezierPath still({{2, 3, 1}, {2, 3, 1}});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const BezierPath* path : {&bent, &still}) {
        const float len = path->Length();
        for (float d : {-1.0f, nan, 0.0f, 0.3f, len * 0.5f, len - 0.01f, len, len + 1.0f}) {
            const BezierPath::Pose pose = path->PoseAtDistance(d);
            EXPECT_EQ(pose.point, path->PointAtDistance(d)) << d;
            EXPECT_FLOAT_EQ(pose.rotation, path->RotationAtDistance(d)) << d;
        }
    }
}

TEST(BezierPathTest, ConsecutiveDuplicatesAreSkipped) {
    const BezierPath path({{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}});
    // Seven points shrink to three, as each run of equal neighbours leaves one anchor.
    EXPECT_EQ(path.Anchors(), (std::vector<Vec3>{{0, 0}, {1, 0}, {1, 1}}));
    const BezierPath clean({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_FLOAT_EQ(path.Length(), clean.Length());
    // Walks from just before the start to just past the end. A segment of no length left in the
    // path could divide by zero, which would show here as a value that is not finite.
    for (float d = -0.1f; d <= path.Length() + 0.1f; d += 0.01f) {
        const Vec3 p = path.PointAtDistance(d);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << d;
        EXPECT_TRUE(std::isfinite(path.RotationAtDistance(d))) << d;
    }
}

TEST(BezierPathTest, AllAnchorsOnOnePointGiveAnEmptyPath) {
    // Three anchors are given, so the path is accepted although they shrink to one point; a single
    // given anchor throws, as the next test shows.
    const BezierPath path({{2, 3, 1}, {2, 3, 1}, {2, 3, 1}});
    EXPECT_EQ(path.Length(), 0.0f);
    for (float d : {-1.0f, 0.0f, 1.0f}) {
        EXPECT_EQ(path.PointAtDistance(d), Vec3(2, 3, 1));
        EXPECT_TRUE(std::isfinite(path.RotationAtDistance(d)));
    }
}

TEST(BezierPathTest, FewerThanTwoAnchorsThrow) {
    EXPECT_THROW(BezierPath({{1, 1}}), InvalidOperation);
    EXPECT_THROW(BezierPath(std::vector<Vec3>{}), InvalidOperation);
    // The plane variant has the same minimum of two points.
    EXPECT_THROW(BezierPath::FromPlanePoints({{1, 1}}), InvalidOperation);
}

TEST(BezierPathTest, PlanePointsTakeTheGivenHeight) {
    // The second argument becomes the z of the anchors and stays the same along the path.
    const BezierPath path = BezierPath::FromPlanePoints({{0, 0}, {2, 0}}, -0.5f);
    EXPECT_EQ(path.Anchors(), (std::vector<Vec3>{{0, 0, -0.5f}, {2, 0, -0.5f}}));
    ExpectNear(path.PointAtDistance(1.0f), {1, 0, -0.5f});
}

TEST(BezierPathTest, LongRouteIsSmoothAndDistancesAreTrackLengths) {
    const std::vector<Vec3> anchors = SnakeRoute();
    const BezierPath path(anchors);
    const float len = path.Length();
    // The route has 108 anchors about one unit apart, so roughly 107 units of track; 100 is a
    // loose lower bound.
    ASSERT_GT(len, 100.0f);
    ExpectNear(path.PointAtDistance(0.0f), anchors.front());
    ExpectNear(path.PointAtDistance(len), anchors.back());

    // Walking in small equal steps: each step covers that much track, the heading never jumps,
    // and the walked length adds up to Length().
    const float step = 0.005f;
    // A double, because more than 20000 tiny steps are added and a float sum would lose too much
    // to rounding.
    double walked = 0.0;
    Vec3 prev = path.PointAtDistance(0.0f);
    float prevRotation = path.RotationAtDistance(0.0f);
    float maxTurn = 0.0f;
    // Starts at the ideal step and can only shrink, while maxStep starts at 0 and can only grow.
    float minStep = step;
    float maxStep = 0.0f;
    // The cast rounds down, so the walk stops at or just short of the end; the remaining piece is
    // added after the loop.
    const int steps = static_cast<int>(len / step);
    std::vector<Vec3> walk = {prev};
    for (int i = 1; i <= steps; ++i) {
        // Multiplied out each time rather than summed up, so that rounding errors do not pile up
        // along the route.
        const float d = i * step;
        const Vec3 p = path.PointAtDistance(d);
        walk.push_back(p);
        const float r = path.RotationAtDistance(d);
        const float moved = Distance(p, prev);
        walked += moved;
        minStep = std::min(minStep, moved);
        maxStep = std::max(maxStep, moved);
        maxTurn = std::max(maxTurn, std::abs(AngleDelta(prevRotation, r)));
        EXPECT_FLOAT_EQ(p.z, 0.5f);
        prev = p;
        prevRotation = r;
    }
    walked += Distance(prev, path.PointAtDistance(len));
    EXPECT_NEAR(walked, len, kTol);
    // Each step of 0.005 must move the point by 0.00495 to 0.00505, so equal distances mean equal
    // track everywhere, in bends too.
    EXPECT_GT(minStep, step * 0.99f);
    EXPECT_LT(maxStep, step * 1.01f);
    // No two neighbouring samples may differ by 3 degrees or more, which a kink at an anchor would
    // break.
    EXPECT_LT(maxTurn, 3.0f);

    // The path runs through every anchor.
    for (const Vec3& a : anchors) {
        float best = std::numeric_limits<float>::max();
        for (const Vec3& p : walk) {
            best = std::min(best, Distance(p, a));
        }
        // Samples lie about 0.005 apart, so an anchor on the path is within roughly half a step of
        // one; a whole step leaves room for rounding.
        EXPECT_LT(best, step);
    }
}

}  // namespace
}  // namespace engine
