/*
 * Checks the orthographic camera's conversions between screen pixels and world points. MakeCamera
 * places a camera in the fixture's scene and sizes it to the fixture's screen, which the expected
 * numbers take as 1080 x 1920. The tests then compare converted points and rays with values worked
 * out by hand.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.hpp"
#include "scene_test_support.hpp"

namespace engine::testing {
namespace {

class CameraTest : public ::testing::Test, public EngineFixture {
  protected:
    Camera& MakeCamera(Vec3 at) {
        GameObject& o = scene().CreateObject("Main Camera");
        o.transform().SetPosition(at);
        Camera& camera = o.AddComponent<Camera>();
        camera.orthographicSize = FitOrthographicSize(platform.screen.x, platform.screen.y);
        return camera;
    }
};

TEST_F(CameraTest, FitMakesNineColumnsFillThePhoneWidth) {
    EXPECT_FLOAT_EQ(FitOrthographicSize(1080.0f, 1920.0f), 8.0f);
    Camera& camera = MakeCamera({4.0f, 7.5f, -10.0f});
    EXPECT_EQ(runtime.mainCamera(), &camera);
    // The orthographic size is half the visible height, so a size of 8 spreads 16 world units over
    // 1920 pixels.
    EXPECT_FLOAT_EQ(camera.WorldPerPixel(), 16.0f / 1920.0f);
    // The bottom-left pixel corner sees the left edge of a 9-wide board around x = 4.
    const Vec3 corner = camera.ScreenToWorldPoint({0.0f, 0.0f});
    // Half the width is 540 * 16 / 1920 = 4.5, so x is 4 - 4.5 = -0.5; y is 7.5 - 8 = -0.5.
    EXPECT_FLOAT_EQ(corner.x, -0.5f);
    EXPECT_FLOAT_EQ(corner.y, -0.5f);
    EXPECT_FLOAT_EQ(corner.z, -10.0f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    Camera& camera = MakeCamera({1.0f, -2.0f, -10.0f});
    // The last point lies off the screen: the conversions must not clamp.
    for (const Vec2 px :
         {Vec2{0.0f, 0.0f}, Vec2{540.0f, 960.0f}, Vec2{1079.0f, 17.0f}, Vec2{-30.0f, 2500.0f}}) {
        const Vec2 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(px));
        EXPECT_NEAR(back.x, px.x, 1e-3f);
        EXPECT_NEAR(back.y, px.y, 1e-3f);
    }
    // The depth differs from the camera's, which must not move the point in an orthographic view.
    const Vec2 centre = camera.WorldToScreenPoint({1.0f, -2.0f, 3.0f});
    EXPECT_FLOAT_EQ(centre.x, 540.0f);
    EXPECT_FLOAT_EQ(centre.y, 960.0f);
}

TEST_F(CameraTest, RayGoesAlongZFromTheScreenPoint) {
    Camera& camera = MakeCamera({0.0f, 0.0f, -10.0f});
    const Ray ray = camera.ScreenPointToRay({540.0f + 135.0f, 960.0f});
    // 135 pixels right of the centre are 1.125 world units.
    EXPECT_FLOAT_EQ(ray.origin.x, 135.0f * 16.0f / 1920.0f);
    EXPECT_FLOAT_EQ(ray.origin.y, 0.0f);
    EXPECT_FLOAT_EQ(ray.direction.z, 1.0f);
}

}  // namespace
}  // namespace engine::testing
