#pragma once

#include <optional>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// A box in the board plane, in the object's local units; picked by rays along z.
class BoxCollider : public Component {
  public:
    Vec2 center;
    Vec2 size{1.0f, 1.0f};

    // Whether the point, seen along z, falls on the box.
    bool Contains(Vec3 world) const;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vec3 point;
    float distance = 0.0f;
};

class Scene;

// Ray casts against every active collider; the nearest hit (smallest z) wins, and at equal
// z the one drawn on top (later in the hierarchy), as the picture shows it.
std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray);
std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray);

}  // namespace engine
