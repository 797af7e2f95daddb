/*
 * Turns level text into a TubeLevel record and back. Parse hands the text to the engine's JSON
 * reader, then walks the result with one Reader; its checks are chained with &&, so the first
 * failing one ends the walk and leaves its place and fault in the Reader for the error line. Read
 * wraps Parse with logging. Write builds the keys by hand, in the order they are to appear, and
 * ordered_json keeps that order. A key added on one side has to be added on the other, or a save
 * and reload loses it.
 */
#include "game/level/level_document.hpp"

#include <nlohmann/json.hpp>

#include "engine/log/log.hpp"
#include "engine/storage/safe_json.hpp"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Reading stops at the first fault; where says which entry it was in.
class Reader {
  public:
    // An absent key counts as success and leaves out as it was, so the record keeps its default.
    bool Int(const Json& object, const char* key, std::int32_t& out) {
        if (!object.contains(key)) {
            return true;
        }
        return engine::ReadInt32(object, key, out, &fault_);
    }
    // A key the entry cannot do without: missing, it is named rather than read as 0 (a
    // station at the corner, a piece turned the wrong way, with no word of it).
    bool NeededInt(const Json& object, const char* key, std::int32_t& out, const char* why) {
        if (!object.contains(key)) {
            return Fail(std::string("'") + key + "' is missing: " + why);
        }
        return engine::ReadInt32(object, key, out, &fault_);
    }
    bool Rotate(const Json& entry, std::int32_t& out) {
        return NeededInt(entry, "rotate", out, "its quarter turns are needed");
    }

    // The accepted range runs from the first row of the table to the last, so a names table has to
    // list its values in ascending order. A firstValid of 0 or more replaces the lower bound; the
    // default -1 means the table decides.
    template <class E, class Table>
    bool Code(const Json& object, const char* key, const Table& names, E& out,
              std::int32_t firstValid = -1) {
        if (!object.contains(key)) {
            return true;
        }
        const std::int32_t min =
            firstValid >= 0 ? firstValid : static_cast<std::int32_t>(names.front().value);
        const auto max = static_cast<std::int32_t>(names.back().value);
        return engine::ReadEnumCode(object, key, min, max, out, &fault_);
    }

    // Every board entry needs its cell; a train's is never read (trains stand at the start
    // station), so it may lack one.
    bool Position(const Json& entry, Vector2Int& out, bool needed) {
        const auto it = entry.find("position");
        if (it == entry.end()) {
            // With needed false an absent position passes and the default cell stays. One that is
            // present still goes through the checks below, so a malformed position fails the level
            // even for an entry that could have left it out.
            return !needed || Fail("'position' is missing: an entry needs its cell");
        }
        if (!it->is_object()) {
            return Fail("'position' must be an object with \"x\" and \"y\"");
        }
        const char* why = "a cell needs both of \"x\" and \"y\"";
        if (!NeededInt(*it, "x", out.x, why) || !NeededInt(*it, "y", out.y, why)) {
            // Narrows the place from the entry to its cell: for the third piece without an x,
            // where_ goes from "inventory[2]" to "inventory[2].position", and the fault then names
            // the missing 'x'.
            where_ += where_.empty() ? "position" : ".position";
            return false;
        }
        return true;
    }

    // Reads every element of an array key with readEntry(element, record).
    template <class Dto, class ReadEntry>
    bool List(const Json& root, const char* key, std::vector<Dto>& out, ReadEntry readEntry,
              bool positionNeeded = true) {
        const auto it = root.find(key);
        // An absent list is an empty list, not a fault.
        if (it == root.end()) {
            return true;
        }
        if (!it->is_array()) {
            return Fail(std::string("'") + key + "' must be an array");
        }
        out.reserve(it->size());
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& element = (*it)[i];
            // Set before the first check on the element, so that whatever fails below is reported
            // with its key and its index, counted from 0.
            where_ = std::string(key) + "[" + std::to_string(i) + "]";
            if (!element.is_object()) {
                return Fail("must be an object");
            }
            // A fresh record for each element: a key left out here must not take over the value
            // read for the element before.
            Dto dto;
            // The position comes first, so an entry with both a bad cell and a bad field is
            // reported for its cell.
            if (!Position(element, dto.position, positionNeeded) || !readEntry(element, dto)) {
                return false;
            }
            out.push_back(dto);
        }
        // Back at the root. Otherwise a later fault such as "'stations' must be an array" would be
        // blamed on the last inventory entry. On failure the place is kept, because Describe still
        // needs it.
        where_.clear();
        return true;
    }

    // The result is false in every case, so a check can record its fault and stop the chain with a
    // single return statement.
    bool Fail(std::string fault) {
        fault_ = std::move(fault);
        return false;
    }

    // Meaningful after a check has returned false. A fault at the root has no place and stands
    // without a prefix.
    std::string Describe() const { return where_.empty() ? fault_ : where_ + ": " + fault_; }

  private:
    // The entry being read, such as "stones[4]"; empty while keys of the root are read.
    std::string where_;
    // Filled by Fail, or by the engine's read functions through the pointer they are given.
    std::string fault_;
};

Json PositionJson(Vector2Int p) {
    Json position = Json::object();
    position["x"] = p.x;
    position["y"] = p.y;
    return position;
}

// The number a level file holds for an enum value. Files store these numbers, so renumbering an
// enum changes the meaning of saved levels.
template <class E>
std::int32_t CodeOf(E value) {
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<TubeLevel> LevelDocument::Parse(std::string_view text, std::string_view fileName,
                                              std::string* error, bool* notJson) {
    const std::string source = "level file " + std::string(fileName);
    std::string parseError;
    const auto json = engine::ParseJsonSafely(text, source, &parseError);
    // Written on success as well as on failure, so the caller need not set it beforehand.
    if (notJson != nullptr) {
        *notJson = !json;
    }
    if (!json) {
        if (error != nullptr) {
            *error = parseError;
        }
        return std::nullopt;
    }

    Reader reader;
    TubeLevel level;
    const Json& root = *json;
    // Run on the spot, so the early return and the long && chain end in one bool. Faults are found
    // in the order of the calls here, whatever order the keys have in the text.
    const bool ok = [&] {
        if (!root.is_object()) {
            return reader.Fail("the document must be a JSON object");
        }
        // Older files name the package "levelBlock"; "levelPackage" wins when both are there.
        const char* packageKey = root.contains("levelPackage") ? "levelPackage" : "levelBlock";
        // The key is spelled "wight" here and in Write. Changing one side alone would raise no
        // fault, since Int accepts an absent key, but the value would be lost.
        return reader.Int(root, "wight", level.wight) && reader.Int(root, "height", level.height) &&
               reader.Code(root, packageKey, LevelPackageExtension::kNames, level.levelPackage) &&
               reader.List(
                   root, "inventory", level.inventory,
                   [&](const Json& e, InventoryDto& dto) {
                       // Code lets an absent key pass, so a piece's kind has to be demanded before
                       // it is called.
                       if (!e.contains("tubeType")) {
                           return reader.Fail("'tubeType' is missing: a piece needs a kind");
                       }
                       // LINE1 is the lowest kind a piece may have; a code below it is refused
                       // even if the names table starts lower.
                       return reader.Code(e, "tubeType", TubeTypeExtension::kNames, dto.tubeType,
                                          CodeOf(TubeType::LINE1)) &&
                              reader.Rotate(e, dto.rotate) &&
                              reader.Code(e, "projection", TubeProjectionTypeExtension::kNames,
                                          dto.projection);
                   }) &&
               reader.List(root, "stations", level.stations,
                           [&](const Json& e, StationDto& dto) {
                               return reader.Rotate(e, dto.rotate) &&
                                      reader.Code(e, "stationType", StationTypeExtension::kNames,
                                                  dto.stationType);
                           }) &&
               reader.List(root, "stones", level.stones,
                           [&](const Json& e, StonesDto& dto) {
                               return reader.Code(e, "stoneType", StoneTypeExtension::kNames,
                                                  dto.stoneType);
                           }) &&
               reader.List(
                   root, "trains", level.trains,
                   [&](const Json& e, TrainDto& dto) {
                       return reader.Code(e, "trainType", TrainTypeExtension::kNames,
                                          dto.trainType);
                   },
                   false) &&
               reader.List(
                   root, "portals", level.portals,
                   [&](const Json& e, PortalDto& dto) { return reader.Rotate(e, dto.rotate); }) &&
               reader.List(root, "rivers", level.rivers, [&](const Json& e, RiverDto& dto) {
                   return reader.Code(e, "riverType", RiverTypeExtension::kNames, dto.riverType) &&
                          reader.Rotate(e, dto.rotate);
               });
    }();
    // The level may be partly filled at this point; it is dropped whole rather than handed out.
    if (!ok) {
        if (error != nullptr) {
            *error = source + ": " + reader.Describe();
        }
        return std::nullopt;
    }
    return level;
}

std::optional<TubeLevel> LevelDocument::Read(std::string_view text, std::string_view fileName) {
    std::string error;
    auto level = Parse(text, fileName, &error);
    if (!level) {
        engine::Log::Error(error);
    }
    return level;
}

std::string LevelDocument::Write(const TubeLevel& level) {
    Json root = Json::object();
    root["wight"] = level.wight;
    root["height"] = level.height;
    // Written under the newer key, so a level read with "levelBlock" changes over to
    // "levelPackage" when it is saved again.
    root["levelPackage"] = CodeOf(level.levelPackage);

    Json inventory = Json::array();
    for (const auto& dto : level.inventory) {
        Json e = Json::object();
        e["position"] = PositionJson(dto.position);
        e["tubeType"] = CodeOf(dto.tubeType);
        e["rotate"] = dto.rotate;
        e["projection"] = CodeOf(dto.projection);
        inventory.push_back(std::move(e));
    }
    // An empty list is still written, as [], so the key is there in each saved level.
    root["inventory"] = std::move(inventory);

    Json stations = Json::array();
    for (const auto& dto : level.stations) {
        Json e = Json::object();
        e["position"] = PositionJson(dto.position);
        e["rotate"] = dto.rotate;
        e["stationType"] = CodeOf(dto.stationType);
        stations.push_back(std::move(e));
    }
    root["stations"] = std::move(stations);

    Json stones = Json::array();
    for (const auto& dto : level.stones) {
        Json e = Json::object();
        e["position"] = PositionJson(dto.position);
        e["stoneType"] = CodeOf(dto.stoneType);
        stones.push_back(std::move(e));
    }
    root["stones"] = std::move(stones);

    Json trains = Json::array();
    for (const auto& dto : level.trains) {
        Json e = Json::object();
        // Written although Parse lets a train go without a position.
        e["position"] = PositionJson(dto.position);
        e["trainType"] = CodeOf(dto.trainType);
        trains.push_back(std::move(e));
    }
    root["trains"] = std::move(trains);

    Json portals = Json::array();
    for (const auto& dto : level.portals) {
        Json e = Json::object();
        e["position"] = PositionJson(dto.position);
        e["rotate"] = dto.rotate;
        portals.push_back(std::move(e));
    }
    root["portals"] = std::move(portals);

    Json rivers = Json::array();
    for (const auto& dto : level.rivers) {
        Json e = Json::object();
        e["position"] = PositionJson(dto.position);
        e["riverType"] = CodeOf(dto.riverType);
        e["rotate"] = dto.rotate;
        rivers.push_back(std::move(e));
    }
    root["rivers"] = std::move(rivers);

    return root.dump() + "\n";
}

}  // namespace game
