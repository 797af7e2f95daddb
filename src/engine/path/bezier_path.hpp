#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// An open smooth path through anchor points in the board plane: one cubic Bézier segment between
// each pair of neighbouring anchors, with the tangent at an inner anchor along the bisector of the
// directions in and out and the end tangents pointing at the neighbour. Distances along the path go
// through an arc-length table, so equal distances are equal lengths of track.
class BezierPath {
  public:
    // Consecutive duplicate anchors are dropped; fewer than two anchors throw InvalidOperation.
    explicit BezierPath(std::vector<Vec3> anchors);

    // Anchors given as board points, all at the same height.
    static BezierPath FromPlanePoints(const std::vector<Vec2>& points, float z = 0.0f);

    float Length() const { return length_; }

    // The point at a distance travelled from the first anchor; distances outside [0, Length()]
    // give the first or the last anchor.
    Vec3 PointAtDistance(float distance) const;

    // Heading at a distance in degrees, counter-clockwise about the viewing axis, 0 facing +x;
    // clamped to the ends like PointAtDistance.
    float RotationAtDistance(float distance) const;

    // Both at once, finding the place on the curve once (a moving object needs both).
    struct Pose {
        Vec3 point;
        float rotation = 0.0f;
    };
    Pose PoseAtDistance(float distance) const;

    // The anchors the path runs through, in order, without consecutive duplicates.
    const std::vector<Vec3>& Anchors() const { return anchors_; }

  private:
    struct Segment {
        Vec3 p0, c0, c1, p1;
    };
    // One row of the arc-length table: a parameter on a segment and the distance to it.
    struct Sample {
        double distance;
        std::size_t segment;
        float t;
    };
    struct Location {
        std::size_t segment;
        float t;
    };

    static double ArcLength(const Segment& segment, float t0, float t1);
    void BuildSegments();
    void BuildTable();
    Location Locate(float distance) const;
    float RotationAt(Location at) const;
    Vec3 PointAtDistance(float distance, Location at) const;

    std::vector<Vec3> anchors_;
    std::vector<Segment> segments_;
    std::vector<Sample> table_;
    float length_ = 0.0f;
};

}  // namespace engine
