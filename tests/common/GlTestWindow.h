// A hidden SDL window with an OpenGL 3.3 core context for the window tests of the renderers
// (CTest runs them under Xvfb). The context stays current for the window's life.
#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>

#include <string>

namespace spinshot::test {

class GlTestWindow
{
public:
    explicit GlTestWindow(glm::ivec2 size, int samples = 0)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window = SDL_CreateWindow("GlTestWindow", 0, 0, size.x, size.y,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window == nullptr) {
            error = SDL_GetError();
            return;
        }
        context = SDL_GL_CreateContext(window);
        if (context == nullptr)
            error = SDL_GetError();
    }
    ~GlTestWindow()
    {
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlTestWindow(const GlTestWindow&) = delete;
    GlTestWindow& operator=(const GlTestWindow&) = delete;

    // Empty when the window and its context are up.
    std::string error;

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

}  // namespace spinshot::test
