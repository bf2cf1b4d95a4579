# Debian's split OpenCV packages ship no CMake config, so the four modules
# the program uses are found by hand.
find_path(OpenCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
add_library(opencv_parts INTERFACE)
target_include_directories(opencv_parts SYSTEM INTERFACE ${OpenCV_INCLUDE_DIR})
foreach(module core imgproc calib3d videoio)
  find_library(OpenCV_${module}_LIBRARY opencv_${module} REQUIRED)
  target_link_libraries(opencv_parts INTERFACE ${OpenCV_${module}_LIBRARY})
endforeach()
