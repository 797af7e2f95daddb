# The sources of tracklay_files: the engine's file seam, safe JSON reading and the log (see
# the top CMakeLists.txt). The desktop and the browser build share the list.
set(FILES_SOURCES
    ${CMAKE_SOURCE_DIR}/src/engine/core/utf8.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/log/log.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/storage/data_folder.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/storage/disk_storage.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/storage/memory_storage.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/storage/safe_json.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/storage/text_file.cpp)
