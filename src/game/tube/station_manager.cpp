/*
 * Keeps the list of stations and derives each one's role from its index there: 0 is the start, 1
 * the finish. A change of the list has to be followed by ShowRoles, or the signs would lag behind
 * the order the two getters read. A station enters the level's play as it is made and leaves it by
 * its play id.
 */
#include "game/tube/station_manager.hpp"

#include "engine/core/errors.hpp"
#include "game/base/get_prefab.hpp"
#include "game/rules/constants.hpp"
#include "game/tube/tube_controller.hpp"

namespace game {
namespace {

StationController& At(const std::vector<StationController*>& stations, std::size_t index) {
    if (index >= stations.size()) {
        throw engine::IndexError("Station " + std::to_string(index) + " of " +
                                 std::to_string(stations.size()));
    }
    return *stations[index];
}

}  // namespace

StationManager::StationManager(engine::Container& container) : ObjectManager(container) {}

bool StationManager::IsExist() const {
    return !Objects().empty();
}

StationController& StationManager::GetStartStation() const {
    return At(Objects(), 0);
}

StationController& StationManager::GetFinishStation() const {
    return At(Objects(), 1);
}

StationController& StationManager::CreateDebug() {
    if (!_setting.isDebug) {
        throw engine::InvalidOperation("Unsupport");
    }
    StationController& made =
        Create(StationDto(StationType::SIMPLE, Constants::CREATE_POSITION, 0));
    ShowRoles();
    return made;
}

void StationManager::Reload(const std::vector<StationDto>& list) {
    ObjectManager::Reload(list);
    ShowRoles();
}

// Recomputes every role from the list, so it can follow any change: three stations show START,
// FINISH and NONE, and once the first is gone the other two show START and FINISH.
void StationManager::ShowRoles() {
    const std::vector<StationController*>& stations = Objects();
    for (std::size_t i = 0; i < stations.size(); ++i) {
        using Role = StationController::Role;
        stations[i]->ShowRole(i == 0 ? Role::START : i == 1 ? Role::FINISH : Role::NONE);
    }
}

// Joining here gives the piece its play id, so TubeController::Start does not join it again.
void StationManager::Made(StationController& made) {
    made.Tube().JoinPlay(rules::PieceOwner::Station);
}

void StationManager::Leaving(StationController& station) {
    _gameMapService.Play().Remove(station.Tube().PlayId());
}

TubeCreateParam StationManager::Convert(const StationDto& dto) {
    return TubeCreateParam(GetPrefab(prefabs, dto.stationType), dto.rotate, dto.position,
                           TubeProjectionType::STATIC);
}

}  // namespace game
