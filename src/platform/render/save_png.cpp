#include "platform/render/save_png.hpp"

#include <SDL2/SDL_image.h>

#include <string>

#include "engine/log/log.hpp"
#include "platform/render/sdl_handles.hpp"

namespace platform {
namespace {

// What the renderer has drawn, as RGB without alpha: a screenshot is what the player sees,
// whatever the target's alpha. Null, with an error line naming what, when it cannot.
SurfacePtr ReadBack(SDL_Renderer* renderer, const std::string& what) {
    const auto fail = [&what](const std::string& why) {
        engine::Log::Error("Cannot save screenshot " + what + ": " + why + ": " + SDL_GetError());
        return SurfacePtr{};
    };
    if (renderer == nullptr) {
        SDL_SetError("no renderer");
        return fail("nothing to read");
    }
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        return fail("no output size");
    }
    SurfacePtr shot{SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24)};
    if (!shot) {
        return fail("no surface");
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) !=
        0) {
        return fail("cannot read pixels");
    }
    return shot;
}

// An SDL stream that writes into a string, so the PNG never passes through a file of SDL's.
struct StringStream {
    static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Out(rw).size()); }
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        const Sint64 size = Size(rw);
        Sint64& at = At(rw);
        const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? at : size;
        if (base + offset < 0) {
            return SDL_SetError("seek before the start");
        }
        at = base + offset;
        return at;
    }
    static size_t Read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        std::string& out = Out(rw);
        Sint64& at = At(rw);
        const std::size_t bytes = size * count;
        const auto start = static_cast<std::size_t>(at);
        if (out.size() < start + bytes) {
            out.resize(start + bytes);
        }
        out.replace(start, bytes, static_cast<const char*>(data), bytes);
        at += static_cast<Sint64>(bytes);
        return count;
    }
    static int Close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
    static std::string& Out(SDL_RWops* rw) {
        return *static_cast<std::string*>(rw->hidden.unknown.data1);
    }
    static Sint64& At(SDL_RWops* rw) { return *static_cast<Sint64*>(rw->hidden.unknown.data2); }
};

}  // namespace

bool SavePng(SDL_Renderer* renderer, const std::filesystem::path& file) {
    const SurfacePtr shot = ReadBack(renderer, file.string());
    if (!shot) {
        return false;
    }
    if (IMG_SavePNG(shot.get(), file.string().c_str()) != 0) {
        engine::Log::Error("Cannot save screenshot " + file.string() +
                           ": cannot write: " + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<std::string> EncodePng(SDL_Renderer* renderer) {
    const SurfacePtr shot = ReadBack(renderer, "(in memory)");
    if (!shot) {
        return std::nullopt;
    }
    std::string png;
    Sint64 at = 0;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) {
        engine::Log::Error(std::string("Cannot encode screenshot: ") + SDL_GetError());
        return std::nullopt;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StringStream::Size;
    rw->seek = StringStream::Seek;
    rw->read = StringStream::Read;
    rw->write = StringStream::Write;
    rw->close = StringStream::Close;
    rw->hidden.unknown.data1 = &png;
    rw->hidden.unknown.data2 = &at;
    // freedst 1: the stream is closed (and freed) whatever happens.
    if (IMG_SavePNG_RW(shot.get(), rw, 1) != 0) {
        engine::Log::Error(std::string("Cannot encode screenshot: ") + SDL_GetError());
        return std::nullopt;
    }
    return png;
}

}  // namespace platform
