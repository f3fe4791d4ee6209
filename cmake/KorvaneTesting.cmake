# korvane_add_test(name [HEADLESS] SOURCES a.cpp... LIBS lib... [LABELS label...])
# One GoogleTest executable; each test case becomes a CTest test. Fixtures are found
# through the compile definition KORVANE_TEST_DIR (the folder of the test's sources).
# HEADLESS: the test's main installs the headless window backend before the tests run.
include(GoogleTest)
function(korvane_add_test name)
  cmake_parse_arguments(T "HEADLESS" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_HEADLESS)
    if(NOT TARGET korvane_headless_main)
      add_library(korvane_headless_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/headless_main.cpp)
      target_link_libraries(korvane_headless_main PUBLIC ui_headless GTest::gtest)
    endif()
    set(test_main korvane_headless_main)
  else()
    set(test_main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock ${test_main})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    KORVANE_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    KORVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "${T_LABELS}")
endfunction()
