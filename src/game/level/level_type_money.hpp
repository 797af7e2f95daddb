#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The price tag of a package for sale: a coin and the price.
class LevelTypeMoney : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> price;
    // Shown while the coins pay for it (may be absent).
    engine::Ref<engine::GameObject> affordableMark;

    // Shows the price in decimal.
    void SetPrice(std::int32_t value);
    // Bright with a green price and its mark while the coins pay for it, faded with a red
    // price while not.
    void SetAffordable(bool affordable);
    bool affordable() const { return affordable_; }

  private:
    bool affordable_ = true;
};

}  // namespace game
