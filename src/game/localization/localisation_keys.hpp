#pragma once

#include <string_view>

namespace game {

// Keys that the screen templates use for their own labels (the program's dialogs name
// their keys where they are built). Every one is in the text table in all languages.
struct LocalisationKeys {
    // Default labels of a confirmation dialog's two buttons.
    static constexpr std::string_view DIALOG_YES = "$dlg.btn.yes";
    static constexpr std::string_view DIALOG_NO = "$dlg.btn.no";
    // Captions beside the three numbers of the level-complete dialog.
    static constexpr std::string_view CONGRADULATION_RAILWAY = "$dlg.congradulation.railway";
    static constexpr std::string_view CONGRADULATION_WAGONS = "$dlg.congradulation.wagons";
    static constexpr std::string_view CONGRADULATION_REWARD = "$dlg.congradulation.reward";
    // Caption beside a purchase dialog's price.
    static constexpr std::string_view PURCHASE_PRICE = "$dlg.buy.price";

    static constexpr std::string_view START_TITLE = "$menu.start.title";
    static constexpr std::string_view START_PLAY = "$menu.start.play";
    static constexpr std::string_view START_START = "$menu.start.start";
    static constexpr std::string_view START_OPTIONS = "$menu.start.options";
    static constexpr std::string_view START_BACK = "$menu.start.back";
    static constexpr std::string_view START_QUIT = "$menu.start.quit";
    static constexpr std::string_view LEVELS_HEADER = "$menu.levels.header";
    static constexpr std::string_view LEVELS_PACKAGE = "$menu.levels.package";
    static constexpr std::string_view PACKAGES_HEADER = "$menu.packages.header";

    static constexpr std::string_view PANEL_COINS = "$panel.coins";
    static constexpr std::string_view PANEL_WAGONS = "$panel.wagons";
    static constexpr std::string_view PANEL_HINTS = "$panel.hints";

    // A package's name on its button: "$package." + the package's text form + ".name".
    static constexpr std::string_view PACKAGE_PREFIX = "$package.";
    static constexpr std::string_view PACKAGE_NAME_SUFFIX = ".name";
    static constexpr std::string_view PACKAGE_IN_DEVELOP = "$package.status.develop";

    // The developer panel (developer mode only).
    static constexpr std::string_view DEBUG_CHECK = "$debug.check";
    static constexpr std::string_view DEBUG_SAVE = "$debug.save";
    static constexpr std::string_view DEBUG_UPDATE = "$debug.update";
    static constexpr std::string_view DEBUG_COPY = "$debug.copy";
    static constexpr std::string_view DEBUG_UNSOLVABLE_HEADER = "$debug.unsolvable.header";
    static constexpr std::string_view DEBUG_UNSOLVABLE_BODY = "$debug.unsolvable.body";
    static constexpr std::string_view DEBUG_UNSOLVABLE_YES = "$debug.unsolvable.yes";
    static constexpr std::string_view DEBUG_UNSOLVABLE_NO = "$debug.unsolvable.no";

    // Options dialog.
    static constexpr std::string_view SETTING_HEADER = "$dlg.setting.header";
    static constexpr std::string_view SETTING_MUSIC = "$dlg.setting.music";
    static constexpr std::string_view SETTING_SOUNDS = "$dlg.setting.sounds";
    static constexpr std::string_view SETTING_LANGUAGE = "$dlg.setting.language";
    static constexpr std::string_view SETTING_RESET = "$dlg.setting.reset";
    static constexpr std::string_view SETTING_RATE = "$dlg.setting.rate";
    static constexpr std::string_view SETTING_CLOSE = "$dlg.setting.close";
    // Each language's own name, for the language list (same text in every column).
    static constexpr std::string_view LANGUAGE_EN = "$lang.en";
    static constexpr std::string_view LANGUAGE_RU = "$lang.ru";
    static constexpr std::string_view LANGUAGE_FR = "$lang.fr";
};

}  // namespace game
