#include "engine/physics/box_collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.hpp"

namespace engine {

bool BoxCollider::Contains(Vec3 world) const {
    // Tested in the box's own frame, so a turned box is hit only on itself and not
    // on the corners of its world bounds.
    const Vec3 scale = transform().lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return false;
    }
    const Vec3 local = transform().InverseTransformPoint(world);
    return std::abs(local.x - center.x) <= size.x * 0.5f &&
           std::abs(local.y - center.y) <= size.y * 0.5f;
}

std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray) {
    std::vector<RaycastHit> hits;
    scene.ForEachActive([&](GameObject& o) {
        for (auto* box : o.GetComponents<BoxCollider>()) {
            if (!box->enabled()) {
                continue;
            }
            if (box->Contains(ray.origin)) {
                const float z = box->transform().position().z;
                hits.push_back({box, {ray.origin.x, ray.origin.y, z}, z - ray.origin.z});
            }
        }
    });
    // At equal depth the object drawn last (later in the hierarchy) lies on top, so it is
    // hit first.
    std::reverse(hits.begin(), hits.end());
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.point.z < b.point.z;
    });
    return hits;
}

std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray) {
    auto hits = RaycastAll(scene, ray);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

}  // namespace engine
