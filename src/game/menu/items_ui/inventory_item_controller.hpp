#pragma once

#include <cstdint>
#include <string>

#include "engine/di/factory.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/rules/tube_type.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class InventoryManager;
struct TubeButtonSettings;

// One inventory button: the kind's picture and its count; a swipe up out of it pulls a
// piece of the kind onto the board.
class InventoryItemController : public engine::Component, public engine::IInjectable {
  public:
    class Factory;

    void Inject(engine::Container& container) override;
    void Awake() override;

    void Init(TubeType tubeType_, std::int32_t inventoryCount);
    // Shows "× N"; at 0 the button removes itself.
    void UpdateCount(std::int32_t updatedCount);

    TubeType GetTubeType() const { return tubeType; }

    // Editor-set children.
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Image> texture;

  private:
    const TubeButtonSettings* textures = nullptr;
    InventoryManager* _inventoryManager = nullptr;
    TubeType tubeType = TubeType::NONE;
};

class InventoryItemController::Factory
    : public engine::Factory<InventoryItemController&, TubeType, std::int32_t> {
  public:
    using Base::Base;
};

// The kind's picture on its button; engine::ArgumentOutOfRange ("tuneType") for NONE.
const std::string& InventoryTexture(const TubeButtonSettings& settings, TubeType tuneType);

}  // namespace game
