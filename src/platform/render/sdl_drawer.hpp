#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "platform/render/sdl_handles.hpp"
#include "platform/render/svg_raster.hpp"
#include "platform/render/texture_cache.hpp"

namespace platform {

// Draws a frame's draw list onto an SDL renderer: a window's or a software one on a surface.
// Pictures come from <assets>/sprites/<name>.svg, rasterised at the pixel size they are drawn
// at and kept for later frames; text uses DejaVu Sans from <assets>/fonts (or the
// system copy).
class SdlDrawer {
  public:
    // What the drawing is for.
    // Window: a picture whose size changes from frame to frame (a tween, a resize) is drawn
    // from a raster of a near size and rasterised at its own size once that size holds for
    // a second frame; on the software renderer, whose pixels stay from one present to the
    // next, only the areas where something changed are drawn again.
    // Screenshots: every picture is rasterised at once at its size, every frame drawn whole.
    enum class Use { Window, Screenshots };

    struct Stats {
        std::size_t spritesRasterised = 0;
        std::size_t textsRendered = 0;
        std::size_t fullFrames = 0;    // frames drawn whole
        std::size_t partialAreas = 0;  // areas drawn again over the last frame
    };

    SdlDrawer(SDL_Renderer& renderer, std::filesystem::path assets, Use use = Use::Window);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears the renderer to the list's colour and draws the commands in order; the caller
    // presents or reads back. A list made for another size is scaled to the output.
    void Draw(const engine::DrawList& frame);

    // Textures die with a lost render device; the next frame makes them again, whole.
    void ForgetTextures();
    // The renderer's pixels are not the last frame's any more: the next one is drawn whole.
    void ForgetLastFrame() { haveLast_ = false; }

    const Stats& stats() const { return stats_; }
    // The pixel size of the raster a picture was last drawn from (0 x 0: none).
    std::pair<int, int> LastRasterSize(const std::string& picture) const;

  private:
    struct SpriteKey {
        std::string picture;
        int width = 0;
        int height = 0;
        auto operator<=>(const SpriteKey&) const = default;
    };
    struct TextKey {
        std::string text;
        int fontPx = 0;
        int wrapPx = 0;
        engine::TextAlign align = engine::TextAlign::Center;
        auto operator<=>(const TextKey&) const = default;
    };
    using Size = std::pair<int, int>;
    // What the drawer keeps of a picture between frames.
    struct Picture {
        std::optional<SvgSource> source;  // read at its first use
        bool missing = false;
        std::uint64_t lastFrame = 0;    // the last frame that drew it (0: none)
        std::uint64_t frameBefore = 0;  // the one before that
        // Sizes drawn from a near raster, in waitingFrame and in the frame before it.
        std::uint64_t waitingFrame = 0;
        std::vector<Size> waiting;
        std::vector<Size> waitingBefore;
        Size lastRaster{0, 0};
    };
    // One sprite command's texture for this frame, or the raster job that will make it.
    struct Planned {
        const CachedTexture* texture = nullptr;
        std::size_t job = 0;  // index + 1 into jobs_; 0: none
    };
    struct Mapping {
        float sx = 1.0f;
        float sy = 1.0f;
        float height = 0.0f;  // output height, for flipping y
        SDL_FPoint operator()(engine::Vec2 p) const { return {p.x * sx, height - p.y * sy}; }
    };

    static Size RasterSize(const SvgSource& source, float w, float h);
    Planned Plan(const Mapping& map, const engine::DrawSprite& sprite);
    void RasterisePlanned();
    // Where a command lands this frame and with what.
    struct Placed {
        SDL_Rect box{0, 0, 0, 0};  // output pixels it may touch; empty: draws nothing
        const CachedTexture* texture = nullptr;
        SDL_FRect dst{0, 0, 0, 0};
        std::array<SDL_FPoint, 4> quad{};  // a line's corners
        bool copy = false;                 // opaque: copied without blending
        // The command's own clip in output pixels (box lies within it), when it has one.
        std::optional<SDL_Rect> clip;
    };
    Placed Place(const Mapping& map, const engine::DrawSprite& sprite,
                 const Planned& planned) const;
    Placed Place(const Mapping& map, const engine::DrawText& text);
    Placed Place(const Mapping& map, const engine::DrawLine& line) const;
    Placed Place(const Mapping& map, const engine::DrawRect& rect) const;
    // Cuts a placed command to its clip, if it has one: its box shrinks to what it may
    // still touch.
    static void ClipPlaced(const Mapping& map, const engine::DrawCommand& command, Placed& placed);
    // Draws within the area being drawn again (null: the whole output) and the command's
    // own clip.
    void DrawPlaced(const engine::DrawCommand& command, const Placed& placed, const SDL_Rect* area);
    void DrawUnclipped(const engine::DrawCommand& command, const Placed& placed);
    // The areas to draw again over the last frame, or nullopt for the whole output.
    std::optional<std::vector<SDL_Rect>> ChangedAreas(const engine::DrawList& frame, int outW,
                                                      int outH) const;

    Picture* Source(const std::string& picture);
    const CachedTexture* NearRaster(const std::string& picture, Size size);
    const CachedTexture* TextTexture(const TextKey& key);
    TTF_Font* Font(int px);

    SDL_Renderer& renderer_;
    std::filesystem::path assets_;
    Use use_;
    std::filesystem::path fontFile_;
    // The font file, read once; every size opens from these bytes, so they outlive fonts_.
    std::string fontBytes_;
    // The font file, read on a side thread from the start, so the first text does not wait
    // for the disk.
    std::future<std::string> fontRead_;
    bool ttfReady_ = false;
    bool fontMissingLogged_ = false;
    std::map<int, FontPtr> fonts_;
    std::uint64_t frame_ = 1;  // 0 stands for "never" in Picture
    float outW_ = 0.0f;
    float outH_ = 0.0f;
    std::map<std::string, Picture, std::less<>> pictures_;
    TextureCache<SpriteKey> sprites_;
    TextureCache<TextKey> texts_;
    // Reused from frame to frame.
    std::vector<Planned> planned_;
    std::vector<Placed> placed_;
    // The last frame, kept where the renderer's pixels outlive a present (the software
    // renderer's window surface), so the next frame draws only what changed.
    bool partial_ = false;
    bool haveLast_ = false;
    engine::DrawList last_;
    std::vector<Placed> lastPlaced_;
    int lastOutW_ = 0;
    int lastOutH_ = 0;
    const void* lastPixels_ = nullptr;  // the window surface's pixels it was drawn on
    std::vector<RasterJob> jobs_;
    std::vector<SpriteKey> jobKeys_;
    unsigned rasterWorkers_ = 1;
    Stats stats_;
};

}  // namespace platform
