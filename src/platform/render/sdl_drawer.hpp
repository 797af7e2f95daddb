#pragma once

#include <SDL2/SDL.h>

#include <compare>
#include <cstddef>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "platform/render/sdl_handles.hpp"
#include "platform/render/texture_cache.hpp"

namespace platform {

// Draws a frame's draw list onto an SDL renderer: a window's or a software one on a surface.
// Pictures come from <assets>/sprites/<name>.svg, rasterised at the size the screen needs;
// text uses DejaVu Sans from <assets>/fonts (or the system copy).
class SdlDrawer {
  public:
    // Pictures are rasterised at sizes rounded up to this step, so a resize within a step
    // reuses the texture.
    static constexpr int kSpriteSizeStep = 16;

    struct Stats {
        std::size_t spritesRasterised = 0;
        std::size_t textsRendered = 0;
    };

    SdlDrawer(SDL_Renderer& renderer, std::filesystem::path assets);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears the renderer to the list's colour and draws the commands in order; the caller
    // presents or reads back. A list made for another size is scaled to the output.
    void Draw(const engine::DrawList& frame);

    // Textures die with a lost render device; the next frame makes them again.
    void ForgetTextures();

    const Stats& stats() const { return stats_; }

  private:
    struct SpriteKey {
        std::string picture;
        int size = 0;
        auto operator<=>(const SpriteKey&) const = default;
    };
    struct TextKey {
        std::string text;
        int fontPx = 0;
        int wrapPx = 0;
        engine::TextAlign align = engine::TextAlign::Center;
        auto operator<=>(const TextKey&) const = default;
    };
    struct Mapping {
        float sx = 1.0f;
        float sy = 1.0f;
        float height = 0.0f;  // output height, for flipping y
        SDL_FPoint operator()(engine::Vec2 p) const { return {p.x * sx, height - p.y * sy}; }
    };

    void DrawOne(const Mapping& map, const engine::DrawSprite& sprite);
    void DrawOne(const Mapping& map, const engine::DrawText& text);
    void DrawOne(const Mapping& map, const engine::DrawLine& line);
    void DrawOne(const Mapping& map, const engine::DrawRect& rect);

    SDL_Texture* SpriteTexture(const std::string& picture, int size);
    SDL_Texture* TextTexture(const TextKey& key);
    TTF_Font* Font(int px);

    SDL_Renderer& renderer_;
    std::filesystem::path assets_;
    std::filesystem::path fontFile_;
    // The font file, read once; every size opens from these bytes, so they outlive fonts_.
    std::vector<char> fontBytes_;
    bool ttfReady_ = false;
    bool fontMissingLogged_ = false;
    std::map<int, FontPtr> fonts_;
    TextureCache<SpriteKey> sprites_{256};
    TextureCache<TextKey> texts_{512};
    std::set<std::string> missingPictures_;
    Stats stats_;
};

}  // namespace platform
