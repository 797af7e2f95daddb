#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/path/bezier_path.hpp"
#include "engine/scene/component.hpp"

namespace game {

// The carrier of one smooth stretch of the train's route (the object made from pathPrefab).
// A stretch of fewer than two distinct points has no length: the train stands on its one
// point (or on the carrier's own position when it has none) and passes on at once.
class PathCreator : public engine::Component {
  public:
    // Builds an open path through the points, in the board plane at the carrier's depth.
    void SetPoints(const std::vector<engine::Vec2>& points);

    float Length() const;
    engine::Vec3 PointAtDistance(float distance) const;
    // Point and heading together, for what rides the path every frame.
    engine::BezierPath::Pose PoseAtDistance(float distance) const;

    // Null until SetPoints has made a path of two or more points.
    const engine::BezierPath* bezierPath() const { return path_ ? &*path_ : nullptr; }
    const std::vector<engine::Vec2>& points() const { return points_; }

  private:
    std::vector<engine::Vec2> points_;
    std::optional<engine::BezierPath> path_;
};

}  // namespace game
