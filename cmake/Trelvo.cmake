# The libraries and their graph come from cmake/layers.txt (one line per
# library: name | folders | libraries it uses). Reads it into global
# properties: TRELVO_LAYERS (names, bottom first, of the libraries whose
# folders exist) and, per name, TRELVO_LAYER_<name>_FOLDERS and
# TRELVO_LAYER_<name>_USES.
function(trelvo_read_layers)
  set(file ${CMAKE_SOURCE_DIR}/cmake/layers.txt)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} lines)
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    if(line MATCHES "^[ \t]*$")
      continue()
    endif()
    if(NOT line MATCHES "^([^|]*)\\|([^|]*)\\|([^|]*)$")
      message(FATAL_ERROR "cmake/layers.txt: not name | folders | uses: ${line}")
    endif()
    set(folders_text "${CMAKE_MATCH_2}")
    set(uses_text "${CMAKE_MATCH_3}")
    string(STRIP "${CMAKE_MATCH_1}" name)
    string(REGEX MATCHALL "[^ \t]+" folders "${folders_text}")
    string(REGEX MATCHALL "[^ \t]+" uses "${uses_text}")
    set(present FALSE)
    foreach(folder IN LISTS folders)
      if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
        set(present TRUE)
      endif()
    endforeach()
    if(present)
      list(APPEND names ${name})
      set_property(GLOBAL PROPERTY TRELVO_LAYER_${name}_FOLDERS ${folders})
      set_property(GLOBAL PROPERTY TRELVO_LAYER_${name}_USES ${uses})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY TRELVO_LAYERS ${names})
endfunction()

# Adds the libraries bottom first: the CMakeLists.txt in the first of each
# one's folders that has one calls trelvo_library.
function(trelvo_add_libraries)
  trelvo_read_layers()
  get_property(names GLOBAL PROPERTY TRELVO_LAYERS)
  foreach(name IN LISTS names)
    get_property(folders GLOBAL PROPERTY TRELVO_LAYER_${name}_FOLDERS)
    set(added FALSE)
    foreach(folder IN LISTS folders)
      if(NOT added AND EXISTS ${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt)
        add_subdirectory(${CMAKE_SOURCE_DIR}/${folder} ${CMAKE_BINARY_DIR}/${folder})
        set(added TRUE)
      endif()
    endforeach()
    if(NOT added)
      message(FATAL_ERROR "cmake/layers.txt: no CMakeLists.txt in the folders of ${name}")
    endif()
  endforeach()
endfunction()

# Clean builds are dominated by the headers every source parses again, so
# each target compiles its sources in unity batches (TRELVO_UNITY_BATCH_SIZE
# sources per translation unit; 0 turns unity builds off) and all targets
# share one precompiled header, made once for the first library. Names local
# to a source file must therefore be unique within its target.
set(TRELVO_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity translation unit; 0 compiles each source alone")
function(trelvo_speed_up target)
  if(TRELVO_UNITY_BATCH_SIZE GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TRELVO_UNITY_BATCH_SIZE})
  endif()
  get_property(pch_owner GLOBAL PROPERTY TRELVO_PCH_OWNER)
  # GCC takes a header made with other Qt module macros; clang would not.
  if(pch_owner AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${target} REUSE_FROM ${pch_owner})
  else()
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
    set_property(GLOBAL PROPERTY TRELVO_PCH_OWNER ${target})
  endif()
endfunction()

# The static library trelvo_<name> of cmake/layers.txt. Sources are globbed
# so that adding a file to a folder needs no edit here; the library links
# the libraries its line names and the outside packages given as arguments.
# A library with no sources yet is an interface library.
function(trelvo_library name)
  get_property(names GLOBAL PROPERTY TRELVO_LAYERS)
  if(NOT name IN_LIST names)
    message(FATAL_ERROR "trelvo_library: no line for ${name} in cmake/layers.txt")
  endif()
  get_property(folders GLOBAL PROPERTY TRELVO_LAYER_${name}_FOLDERS)
  get_property(uses GLOBAL PROPERTY TRELVO_LAYER_${name}_USES)
  set(srcs)
  set(dirs)
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
         ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h
         ${CMAKE_SOURCE_DIR}/${folder}/*.ui)
    list(APPEND srcs ${found})
    list(APPEND dirs ${CMAKE_SOURCE_DIR}/${folder})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "(^|/)main\\.cpp$")
  list(TRANSFORM srcs PREPEND ${CMAKE_SOURCE_DIR}/)
  set(links)
  foreach(use IN LISTS uses)
    if(use IN_LIST names)
      list(APPEND links trelvo_${use})
    endif()
  endforeach()

  set(target trelvo_${name})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    set(scope PUBLIC)
    trelvo_speed_up(${target})
    set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS "${dirs}")
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR} ${dirs})
  target_link_libraries(${target} ${scope} ${links} ${ARGN})
endfunction()

# Test executables: one per folder under tests/, every tst_<Class>.cpp in it is
# one CTest test named <folder>.<Class>. Files ending in _gl.cpp need a real GL
# context (run under Xvfb); the others run on the offscreen platform.
# Seconds a test may take (tools/asan.sh gives the slower sanitized build more).
set(TRELVO_TEST_TIMEOUT 300 CACHE STRING "Time limit of each test in seconds")
function(trelvo_tests folder)
  file(GLOB test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/tst_*.cpp)
  if(NOT test_srcs)
    return()
  endif()
  file(GLOB helper_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/common/*.h)
  # The shared main and helpers of tests/common are compiled once for all.
  if(NOT TARGET trelvo_testcommon)
    file(GLOB common_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/common/*.cpp)
    add_library(trelvo_testcommon OBJECT ${common_srcs})
    target_include_directories(trelvo_testcommon PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/common)
    target_link_libraries(trelvo_testcommon PUBLIC ${ARGN} trelvo_res Qt5::Test)
    trelvo_speed_up(trelvo_testcommon)
  endif()
  # The tests' temporary files stay in the build tree (TMPDIR below).
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/testtmp)
  set(exe tst_${folder})
  string(REPLACE "/" "_" exe ${exe})
  add_executable(${exe} ${test_srcs} ${helper_srcs})
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/common ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  target_link_libraries(${exe} PRIVATE trelvo_testcommon ${ARGN} trelvo_res Qt5::Test)
  trelvo_speed_up(${exe})
  add_dependencies(${exe} trelvo_models)
  # Tests find Models/ and the glyph font next to the executable, like the program.
  set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  foreach(src ${test_srcs})
    get_filename_component(name ${src} NAME_WE)
    string(REGEX REPLACE "^tst_" "" cls ${name})
    set(labels ${folder})
    if(cls MATCHES "_gl$")
      list(APPEND labels gl)
      set(env "TRELVO_TEST=1")
    else()
      set(env "QT_QPA_PLATFORM=offscreen;TRELVO_TEST=1")
    endif()
    string(REGEX REPLACE "_gl$" "" cls_name ${cls})
    # A home of its own: tests running side by side never read each other's
    # settings.
    set(home ${CMAKE_BINARY_DIR}/testhome/${folder}/${cls_name})
    file(MAKE_DIRECTORY ${home})
    if(cls MATCHES "_gl$")
      # Each GL test on an X server of its own: a window of one test would
      # otherwise cover another's on the screen that the view tests grab.
      add_test(NAME ${folder}.${cls_name}
               COMMAND bash ${CMAKE_SOURCE_DIR}/tools/own_display.sh $<TARGET_FILE:${exe}> ${cls_name})
    else()
      add_test(NAME ${folder}.${cls_name} COMMAND ${exe} ${cls_name})
    endif()
    set_tests_properties(${folder}.${cls_name} PROPERTIES LABELS "${labels}"
        ENVIRONMENT "${env};HOME=${home};XDG_DATA_HOME=${home}/data;XDG_CONFIG_HOME=${home}/config;TMPDIR=${CMAKE_BINARY_DIR}/testtmp"
        TIMEOUT ${TRELVO_TEST_TIMEOUT})
  endforeach()
endfunction()

# A longer time limit for one test. QTest's own watchdog stops a test
# function (all its data rows together) after 300 s, so a long table gets
# the same limit there as under CTest.
function(trelvo_test_time_limit test seconds)
  math(EXPR ms "${seconds} * 1000")
  # The long tests start first, so that on few cores none of them is left
  # running alone at the end of the suite.
  set_tests_properties(${test} PROPERTIES TIMEOUT ${seconds} COST ${seconds})
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=${ms}")
endfunction()
