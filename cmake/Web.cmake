# The browser build (Emscripten): the C libraries come from scripts/build-web-deps (WS_WEB_DEPS), the
# packaged assets from a desktop build's assets folder (WS_WEB_ASSETS: the content tools run on the
# desktop), and the page from web/. ICU and libcurl are not used here (the browser's Intl and fetch
# stand in), so their targets are empty.
set(WS_WEB_DEPS "" CACHE PATH "Prefix printed by scripts/build-web-deps")
set(WS_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "A desktop build's packaged assets")
if(NOT EXISTS "${WS_WEB_DEPS}/.complete")
  message(FATAL_ERROR "WS_WEB_DEPS must name a prefix made by scripts/build-web-deps (got \"${WS_WEB_DEPS}\")")
endif()

# Exceptions as WebAssembly exceptions (the code catches them); symmetric transfer between routines
# needs tail calls; libc++ 13 keeps coroutines under the Coroutines TS switch.
set(WS_WEB_FLAGS -fwasm-exceptions -mtail-call)
# Size over the last bit of speed: the download is the phone's first wait.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
add_compile_options(${WS_WEB_FLAGS} $<$<COMPILE_LANGUAGE:CXX>:-fcoroutines-ts>
                    $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(${WS_WEB_FLAGS})

function(ws_web_lib target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(l IN LISTS ARGN)
    list(APPEND libs ${WS_WEB_DEPS}/lib/${l})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
                        INTERFACE_INCLUDE_DIRECTORIES "${WS_WEB_DEPS}/include;${WS_WEB_DEPS}/include/SDL2")
endfunction()
ws_web_lib(PkgConfig::SDL2 libSDL2.a)
ws_web_lib(PkgConfig::SDL2_IMAGE libSDL2_image.a libpng16.a libz.a)
ws_web_lib(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a libz.a)
ws_web_lib(PkgConfig::SDL2_MIXER libSDL2_mixer.a)
ws_web_lib(SQLite::SQLite3 libsqlite3.a)
foreach(empty CURL::libcurl ICU::uc ICU::i18n Threads::Threads)
  add_library(${empty} INTERFACE IMPORTED GLOBAL)
endforeach()
# nlohmann's JSON is headers only: the desktop's copy, on a path of its own (never all of /usr/include).
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/web-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                      ${CMAKE_BINARY_DIR}/web-include)

# ws_web_page(<target>): links the game for the page, packs the assets and copies the page beside it
# into build/web/ (the folder a server serves). The dictionary and the music are a package of their own,
# fetched once the first screen is up.
function(ws_web_page target)
  set(out ${CMAKE_BINARY_DIR}/web)
  file(MAKE_DIRECTORY ${out})
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${out})
  # Emscripten's JavaScript optimiser loads acorn from Debian's node modules.
  set_property(TARGET ${target} PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
  # SDL's audio calls these from JavaScript; in a file, as their "$" names never survive a shell.
  file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json [=[["$autoResumeAudioContext", "$dynCall"]]=])
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sENVIRONMENT=web -sEXIT_RUNTIME=0
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_wordseek_probe']"
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency','UTF8ToString']"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json")
  set(packager /usr/share/emscripten/tools/file_packager.py)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${WS_WEB_ASSETS}/*)
  # Fetched once the first screen is up: the dictionary and the music (most of the bytes).
  file(GLOB late_music CONFIGURE_DEPENDS RELATIVE ${WS_WEB_ASSETS} ${WS_WEB_ASSETS}/Sounds/*music*.ogg)
  set(late db/config.db ${late_music})
  set(late_args "")
  set(late_deps "")
  set(late_excludes "")
  set(late_names "")
  foreach(f IN LISTS late)
    list(APPEND late_args ${WS_WEB_ASSETS}/${f}@/assets/${f})
    list(APPEND late_deps ${WS_WEB_ASSETS}/${f})
    list(APPEND late_excludes --exclude */${f})
    string(APPEND late_names "\"${f}\",")
  endforeach()
  file(WRITE ${out}/late-assets.js "// Written by cmake/Web.cmake: what the page fetches after the first screen.\nvar wordseekLateAssets = [${late_names}];\n")
  add_custom_command(
    OUTPUT ${out}/assets.data ${out}/assets.js
    COMMAND python3 ${packager} ${out}/assets.data --preload ${WS_WEB_ASSETS}@/assets ${late_excludes}
            --js-output=${out}/assets.js --no-node
    DEPENDS ${asset_files}
    COMMENT "Packing the assets for the page"
    VERBATIM)
  add_custom_command(
    OUTPUT ${out}/later.data ${out}/later.js
    COMMAND python3 ${packager} ${out}/later.data --preload ${late_args} --js-output=${out}/later.js --no-node
    DEPENDS ${late_deps}
    COMMENT "Packing the dictionary and the music for the page"
    VERBATIM)
  file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  set(copied "")
  foreach(f IN LISTS page_files)
    get_filename_component(n ${f} NAME)
    add_custom_command(OUTPUT ${out}/${n} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out}/${n} DEPENDS ${f} VERBATIM)
    list(APPEND copied ${out}/${n})
  endforeach()
  add_custom_target(web_page ALL DEPENDS ${out}/assets.data ${out}/later.data ${copied})
  add_dependencies(${target} web_page)
endfunction()
