#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/redraw_areas.hpp"

namespace platform {

// Hands a frame's draw list to the page, which draws it on its canvas (scaled from the list's
// size to the canvas). The canvas keeps its pixels from one frame to the next, so on the page
// only the areas where something changed are drawn again, every command over them in order,
// cut to them, as the window's software drawing does: a train running on the board redraws a
// strip around the train, not the phone's whole canvas.
class CanvasDrawer {
  public:
    // Page: only what changed is drawn again. Screenshots: every frame is drawn whole.
    enum class Use { Page, Screenshots };
    struct Stats {
        std::size_t wholeFrames = 0;
        std::size_t partialAreas = 0;
        std::size_t commandsSent = 0;
        // Frames not drawn because a picture they show was not ready.
        std::size_t framesPutOff = 0;
    };

    explicit CanvasDrawer(Use use = Use::Page) : use_(use) {}

    void Draw(const engine::DrawList& frame);
    // The canvas no longer holds the last frame (it was re-fitted): the next is drawn whole.
    void ForgetLastFrame() { haveLast_ = false; }

    const Stats& stats() const { return stats_; }

  private:
    struct Mapping {
        float sx = 1.0f;
        float sy = 1.0f;
        float height = 0.0f;  // canvas height, for flipping y
        int outW = 0;
        int outH = 0;
    };
    // The canvas pixels a command may touch (with a margin for smoothed edges), cut to its
    // clip; empty when it draws nothing.
    engine::PixelBox Box(const Mapping& map, const engine::DrawCommand& command);
    // A text's box in canvas pixels, as the page lays it out (asked once per text and size).
    std::pair<float, float> TextSize(const engine::DrawText& text, int fontPx, int wrapPx);
    // Whether every picture the commands to be drawn show is ready (on the page, each one not
    // ready yet is being readied).
    bool PicturesReady(const Mapping& map, const engine::DrawList& frame,
                       const std::optional<std::vector<engine::PixelBox>>& areas) const;
    void Send(const engine::DrawCommand& command);
    void SendClip(const engine::DrawCommand& command);
    void EndClip();

    Use use_;
    bool haveLast_ = false;
    engine::DrawList last_;
    std::vector<engine::PixelBox> lastBoxes_;
    int lastW_ = 0;
    int lastH_ = 0;
    std::vector<engine::PixelBox> boxes_;
    // The clip the page is drawing inside now, if any.
    std::optional<engine::Rect> clip_;
    std::unordered_map<std::string, std::pair<float, float>> textSizes_;
    Stats stats_;
};

}  // namespace platform
