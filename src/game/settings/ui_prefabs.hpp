#pragma once

#include "engine/di/object_template.hpp"

namespace game {

// The object templates of screen elements made at run time.
struct UIPrefabs {
    engine::ObjectTemplate InventoryItem;
    engine::ObjectTemplate OtherItem;
    engine::ObjectTemplate ConfirmDialog;
    engine::ObjectTemplate PurchaseDialog;
    engine::ObjectTemplate CongradulationDialog;
    engine::ObjectTemplate OptionDialog;
    engine::ObjectTemplate Tutorial;
    engine::ObjectTemplate menuButtonPrefab;
};

}  // namespace game
