// A linked GLSL program built from a vertex and a fragment source written in the shared subset
// of GLSL 330 and GLSL ES 300; the right version line is put in front for the current context.
// GlRenderer builds its programs once, at start.
#pragma once

#include "engine/core/Result.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>

namespace spinshot {

class GlProgram
{
public:
    // `name` is for messages only.
    [[nodiscard]] static Result<std::unique_ptr<GlProgram>>
    Create(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return id; }
    // The location of a uniform; -1 when the program has none of that name (or optimised it
    // away), which GL ignores on upload.
    GLint Uniform(const char* uniformName) const { return glGetUniformLocation(id, uniformName); }

private:
    explicit GlProgram(GLuint id) : id(id) {}

    GLuint id;
};

}  // namespace spinshot
