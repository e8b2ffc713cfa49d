# Builds a file's bytes into the program: writes a C++ source that defines
# `const unsigned char NAME[]` and `const std::size_t NAMESize` in namespace spinshot. CMake
# configures again when the file changes.
function(spinshot_embed_file file name output)
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${file})
    file(CONFIGURE OUTPUT ${output} CONTENT [[
// Written by CMake from @source@ (cmake/EmbedFile.cmake): edit that file, not this one.
#include <cstddef>

namespace spinshot {

extern const unsigned char @name@[] = {@bytes@};
extern const std::size_t @name@Size = @size@;

}  // namespace spinshot
]] @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()
