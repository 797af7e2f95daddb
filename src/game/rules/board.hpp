#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/rules/map_busy_weight.hpp"
#include "game/rules/piece_kinds.hpp"
#include "game/rules/position_state.hpp"
#include "game/rules/tube_type.hpp"
#include "game/rules/vector_int.hpp"

namespace game::rules {

constexpr std::int32_t kColumns = 9;
constexpr std::int32_t kRows = 12;
constexpr std::int32_t kCells = kColumns * kRows;

constexpr bool OnBoard(std::int32_t x, std::int32_t y) {
    return x >= 0 && x < kColumns && y >= 0 && y < kRows;
}
constexpr bool OnBoard(Vector2Int c) {
    return OnBoard(c.x, c.y);
}
constexpr std::int32_t CellIndex(Vector2Int c) {
    return c.y * kColumns + c.x;
}
constexpr Vector2Int CellAt(std::int32_t index) {
    return {index % kColumns, index / kColumns};
}

// A place is acceptable for a piece when nothing holds its cells, or, for a kind that may lie
// on water (the bridge), when river lies under it.
constexpr bool Acceptable(PositionState verdict, TubeType type) {
    const PieceKind* kind = FindPieceKind(type);
    return verdict == PositionState::CORRECT ||
           (verdict == PositionState::RIVER && kind != nullptr && kind->onWater);
}

// What a piece set at an acceptable place writes into its cells: a bridge dropped on a river
// keeps the river under it.
constexpr MapBusyWeight WeightWhenSet(PositionState verdict) {
    return verdict == PositionState::RIVER ? MapBusyWeight::BRIDGE_ON_RIVER : MapBusyWeight::BUSY;
}

// What holds every cell of the 9 x 12 board, and the placement verdict on it.
class Board {
  public:
    // Every cell FREE.
    void Reload() { weights_.fill(MapBusyWeight::FREE); }

    // The weight of a cell; the cell must be on the board.
    MapBusyWeight At(Vector2Int c) const { return weights_[CellIndex(c)]; }
    MapBusyWeight At(std::int32_t x, std::int32_t y) const { return At(Vector2Int{x, y}); }

    // The verdict on a place: a busy cell on the board outranks everything, then cells off
    // the board (all or some), then river. No cells: CORRECT.
    template <class CellT>
    PositionState Check(std::span<const CellT> cells) const {
        std::size_t offBoard = 0;
        bool river = false;
        for (const CellT& cell : cells) {
            if (!OnBoard(cell.x, cell.y)) {
                ++offBoard;
                continue;
            }
            const MapBusyWeight weight = weights_[cell.y * kColumns + cell.x];
            // A bridge lying on a river holds its cells like any laid piece: another piece
            // dropped there would write over it.
            if (weight == MapBusyWeight::BUSY || weight == MapBusyWeight::BRIDGE_ON_RIVER) {
                return PositionState::BUSY;
            }
            river = river || weight == MapBusyWeight::RIVER;
        }
        if (offBoard == 0) {
            return river ? PositionState::RIVER : PositionState::CORRECT;
        }
        return offBoard == cells.size() ? PositionState::OUTSIDE_FULL
                                        : PositionState::OUTSIDE_PARTLY;
    }

    // True when every cell is on the board.
    template <class CellT>
    static bool AllOnBoard(std::span<const CellT> cells) {
        for (const CellT& cell : cells) {
            if (!OnBoard(cell.x, cell.y)) {
                return false;
            }
        }
        return true;
    }

    // Writes weight into every cell on the board; returns how many cells were off it.
    template <class CellT>
    std::int32_t Set(std::span<const CellT> cells, MapBusyWeight weight) {
        std::int32_t offBoard = 0;
        for (const CellT& cell : cells) {
            if (OnBoard(cell.x, cell.y)) {
                weights_[cell.y * kColumns + cell.x] = weight;
            } else {
                ++offBoard;
            }
        }
        return offBoard;
    }

    // Releases the cells on the board: a bridge on a river gives the river back, anything
    // else empties.
    template <class CellT>
    void Free(std::span<const CellT> cells) {
        for (const CellT& cell : cells) {
            if (OnBoard(cell.x, cell.y)) {
                MapBusyWeight& w = weights_[cell.y * kColumns + cell.x];
                w = w == MapBusyWeight::BRIDGE_ON_RIVER ? MapBusyWeight::RIVER
                                                        : MapBusyWeight::FREE;
            }
        }
    }

    bool operator==(const Board&) const = default;

  private:
    std::array<MapBusyWeight, kCells> weights_{};
};

}  // namespace game::rules
