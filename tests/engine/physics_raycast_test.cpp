/*
 * Casts rays into scenes of box colliders and compares the name of the object that is hit. HitAt
 * starts its ray at z = -10 above a point of the x-y plane, so of two boxes under that point the
 * one with the smaller z is nearer. The tests cover depth order, switched-off objects and
 * colliders, and rotation that comes from a parent.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "scene_test_support.hpp"

namespace engine::testing {
namespace {

class PhysicsRaycastTest : public ::testing::Test, public EngineFixture {
  protected:
    BoxCollider& Box(const char* name, Vec3 at, Vec2 size = {1.0f, 1.0f}) {
        GameObject& o = scene().CreateObject(name);
        o.transform().SetPosition(at);
        BoxCollider& box = o.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    std::string HitAt(Vec2 world) {
        const auto hit = Raycast(scene(), Ray{{world.x, world.y, -10.0f}});
        // A miss gives an empty string, so a box has to have a name to be told from a miss.
        return hit ? hit->collider->gameObject().name() : "";
    }
};

TEST_F(PhysicsRaycastTest, NearestOfOverlappingBoxesWins) {
    Box("far", {0.0f, 0.0f, 2.0f});
    Box("near", {0.0f, 0.0f, -1.0f});
    Box("middle", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(HitAt({0.2f, 0.2f}), "near");
    EXPECT_EQ(RaycastAll(scene(), Ray{{0.0f, 0.0f, -10.0f}}).size(), 3u);
    // A width of 1 around x = 0 reaches to 0.5, so 0.6 misses all three boxes.
    EXPECT_EQ(HitAt({0.6f, 0.0f}), "");
}

TEST_F(PhysicsRaycastTest, InactiveObjectsAndDisabledCollidersAreNotHit) {
    Box("under", {0.0f, 0.0f, 1.0f});
    BoxCollider& disabled = Box("disabled", {0.0f, 0.0f, -1.0f});
    BoxCollider& hidden = Box("hidden", {0.0f, 0.0f, -2.0f});
    // Both boxes lie in front of "under", so it is hit only if a disabled collider and an inactive
    // object are each skipped.
    disabled.SetEnabled(false);
    hidden.gameObject().SetActive(false);
    EXPECT_EQ(HitAt({0.0f, 0.0f}), "under");
}

TEST_F(PhysicsRaycastTest, CollidersTurnWithTheirObjects) {
    // A 3 x 1 plank at x = 5, turned by its parent: a quarter turn stands it upright,
    // an eighth turn lays it along the diagonal.
    GameObject& pivot = scene().CreateObject("pivot");
    pivot.transform().SetPosition({5.0f, 0.0f, 0.0f});
    GameObject& plank = scene().CreateObject("plank", &pivot);
    BoxCollider& box = plank.AddComponent<BoxCollider>();
    box.size = {3.0f, 1.0f};
    box.center = {0.0f, 0.0f};

    struct Case {
        float degrees;
        Vec2 point;
        bool hit;
    };
    // At 90 degrees the long half, 1.5, runs along y: 1.4 up is inside, 1.4 sideways is past the
    // short half of 0.5. At 45 degrees an offset of (0.9, 0.9) lies about 1.27 along the plank,
    // and (0.9, -0.9) lies 1.27 across it.
    for (const Case& c : {Case{0.0f, {6.4f, 0.0f}, true}, Case{0.0f, {5.0f, 1.0f}, false},
                          Case{90.0f, {5.0f, 1.4f}, true}, Case{90.0f, {6.4f, 0.0f}, false},
                          Case{45.0f, {5.9f, 0.9f}, true},
                          // inside the turned plank's bounding square but off the plank
                          Case{45.0f, {5.9f, -0.9f}, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.degrees << " deg at " << c.point.x << "," << c.point.y);
        pivot.transform().SetRotation(c.degrees);
        EXPECT_EQ(HitAt(c.point) == "plank", c.hit);
    }
}

}  // namespace
}  // namespace engine::testing
