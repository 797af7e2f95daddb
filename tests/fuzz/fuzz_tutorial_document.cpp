// The tutorial script reader: any text gives a script or one error line; a script it gives
// has only action codes the runner knows and busy points that are none or on the board.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/map/game_map_service.hpp"
#include "game/tutorial/dto/tutorial_document.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = game::TutorialDocument::Parse(text, "fuzz", &error);
    if (!script) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            std::abort();
        }
        return 0;
    }
    for (const game::TutorialStepDto& step : script->steps) {
        const auto action = static_cast<std::int32_t>(step.actionType);
        if (action < 0 || action > 2 || step.completionCondition == nullptr) {
            std::abort();
        }
        const game::Vector3Int busy = step.completionCondition->busyPoint;
        const bool none = busy.x == 0 && busy.y == 0 && busy.z == 0;
        if (!none && !game::GameMapService::IsOnBoard(busy)) {
            std::abort();
        }
        if ((step.first.objectName && step.first.objectName->empty()) ||
            (step.second.objectName && step.second.objectName->empty())) {
            std::abort();
        }
    }
    return 0;
}
