# CTest's fixture for the package suite: makes the Debian package of the build tree in OUT
# afresh, as `make package` does for the release build.
foreach(variable BUILD_DIR OUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "MakeDeb.cmake: pass -D${variable}=...")
    endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB
    -B ${OUT} WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack in ${BUILD_DIR} failed: ${result}")
endif()
