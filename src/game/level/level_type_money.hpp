#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The price tag of a package for sale: a coin and the price.
class LevelTypeMoney : public engine::Component {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> price;

    // Shows the price in decimal.
    void SetPrice(std::int32_t value);
};

}  // namespace game
