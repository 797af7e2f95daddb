/*
 * Builds one large image from many small ones. The constructor computes the grid, creates one
 * full-size canvas plus small scratch canvases, then paints the background and title. Each added
 * cell is drawn piece by piece on the scratch canvases, which are reused, and every piece is
 * copied to its place before the next overwrites it. Saving writes the full-size canvas to a PNG,
 * so it comes after the last cell has been added.
 */
#include "contact_sheet.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/log/log.hpp"
#include "platform/render/save_png.hpp"
#include "platform/render/sdl_drawer.hpp"
#include "platform/render/sdl_handles.hpp"

namespace gallery {

// A surface with a software renderer and the game's drawer on it.
struct ContactSheet::Canvas {
    // Order matters: members are destroyed in reverse, so the drawer goes before the renderer it
    // uses, and the renderer before the surface it draws into.
    platform::SurfacePtr surface;
    platform::RendererPtr renderer;
    std::unique_ptr<platform::SdlDrawer> drawer;
    int width = 0;
    int height = 0;

    Canvas(const std::filesystem::path& assets, int w, int h) : width(w), height(h) {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface) {
            throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
        }
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) {
            throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
        }
        drawer = std::make_unique<platform::SdlDrawer>(*renderer, assets);
        // Copied into the sheet as they are, not blended.
        SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    }

    void Draw(const engine::DrawList& list) {
        drawer->Draw(list);
        // SDL may batch render commands. The surface is read directly afterwards, by a blit, a
        // stretch or the PNG writer, so the pixels must be there by now.
        SDL_RenderFlush(renderer.get());
    }
};

namespace {

const engine::Color kSheetColor = engine::Color::Rgb(0x1E2328);
const engine::Color kCaptionColor = engine::Color::Rgb(0xE8E8E8);
const engine::Color kFailColor = engine::Color::Rgb(0xFF5A4A);

}  // namespace

ContactSheet::ContactSheet(std::filesystem::path assetsFolder, std::string title, int cellCount)
    : title_(std::move(title)) {
    // At least one cell, since zero columns would divide by zero here and in Add. The count fixes
    // the sheet's size for good, so it must cover every later Add.
    const int cells = std::max(cellCount, 1);
    columns_ = std::min(cells, kMaxColumns);
    // Rounds up: 12 cells in 5 columns give (12 + 4) / 5 = 3 rows, on a sheet 2874 wide and 1694
    // high.
    const int rows = (cells + columns_ - 1) / columns_;
    const int cellWidth = 2 * kThumbWidth + kPairGap;
    const int cellHeight = kCaptionHeight + kThumbHeight;
    const int width = columns_ * cellWidth + (columns_ + 1) * kCellGap;
    const int height = kTitleHeight + rows * cellHeight + (rows + 1) * kCellGap;
    sheet_ = std::make_unique<Canvas>(assetsFolder, width, height);
    thumb_ = std::make_unique<Canvas>(assetsFolder, kThumbWidth * kOversample,
                                      kThumbHeight * kOversample);
    small_ = std::make_unique<Canvas>(assetsFolder, kThumbWidth, kThumbHeight);
    caption_ = std::make_unique<Canvas>(assetsFolder, kThumbWidth, kCaptionHeight);
    titleStrip_ = std::make_unique<Canvas>(assetsFolder, width, kTitleHeight);

    // Fills the whole sheet first, because the gaps between cells are never drawn again.
    sheet_->Draw(engine::DrawList{width, height, kSheetColor, {}});
    engine::DrawList strip{width, kTitleHeight, kSheetColor, {}};
    engine::DrawText text;
    text.text = title_;
    text.anchor = {static_cast<float>(kCellGap), kTitleHeight * 0.5f};
    text.pivot = {0.0f, 0.5f};
    text.fontPx = 36.0f;
    text.color = kCaptionColor;
    text.align = engine::TextAlign::Left;
    strip.commands.emplace_back(text);
    titleStrip_->Draw(strip);
    Blit(*titleStrip_, 0, 0);
}

// Defined here, where Canvas is complete, as the unique_ptr members need that to delete it.
ContactSheet::~ContactSheet() = default;

void ContactSheet::Blit(const Canvas& canvas, int x, int yFromTop) {
    // SDL writes the clipped rectangle back into its argument, hence a local one. The size in it
    // is ignored: the copy is never scaled.
    SDL_Rect to{x, yFromTop, canvas.width, canvas.height};
    SDL_BlitSurface(canvas.surface.get(), nullptr, sheet_->surface.get(), &to);
}

void ContactSheet::DrawCaption(const std::string& text, engine::Color color, int width, int x,
                               int yFromTop, engine::TextAlign align) {
    engine::DrawList list{width, kCaptionHeight, kSheetColor, {}};
    engine::DrawText caption;
    caption.text = text;
    caption.fontPx = 20.0f;
    caption.color = color;
    caption.align = align;
    const bool left = align == engine::TextAlign::Left;
    // Left-aligned text starts 2 pixels in; otherwise anchor and pivot both sit at the middle, 135
    // for a width of 270.
    caption.anchor = {left ? 2.0f : width * 0.5f, kCaptionHeight * 0.5f};
    caption.pivot = {left ? 0.0f : 0.5f, 0.5f};
    list.commands.emplace_back(caption);
    caption_->Draw(list);
    Blit(*caption_, x, yFromTop);
}

void ContactSheet::Add(const Cell& cell) {
    // Cells fill row by row. The seventh has added_ = 6, so column 1 and row 1, which puts its
    // corner at x = 24 + 570 = 594 and y = 80 + 538 = 618.
    const int column = added_ % columns_;
    const int row = added_ / columns_;
    ++added_;
    const int cellWidth = 2 * kThumbWidth + kPairGap;
    const int cellHeight = kCaptionHeight + kThumbHeight;
    const int x = kCellGap + column * (cellWidth + kCellGap);
    const int y = kTitleHeight + kCellGap + row * (cellHeight + kCellGap);

    DrawCaption(cell.caption, kCaptionColor, kThumbWidth, x, y, engine::TextAlign::Left);
    DrawCaption(cell.solvedNote, cell.failed ? kFailColor : kCaptionColor, kThumbWidth,
                x + kThumbWidth + kPairGap, y, engine::TextAlign::Left);
    AddThumbnail(cell.start, x, y + kCaptionHeight);
    AddThumbnail(cell.solved, x + kThumbWidth + kPairGap, y + kCaptionHeight);
}

void ContactSheet::AddThumbnail(const engine::DrawList& frame, int x, int yFromTop) {
    thumb_->Draw(frame);
    // Halves 540x960 to 270x480. A failure is logged and does not stop the sheet.
    if (SDL_SoftStretchLinear(thumb_->surface.get(), nullptr, small_->surface.get(), nullptr) !=
        0) {
        engine::Log::Error(std::string("Cannot scale a thumbnail: ") + SDL_GetError());
    }
    Blit(*small_, x, yFromTop);
}

bool ContactSheet::Save(const std::filesystem::path& file) const {
    return platform::SaveSurfacePng(*sheet_->surface, file);
}

}  // namespace gallery
