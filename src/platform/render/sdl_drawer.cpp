#include "platform/render/sdl_drawer.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/log/log.hpp"
#include "engine/render/redraw_areas.hpp"

namespace platform {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Fonts are cheap to reopen from memory; a handful of sizes covers a screen's texts.
constexpr std::size_t kMaxFonts = 16;
// Text smaller than this is hinted to whole pixels.
constexpr int kCrispBelowPx = 16;

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

SDL_Color ToSdl(const engine::Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

void Tint(SDL_Texture* texture, const engine::Color& c) {
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

// Sprite and text textures kept at most; pictures also by their bytes (a board's plane at a
// phone's size is a few megabytes).
constexpr std::size_t kMaxSprites = 256;
constexpr std::size_t kSpriteBytes = std::size_t{64} << 20;
constexpr std::size_t kMaxTexts = 512;
constexpr std::size_t kTextBytes = std::size_t{32} << 20;
// Threads that rasterise the pictures a frame lacks; the drawing thread makes their textures.
constexpr unsigned kMaxRasterWorkers = 6;  // besides the drawing thread
// A raster is drawn for a size it is within this factor of while the size keeps changing.
constexpr float kNearFactor = 1.25f;
// Drawn within this factor of its own aspect, a picture is rasterised at the drawn size.
constexpr float kSameAspect = 1.04f;

// While a picture's size changes it is rasterised at sizes on steps of about a tenth, so a
// tween passes through a few rasters, not one a frame.
int SizeStep(int px) {
    int step = 1;
    while (px >= 16 * step) {
        step *= 2;
    }
    return (px + step - 1) / step * step;
}

bool Covers(const auto& map, const engine::Rect& rect, int outW, int outH) {
    const float x0 = std::min(rect.x, rect.x + rect.w) * map.sx;
    const float x1 = std::max(rect.x, rect.x + rect.w) * map.sx;
    const float y0 = std::min(rect.y, rect.y + rect.h) * map.sy;
    const float y1 = std::max(rect.y, rect.y + rect.h) * map.sy;
    return x0 <= 0.0f && y0 <= 0.0f && x1 >= static_cast<float>(outW) &&
           y1 >= static_cast<float>(outH);
}

// The whole pixels a drawing touches, with a margin for smoothed edges, within the output;
// empty when it is off the output.
SDL_Rect Box(float x0, float y0, float x1, float y1, float outW, float outH) {
    constexpr float kMargin = 2.0f;
    const float left = std::max(0.0f, std::floor(x0) - kMargin);
    const float top = std::max(0.0f, std::floor(y0) - kMargin);
    const float right = std::min(outW, std::ceil(x1) + kMargin);
    const float bottom = std::min(outH, std::ceil(y1) + kMargin);
    if (right <= left || bottom <= top) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
}

bool Contains(const std::vector<std::pair<int, int>>& sizes, std::pair<int, int> size) {
    return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
}

int WrappedAlign(engine::TextAlign align) {
    switch (align) {
        case engine::TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case engine::TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case engine::TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

std::filesystem::path FindFont(const std::filesystem::path& assets) {
    std::error_code ec;
    const auto bundled = assets / "fonts" / "DejaVuSans.ttf";
    if (std::filesystem::is_regular_file(bundled, ec)) {
        return bundled;
    }
    if (std::filesystem::is_regular_file(kSystemFont, ec)) {
        return kSystemFont;
    }
    return bundled;  // named in the error line when text is first drawn
}

// A whole file in one read (a picture's text, the font); empty when it cannot be read.
std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size <= 0) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) {
        return {};
    }
    return bytes;
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer& renderer, std::filesystem::path assets, Use use)
    : renderer_(renderer),
      assets_(std::move(assets)),
      use_(use),
      fontFile_(FindFont(assets_)),
      sprites_(kMaxSprites, kSpriteBytes),
      texts_(kMaxTexts, kTextBytes),
      rasterWorkers_(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxRasterWorkers)) {
    SDL_RendererInfo info{};
    partial_ = use_ == Use::Window && SDL_GetRendererInfo(&renderer_, &info) == 0 &&
               info.name != nullptr && std::string_view(info.name) == "software";
    // TTF_Init counts its callers, so each drawer can own one reference.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        engine::Log::Error(std::string("Text is off: ") + TTF_GetError());
    } else {
        try {
            fontRead_ = std::async(std::launch::async, ReadWhole, fontFile_);
        } catch (const std::system_error&) {
            // No thread to spare: the font is read when text is first drawn.
        }
    }
}

SdlDrawer::~SdlDrawer() {
    fonts_.clear();
    if (ttfReady_) {
        TTF_Quit();
    }
}

void SdlDrawer::ForgetTextures() {
    sprites_.Clear();
    texts_.Clear();
    haveLast_ = false;
}

void SdlDrawer::Draw(const engine::DrawList& frame) {
    int outW = 0;
    int outH = 0;
    SDL_GetRendererOutputSize(&renderer_, &outW, &outH);
    Mapping map;
    map.height = static_cast<float>(outH);
    if (frame.width > 0 && frame.height > 0) {
        map.sx = static_cast<float>(outW) / static_cast<float>(frame.width);
        map.sy = static_cast<float>(outH) / static_cast<float>(frame.height);
    }

    outW_ = static_cast<float>(outW);
    outH_ = static_cast<float>(outH);
    // Every picture the frame shows and lacks is rasterised before drawing starts, side by side.
    ++frame_;
    planned_.assign(frame.commands.size(), Planned{});
    jobs_.clear();
    jobKeys_.clear();
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        if (const auto* sprite = std::get_if<engine::DrawSprite>(&frame.commands[i])) {
            planned_[i] = Plan(map, *sprite);
        }
    }
    RasterisePlanned();

    placed_.assign(frame.commands.size(), Placed{});
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        std::visit(
            [&](const auto& c) {
                if constexpr (std::is_same_v<std::decay_t<decltype(c)>, engine::DrawSprite>) {
                    placed_[i] = Place(map, c, planned_[i]);
                } else {
                    placed_[i] = Place(map, c);
                }
            },
            frame.commands[i]);
        ClipPlaced(map, frame.commands[i], placed_[i]);
    }

    // A window's surface made again (a resize and back) holds none of the last frame.
    const void* pixels = nullptr;
    if (SDL_Window* window = partial_ ? SDL_RenderGetWindow(&renderer_) : nullptr) {
        const SDL_Surface* surface = SDL_GetWindowSurface(window);
        pixels = surface != nullptr ? surface->pixels : nullptr;
        if (pixels != lastPixels_) {
            haveLast_ = false;
        }
    }
    const std::optional<std::vector<SDL_Rect>> changed = ChangedAreas(frame, outW, outH);
    if (!changed) {
        ++stats_.fullFrames;
        // A frame that starts with an opaque rect over the whole output needs no clear.
        const auto* first = frame.commands.empty()
                                ? nullptr
                                : std::get_if<engine::DrawRect>(&frame.commands.front());
        if (first == nullptr || first->color.a < 1.0f || first->clip ||
            !Covers(map, first->rect, outW, outH)) {
            SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
            const SDL_Color clear = ToSdl(frame.clear);
            SDL_SetRenderDrawColor(&renderer_, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderClear(&renderer_);
        }
        for (std::size_t i = 0; i < frame.commands.size(); ++i) {
            DrawPlaced(frame.commands[i], placed_[i], nullptr);
        }
    } else {
        // Only the areas where something changed are drawn again, every command over them
        // in order, on the last frame's pixels.
        for (const SDL_Rect& area : *changed) {
            ++stats_.partialAreas;
            SDL_RenderSetClipRect(&renderer_, &area);
            SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
            const SDL_Color clear = ToSdl(frame.clear);
            SDL_SetRenderDrawColor(&renderer_, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderFillRect(&renderer_, &area);
            for (std::size_t i = 0; i < frame.commands.size(); ++i) {
                if (SDL_HasIntersection(&placed_[i].box, &area)) {
                    DrawPlaced(frame.commands[i], placed_[i], &area);
                }
            }
        }
        SDL_RenderSetClipRect(&renderer_, nullptr);
    }

    if (partial_) {
        last_ = frame;
        lastPlaced_.swap(placed_);
        lastOutW_ = outW;
        lastOutH_ = outH;
        lastPixels_ = pixels;
        haveLast_ = true;
    }
}

std::optional<std::vector<SDL_Rect>> SdlDrawer::ChangedAreas(const engine::DrawList& frame,
                                                             int outW, int outH) const {
    if (!partial_ || !haveLast_ || outW != lastOutW_ || outH != lastOutH_ ||
        frame.width != last_.width || frame.height != last_.height ||
        !(frame.clear == last_.clear) || frame.commands.size() != last_.commands.size() ||
        SDL_GetRenderTarget(&renderer_) != nullptr) {
        return std::nullopt;
    }
    const auto box = [](const SDL_Rect& r) { return engine::PixelBox{r.x, r.y, r.w, r.h}; };
    engine::RedrawAreas redraw;
    for (std::size_t i = 0; i < frame.commands.size(); ++i) {
        const Placed& now = placed_[i];
        const Placed& before = lastPlaced_[i];
        if (now.texture != before.texture || !SDL_RectEquals(&now.box, &before.box) ||
            !(frame.commands[i] == last_.commands[i])) {
            redraw.Changed(box(before.box), box(now.box));
        }
    }
    const auto areas = redraw.Take(outW, outH);
    if (!areas) {
        return std::nullopt;  // most of the screen: one plain pass is cheaper
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(areas->size());
    for (const engine::PixelBox& area : *areas) {
        rects.push_back(SDL_Rect{area.x, area.y, area.w, area.h});
    }
    return rects;
}

std::pair<int, int> SdlDrawer::LastRasterSize(const std::string& picture) const {
    const auto it = pictures_.find(picture);
    return it == pictures_.end() ? Size{0, 0} : it->second.lastRaster;
}

// The texture is made at the whole pixels the picture covers. Drawn at another aspect than its
// own (a panel over a bar), it is rasterised at its own aspect, its longer drawn side covered,
// and stretched when copied: strokes then stretch with the picture, as everywhere else it is
// drawn, where the rasteriser would widen them evenly.
SdlDrawer::Size SdlDrawer::RasterSize(const SvgSource& source, float w, float h) {
    const float vw = source.viewWidth();
    const float vh = source.viewHeight();
    if (std::abs(std::log((w / h) / (vw / vh))) > std::log(kSameAspect)) {
        const float longer = std::max(w, h);
        const float scale = std::min(longer / vw, longer / vh);
        w = vw * scale;
        h = vh * scale;
    }
    return {std::max(1, static_cast<int>(std::lround(w))),
            std::max(1, static_cast<int>(std::lround(h)))};
}

SdlDrawer::Planned SdlDrawer::Plan(const Mapping& map, const engine::DrawSprite& sprite) {
    const float w = std::abs(sprite.size.x * map.sx);
    const float h = std::abs(sprite.size.y * map.sy);
    if (w < 0.5f || h < 0.5f || sprite.tint.a <= 0.0f) {
        return {};
    }
    // Wholly off the output (a panel slid out of sight, the play screen before it slides in):
    // nothing to rasterise yet; it is made in the frame it comes into view, so a frame is not
    // held back by pictures nobody sees.
    const SDL_FPoint c = map(sprite.center);
    const bool upright = std::fmod(sprite.rotation, 360.0f) == 0.0f;
    const float rx = upright ? w * 0.5f : 0.5f * std::hypot(w, h);
    const float ry = upright ? h * 0.5f : rx;
    if (c.x + rx <= 0.0f || c.y + ry <= 0.0f || c.x - rx >= outW_ || c.y - ry >= outH_) {
        return {};
    }
    Picture* picture = Source(sprite.picture);
    if (picture == nullptr) {
        return {};
    }
    if (picture->lastFrame != frame_) {
        picture->frameBefore = picture->lastFrame;
        picture->lastFrame = frame_;
    }
    const bool drawnLastFrame = picture->frameBefore + 1 == frame_;

    const Size exact = RasterSize(*picture->source, w, h);
    SpriteKey key{sprite.picture, exact.first, exact.second};
    if (const CachedTexture* hit = sprites_.Find(key, frame_)) {
        picture->lastRaster = exact;
        return {hit, 0};
    }

    // Drawn last frame at another size and not at this one: the size is on the move.
    const auto waitedBefore = [&] {
        if (picture->waitingFrame == frame_) {
            return Contains(picture->waitingBefore, exact);
        }
        return picture->waitingFrame + 1 == frame_ && Contains(picture->waiting, exact);
    };
    if (use_ == Use::Window && drawnLastFrame && !waitedBefore()) {
        if (picture->waitingFrame != frame_) {
            picture->waitingBefore.clear();
            if (picture->waitingFrame + 1 == frame_) {
                picture->waitingBefore.swap(picture->waiting);
            }
            picture->waiting.clear();
            picture->waitingFrame = frame_;
        }
        if (!Contains(picture->waiting, exact)) {
            picture->waiting.push_back(exact);
        }
        if (const CachedTexture* near = NearRaster(sprite.picture, exact)) {
            return {near, 0};
        }
        key.width = SizeStep(exact.first);
        key.height = SizeStep(exact.second);
        if (const CachedTexture* stepped = sprites_.Find(key, frame_)) {
            picture->lastRaster = {key.width, key.height};
            return {stepped, 0};
        }
    }

    picture->lastRaster = {key.width, key.height};
    for (std::size_t j = 0; j < jobKeys_.size(); ++j) {
        if (jobKeys_[j] == key) {
            return {nullptr, j + 1};
        }
    }
    jobs_.push_back(RasterJob{&*picture->source, key.width, key.height, nullptr, false, {}});
    jobKeys_.push_back(std::move(key));
    return {nullptr, jobs_.size()};
}

const CachedTexture* SdlDrawer::NearRaster(const std::string& picture, Size size) {
    const float limit = std::log(kNearFactor);
    float bestDistance = limit;
    std::optional<SpriteKey> best;
    sprites_.VisitFrom(SpriteKey{picture, 0, 0}, [&](const SpriteKey& key, const CachedTexture&) {
        if (key.picture != picture) {
            return false;
        }
        const float distance = std::max(
            std::abs(std::log(static_cast<float>(key.width) / static_cast<float>(size.first))),
            std::abs(std::log(static_cast<float>(key.height) / static_cast<float>(size.second))));
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = key;
        }
        return true;
    });
    if (!best) {
        return nullptr;
    }
    pictures_.find(picture)->second.lastRaster = {best->width, best->height};
    return sprites_.Find(*best, frame_);
}

SdlDrawer::Picture* SdlDrawer::Source(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) {
        it = pictures_.emplace(name, Picture{}).first;
        Picture& picture = it->second;
        const auto file = assets_ / "sprites" / (name + ".svg");
        std::string text = ReadWhole(file);
        if (text.empty()) {
            picture.missing = true;
            engine::Log::Error("Missing picture " + name + " (" + file.string() +
                               "): cannot read the file");
        } else if (picture.source = SvgSource::Parse(std::move(text)); !picture.source) {
            picture.missing = true;
            engine::Log::Error("Missing picture " + name + " (" + file.string() +
                               "): no <svg> element with a size");
        }
    }
    return it->second.missing ? nullptr : &it->second;
}

void SdlDrawer::RasterisePlanned() {
    if (jobs_.empty()) {
        return;
    }
    // In the format the renderer draws in, so that drawing a picture is a plain copy; each
    // texture is made as soon as its picture is done, while the others are rasterised.
    std::vector<const CachedTexture*> made(jobs_.size(), nullptr);
    RasteriseAll(jobs_, rasterWorkers_, SDL_PIXELFORMAT_ARGB8888, [&](std::size_t k) {
        RasterJob& job = jobs_[k];
        const std::string& name = jobKeys_[k].picture;
        const auto missing = [&](const std::string& why) {
            pictures_.find(name)->second.missing = true;
            engine::Log::Error("Missing picture " + name + " (" +
                               (assets_ / "sprites" / (name + ".svg")).string() + "): " + why);
        };
        if (!job.surface) {
            missing(job.error);
            return;
        }
        TexturePtr texture{SDL_CreateTextureFromSurface(&renderer_, job.surface.get())};
        if (!texture) {
            missing(SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        ++stats_.spritesRasterised;
        made[k] = sprites_.Insert(
            jobKeys_[k], CachedTexture{std::move(texture), job.width, job.height, job.opaque},
            frame_);
        job.surface.reset();
    });
    for (Planned& planned : planned_) {
        if (planned.job != 0) {
            planned.texture = made[planned.job - 1];
        }
    }
}

SdlDrawer::Placed SdlDrawer::Place(const Mapping& map, const engine::DrawSprite& sprite,
                                   const Planned& planned) const {
    Placed placed;
    if (planned.texture == nullptr) {
        return placed;
    }
    const float w = std::abs(sprite.size.x * map.sx);
    const float h = std::abs(sprite.size.y * map.sy);
    const SDL_FPoint c = map(sprite.center);
    SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    const bool upright = std::fmod(sprite.rotation, 360.0f) == 0.0f;
    const float rw = static_cast<float>(planned.texture->width);
    const float rh = static_cast<float>(planned.texture->height);
    if (upright && std::abs(rw - w) <= 0.5f && std::abs(rh - h) <= 0.5f) {
        // Rasterised at this size: put on whole pixels, the raster is copied one to one,
        // sharp and without a resampling pass.
        dst = SDL_FRect{std::round(c.x - rw * 0.5f), std::round(c.y - rh * 0.5f), rw, rh};
    }
    // Turned any way about its centre, it stays within half its diagonal.
    const float reach = upright ? 0.0f : 0.5f * std::hypot(dst.w, dst.h);
    const float cx = dst.x + dst.w * 0.5f;
    const float cy = dst.y + dst.h * 0.5f;
    const float rx = upright ? dst.w * 0.5f : reach;
    const float ry = upright ? dst.h * 0.5f : reach;
    placed.box = Box(cx - rx, cy - ry, cx + rx, cy + ry, outW_, outH_);
    if (placed.box.w <= 0 || placed.box.h <= 0) {
        return placed;  // off the output: nothing to copy
    }
    placed.texture = planned.texture;
    placed.dst = dst;
    // An opaque picture drawn upright and untinted by alpha is copied, not blended.
    placed.copy = planned.texture->opaque && sprite.tint.a >= 1.0f && upright;
    return placed;
}

SdlDrawer::Placed SdlDrawer::Place(const Mapping& map, const engine::DrawText& text) {
    Placed placed;
    if (text.text.empty() || text.color.a <= 0.0f || !ttfReady_) {
        return placed;
    }
    TextKey key;
    key.text = text.text;
    key.fontPx = std::max(1, static_cast<int>(std::lround(text.fontPx * map.sy)));
    key.wrapPx = text.wrapWidth > 0.0f
                     ? std::max(1, static_cast<int>(std::lround(text.wrapWidth * map.sx)))
                     : 0;
    key.align = text.align;
    // Surely off the output (a panel slid out of sight): not
    // rendered until it comes into view. The bounds are generous: an em and a half across per
    // byte (or the wrap width), a line and a half per line (per byte when wrapped).
    const SDL_FPoint a = map(text.anchor);
    const float bytes = static_cast<float>(text.text.size());
    const auto em = static_cast<float>(key.fontPx);
    const float lines =
        key.wrapPx > 0
            ? bytes
            : 1.0f + static_cast<float>(std::count(text.text.begin(), text.text.end(), '\n'));
    const float reachX = key.wrapPx > 0 ? static_cast<float>(key.wrapPx) : 1.5f * em * bytes;
    const float reachY = 1.5f * em * lines;
    if (a.x + reachX <= 0.0f || a.y + reachY <= 0.0f || a.x - reachX >= outW_ ||
        a.y - reachY >= outH_) {
        return placed;
    }
    const CachedTexture* cached = TextTexture(key);
    if (cached == nullptr) {
        return placed;
    }
    const auto tw = static_cast<float>(cached->width);
    const auto th = static_cast<float>(cached->height);
    // Pivot is measured from the box's bottom-left, y up; SDL places by the top-left.
    // The text is rendered at the screen's own pixel size; put on whole pixels and copied
    // one to one it stays as sharp as the font drew it (a small "*" is no smudge).
    placed.dst = SDL_FRect{std::round(a.x - text.pivot.x * tw),
                           std::round(a.y - (1.0f - text.pivot.y) * th), tw, th};
    placed.box =
        Box(placed.dst.x, placed.dst.y, placed.dst.x + tw, placed.dst.y + th, outW_, outH_);
    placed.texture = cached;
    return placed;
}

SdlDrawer::Placed SdlDrawer::Place(const Mapping& map, const engine::DrawLine& line) const {
    Placed placed;
    const SDL_FPoint a = map(line.from);
    const SDL_FPoint b = map(line.to);
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float half = line.width * 0.25f * (map.sx + map.sy);
    if (length < 1e-3f || half <= 0.0f || line.color.a <= 0.0f) {
        return placed;
    }
    const float nx = -dy / length * half;
    const float ny = dx / length * half;
    placed.quad = {SDL_FPoint{a.x + nx, a.y + ny}, SDL_FPoint{b.x + nx, b.y + ny},
                   SDL_FPoint{b.x - nx, b.y - ny}, SDL_FPoint{a.x - nx, a.y - ny}};
    placed.box =
        Box(std::min(a.x, b.x) - std::abs(nx), std::min(a.y, b.y) - std::abs(ny),
            std::max(a.x, b.x) + std::abs(nx), std::max(a.y, b.y) + std::abs(ny), outW_, outH_);
    return placed;
}

SdlDrawer::Placed SdlDrawer::Place(const Mapping& map, const engine::DrawRect& rect) const {
    Placed placed;
    if (rect.color.a <= 0.0f) {
        return placed;
    }
    const float x0 = rect.rect.x * map.sx;
    const float x1 = (rect.rect.x + rect.rect.w) * map.sx;
    const float top0 = map.height - rect.rect.y * map.sy;
    const float top1 = map.height - (rect.rect.y + rect.rect.h) * map.sy;
    placed.dst =
        SDL_FRect{std::min(x0, x1), std::min(top0, top1), std::abs(x1 - x0), std::abs(top1 - top0)};
    placed.box = Box(placed.dst.x, placed.dst.y, placed.dst.x + placed.dst.w,
                     placed.dst.y + placed.dst.h, outW_, outH_);
    return placed;
}

void SdlDrawer::ClipPlaced(const Mapping& map, const engine::DrawCommand& command, Placed& placed) {
    const std::optional<engine::Rect>& clip = engine::ClipOf(command);
    if (!clip) {
        return;
    }
    // Whole pixels: an edge shared by two clips (or a clip and a panel) falls on one line.
    const auto x0 = static_cast<int>(std::lround(clip->x * map.sx));
    const auto x1 = static_cast<int>(std::lround((clip->x + clip->w) * map.sx));
    const auto top = static_cast<int>(std::lround(map.height - (clip->y + clip->h) * map.sy));
    const auto bottom = static_cast<int>(std::lround(map.height - clip->y * map.sy));
    const SDL_Rect cut{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_Rect inside{0, 0, 0, 0};
    if (!SDL_IntersectRect(&placed.box, &cut, &inside)) {
        inside = SDL_Rect{0, 0, 0, 0};
    }
    placed.box = inside;
    placed.clip = cut;
}

void SdlDrawer::DrawPlaced(const engine::DrawCommand& command, const Placed& placed,
                           const SDL_Rect* area) {
    if (placed.box.w <= 0 || placed.box.h <= 0) {
        return;
    }
    if (placed.clip) {
        SDL_Rect cut = *placed.clip;
        if (area != nullptr && !SDL_IntersectRect(area, &*placed.clip, &cut)) {
            return;
        }
        SDL_RenderSetClipRect(&renderer_, &cut);
    }
    DrawUnclipped(command, placed);
    if (placed.clip) {
        SDL_RenderSetClipRect(&renderer_, area);
    }
}

void SdlDrawer::DrawUnclipped(const engine::DrawCommand& command, const Placed& placed) {
    if (const auto* sprite = std::get_if<engine::DrawSprite>(&command)) {
        SDL_Texture* texture = placed.texture->texture.get();
        Tint(texture, sprite->tint);
        SDL_SetTextureBlendMode(texture, placed.copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // SDL turns clockwise on its y-down screen; the draw list turns counter-clockwise.
        SDL_RenderCopyExF(&renderer_, texture, nullptr, &placed.dst,
                          -static_cast<double>(sprite->rotation), nullptr, SDL_FLIP_NONE);
    } else if (const auto* text = std::get_if<engine::DrawText>(&command)) {
        SDL_Texture* texture = placed.texture->texture.get();
        Tint(texture, text->color);
        SDL_RenderCopyF(&renderer_, texture, nullptr, &placed.dst);
    } else if (const auto* line = std::get_if<engine::DrawLine>(&command)) {
        const SDL_Color color = ToSdl(line->color);
        SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
        std::array<SDL_Vertex, 4> quad{};
        for (std::size_t k = 0; k < quad.size(); ++k) {
            quad[k] = SDL_Vertex{placed.quad[k], color, {0, 0}};
        }
        constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(&renderer_, nullptr, quad.data(), static_cast<int>(quad.size()),
                           kIndices.data(), static_cast<int>(kIndices.size()));
    } else if (const auto* rect = std::get_if<engine::DrawRect>(&command)) {
        const SDL_Color color = ToSdl(rect->color);
        // Opaque fills overwrite: a software renderer fills them without a blending pass.
        SDL_SetRenderDrawBlendMode(&renderer_,
                                   color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(&renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(&renderer_, &placed.dst);
    }
}

const CachedTexture* SdlDrawer::TextTexture(const TextKey& key) {
    if (const CachedTexture* cached = texts_.Find(key, frame_)) {
        return cached;
    }
    TTF_Font* font = Font(key.fontPx);
    if (font == nullptr) {
        return nullptr;
    }
    // Rendered white and tinted when drawn, so a colour change reuses the texture.
    const SDL_Color white{255, 255, 255, 255};
    SurfacePtr surface;
    if (key.wrapPx > 0 || key.text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, WrappedAlign(key.align));
        surface.reset(TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white,
                                                     static_cast<Uint32>(key.wrapPx)));
    } else {
        surface.reset(TTF_RenderUTF8_Blended(font, key.text.c_str(), white));
    }
    if (!surface) {
        engine::Log::Error("Cannot render text \"" + key.text + "\": " + TTF_GetError());
        return nullptr;
    }
    TexturePtr texture{SDL_CreateTextureFromSurface(&renderer_, surface.get())};
    if (!texture) {
        engine::Log::Error("Cannot make a texture for text \"" + key.text +
                           "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    ++stats_.textsRendered;
    return texts_.Insert(key, CachedTexture{std::move(texture), surface->w, surface->h, false},
                         frame_);
}

TTF_Font* SdlDrawer::Font(int px) {
    if (const auto it = fonts_.find(px); it != fonts_.end()) {
        return it->second.get();
    }
    if (fontMissingLogged_) {
        return nullptr;
    }
    if (fontBytes_.empty()) {
        fontBytes_ = fontRead_.valid() ? fontRead_.get() : ReadWhole(fontFile_);
    }
    FontPtr font;
    if (!fontBytes_.empty()) {
        font.reset(TTF_OpenFontRW(
            SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())), 1, px));
    } else {
        TTF_SetError("cannot read the file");
    }
    if (!font) {
        fontMissingLogged_ = true;
        engine::Log::Error("Missing font " + fontFile_.string() + ": " + TTF_GetError());
        return nullptr;
    }
    // At a few pixels a glyph's anti-aliased edges are all there is of it (the count's "*"
    // turns into a smudge); hinted to whole pixels it keeps its shape.
    if (px < kCrispBelowPx) {
        TTF_SetFontHinting(font.get(), TTF_HINTING_MONO);
    }
    if (fonts_.size() >= kMaxFonts) {
        fonts_.clear();
    }
    return fonts_.emplace(px, std::move(font)).first->second.get();
}

}  // namespace platform
