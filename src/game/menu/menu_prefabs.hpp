#pragma once

#include "engine/di/object_template.hpp"

namespace game {

// Templates of the menus and dialogs, laid out on the 1080 x 1920 reference screen.
// Roots are named after the template ("StartMenu", "GameMenu", "ConfirmDialog", ...);
// the menu factory renames a menu's root "<name>(Clone)".

// The player's start menu (StartMenuOneLevel): a title and one play button.
engine::ObjectTemplate MakeStartMenuOneLevel();
// The player's title screen (StartOptionMenu): a title panel ("startBtn", "optionBtn",
// "exitGameBtn") and, after start, a package panel ("backBtn", one LevelPackageBtn per
// package named "Package_<PACKAGE>" in code order, and the small buttons of
// StartButtonPanelController: "exitBtn", "volumeOnBtn", "volumeOffBtn", "languageBtn").
// The animator's trigger "change" slides one panel out and the other in.
engine::ObjectTemplate MakeStartOptionMenu();
// The developer's start menu (StartMenuMoreLevel): a package drop-down over a sideways
// scroll view whose content, "Content", holds the level buttons.
engine::ObjectTemplate MakeStartMenuMoreLevel();
// The play screen (GameMenu): the top bar ("TopBar": level name, coins, the wagon counter
// with its buy button "buy" and badge "AvailableCount", "restartBtn", "exitBtn") over the board,
// which shows through, and at the bottom the inventory row, a sideways scroll view ("InventoryRow")
// whose content is "InventoryContent" (a HorizontalLayoutGroup laying the inventory buttons out
// left to right), and at its right end the hint button "HelpBtn" with the hint count "HintCount".
engine::ObjectTemplate MakeGameMenu();
// A confirmation: caption, body, "Yes" and "No" over a dimming backdrop.
engine::ObjectTemplate MakeConfirmDialog();
// The level-complete dialog: caption, body, the three numbers, "Yes" (next) and "No" (menu).
engine::ObjectTemplate MakeCongradulationDialog();
// A purchase: caption, the item's picture, name and description, its price beside a coin,
// "Yes" (buy) and "No".
engine::ObjectTemplate MakePurchaseDialog();
// The options dialog: "music" and "sounds" switches, the "language" list, "rate",
// "resetProgressBtn" and "close".
engine::ObjectTemplate MakeOptionDialog();
// A level button of the developer list.
engine::ObjectTemplate MakeMenuButtonPrefab();

// Size of a cell of the inventory row, in reference pixels: the inventory buttons use it.
inline constexpr float kInventoryRowHeight = 240.0f;
inline constexpr float kTopBarHeight = 240.0f;
inline constexpr float kHintPanelWidth = 200.0f;

}  // namespace game
