#pragma once

#include "engine/di/object_template.hpp"

namespace game {

// Templates of the menus and dialogs, laid out on the 1080 x 1920 reference screen.
// Roots are named after the template ("StartMenu", "GameMenu", "ConfirmDialog", ...);
// the menu factory renames a menu's root "<name>(Clone)".

// The player's start menu (StartMenuOneLevel): a title and one play button.
engine::ObjectTemplate MakeStartMenuOneLevel();
// The developer's start menu (StartMenuMoreLevel): a package drop-down over a sideways
// scroll view whose content, "Content", holds the level buttons.
engine::ObjectTemplate MakeStartMenuMoreLevel();
// The play screen (GameMenu): the top bar ("TopBar": level name, coins, "restartBtn",
// "exitBtn") over the board, which shows through, and at the bottom the inventory row,
// a sideways scroll view ("InventoryRow") whose content is "InventoryContent" (a
// HorizontalLayoutGroup laying the inventory buttons out left to right), and at its right
// end the hint button "HelpBtn" with the hint count "HintCount".
engine::ObjectTemplate MakeGameMenu();
// A confirmation: caption, body, "Yes" and "No" over a dimming backdrop.
engine::ObjectTemplate MakeConfirmDialog();
// The level-complete dialog: caption, body, the three numbers, "Yes" (next) and "No" (menu).
engine::ObjectTemplate MakeCongradulationDialog();
// A level button of the developer list.
engine::ObjectTemplate MakeMenuButtonPrefab();

// Size of a cell of the inventory row, in reference pixels: the inventory buttons use it.
inline constexpr float kInventoryRowHeight = 240.0f;
inline constexpr float kTopBarHeight = 240.0f;
inline constexpr float kHintPanelWidth = 200.0f;

}  // namespace game
