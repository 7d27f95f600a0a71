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

# ws_module(<name> [DEPS <targets>...]): a static library of every .cpp in the current folder
# (recursively). Headers are included as "folder/File.h" from src/.
function(ws_module name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${WS_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# ws_test(<name> [DEPS <targets>...]): a GoogleTest program of every .cpp in the current folder,
# registered with CTest test by test.
function(ws_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${WS_WARNINGS})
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
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${WS_WARNINGS})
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
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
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
