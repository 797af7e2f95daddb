#include "game/hint/hint_manager.hpp"

#include "engine/core/random.hpp"
#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "game/hint/count_hint_manager.hpp"
#include "game/money/purchase_dialogs.hpp"

namespace game {

void HintManager::Made(TubeController& made) {
    made.JoinPlay(rules::PieceOwner::Hint);
}

HintManager::HintManager(engine::Container& container)
    : TubeManager(container),
      _dialogManager(container),
      _countHintManager(container),
      random_(container.Resolve<engine::Random>()) {}

void HintManager::Unload(const std::vector<InventoryDto>& list) {
    // A copy: the loader's list is gone once the level has loaded.
    availableHints = list;
    hintSpent_ = false;
    Reload({});
}

bool HintManager::GetOutHint() {
    // Every piece of the level shown: more hints would buy nothing here.
    if (availableHints.empty()) {
        _dialogManager->NoHintsLeftDialog();
        return false;
    }
    if (_countHintManager->HintCount() <= 0) {
        OfferHints();
        return false;
    }
    const int last = static_cast<int>(availableHints.size()) - 1;
    const auto index = static_cast<std::size_t>(random_.Range(0, last));
    const InventoryDto entry = availableHints[index];
    // The piece first: a hint that cannot be laid costs nothing and stays available.
    Create(InventoryDto(entry.tubeType, entry.position, entry.rotate, TubeProjectionType::HINT));
    availableHints.erase(availableHints.begin() + static_cast<std::ptrdiff_t>(index));
    _countHintManager->DecHintCount();
    hintSpent_ = true;
    return true;
}

bool HintManager::SpendHint() {
    if (_countHintManager->HintCount() <= 0) {
        OfferHints();
        return false;
    }
    _countHintManager->DecHintCount();
    hintSpent_ = true;
    return true;
}

void HintManager::RemoveHint(TubeController& piece) {
    if (!Remove(piece)) {
        engine::Log::Error("A hint piece the hint placer did not lay: " +
                           piece.gameObject().name());
        piece.scene().Destroy(piece.gameObject());
    }
}

// Ten more for coins; nothing is laid now, the player presses again after buying.
void HintManager::OfferHints() {
    _dialogManager->BuyHintDialog();
}

}  // namespace game
