# Finishes the browser build in OUT (run by cmake/web.cmake after every link or change of the
# page's files): copies the page's own files beside the Emscripten output, writes the offline
# copy's script with the build's version (a hash of every file it keeps) and the list of those
# files, and writes Brotli (.br) and gzip (.gz) copies of the large files for servers that send
# them with their Content-Encoding (scripts/serve-web.py).
#   cmake -DOUT=build/web -DWEB=src/platform/web -DASSETS=assets -DBROTLI=brotli -DGZIP=gzip
#         -P cmake/web_finish.cmake

# The page's script counts the bytes of the code and the data against their sizes.
file(SIZE "${OUT}/index.wasm" TRACKLAY_WASM_BYTES)
file(SIZE "${OUT}/index.data" TRACKLAY_DATA_BYTES)
configure_file("${WEB}/page.js" "${OUT}/page.js" @ONLY)
file(COPY_FILE "${WEB}/manifest.webmanifest" "${OUT}/manifest.webmanifest" ONLY_IF_DIFFERENT)
foreach(file DejaVuSans-web.woff2 LICENSE-DejaVu.txt)
    file(COPY_FILE "${ASSETS}/fonts/${file}" "${OUT}/${file}" ONLY_IF_DIFFERENT)
endforeach()
file(GLOB icons RELATIVE "${ASSETS}/web" "${ASSETS}/web/*.png")
foreach(icon ${icons})
    file(COPY_FILE "${ASSETS}/web/${icon}" "${OUT}/${icon}" ONLY_IF_DIFFERENT)
endforeach()
# The music stays out of the packaged data (the first visit need not wait for it).
file(GLOB music RELATIVE "${ASSETS}" "${ASSETS}/sounds/*.mp3")
file(MAKE_DIRECTORY "${OUT}/sounds")
foreach(track ${music})
    file(COPY_FILE "${ASSETS}/${track}" "${OUT}/${track}" ONLY_IF_DIFFERENT)
endforeach()

# What the offline copy keeps: the page and everything it loads.
set(kept index.html index.js index.wasm index.data page.js DejaVuSans-web.woff2
    manifest.webmanifest ${icons} ${music})
set(hashes "")
foreach(file ${kept})
    file(SHA256 "${OUT}/${file}" hash)
    string(APPEND hashes "${file} ${hash}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 TRACKLAY_VERSION)
set(list "")
foreach(file ${kept})
    string(APPEND list "'${file}', ")
endforeach()
string(REGEX REPLACE ", $" "" TRACKLAY_FILES "${list}")
configure_file("${WEB}/sw.js" "${OUT}/sw.js" @ONLY)

# Compressed copies, remade only when their file changed.
foreach(file index.html index.js index.wasm index.data page.js sw.js)
    set(plain "${OUT}/${file}")
    if(NOT EXISTS "${plain}.br" OR "${plain}" IS_NEWER_THAN "${plain}.br")
        execute_process(COMMAND "${BROTLI}" --force --best --output=${plain}.br ${plain}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    if(NOT EXISTS "${plain}.gz" OR "${plain}" IS_NEWER_THAN "${plain}.gz")
        execute_process(COMMAND "${GZIP}" --force --best --keep --no-name ${plain}
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
