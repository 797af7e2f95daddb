#include "platform/render/sdl_drawer.hpp"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/log/log.hpp"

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

int RoundUpToStep(float px) {
    const int whole = std::max(1, static_cast<int>(std::ceil(px)));
    return (whole + SdlDrawer::kSpriteSizeStep - 1) / SdlDrawer::kSpriteSizeStep *
           SdlDrawer::kSpriteSizeStep;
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

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer& renderer, std::filesystem::path assets)
    : renderer_(renderer), assets_(std::move(assets)), fontFile_(FindFont(assets_)) {
    // TTF_Init counts its callers, so each drawer can own one reference.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        engine::Log::Error(std::string("Text is off: ") + TTF_GetError());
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

    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    const SDL_Color clear = ToSdl(frame.clear);
    SDL_SetRenderDrawColor(&renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(&renderer_);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);

    for (const auto& command : frame.commands) {
        std::visit([&](const auto& c) { DrawOne(map, c); }, command);
    }
}

void SdlDrawer::DrawOne(const Mapping& map, const engine::DrawSprite& sprite) {
    const float w = std::abs(sprite.size.x * map.sx);
    const float h = std::abs(sprite.size.y * map.sy);
    if (w < 0.5f || h < 0.5f || sprite.tint.a <= 0.0f) {
        return;
    }
    // The picture keeps its aspect ratio inside a square of the longer side.
    SDL_Texture* texture = SpriteTexture(sprite.picture, RoundUpToStep(std::max(w, h)));
    if (texture == nullptr) {
        return;
    }
    const SDL_FPoint c = map(sprite.center);
    const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
    Tint(texture, sprite.tint);
    // SDL turns clockwise on its y-down screen; the draw list turns counter-clockwise.
    SDL_RenderCopyExF(&renderer_, texture, nullptr, &dst, -static_cast<double>(sprite.rotation),
                      nullptr, SDL_FLIP_NONE);
}

void SdlDrawer::DrawOne(const Mapping& map, const engine::DrawText& text) {
    if (text.text.empty() || text.color.a <= 0.0f || !ttfReady_) {
        return;
    }
    TextKey key;
    key.text = text.text;
    key.fontPx = std::max(1, static_cast<int>(std::lround(text.fontPx * map.sy)));
    key.wrapPx = text.wrapWidth > 0.0f
                     ? std::max(1, static_cast<int>(std::lround(text.wrapWidth * map.sx)))
                     : 0;
    key.align = text.align;
    SDL_Texture* texture = TextTexture(key);
    if (texture == nullptr) {
        return;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_FPoint a = map(text.anchor);
    // Pivot is measured from the box's bottom-left, y up; SDL places by the top-left.
    // The text is rendered at the screen's own pixel size; put on whole pixels and copied
    // one to one it stays as sharp as the font drew it (a small "*" is no smudge).
    const SDL_FRect dst{std::round(a.x - text.pivot.x * static_cast<float>(tw)),
                        std::round(a.y - (1.0f - text.pivot.y) * static_cast<float>(th)),
                        static_cast<float>(tw), static_cast<float>(th)};
    Tint(texture, text.color);
    SDL_RenderCopyF(&renderer_, texture, nullptr, &dst);
}

void SdlDrawer::DrawOne(const Mapping& map, const engine::DrawLine& line) {
    const SDL_FPoint a = map(line.from);
    const SDL_FPoint b = map(line.to);
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float half = line.width * 0.25f * (map.sx + map.sy);
    if (length < 1e-3f || half <= 0.0f || line.color.a <= 0.0f) {
        return;
    }
    const float nx = -dy / length * half;
    const float ny = dx / length * half;
    const SDL_Color color = ToSdl(line.color);
    const std::array<SDL_Vertex, 4> quad{{
        {{a.x + nx, a.y + ny}, color, {0, 0}},
        {{b.x + nx, b.y + ny}, color, {0, 0}},
        {{b.x - nx, b.y - ny}, color, {0, 0}},
        {{a.x - nx, a.y - ny}, color, {0, 0}},
    }};
    constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(&renderer_, nullptr, quad.data(), static_cast<int>(quad.size()),
                       kIndices.data(), static_cast<int>(kIndices.size()));
}

void SdlDrawer::DrawOne(const Mapping& map, const engine::DrawRect& rect) {
    if (rect.color.a <= 0.0f) {
        return;
    }
    const float x0 = rect.rect.x * map.sx;
    const float x1 = (rect.rect.x + rect.rect.w) * map.sx;
    const float top0 = map.height - rect.rect.y * map.sy;
    const float top1 = map.height - (rect.rect.y + rect.rect.h) * map.sy;
    const SDL_FRect dst{std::min(x0, x1), std::min(top0, top1), std::abs(x1 - x0),
                        std::abs(top1 - top0)};
    const SDL_Color color = ToSdl(rect.color);
    SDL_SetRenderDrawColor(&renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(&renderer_, &dst);
}

SDL_Texture* SdlDrawer::SpriteTexture(const std::string& picture, int size) {
    if (missingPictures_.contains(picture)) {
        return nullptr;
    }
    const SpriteKey key{picture, size};
    if (SDL_Texture* cached = sprites_.Find(key)) {
        return cached;
    }
    const auto file = assets_ / "sprites" / (picture + ".svg");
    const auto missing = [&](const std::string& why) {
        missingPictures_.insert(picture);
        engine::Log::Error("Missing picture " + picture + " (" + file.string() + "): " + why);
        return nullptr;
    };
    SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
    if (source == nullptr) {
        return missing(SDL_GetError());
    }
    SurfacePtr surface{IMG_LoadSizedSVG_RW(source, size, size)};
    SDL_RWclose(source);
    if (!surface) {
        return missing(IMG_GetError());
    }
    TexturePtr texture{SDL_CreateTextureFromSurface(&renderer_, surface.get())};
    if (!texture) {
        return missing(SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    ++stats_.spritesRasterised;
    return sprites_.Insert(key, std::move(texture));
}

SDL_Texture* SdlDrawer::TextTexture(const TextKey& key) {
    if (SDL_Texture* cached = texts_.Find(key)) {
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
    return texts_.Insert(key, std::move(texture));
}

TTF_Font* SdlDrawer::Font(int px) {
    if (const auto it = fonts_.find(px); it != fonts_.end()) {
        return it->second.get();
    }
    if (fontMissingLogged_) {
        return nullptr;
    }
    if (fontBytes_.empty()) {
        std::ifstream in(fontFile_, std::ios::binary);
        fontBytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
