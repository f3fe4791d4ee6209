# korvane_add_test(name SOURCES a.cpp... LIBS lib... [LABELS label...])
# One GoogleTest executable; each test case becomes a CTest test. Fixtures are found
# through the compile definition KORVANE_TEST_DIR (the folder of the test's sources).
include(GoogleTest)
function(korvane_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KORVANE_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    KORVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "${T_LABELS}")
endfunction()
