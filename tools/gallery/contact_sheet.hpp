#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/draw_list.hpp"

namespace gallery {

// One picture of a whole package: a grid of cells, one per level, each a caption over two
// thumbnails side by side (start | solved). Thumbnails and captions are drawn by the game's
// own drawer at their small size, then copied into the sheet.
class ContactSheet {
  public:
    static constexpr int kThumbWidth = 270;
    static constexpr int kThumbHeight = 480;
    static constexpr int kCaptionHeight = 34;
    static constexpr int kPairGap = 6;
    static constexpr int kCellGap = 24;
    static constexpr int kTitleHeight = 56;
    static constexpr int kMaxColumns = 5;
    // Thumbnails are drawn this many times larger and scaled down smoothly: text and thin
    // track marks read better than when drawn at the small size directly.
    static constexpr int kOversample = 2;

    struct Cell {
        std::string caption;     // over the start thumbnail: "SIMPLE 3"
        std::string solvedNote;  // over the solved thumbnail: "7 pcs, L 15  solved"
        bool failed = false;
        engine::DrawList start;
        engine::DrawList solved;
    };

    ContactSheet(std::filesystem::path assetsFolder, std::string title, int cellCount);
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    // Draws the cell into the next free place of the grid.
    void Add(const Cell& cell);
    // False, with an error line, when the PNG cannot be written.
    bool Save(const std::filesystem::path& file) const;

  private:
    struct Canvas;

    void Blit(const Canvas& canvas, int x, int yFromTop);
    void AddThumbnail(const engine::DrawList& frame, int x, int yFromTop);
    void DrawCaption(const std::string& text, engine::Color color, int width, int x, int yFromTop,
                     engine::TextAlign align);

    std::string title_;
    int columns_ = 1;
    int added_ = 0;
    std::unique_ptr<Canvas> sheet_;
    std::unique_ptr<Canvas> thumb_;
    std::unique_ptr<Canvas> small_;
    std::unique_ptr<Canvas> caption_;
    std::unique_ptr<Canvas> titleStrip_;
};

}  // namespace gallery
