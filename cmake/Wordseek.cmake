# Helpers shared by every module of the project.

set(WS_WARNINGS -Wall -Wextra -Wpedantic)
if(WS_WERROR)
  list(APPEND WS_WARNINGS -Werror)
endif()
if(WS_SANITIZE)
  # GCC's flow analysis reports false "maybe uninitialized" inside the standard library (std::regex,
  # std::function) once sanitizer instrumentation is in; the plain build keeps the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND WS_WARNINGS -Wno-maybe-uninitialized)
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds every direct or nested folder under `root` that has a CMakeLists.txt (nearest one wins).
function(ws_add_all_subdirectories root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${root}
       ${CMAKE_SOURCE_DIR}/${root}/*/CMakeLists.txt)
  list(SORT lists)
  set(added "")
  foreach(l IN LISTS lists)
    get_filename_component(dir ${l} DIRECTORY)
    set(nested FALSE)
    foreach(a IN LISTS added)
      string(FIND "${dir}/" "${a}/" pos)
      if(pos EQUAL 0)
        set(nested TRUE)
      endif()
    endforeach()
    if(NOT nested)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${root}/${dir} ${CMAKE_BINARY_DIR}/${root}/${dir})
      list(APPEND added ${dir})
    endif()
  endforeach()
endfunction()

# ---- Layers -------------------------------------------------------------------------------------
# Headers are included as "folder/File.h" from src/, but no target sees src/ itself. Each module gets its
# own include root, build/layers/<name>, holding links to its folder's files at the same path; the root is
# a PUBLIC include of the module, so a target sees exactly its own headers and those of its DEPS (and
# theirs, transitively). A module's `internal/` subfolder is left out of that root: only the module itself
# (and the tests that list it) see it, through build/layers/<name>.internal. Every target also searches a
# last folder of stubs, one per module header, that stop the build with a sentence naming the missing
# DEPS entry instead of "No such file".
set(WS_LAYERS_DIR ${CMAKE_BINARY_DIR}/layers)
set(WS_LAYER_GUARD_DIR ${WS_LAYERS_DIR}/_undeclared)
set(WS_LAYER_GUARD -idirafter ${WS_LAYER_GUARD_DIR})
file(REMOVE_RECURSE ${WS_LAYER_GUARD_DIR})  # holds only generated stubs; none outlives its header

# Makes the public and internal roots of the module in the current folder and the stubs of its headers.
function(ws_layer_root name out_public out_internal)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(internal ${WS_LAYERS_DIR}/${name}.internal)
  if(NOT IS_SYMLINK ${internal}/${rel})
    get_filename_component(parent ${internal}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${internal}/${rel} SYMBOLIC)
  endif()
  set(public ${WS_LAYERS_DIR}/${name})
  if(IS_SYMLINK ${public}/${rel})
    file(REMOVE ${public}/${rel})  # a root from before internals were split off: one link to the folder
  endif()
  file(MAKE_DIRECTORY ${public}/${rel})
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(e IN LISTS entries)
    if(NOT e STREQUAL "internal" AND NOT IS_SYMLINK ${public}/${rel}/${e})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${e} ${public}/${rel}/${e} SYMBOLIC)
    endif()
  endforeach()

  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(h IN LISTS headers)
    if(h MATCHES "^${rel}/internal/")
      set(why "is internal to module ${name}: use its public headers, or move what you need out of internal/")
    else()
      set(why "belongs to module ${name}, which the including target does not declare: add ${name} to DEPS in the CMakeLists.txt of the including file's folder; if ${name} is a layer above it, move the shared code down a layer instead")
    endif()
    file(CONFIGURE OUTPUT ${WS_LAYER_GUARD_DIR}/${h} @ONLY CONTENT [=[
// Found only because the including target cannot see @h@ (see cmake/Wordseek.cmake, Layers).
#error "@h@ @why@"
#include "layer check failed, see the error above"
]=])
  endforeach()
  set(${out_public} ${public} PARENT_SCOPE)
  set(${out_internal} ${internal} PARENT_SCOPE)
endfunction()

# ws_module(<name> [DEPS <targets>...]): a static library of every .cpp in the current folder
# (recursively), or a header-only module when there is none. Its headers are included as "folder/File.h"
# by itself and by whoever lists it in DEPS; see Layers above.
# A concern that differs between the desktop and the browser keeps the two sides in FooNative.cpp and
# FooWeb.cpp beside each other; each build compiles only its own side.
function(ws_module name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(EMSCRIPTEN)
    list(FILTER srcs EXCLUDE REGEX "Native\\.cpp$")
  else()
    list(FILTER srcs EXCLUDE REGEX "Web\\.cpp$")
  endif()
  ws_layer_root(${name} root internal)
  set_property(GLOBAL APPEND PROPERTY WS_MODULES ${name})
  set_property(GLOBAL PROPERTY WS_DEPS_${name} ${A_DEPS})
  file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY WS_DIR_${name} ${dir})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${root} PRIVATE ${internal})
    target_compile_options(${name} PRIVATE ${WS_WARNINGS} ${WS_LAYER_GUARD})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# Static libraries may depend on each other in a circle, which would let a DEPS entry point upward and
# still link; so the configuration fails on a circle among the modules, and on an engine module that
# lists a game module (engine_* never depends on ws_*).
function(ws_layer_visit m path)
  get_property(done GLOBAL PROPERTY WS_LAYER_DONE)
  if(m IN_LIST done)
    return()
  endif()
  if(m IN_LIST path)
    list(FIND path ${m} first)
    list(SUBLIST path ${first} -1 loop)
    list(APPEND loop ${m})
    list(JOIN loop " -> " circle)
    message(FATAL_ERROR "Module DEPS form a circle: ${circle}. A module may only list modules below it; "
                        "move the shared code down a layer.")
  endif()
  list(APPEND path ${m})
  get_property(modules GLOBAL PROPERTY WS_MODULES)
  get_property(deps GLOBAL PROPERTY WS_DEPS_${m})
  get_property(dir GLOBAL PROPERTY WS_DIR_${m})
  foreach(d IN LISTS deps)
    if(NOT d IN_LIST modules)
      continue()
    endif()
    if(m MATCHES "^engine_" AND d MATCHES "^ws_")
      message(FATAL_ERROR "${dir}/CMakeLists.txt: engine module ${m} lists game module ${d} in DEPS; "
                          "the engine never depends on game code.")
    endif()
    ws_layer_visit(${d} "${path}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY WS_LAYER_DONE ${m})
endfunction()

function(ws_check_layers)
  get_property(modules GLOBAL PROPERTY WS_MODULES)
  foreach(m IN LISTS modules)
    ws_layer_visit(${m} "")
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL ws_check_layers)

# ws_test(<name> [DEPS <targets>...]): a GoogleTest program of every .cpp in the current folder,
# registered with CTest test by test.
function(ws_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # A test sees the internals of the modules it names (not of their DEPS).
  foreach(d IN LISTS A_DEPS)
    if(IS_DIRECTORY ${WS_LAYERS_DIR}/${d}.internal)
      target_include_directories(${name} PRIVATE ${WS_LAYERS_DIR}/${d}.internal)
    endif()
  endforeach()
  target_compile_options(${name} PRIVATE ${WS_WARNINGS} ${WS_LAYER_GUARD})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE WS_ASSETS_DIR="${WS_ASSETS_DIR}"
                             WS_SOURCE_DIR="${CMAKE_SOURCE_DIR}" WS_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "WS_ASSETS_DIR=${WS_ASSETS_DIR}")
endfunction()

# ws_bench(<name> [DEPS <targets>...]): a Google Benchmark program of every .cpp in the folder.
function(ws_bench name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${WS_WARNINGS} ${WS_LAYER_GUARD})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE WS_ASSETS_DIR="${WS_ASSETS_DIR}")
  add_dependencies(ws_benchmarks ${name})
endfunction()
if(NOT TARGET ws_benchmarks)
  add_custom_target(ws_benchmarks)
endif()

# ws_fuzz(<name> SOURCES <files> [DEPS <targets>...]): a libFuzzer target, built only with WS_FUZZ.
function(ws_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT WS_FUZZ)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${WS_LAYER_GUARD})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  add_dependencies(ws_fuzzers ${name})
endfunction()
if(NOT TARGET ws_fuzzers)
  add_custom_target(ws_fuzzers)
endif()

# ws_package_file(<source file> <path under the assets folder> <output variable>): copies one file into
# the packaged assets at build time and stores the packaged path in the variable (for a target's DEPENDS).
function(ws_package_file src rel out_var)
  set(out ${WS_ASSETS_DIR}/${rel})
  get_filename_component(dir ${out} DIRECTORY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
    DEPENDS ${src}
    COMMENT "Packaging ${rel}"
    VERBATIM)
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()
