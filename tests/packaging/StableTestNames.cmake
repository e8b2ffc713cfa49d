# Fails when a CTest name holds a printed test parameter: gtest prints a struct without PrintTo
# as its raw bytes (heap addresses among them), and CMake's discovery then puts those in the
# name, which changes from build to build and run to run. Every gtest_discover_tests call passes
# NO_PRETTY_VALUES, so names are gtest's own: a case's name or its index.
if(NOT DEFINED BUILD_DIR)
    message(FATAL_ERROR "StableTestNames.cmake: pass -DBUILD_DIR=...")
endif()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N WORKING_DIRECTORY ${BUILD_DIR}
    OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "ctest -N failed: ${result}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*(GetParam|TypeParam|byte object)[^\n]*" unstable
    "${listing}")
list(LENGTH unstable count)
if(count GREATER 0)
    list(JOIN unstable "\n" lines)
    message(FATAL_ERROR "${count} test names hold a printed parameter; give their "
        "gtest_discover_tests NO_PRETTY_VALUES:\n${lines}")
endif()
string(REGEX MATCH "Total Tests: ([0-9]+)" total "${listing}")
message(STATUS "${CMAKE_MATCH_1} test names, none with a printed parameter")
