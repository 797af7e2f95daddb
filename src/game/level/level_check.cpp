/*
 * Reads a level document and returns the first fault found as text, or nothing when it passes. The
 * steps build on one another: parsing, rotations and kinds, origins, then the cells worked out
 * from them, and last the sharing of cells. Shapes are looked up by rotation and kind, so those
 * have to be checked before any footprint is made. CheckBoard and CheckDocument run the same
 * steps; the second adds the counts of stations and portals, which CheckCounts also offers alone
 * for a level already read.
 */
#include "game/level/level_check.hpp"

#include <map>
#include <utility>
#include <vector>

#include "engine/storage/safe_json.hpp"
#include "game/level/level_document.hpp"
#include "game/level/level_path.hpp"
#include "game/map/game_map_service.hpp"
#include "game/rules/shape_table.hpp"

namespace game {
namespace {

std::string CellText(std::int64_t x, std::int64_t y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

std::string Label(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// The cells an object covers from its origin, from the rules' shape table.
std::vector<Vector2Int> Footprint(const rules::Shape& shape, Vector2Int origin) {
    // The cells are copied out, since placed lives no longer than this function.
    const rules::PlacedShape placed = rules::Place(shape, origin);
    return {placed.Cells().begin(), placed.Cells().end()};
}

// Who stands on each cell. A river cell takes one bridge on top.
class Occupancy {
  public:
    // The first object put on a cell owns it; a later one is a fault, except the first bridge over
    // a river. With rivers[0] on (3,4), inventory[1] as a bridge passes, and inventory[2] as
    // another bridge gives "inventory[2] and rivers[0] share cell (3,4)". The river has to be put
    // first: a bridge already on the cell makes the river a fault.
    std::optional<std::string> Put(Vector2Int cell, const std::string& what, bool river,
                                   bool bridge) {
        const auto key = std::make_pair(cell.x, cell.y);
        const auto it = cells_.find(key);
        if (it == cells_.end()) {
            cells_.emplace(key, Entry{what, river, false});
            return std::nullopt;
        }
        if (bridge && it->second.river && !it->second.bridged) {
            it->second.bridged = true;
            return std::nullopt;
        }
        return what + " and " + it->second.what + " share cell " + CellText(cell.x, cell.y);
    }

  private:
    struct Entry {
        std::string what;
        bool river = false;
        // True once a bridge lies on this river cell; the entry keeps the river's name.
        bool bridged = false;
    };
    std::map<std::pair<int, int>, Entry> cells_;
};

// Removes the "level file NAME: " the document reader puts first; the caller names the level.
std::string WithoutSource(std::string error, std::string_view name) {
    const std::string prefix = "level file " + std::string(name) + ": ";
    // A message without the prefix is returned as it is.
    if (error.starts_with(prefix)) {
        error.erase(0, prefix.size());
    }
    return error;
}

std::optional<std::string> CheckRotations(const TubeLevel& level) {
    const auto bad = [](std::int32_t r) { return r < 0 || r > 3; };
    const auto fault = [](const char* list, std::size_t i, std::int32_t r) {
        return Label(list, i) + ": invalid rotate " + std::to_string(r) + " (0 to 3)";
    };
    for (std::size_t i = 0; i < level.inventory.size(); ++i) {
        if (bad(level.inventory[i].rotate)) {
            return fault("inventory", i, level.inventory[i].rotate);
        }
    }
    for (std::size_t i = 0; i < level.stations.size(); ++i) {
        if (bad(level.stations[i].rotate)) {
            return fault("stations", i, level.stations[i].rotate);
        }
    }
    for (std::size_t i = 0; i < level.portals.size(); ++i) {
        if (bad(level.portals[i].rotate)) {
            return fault("portals", i, level.portals[i].rotate);
        }
    }
    for (std::size_t i = 0; i < level.rivers.size(); ++i) {
        if (bad(level.rivers[i].rotate)) {
            return fault("rivers", i, level.rivers[i].rotate);
        }
    }
    // A loop of its own, so a bad rotation anywhere is reported ahead of a piece of kind NONE.
    for (std::size_t i = 0; i < level.inventory.size(); ++i) {
        if (level.inventory[i].tubeType == TubeType::NONE) {
            return Label("inventory", i) + ": a piece of kind NONE";
        }
    }
    return std::nullopt;
}

// Every object's own cell first: footprints are only worked out from cells on the board.
std::optional<std::string> CheckOrigins(const TubeLevel& level) {
    std::optional<std::string> fault;
    const auto check = [&fault](const char* list, const auto& entries) {
        // Once a fault is set, the loops of the later calls end at once, so the order of the calls
        // below decides which fault is returned.
        for (std::size_t i = 0; i < entries.size() && !fault; ++i) {
            const Vector2Int p = entries[i].position;
            if (!GameMapService::IsOnBoard(p.x, p.y)) {
                fault = Label(list, i) + " has cell " + CellText(p.x, p.y) + " off the board";
            }
        }
    };
    check("stations", level.stations);
    check("stones", level.stones);
    check("portals", level.portals);
    check("rivers", level.rivers);
    check("inventory", level.inventory);
    return fault;
}

// Every object with its cells, in the order faults are reported.
struct Placed {
    std::string what;
    std::vector<Vector2Int> cells;
    // Fixed objects claim their cells in Occupancy; the others are just tested for lying on the
    // board.
    bool fixed = true;
    bool river = false;
    bool bridge = false;
};

// Needs rotations and kinds already checked, as it asks for shapes. Rivers come before inventory,
// the order Occupancy needs for bridges; moving them would change which levels pass, not just
// which fault is named first.
std::vector<Placed> PlaceAll(const TubeLevel& level) {
    std::vector<Placed> all;
    for (std::size_t i = 0; i < level.stations.size(); ++i) {
        const auto& s = level.stations[i];
        all.push_back({Label("stations", i), Footprint(rules::StationShape(s.rotate), s.position)});
    }
    for (std::size_t i = 0; i < level.stones.size(); ++i) {
        all.push_back({Label("stones", i), {level.stones[i].position}});
    }
    for (std::size_t i = 0; i < level.portals.size(); ++i) {
        all.push_back({Label("portals", i), {level.portals[i].position}});
    }
    for (std::size_t i = 0; i < level.rivers.size(); ++i) {
        all.push_back({Label("rivers", i), {level.rivers[i].position}, true, true});
    }
    for (std::size_t i = 0; i < level.inventory.size(); ++i) {
        const auto& p = level.inventory[i];
        // Pieces of any other projection may share a cell with another object.
        const bool fixed = p.projection == TubeProjectionType::STATIC ||
                           p.projection == TubeProjectionType::DECORATE;
        all.push_back({Label("inventory", i),
                       Footprint(rules::PieceShape(p.tubeType, p.rotate), p.position), fixed, false,
                       rules::LiesOnWater(p.tubeType)});
    }
    return all;
}

// Faults from parsing, rotations and kinds carry a prefix; the rest start with the object or the
// count.
std::optional<std::string> Check(std::string_view text, std::string_view name, TubeLevel& level,
                                 bool playable) {
    // One parse: the text is read into the document, and the document is checked.
    std::string error;
    bool notJson = false;
    auto parsed = LevelDocument::Parse(text, name, &error, &notJson);
    if (!parsed) {
        return (notJson ? "does not parse: " : "invalid: ") + WithoutSource(error, name);
    }
    // Filled before the checks, so the caller's level holds the parsed document even when a fault
    // is returned. After a failed parse it is untouched.
    level = std::move(*parsed);
    if (auto fault = CheckRotations(level)) {
        return "invalid: " + *fault;
    }
    if (auto fault = CheckOrigins(level)) {
        return fault;
    }
    const std::vector<Placed> all = PlaceAll(level);
    // An origin on the board does not keep the other cells of a footprint on it, so each cell is
    // tested, for pieces that are not fixed too.
    for (const Placed& placed : all) {
        for (const Vector2Int cell : placed.cells) {
            if (!GameMapService::IsOnBoard(cell.x, cell.y)) {
                return placed.what + " has cell " + CellText(cell.x, cell.y) + " off the board";
            }
        }
    }
    // Counts before shared cells: a thousand stations is said as such.
    if (playable) {
        if (auto fault = LevelCheck::CheckCounts(level)) {
            return fault;
        }
    }
    Occupancy occupancy;
    for (const Placed& placed : all) {
        if (!placed.fixed) {
            continue;
        }
        for (const Vector2Int cell : placed.cells) {
            if (auto fault = occupancy.Put(cell, placed.what, placed.river, placed.bridge)) {
                return fault;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> LevelCheck::ParseLevelNumber(std::string_view name) {
    return LevelPath::ParseNumber(name);
}

// PlayToday runs this on a level decoded from a share code. A level without portals passes, since
// 0 is even; three portals give "3 portals, not in pairs".
std::optional<std::string> LevelCheck::CheckCounts(const TubeLevel& level) {
    if (level.stations.size() != 2) {
        return std::to_string(level.stations.size()) + " stations, not exactly two";
    }
    // The route jumps from a portal to its partner; one without a partner leads nowhere.
    if (level.portals.size() % 2 != 0) {
        return std::to_string(level.portals.size()) + " portals, not in pairs";
    }
    return std::nullopt;
}

// Leaves the counts out, so one station or a lone portal is no fault here.
std::optional<std::string> LevelCheck::CheckBoard(std::string_view text, std::string_view name,
                                                  TubeLevel& level) {
    return Check(text, name, level, false);
}

std::optional<std::string> LevelCheck::CheckDocument(std::string_view text, std::string_view name,
                                                     TubeLevel& level) {
    return Check(text, name, level, true);
}

}  // namespace game
