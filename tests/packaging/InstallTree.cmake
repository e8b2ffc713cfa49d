# CTest's fixture for the installed-game suite: installs the build tree into PREFIX afresh, as
# `cmake --install BUILD_DIR --prefix PREFIX --strip` would for a player.
foreach(variable BUILD_DIR PREFIX)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "InstallTree.cmake: pass -D${variable}=...")
    endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install into ${PREFIX} failed: ${result}")
endif()
