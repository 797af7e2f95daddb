/*
 * Holds the points of a stretch and, when at least two of them differ, the Bezier path built
 * through them. Queries go to that path, or else answer with zero length and one fixed point.
 */
#include "game/path/path_creator.hpp"

#include <cmath>

#include "engine/scene/transform.hpp"

namespace game {

namespace {

bool HasTwoDistinct(const std::vector<engine::Vec2>& points) {
    for (const engine::Vec2& p : points) {
        // Comparing with the first point is enough, and an empty list never gets as far as
        // front().
        if (p.x != points.front().x || p.y != points.front().y) {
            return true;
        }
    }
    return false;
}

}  // namespace

void PathCreator::SetPoints(const std::vector<engine::Vec2>& points) {
    points_ = points;
    // Dropped first, so points that make no path do not leave the previous one in use.
    path_.reset();
    if (HasTwoDistinct(points)) {
        path_.emplace(engine::BezierPath::FromPlanePoints(points, transform().position().z));
    }
}

float PathCreator::Length() const {
    return path_ ? path_->Length() : 0.0f;
}

engine::Vec3 PathCreator::PointAtDistance(float distance) const {
    if (path_) {
        return path_->PointAtDistance(distance);
    }
    const engine::Vec3 own = transform().position();
    if (points_.empty()) {
        return own;
    }
    return {points_.front().x, points_.front().y, own.z};
}

engine::BezierPath::Pose PathCreator::PoseAtDistance(float distance) const {
    return path_ ? path_->PoseAtDistance(distance)
                 : engine::BezierPath::Pose{PointAtDistance(distance), 0.0f};
}

}  // namespace game
