#include "game/rules/tube_type.hpp"

namespace game {

std::int32_t TubeTypeExtension::GetLenght(TubeType tuneType) {
    switch (tuneType) {
        case TubeType::LINE1:
            return 1;
        case TubeType::LINE2:
            return 2;
        case TubeType::LINE3:
            return 3;
        case TubeType::LINE4:
            return 4;
        case TubeType::ANGEL:
        case TubeType::BRIDGE:
            return 1;
        case TubeType::NONE:
            break;
    }
    ThrowTuneTypeOutOfRange(static_cast<std::int32_t>(tuneType));
}

}  // namespace game
