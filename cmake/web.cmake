# The browser build (Emscripten): the same engine, game and headless scenario runner as the
# desktop, with the canvas platform of src/platform/web instead of SDL. Configured by
# scripts/web.sh; the page and its files land in TRACKLAY_WEB_OUT (build/web).

set(TRACKLAY_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page is written")
set(TRACKLAY_WEB_DEPS "/usr/include" CACHE PATH
    "Folder holding the header-only libraries (nlohmann, spdlog, fmt, CLI)")

# Only the header-only libraries of the system's include folder, not its C library headers.
set(web_deps "${CMAKE_BINARY_DIR}/web-deps")
file(MAKE_DIRECTORY "${web_deps}")
foreach(lib nlohmann spdlog fmt CLI)
    if(NOT EXISTS "${web_deps}/${lib}")
        file(CREATE_LINK "${TRACKLAY_WEB_DEPS}/${lib}" "${web_deps}/${lib}" SYMBOLIC)
    endif()
endforeach()

# The engine catches what a hook throws at the frame boundary, so exceptions stay on: as the
# browser's own WebAssembly exceptions (Chrome 95, Firefox 100, Safari 15.2 and later), not
# Emscripten's emulation, which sends every call that may throw through JavaScript and made a
# level's first frame half as fast again.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
include_directories(SYSTEM "${web_deps}")
# Built for size (scripts/web.sh builds MinSizeRel): the whole page stays under 3 MB.
add_compile_options($<$<CONFIG:MinSizeRel>:-Oz>)
add_link_options($<$<CONFIG:MinSizeRel>:-Oz>)
# spdlog is used header-only here, with fmt header-only too.
add_compile_definitions(FMT_HEADER_ONLY)

include(${CMAKE_SOURCE_DIR}/cmake/files.cmake)
add_library(tracklay_files STATIC ${FILES_SOURCES})
target_include_directories(tracklay_files PUBLIC ${CMAKE_SOURCE_DIR}/src)

tracklay_sources(ENGINE_SOURCES ${CMAKE_SOURCE_DIR}/src/engine)
list(REMOVE_ITEM ENGINE_SOURCES ${FILES_SOURCES})
add_library(tracklay_engine STATIC ${ENGINE_SOURCES})
target_include_directories(tracklay_engine PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tracklay_engine PUBLIC tracklay_files)

# The scenario runner and its scripted platform; screenshots come from the canvas
# (canvas_frame_buffer.cpp) instead of SDL's software renderer.
tracklay_sources(HEADLESS_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/headless)
list(FILTER HEADLESS_SOURCES EXCLUDE REGEX "/software_frame_buffer\\.cpp$")
tracklay_sources(WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/platform/web)
add_library(tracklay_platform_web STATIC ${HEADLESS_SOURCES} ${WEB_SOURCES})
target_link_libraries(tracklay_platform_web PUBLIC tracklay_engine)

tracklay_sources(RULES_SOURCES ${CMAKE_SOURCE_DIR}/src/game/rules)
add_library(tracklay_rules STATIC ${RULES_SOURCES})
target_include_directories(tracklay_rules PUBLIC ${CMAKE_SOURCE_DIR}/src)

set(LEVEL_READER_SOURCES ${CMAKE_SOURCE_DIR}/src/game/level/level_document.cpp)
add_library(tracklay_level_reader STATIC ${LEVEL_READER_SOURCES})
target_link_libraries(tracklay_level_reader PUBLIC tracklay_rules tracklay_files)

tracklay_sources(GAME_SOURCES ${CMAKE_SOURCE_DIR}/src/game)
list(FILTER GAME_SOURCES EXCLUDE REGEX "/src/game/rules/")
list(REMOVE_ITEM GAME_SOURCES ${LEVEL_READER_SOURCES})
add_library(tracklay_game STATIC ${GAME_SOURCES})
target_link_libraries(tracklay_game PUBLIC tracklay_level_reader tracklay_engine)

# The application without the window: the game's hooks and verbs, the level checker.
tracklay_sources(APP_SOURCES ${CMAKE_SOURCE_DIR}/src/app)
list(FILTER APP_SOURCES EXCLUDE REGEX "/(main|app|window_loop)\\.cpp$")
list(FILTER APP_SOURCES EXCLUDE REGEX "/app/web/")
add_library(tracklay_app STATIC ${APP_SOURCES})
target_link_libraries(tracklay_app PUBLIC tracklay_platform_web tracklay_game)

set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
set(assets ${CMAKE_SOURCE_DIR}/assets)
add_executable(tracklay_web ${CMAKE_SOURCE_DIR}/src/app/web/web_main.cpp)
target_link_libraries(tracklay_web PRIVATE tracklay_app)
set_target_properties(tracklay_web PROPERTIES
    OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${TRACKLAY_WEB_OUT}"
    LINK_DEPENDS "${web_dir}/shell.html;${web_dir}/tracklay_web.js")
set(exports _main _malloc _free _tracklay_web_start_play _tracklay_web_run_script
    _tracklay_web_message _tracklay_web_frame _tracklay_web_pointer _tracklay_web_key
    _tracklay_web_resized _tracklay_web_locate _tracklay_web_world_to_screen
    _tracklay_web_frame_stats _tracklay_web_stored_changed _tracklay_web_text
    _tracklay_web_logged _tracklay_web_redraw_whole _tracklay_web_cell_pixels)
list(JOIN exports "," exports)
target_link_options(tracklay_web PRIVATE
    "--shell-file=${web_dir}/shell.html"
    "--js-library=${web_dir}/tracklay_web.js"
    "--preload-file=${assets}/Resources@/assets/Resources"
    "--preload-file=${assets}/settings@/assets/settings"
    "--preload-file=${assets}/sprites@/assets/sprites"
    "--preload-file=${assets}/sounds@/assets/sounds"
    "--exclude-file=*.md"
    # The music is not needed for the first frame: the page fetches it when it is first
    # wanted (cmake/web_finish.cmake puts it beside the page).
    "--exclude-file=*.mp3"
    "-sENVIRONMENT=web"
    "-sMINIFY_HTML=0"
    "-sALLOW_MEMORY_GROWTH=1"
    "-sEXPORTED_FUNCTIONS=${exports}"
    "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS"
    "-sFORCE_FILESYSTEM=1")
# The page's own files beside the build's output, then the offline copy's script with the
# build's version in it, then Brotli and gzip copies of what is large (cmake/web_finish.cmake).
# The font (cut down to the game's scripts by scripts/make-web-font.sh) is loaded by the
# browser.
file(GLOB web_music CONFIGURE_DEPENDS ${assets}/sounds/*.mp3)
find_program(TRACKLAY_BROTLI brotli REQUIRED)
find_program(TRACKLAY_GZIP gzip REQUIRED)
set(web_page_files
    ${web_dir}/page.js ${web_dir}/sw.js ${web_dir}/manifest.webmanifest
    ${assets}/fonts/DejaVuSans-web.woff2 ${assets}/fonts/LICENSE-DejaVu.txt
    ${web_music}
    ${CMAKE_SOURCE_DIR}/cmake/web_finish.cmake)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/web-page.stamp
    COMMAND ${CMAKE_COMMAND}
        -DOUT=${TRACKLAY_WEB_OUT} -DWEB=${web_dir} -DASSETS=${assets}
        -DBROTLI=${TRACKLAY_BROTLI} -DGZIP=${TRACKLAY_GZIP}
        -P ${CMAKE_SOURCE_DIR}/cmake/web_finish.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/web-page.stamp
    DEPENDS tracklay_web ${web_page_files}
    COMMENT "The page's files, its offline copy's version and compressed copies"
    VERBATIM)
add_custom_target(tracklay_web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/web-page.stamp)
