#pragma once

// For this folder's sources only.

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace vokri::engine::sdl {

template <auto Free>
struct Deleter {
    void operator()(auto* object) const { Free(object); }
};

using WindowPtr = std::unique_ptr<SDL_Window, Deleter<SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Deleter<SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, Deleter<SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Deleter<SDL_FreeSurface>>;

/// Passes on a result that tests true, and throws the library's reason for one that does not.
template <class T>
T Check(T result, const char* action) {
    if (!result) throw std::runtime_error(std::string("cannot ") + action + ": " + SDL_GetError());
    return result;
}

/// Keeps one of the library's subsystems running.
class Subsystem {
public:
    Subsystem(Uint32 flag, const char* action) : m_flag(flag) { Check(SDL_InitSubSystem(flag) == 0, action); }
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    ~Subsystem() { SDL_QuitSubSystem(m_flag); }

private:
    Uint32 m_flag;
};

}  // namespace vokri::engine::sdl
