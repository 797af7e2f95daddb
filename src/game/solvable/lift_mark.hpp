#pragma once

#include "engine/scene/component.hpp"

namespace game {

class TubeController;

// The mark on a laid piece that no solution keeps where it lies: shown over each of its
// cells until the piece is picked up (or goes back to the inventory with it).
class LiftMark : public engine::Component {
  public:
    static constexpr const char* kName = "LiftMark";
    static constexpr const char* kPicture = "overlay_lift";

    // Marks the piece (once: a piece marked already keeps its mark).
    static void Put(TubeController& piece);

    void Update() override;
};

}  // namespace game
