/*
 * Reads a tutorial script from JSON text into step records and stops at the first value that
 * breaks a rule. Parse checks the root and the "steps" array and lets one Reader fill a fresh
 * TutorialStepDto for each element. Reader's methods return false on a fault and leave its text in
 * fault_; callers that know more of the path put their part in front with In, and Describe adds
 * the step set with At. A fault anywhere gives up the whole script, so the caller gets no partly
 * read tutorial.
 */
#include "game/tutorial/dto/tutorial_document.hpp"

#include <nlohmann/json.hpp>

#include "engine/storage/safe_json.hpp"
#include "game/map/game_map_service.hpp"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// World positions the finger may point at: the board and half a cell around it.
constexpr float kMinX = -0.5f;
// A Wight of 10, for example, gives 9.5: half a cell past the last index, 9.
constexpr float kMaxX = static_cast<float>(GameMapService::Wight) - 0.5f;
constexpr float kMinY = -0.5f;
constexpr float kMaxY = static_cast<float>(GameMapService::Hight) - 0.5f;

// Reading stops at the first fault; where_ says in which part of which step.
class Reader {
  public:
    // Returns false so that a check can note its fault and leave in one statement.
    bool Fail(std::string fault) {
        fault_ = std::move(fault);
        return false;
    }

    // An object under key, or nullptr when the key is absent; false when it is no object.
    bool Object(const Json& parent, const char* key, const Json*& out) {
        out = nullptr;
        const auto it = parent.find(key);
        // A null value counts as absent too, so callers test the result first and the pointer
        // second.
        if (it == parent.end() || it->is_null()) {
            return true;
        }
        if (!it->is_object()) {
            return Fail(std::string("'") + key + "' must be an object");
        }
        // Points into the parsed document, which Parse holds until reading is done.
        out = &*it;
        return true;
    }

    bool Float(const Json& object, const char* key, float& out) {
        // An absent key succeeds without touching out, which keeps the record's default. A null is
        // not skipped here as it is in Object and String; it goes on to the engine's reader.
        return !object.contains(key) || engine::ReadFloat(object, key, out, &fault_);
    }
    bool Int(const Json& object, const char* key, std::int32_t& out) {
        return !object.contains(key) || engine::ReadInt32(object, key, out, &fault_);
    }
    bool Bool(const Json& object, const char* key, bool& out) {
        return !object.contains(key) || engine::ReadBool(object, key, out, &fault_);
    }
    // A string that may also be null (read as empty).
    bool String(const Json& object, const char* key, std::string& out) {
        const auto it = object.find(key);
        if (it == object.end() || it->is_null()) {
            return true;
        }
        return engine::ReadString(object, key, out, &fault_);
    }

    bool Point(const Json& step, const char* key, TutorialCursorPoint& out) {
        const Json* point = nullptr;
        if (!Object(step, key, point)) {
            return false;
        }
        // An absent point returns before the board check, with no name and the default position.
        if (point == nullptr) {
            return true;
        }
        std::string name;
        if (!String(*point, "objectName", name)) {
            return In(key);
        }
        if (!name.empty()) {
            out.objectName = name;
        }
        const Json* position = nullptr;
        if (!Object(*point, "movePosition", position)) {
            return In(key);
        }
        if (position != nullptr) {
            engine::Vec3& p = out.movePosition;
            if (!Float(*position, "x", p.x) || !Float(*position, "y", p.y) ||
                !Float(*position, "z", p.z)) {
                // A bad x in the first point of step 2 is reported as "step 2: first.movePosition:
                // " and then the fault.
                return In(std::string(key) + ".movePosition");
            }
        }
        // Only a position that is used must lie on the board.
        if (!out.objectName) {
            const engine::Vec3 p = out.movePosition;
            // Written as a negated range so that a NaN, for which each comparison is false, is
            // refused as well. The z value is not limited.
            if (!(p.x >= kMinX && p.x <= kMaxX && p.y >= kMinY && p.y <= kMaxY)) {
                Fail("movePosition (" + Number(p.x) + ", " + Number(p.y) + ") is off the board");
                return In(key);
            }
        }
        return true;
    }

    bool Condition(const Json& step, TutorialStepComplectionCondition& out) {
        const Json* condition = nullptr;
        if (!Object(step, "completionCondition", condition)) {
            return false;
        }
        if (condition == nullptr) {
            return true;
        }
        if (!Bool(*condition, "levelCompletion", out.levelCompletion) ||
            !String(*condition, "clickBtn", out.clickBtn)) {
            return In("completionCondition");
        }
        // Cell puts "completionCondition" in front of its own faults, so its result is passed on
        // without In.
        return Cell(*condition, "busyPoint", out.busyPoint) &&
               Cell(*condition, "freePoint", out.freePoint);
    }

    // A board cell of the completion condition; (0, 0, 0) means none.
    bool Cell(const Json& condition, const char* key, Vector3Int& p) {
        const Json* cell = nullptr;
        if (!Object(condition, key, cell)) {
            return In("completionCondition");
        }
        if (cell == nullptr) {
            return true;
        }
        if (!Int(*cell, "x", p.x) || !Int(*cell, "y", p.y) || !Int(*cell, "z", p.z)) {
            return In(std::string("completionCondition.") + key);
        }
        // Coordinates left out stay 0, so {"x": 3} is read as (3, 0, 0) and has to be on the
        // board, while an empty object means no cell.
        const bool none = p.x == 0 && p.y == 0 && p.z == 0;
        if (!none && !GameMapService::IsOnBoard(p)) {
            Fail(std::string(key) + " " + p.ToString() + " is off the board");
            return In("completionCondition");
        }
        return true;
    }

    bool Step(const Json& element, TutorialStepDto& out) {
        if (!element.is_object()) {
            return Fail("must be an object");
        }
        // The caption is a key of the text table; a plain text would show untranslated.
        if (!String(element, "caption", out.caption)) {
            return false;
        }
        if (!out.caption.empty() && out.caption.front() != '$') {
            return Fail("caption \"" + out.caption + "\" is no localisation key");
        }
        if (!Point(element, "first", out.first)) {
            return false;
        }
        // 0 to 2 are the codes of TutorialActionType; a new action needs the upper bound raised
        // with it.
        if (element.contains("actionType") &&
            !engine::ReadEnumCode(element, "actionType", 0, 2, out.actionType, &fault_)) {
            return false;
        }
        if (!Point(element, "second", out.second)) {
            return false;
        }
        // Filled as a local record first, because the shared one is const and prepared steps hold
        // on to it.
        TutorialStepComplectionCondition condition;
        if (!Condition(element, condition)) {
            return false;
        }
        out.completionCondition =
            std::make_shared<const TutorialStepComplectionCondition>(std::move(condition));
        return true;
    }

    void At(std::string where) { where_ = std::move(where); }
    std::string Describe() const { return where_.empty() ? fault_ : where_ + ": " + fault_; }

  private:
    bool In(const std::string& part) {
        // Parts go in front, so the innermost caller must add its part first for the path to read
        // from the outside in.
        fault_ = part + ": " + fault_;
        return false;
    }
    static std::string Number(float v) {
        // std::to_string writes six decimals: 12.500000 becomes "12.5", and 10.000000 becomes
        // "10." and then "10". The loop stops at the point, so zeros before it stay.
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') {
            s.pop_back();
        }
        if (!s.empty() && s.back() == '.') {
            s.pop_back();
        }
        return s;
    }

    std::string where_;
    std::string fault_;
};

}  // namespace

std::optional<LevelTutorialDto> TutorialDocument::Parse(std::string_view text,
                                                        std::string_view source,
                                                        std::string* error) {
    const std::string name = "tutorial script " + std::string(source);
    std::string parseError;
    const auto json = engine::ParseJsonSafely(text, name, &parseError);
    if (!json) {
        if (error != nullptr) {
            *error = parseError;
        }
        return std::nullopt;
    }
    Reader reader;
    LevelTutorialDto tutorial;
    const Json& root = *json;
    // The lambda gives the nested checks one way out, and the error line is put together once
    // below.
    const bool ok = [&] {
        if (!root.is_object()) {
            return reader.Fail("the document must be a JSON object");
        }
        const auto steps = root.find("steps");
        // A script without steps is valid and gives an empty tutorial; the step cursor then ends
        // at its first NextStep.
        if (steps == root.end() || steps->is_null()) {
            return true;
        }
        if (!steps->is_array()) {
            return reader.Fail("'steps' must be an array");
        }
        tutorial.steps.reserve(steps->size());
        for (std::size_t i = 0; i < steps->size(); ++i) {
            // Set before the step is read, so a fault inside it carries its index, counted from 0.
            // The root checks above run with no place set, and Describe then gives the fault
            // alone.
            reader.At("step " + std::to_string(i));
            TutorialStepDto step;
            if (!reader.Step((*steps)[i], step)) {
                return false;
            }
            tutorial.steps.push_back(std::move(step));
        }
        return true;
    }();
    if (!ok) {
        if (error != nullptr) {
            *error = name + ": " + reader.Describe();
        }
        return std::nullopt;
    }
    return tutorial;
}

}  // namespace game
