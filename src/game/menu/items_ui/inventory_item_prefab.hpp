#pragma once

#include "engine/core/math.hpp"
#include "engine/di/object_template.hpp"

namespace game {

// Reference pixels of one button of the inventory row.
inline constexpr engine::Vec2 kInventoryItemSize{200.0f, 200.0f};

// UIPrefabs.InventoryItem: the kind's picture with its count "* 3" under it.
engine::ObjectTemplate MakeInventoryItem();
// UIPrefabs.OtherItem: a developer palette button (a picture).
engine::ObjectTemplate MakeOtherItem();

}  // namespace game
