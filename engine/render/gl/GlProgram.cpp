/*
 * Turns two GLSL sources into a linked program that the returned object owns. Each stage is
 * compiled behind a version header chosen for the current context, then both are linked; the first
 * step to fail ends Create with GL's own log in the message, after the GL objects made so far are
 * deleted. The context must be current for creation, use and destruction.
 */
#include "engine/render/gl/GlProgram.h"

#include <fmt/format.h>

#include <array>

namespace spinshot {

namespace {

// The version line must come before any other GLSL. ES gives fragment shaders no default precision
// for float or for sampler2DShadow, so the ES header sets both.
std::string_view VersionHeader()
{
    return epoxy_is_desktop_gl() ? "#version 330 core\n"
                                 : "#version 300 es\nprecision highp float;\n"
                                   "precision highp sampler2DShadow;\n";
}

std::string ShaderLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null, and is 0 without a log; the buffer then still holds one
    // character. Returning through c_str drops the null: a reported 21 gives a string of 20.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.c_str();
}

// Works as ShaderLog does, for link messages, such as a mismatch between the stages' shared
// variables.
std::string ProgramLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return log.c_str();
}

// The compiled shader, or 0 with `error` set.
GLuint Compile(GLenum stage, std::string_view source, std::string& error)
{
    GLuint shader = glCreateShader(stage);
    std::string_view header = VersionHeader();
    // GL joins the two parts in order. Explicit lengths are passed because a string_view need not
    // end in a null.
    std::array<const GLchar*, 2> parts{header.data(), source.data()};
    std::array<GLint, 2> lengths{static_cast<GLint>(header.size()),
                                 static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, parts.data(), lengths.data());
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    // The log goes with the shader, so it is copied out before the delete.
    error = ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

Result<std::unique_ptr<GlProgram>> GlProgram::Create(std::string_view name,
                                                     std::string_view vertexSource,
                                                     std::string_view fragmentSource)
{
    using Created = Result<std::unique_ptr<GlProgram>>;
    std::string error;
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0)
        return Created::Failure(fmt::format("shader '{}': vertex stage: {}", name, error));
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return Created::Failure(fmt::format("shader '{}': fragment stage: {}", name, error));
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it when the program goes, so no later
    // cleanup of the stages is needed.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = ProgramLog(program);
        glDeleteProgram(program);
        return Created::Failure(fmt::format("shader '{}': link: {}", name, error));
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram()
{
    // If the program is still in use, GL puts off the deletion until another one replaces it.
    glDeleteProgram(id);
}

}  // namespace spinshot
