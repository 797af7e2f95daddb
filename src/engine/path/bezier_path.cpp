#include "engine/path/bezier_path.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/errors.hpp"

namespace engine {
namespace {

// Anchors closer than this are the same point (track points come with tiny random offsets, far
// larger than this).
constexpr float kDuplicateEpsilon = 1e-6f;
// Table rows per world unit of segment chord; keeps a 100-cell route within ~1e-3 of the curve.
constexpr float kSamplesPerUnit = 32.0f;
constexpr int kMinSamplesPerSegment = 8;
constexpr int kMaxSamplesPerSegment = 4096;

double Dot(Vec3 a, Vec3 b) {
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

Vec3 Normalized(Vec3 v) {
    const float len = v.Length();
    return len > 0.0f ? v * (1.0f / len) : Vec3{};
}

Vec3 Bezier(const Vec3& p0, const Vec3& c0, const Vec3& c1, const Vec3& p1, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + c0 * (3.0f * u * u * t) + c1 * (3.0f * u * t * t) + p1 * (t * t * t);
}

Vec3 BezierDerivative(const Vec3& p0, const Vec3& c0, const Vec3& c1, const Vec3& p1, float t) {
    const float u = 1.0f - t;
    return (c0 - p0) * (3.0f * u * u) + (c1 - c0) * (6.0f * u * t) + (p1 - c1) * (3.0f * t * t);
}

}  // namespace

double BezierPath::ArcLength(const Segment& g, float t0, float t1) {
    // 5-point Gauss-Legendre: exact enough for one table row of a cubic.
    static constexpr std::array<double, 5> kNodes = {0.0, -0.5384693101056831, 0.5384693101056831,
                                                     -0.9061798459386640, 0.9061798459386640};
    static constexpr std::array<double, 5> kWeights = {0.5688888888888889, 0.4786286704993665,
                                                       0.4786286704993665, 0.2369268850561891,
                                                       0.2369268850561891};
    const double half = (double(t1) - t0) * 0.5;
    const double mid = (double(t0) + t1) * 0.5;
    double len = 0.0;
    for (std::size_t q = 0; q < kNodes.size(); ++q) {
        const Vec3 d =
            BezierDerivative(g.p0, g.c0, g.c1, g.p1, static_cast<float>(mid + half * kNodes[q]));
        len += kWeights[q] * std::sqrt(Dot(d, d));
    }
    return len * half;
}

BezierPath::BezierPath(std::vector<Vec3> anchors) {
    if (anchors.size() < 2) {
        throw InvalidOperation(
            "A Bézier path needs at least 2 anchor points to have a direction, got " +
            std::to_string(anchors.size()));
    }
    anchors_.reserve(anchors.size());
    for (const Vec3& p : anchors) {
        if (anchors_.empty() || (p - anchors_.back()).Length() > kDuplicateEpsilon) {
            anchors_.push_back(p);
        }
    }
    BuildSegments();
    BuildTable();
}

BezierPath BezierPath::FromPlanePoints(const std::vector<Vec2>& points, float z) {
    std::vector<Vec3> anchors;
    anchors.reserve(points.size());
    for (const Vec2& p : points) {
        anchors.emplace_back(p, z);
    }
    return BezierPath(std::move(anchors));
}

void BezierPath::BuildSegments() {
    const std::size_t n = anchors_.size();
    if (n < 2) {
        return;  // every anchor was the same point: a path of length 0
    }
    // Tangent at each anchor as a fraction of the chord: along the neighbour at the ends, and at
    // an inner anchor the mean of the unit directions in and out, so a straight run keeps full
    // handles and a corner gets shorter ones (Catmull-Rom on even spacing) and bulges less. A
    // track that doubles back gets no handle there and comes to a point.
    std::vector<Vec3> tangents(n);
    tangents.front() = Normalized(anchors_[1] - anchors_[0]);
    tangents.back() = Normalized(anchors_[n - 1] - anchors_[n - 2]);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Vec3 in = Normalized(anchors_[i] - anchors_[i - 1]);
        const Vec3 out = Normalized(anchors_[i + 1] - anchors_[i]);
        tangents[i] = (in + out) * 0.5f;
    }
    // Handles a third of the chord long at most: collinear anchors give straight segments with
    // uniform speed, and a segment never overshoots its anchors.
    segments_.reserve(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3 p0 = anchors_[i];
        const Vec3 p1 = anchors_[i + 1];
        const float handle = (p1 - p0).Length() / 3.0f;
        segments_.push_back({p0, p0 + tangents[i] * handle, p1 - tangents[i + 1] * handle, p1});
    }
}

void BezierPath::BuildTable() {
    double total = 0.0;
    table_.push_back({0.0, 0, 0.0f});
    for (std::size_t s = 0; s < segments_.size(); ++s) {
        const Segment& g = segments_[s];
        const float chord = (g.p1 - g.p0).Length();
        const int steps = std::clamp(static_cast<int>(std::ceil(chord * kSamplesPerUnit)),
                                     kMinSamplesPerSegment, kMaxSamplesPerSegment);
        for (int k = 0; k < steps; ++k) {
            const float t0 = static_cast<float>(k) / steps;
            const float t1 = k + 1 == steps ? 1.0f : static_cast<float>(k + 1) / steps;
            total += ArcLength(g, t0, t1);
            table_.push_back({total, s, t1});
        }
    }
    length_ = static_cast<float>(total);
}

BezierPath::Location BezierPath::Locate(float distance) const {
    if (segments_.empty() || !(distance > 0.0f)) {
        return {0, 0.0f};
    }
    if (distance >= length_) {
        return {segments_.size() - 1, 1.0f};
    }
    // First row at or past the distance; the row before it is on the same segment unless it
    // closes the previous one, in which case the step starts at t = 0 of this segment.
    auto it = std::lower_bound(table_.begin() + 1, table_.end(), double(distance),
                               [](const Sample& row, double d) { return row.distance < d; });
    if (it == table_.end()) {
        --it;  // the float length rounded above the table's last row
    }
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    const float t0 = lo.segment == hi.segment ? lo.t : 0.0f;
    const double span = hi.distance - lo.distance;
    const double f = span > 0.0 ? (double(distance) - lo.distance) / span : 0.0;
    float t = t0 + static_cast<float>(f) * (hi.t - t0);
    // One Newton step on the exact length from the row: the linear guess drifts where the speed
    // along the curve changes within a row.
    const Segment& g = segments_[hi.segment];
    const double error = lo.distance + ArcLength(g, t0, t) - double(distance);
    const Vec3 d = BezierDerivative(g.p0, g.c0, g.c1, g.p1, t);
    const double speed = std::sqrt(Dot(d, d));
    if (speed > 1e-9) {
        t = std::clamp(static_cast<float>(t - error / speed), t0, hi.t);
    }
    return {hi.segment, t};
}

Vec3 BezierPath::PointAtDistance(float distance) const {
    if (segments_.empty() || !(distance > 0.0f)) {
        return anchors_.front();
    }
    if (distance >= length_) {
        return anchors_.back();
    }
    return PointAtDistance(distance, Locate(distance));
}

Vec3 BezierPath::PointAtDistance(float distance, Location at) const {
    if (segments_.empty() || !(distance > 0.0f)) {
        return anchors_.front();
    }
    if (distance >= length_) {
        return anchors_.back();
    }
    const Segment& g = segments_[at.segment];
    return Bezier(g.p0, g.c0, g.c1, g.p1, at.t);
}

float BezierPath::RotationAtDistance(float distance) const {
    if (segments_.empty()) {
        return 0.0f;
    }
    return RotationAt(Locate(distance));
}

float BezierPath::RotationAt(Location at) const {
    const Segment& g = segments_[at.segment];
    Vec2 dir = BezierDerivative(g.p0, g.c0, g.c1, g.p1, at.t).xy();
    if (dir.Length() < 1e-6f) {
        dir = (g.p1 - g.p0).xy();  // a stationary point of the curve: face along the segment
    }
    return std::atan2(dir.y, dir.x) * kRad2Deg;
}

BezierPath::Pose BezierPath::PoseAtDistance(float distance) const {
    if (segments_.empty()) {
        return {anchors_.front(), 0.0f};
    }
    const Location at = Locate(distance);
    return {PointAtDistance(distance, at), RotationAt(at)};
}

}  // namespace engine
