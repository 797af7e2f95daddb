// Scenario verbs for hints: look at the hint count and the hint pieces laid.
#include <string>
#include <vector>

#include "app/verbs/lookups.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/hint/count_hint_manager.hpp"
#include "game/hint/hint_manager.hpp"
#include "game/tube/tube_controller.hpp"

namespace app {
namespace {

// Goes through SceneOf, so the script fails here when there is no game scene; Dump therefore
// checks for the scene before it calls this.
std::vector<game::TubeController*> HintPieces(TracklayHooks& hooks) {
    return SceneOf(hooks).container().Resolve<game::HintManager>().Objects();
}

// expect hints N: the count owned and the count on the hint button.
void ExpectHints(ScenarioRunner& r, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    const int owned = SceneOf(hooks).container().Resolve<game::CountHintManager>().HintCount();
    if (owned != args.Integer(0)) {
        ScenarioRunner::Fail("hints: expected " + args.Word(0) + ", own " + std::to_string(owned));
    }
    engine::GameObject* label = r.runtime().scene().Find("HintCount");
    const engine::Text* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    // The owned count is compared as a number, the label as text with the word as written: with 3
    // owned and a label reading "x3", the check above passes and this one fails. A missing label
    // and a label without a Text component both leave text null and are reported as "nothing".
    if (text == nullptr || text->text != args.Word(0)) {
        ScenarioRunner::Fail("hints: the hint button shows " +
                             (text != nullptr ? "\"" + text->text + "\"" : "nothing"));
    }
}

// expect hint-pieces N
void ExpectHintPieces(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(1);
    const auto actual = static_cast<int>(HintPieces(hooks).size());
    if (actual != args.Integer(0)) {
        ScenarioRunner::Fail("hint-pieces: expected " + args.Word(0) + ", got " +
                             std::to_string(actual));
    }
}

// expect hint TYPE X Y ROTATE: a hint piece of that kind, cell and turn, carrying no water.
void ExpectHint(ScenarioRunner&, TracklayHooks& hooks, const ScenarioArgs& args) {
    args.Require(4);
    // Collects the pieces passed over, so that a failure can list what is laid instead.
    std::string seen;
    for (const game::TubeController* piece : HintPieces(hooks)) {
        const game::Vector3Int cell = piece->GetVector();
        const std::string kind = game::TubeTypeExtension::ToString(piece->GetTubeType());
        // The piece's turn count is taken modulo 4 but the script's number is not: a piece at 5
        // matches a script's 1, while a script that writes 5 matches nothing.
        if (kind == args.Word(0) && cell.x == args.Integer(1) && cell.y == args.Integer(2) &&
            piece->Rotate() % 4 == args.Integer(3)) {
            // The first piece of that kind, cell and turn decides the outcome: it either fails
            // here or ends the search, and later pieces are not looked at.
            if (piece->HasWater()) {
                ScenarioRunner::Fail("hint " + kind + " carries water");
            }
            if (piece->Projection() != game::TubeProjectionType::HINT) {
                ScenarioRunner::Fail("hint " + kind + " is no hint piece");
            }
            return;
        }
        seen += (seen.empty() ? "" : ", ") + kind + " " + cell.ToString() + " rotate " +
                std::to_string(piece->Rotate());
    }
    ScenarioRunner::Fail("no hint " + args.TextFrom(0) +
                         (seen.empty() ? " (no hint pieces)" : " (hints: " + seen + ")"));
}

// Without a game scene the hint fields are left out of the dump and nothing fails, unlike in the
// expectations, which need a scene.
void Dump(ScenarioRunner&, TracklayHooks& hooks, Json& out) {
    game::GameScene* scene = hooks.scene();
    if (scene == nullptr) {
        return;
    }
    out["hints"] = scene->container().Resolve<game::CountHintManager>().HintCount();
    Json pieces = Json::array();
    for (const game::TubeController* piece : HintPieces(hooks)) {
        const game::Vector3Int cell = piece->GetVector();
        // The rotation is written as the piece holds it, not reduced modulo 4 as ExpectHint does
        // when comparing.
        pieces.push_back(Json{{"name", piece->gameObject().name()},
                              {"type", game::TubeTypeExtension::ToString(piece->GetTubeType())},
                              {"cell", {cell.x, cell.y}},
                              {"rotate", piece->Rotate()}});
    }
    out["hintPieces"] = pieces;
}

constexpr GameVerb kExpectations[] = {
    {"hints", ExpectHints},
    {"hint-pieces", ExpectHintPieces},
    {"hint", ExpectHint},
};

}  // namespace

VerbTable HintVerbs() {
    // The empty first list means hints add no verbs of their own, just expectations and dump
    // fields.
    return {{}, kExpectations, Dump};
}

}  // namespace app
