# The folders of src/game from the lowest to the highest: a file may include from its own
# folder and from folders below it. The composition root (installers) is the top and may
# include anything. Run as `cmake -DSOURCE_DIR=<repo> -P cmake/check_include_direction.cmake`;
# CTest runs it as `include_direction`.
#
# It fails on an include from a lower folder up to a higher one that is not in the list of
# the known ones below, and on a known one that is gone (take it off the list, so the list
# stays true and only shrinks). A new folder gets its place in the order first.
set(order
    rules settings map flow analytics screenshots base money audio localization path plane
    stone river tube portal hint train route inventory level tutorial solvable undo editor menu
    camera main installers)

# The upward includes left, as "file|included header". Each is a call a lower service makes
# on a higher one (a dialog shown, the palette's template) that no seam has replaced yet.
set(known
    "src/game/base/player_prefs_utils.hpp|game/level/level_path.hpp"
    "src/game/editor/debug_game_button_panel_controller.cpp|game/menu/dialog/confirm_dialog_param.hpp"
    "src/game/editor/debug_game_button_panel_controller.cpp|game/menu/dialog/yes_no_confirm_dialog_controller.hpp"
    "src/game/inventory/inventory_manager.hpp|game/editor/palette.hpp"
    "src/game/inventory/inventory_manager.hpp|game/menu/items_ui/inventory_item_controller.hpp"
    "src/game/level/level_package_btn.cpp|game/menu/elements/level_select_controller.hpp"
    "src/game/tutorial/tutorial_prefab.cpp|game/menu/menu_prefabs.hpp")

if(NOT SOURCE_DIR)
    get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/game/*.cpp"
    "${SOURCE_DIR}/src/game/*.hpp")
list(SORT files)

set(found)
set(faults)
foreach(file ${files})
    string(REGEX MATCH "^src/game/([^/]+)/" _ "${file}")
    set(from "${CMAKE_MATCH_1}")
    list(FIND order "${from}" fromRank)
    if(fromRank LESS 0)
        list(APPEND faults "${file}: its folder '${from}' has no place in the order of this script")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^#include \"game/")
    foreach(line ${lines})
        string(REGEX MATCH "^#include \"(game/([^/\"]+)/[^\"]+)\"" _ "${line}")
        set(header "${CMAKE_MATCH_1}")
        set(to "${CMAKE_MATCH_2}")
        list(FIND order "${to}" toRank)
        if(toRank LESS 0)
            list(APPEND faults "${file}: includes ${header} from '${to}', which has no place in the order")
        elseif(toRank GREATER fromRank)
            list(APPEND found "${file}|${header}")
        endif()
    endforeach()
endforeach()

foreach(include ${found})
    list(FIND known "${include}" k)
    if(k LESS 0)
        string(REPLACE "|" " includes " text "${include}")
        list(APPEND faults "${text}, from a lower folder up to a higher one (call it through an interface below, or add the line to the known list in this script)")
    endif()
endforeach()
foreach(include ${known})
    list(FIND found "${include}" k)
    if(k LESS 0)
        string(REPLACE "|" " no longer includes " text "${include}")
        list(APPEND faults "${text}: take it off the known list in this script")
    endif()
endforeach()

list(LENGTH found count)
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Include direction in src/game:\n  ${text}")
endif()
message(STATUS "Include direction in src/game: ${count} known includes run upward, no new one")
