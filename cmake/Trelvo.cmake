# One static library per source folder. Sources are globbed so that adding a
# file needs no edit here.
function(trelvo_library target dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${dir})
  target_link_libraries(${target} PUBLIC ${ARGN})
  target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
  set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS ${dir})
endfunction()

# Test executables: one per folder under tests/, every tst_<Class>.cpp in it is
# one CTest test named <folder>.<Class>. Files ending in _gl.cpp need a real GL
# context (run under Xvfb); the others run on the offscreen platform.
function(trelvo_tests folder)
  file(GLOB test_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/tst_*.cpp)
  if(NOT test_srcs)
    return()
  endif()
  file(GLOB helper_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/common/*.h ${CMAKE_CURRENT_SOURCE_DIR}/common/*.cpp)
  set(exe tst_${folder})
  string(REPLACE "/" "_" exe ${exe})
  add_executable(${exe} ${test_srcs} ${helper_srcs})
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/common ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  target_link_libraries(${exe} PRIVATE ${ARGN} trelvo_res Qt5::Test)
  target_precompile_headers(${exe} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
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
    add_test(NAME ${folder}.${cls_name} COMMAND ${exe} ${cls_name})
    set_tests_properties(${folder}.${cls_name} PROPERTIES LABELS "${labels}"
        ENVIRONMENT "${env};HOME=${CMAKE_BINARY_DIR}/testhome;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/testhome/data;XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/testhome/config"
        TIMEOUT 300)
    if(cls MATCHES "_gl$")
      # GL tests share one X server: a window of one test would cover
      # another's on the screen that the view tests grab.
      set_tests_properties(${folder}.${cls_name} PROPERTIES RESOURCE_LOCK x_display)
    endif()
  endforeach()
endfunction()
