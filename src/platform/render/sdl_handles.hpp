#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <memory>
#include <string>

namespace platform {

// Owning handles for SDL objects: the deleter is the matching SDL free function.
template <auto FreeFn>
struct SdlFree {
    template <typename T>
    void operator()(T* p) const {
        if (p != nullptr) {
            FreeFn(p);
        }
    }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlFree<SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlFree<SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlFree<SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlFree<SDL_FreeSurface>>;
using FontPtr = std::unique_ptr<TTF_Font, SdlFree<TTF_CloseFont>>;

// Holds SDL subsystems for its lifetime; SDL counts each subsystem's users, so several
// holders can share them. Once the last one goes, SDL is shut down completely.
class SdlSubsystem {
  public:
    explicit SdlSubsystem(Uint32 flags) : flags_(SDL_InitSubSystem(flags) == 0 ? flags : 0) {
        if (flags_ == 0) {
            error_ = SDL_GetError();
        }
    }
    ~SdlSubsystem() {
        if (flags_ != 0) {
            SDL_QuitSubSystem(flags_);
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
                SDL_Quit();
            }
        }
    }
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool ok() const { return flags_ != 0; }
    // Why SDL refused, kept because later calls overwrite SDL's error text.
    const std::string& error() const { return error_; }

  private:
    Uint32 flags_;
    std::string error_;
};

}  // namespace platform
