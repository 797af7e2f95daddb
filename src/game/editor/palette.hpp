#pragma once

#include <vector>

#include "engine/di/lazy.hpp"
#include "engine/scene/ref.hpp"
#include "game/editor/other_item_controller.hpp"

namespace engine {
class Container;
}

namespace game {

// The developer palette: the buttons of the inventory row that make fixed board objects (one
// per obstacle kind and river tile kind, a portal, a station), renewed with the row.
class Palette {
  public:
    explicit Palette(engine::Container& container);

    // Takes the buttons shown away and makes a new set at the end of the row.
    void Renew();
    // Takes the buttons shown away.
    void Clear();
    // The buttons shown, in row order.
    std::vector<OtherItemController*> Buttons() const;

  private:
    engine::Lazy<OtherItemController::Factory> otherItemController;
    std::vector<engine::Ref<OtherItemController>> paletteObjects;
};

}  // namespace game
