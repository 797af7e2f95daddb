// tracklay_icons: the icons a phone shows for the installed browser game, drawn by the game's
// own drawer from its pictures: the engine and a wagon on a straight track, on the title
// screen's green. Written into assets/web (committed; the browser build copies them).
//
//   tracklay_icons [--assets assets] [--out assets/web]
#include <SDL2/SDL.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "game/menu/menu_colours.hpp"
#include "platform/render/save_png.hpp"
#include "platform/render/sdl_drawer.hpp"
#include "platform/render/sdl_handles.hpp"

namespace {

struct Icon {
    std::string file;
    int side = 0;
    // A maskable icon is cut to the phone's own shape: what matters lies within the middle
    // circle of 80% of its side.
    bool maskable = false;
};

engine::DrawList Picture(const Icon& icon) {
    const auto side = static_cast<float>(icon.side);
    // The engine and its wagon fill the icon's width, or the safe circle of a maskable one.
    const float cell = side * (icon.maskable ? 0.3f : 0.42f);
    const float cx = side / 2.0f;
    const float cy = side / 2.0f;
    engine::DrawList list;
    list.width = icon.side;
    list.height = icon.side;
    list.clear = game::kMenuBackground;
    list.commands.emplace_back(
        engine::DrawRect{engine::Rect{0.0f, 0.0f, side, side}, game::kMenuBackground});
    // Track from edge to edge: a cell more on each side than the train needs.
    for (int i = -3; i <= 3; ++i) {
        list.commands.emplace_back(engine::DrawSprite{"tube_line1",
                                                      {cx + static_cast<float>(i) * cell, cy},
                                                      {cell, cell},
                                                      0.0f,
                                                      engine::Color::White()});
    }
    list.commands.emplace_back(engine::DrawSprite{
        "vagon", {cx - cell * 0.55f, cy}, {cell, cell}, 0.0f, engine::Color::White()});
    list.commands.emplace_back(engine::DrawSprite{
        "train", {cx + cell * 0.55f, cy}, {cell, cell}, 0.0f, engine::Color::White()});
    return list;
}

bool Write(const std::filesystem::path& assets, const Icon& icon,
           const std::filesystem::path& file) {
    platform::SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, icon.side, icon.side, 32, SDL_PIXELFORMAT_ARGB8888)};
    platform::RendererPtr renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};
    if (!renderer) {
        std::cerr << "no renderer: " << SDL_GetError() << "\n";
        return false;
    }
    platform::SdlDrawer drawer(*renderer, assets, platform::SdlDrawer::Use::Screenshots);
    drawer.Draw(Picture(icon));
    SDL_RenderFlush(renderer.get());
    return platform::SaveSurfacePng(*surface, file);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"The browser build's home-screen icons", "tracklay_icons"};
    std::filesystem::path assets = TRACKLAY_ICONS_ASSETS;
    std::filesystem::path out = assets / "web";
    cli.add_option("--assets", assets, "The game's assets folder");
    cli.add_option("--out", out, "Where the icons go");
    CLI11_PARSE(cli, argc, argv);

    const std::vector<Icon> icons{
        {"icon-192.png", 192, false},
        {"icon-512.png", 512, false},
        {"icon-maskable-512.png", 512, true},
    };
    std::filesystem::create_directories(out);
    for (const Icon& icon : icons) {
        if (!Write(assets, icon, out / icon.file)) {
            return 1;
        }
        std::cout << (out / icon.file).string() << "\n";
    }
    return 0;
}
