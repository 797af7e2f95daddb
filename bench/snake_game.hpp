#pragma once

#include "bench_game.hpp"

#include "engine/core/math.hpp"
#include "game/level/level_path.hpp"
#include "game/rules/level/tube_level.hpp"

namespace bench {

inline const game::LevelPath kSnake(0, game::LevelPackage::SIMPLE);

inline game::InventoryDto Laid(game::TubeType type, int x, int y, int rotate) {
    return game::InventoryDto(type, {x, y}, rotate, game::TubeProjectionType::STATIC);
}

// Every one of the 108 cells: the start station at the bottom left, a snake of laid pieces
// row by row (right, up, left, up, ...) and the finish station at the top left.
inline game::TubeLevel SnakeLevel() {
    using game::TubeType;
    game::TubeLevel level;
    level.levelPackage = game::LevelPackage::SIMPLE;
    level.stations.emplace_back(game::StationType::SIMPLE, game::Vector2Int{0, 0}, 0);
    level.stations.emplace_back(game::StationType::SIMPLE, game::Vector2Int{0, 11}, 0);
    auto& pieces = level.inventory;
    pieces.push_back(Laid(TubeType::LINE3, 2, 0, 0));
    pieces.push_back(Laid(TubeType::LINE3, 5, 0, 0));
    pieces.push_back(Laid(TubeType::ANGEL, 8, 0, 3));  // left to up
    for (int y = 1; y <= 10; ++y) {
        const bool leftwards = y % 2 == 1;
        pieces.push_back(Laid(TubeType::ANGEL, 8, y, leftwards ? 0 : 3));  // down-left / left-up
        pieces.push_back(Laid(TubeType::LINE4, 4, y, 0));
        pieces.push_back(Laid(TubeType::LINE3, 1, y, 0));
        pieces.push_back(Laid(TubeType::ANGEL, 0, y, leftwards ? 2 : 1));  // right-up / down-right
    }
    pieces.push_back(Laid(TubeType::ANGEL, 8, 11, 0));
    pieces.push_back(Laid(TubeType::LINE3, 5, 11, 0));
    pieces.push_back(Laid(TubeType::LINE3, 2, 11, 0));
    return level;
}

// A headless game whose data folder holds the snake as SIMPLE/0, with four wagons bought.
class SnakeGame : public BenchGame {
  public:
    explicit SnakeGame(engine::Vec2 screen = engine::NullPlatform().screen)
        : BenchGame(kSnake, SnakeLevel(), 4, screen) {}
    bool StartAndRun() { return BenchGame::StartAndRun(kSnake); }
};

}  // namespace bench
