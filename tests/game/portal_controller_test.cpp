/*
 * Presses and releases the pointer on a portal and checks both its turn count and the direction of
 * its track connector. Outside developer mode the same press must leave both unchanged.
 */
#include <gtest/gtest.h>

#include "game/portal/portal_controller.hpp"
#include "game/portal/portal_prefabs.hpp"
#include "game/tube/connector_controller.hpp"
#include "tube_test_scene.hpp"

namespace game {
namespace {

using testing::TubeTestScene;

TEST(PortalController, InDeveloperModeAReleaseTurnsItAndFourComeBackToTheStart) {
    for (const bool isDebug : {false, true}) {
        TubeTestScene s(isDebug);
        auto& portal = s.Make<PortalController>(MakePortalPrefab(), {3, 4, -1.5f});
        s.Press(3.0f, 4.0f);
        s.Release();
        EXPECT_EQ(portal.Rotate(), isDebug ? 1 : 0);
        EXPECT_EQ(portal.TubeConnector()->GetDirection(),
                  isDebug ? Direction::RIGHT : Direction::DOWN);
        if (isDebug) {
            // The release above was the first, so three more make four quarter turns: the count
            // runs from 1 back to 0 and the connector faces DOWN again.
            for (int release = 0; release < 3; ++release) {
                s.Press(3.0f, 4.0f);
                s.Release();
            }
            EXPECT_EQ(portal.Rotate(), 0);
            EXPECT_EQ(portal.TubeConnector()->GetDirection(), Direction::DOWN);
        }
    }
}

}  // namespace
}  // namespace game
