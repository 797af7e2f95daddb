/*
 * Keeps the number of pieces left of each kind together with the row of buttons that shows it.
 * Unload fills both from a level's list; GetOutOfInventory turns one count into a piece,
 * PutToInventory does the reverse, and Follow sets the counts without touching the board. Kinds
 * keep the order in which they were first added, and an entry at 0 stays so that its button can
 * return to its old place. In debug mode no counts are kept and taking a piece has no limit.
 */
#include "game/inventory/inventory_manager.hpp"

#include <algorithm>

#include "engine/di/container.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/map/game_map_service.hpp"
#include "game/route/checker_service.hpp"
#include "game/rules/constants.hpp"
#include "game/rules/piece_kinds.hpp"
#include "game/settings/game_setting.hpp"
#include "game/tube/tube_controller.hpp"
#include "game/tube/tube_manager.hpp"

namespace game {

InventoryManager::InventoryManager(engine::Container& container)
    : setting(container.Resolve<GameSetting>()),
      _tubeManager(container),
      _setting(setting),
      inventoryItemFactory(container),
      _checkerService(container),
      _gameMapService(container),
      _palette(container) {}

// The pointer leads into the inventory vector, so it must be fetched again after an entry is
// added.
std::int32_t* InventoryManager::Find(TubeType tubeType) {
    const auto it = std::find_if(inventory.begin(), inventory.end(),
                                 [tubeType](const auto& entry) { return entry.first == tubeType; });
    return it == inventory.end() ? nullptr : &it->second;
}

// Gives 0 both for a kind that was never listed and for one that is used up.
std::int32_t InventoryManager::Count(TubeType tubeType) const {
    const auto it = std::find_if(inventory.begin(), inventory.end(),
                                 [tubeType](const auto& entry) { return entry.first == tubeType; });
    return it == inventory.end() ? 0 : it->second;
}

std::vector<InventoryItemController*> InventoryManager::UiObjects() const {
    std::vector<InventoryItemController*> shown;
    for (const auto& button : uiObjects) {
        if (InventoryItemController* item = button.get(); item != nullptr && !item->destroyed()) {
            shown.push_back(item);
        }
    }
    return shown;
}

InventoryItemController* InventoryManager::FirstButton(TubeType tubeType) {
    for (const auto& button : uiObjects) {
        if (InventoryItemController* item = button.get();
            item != nullptr && item->GetTubeType() == tubeType) {
            return item;
        }
    }
    return nullptr;
}

// The position in the inventory list serves as the sort key of the buttons. An unlisted kind gets
// the list's size, which is past every listed one. In debug mode the list is empty, so each kind
// ranks 0.
std::size_t InventoryManager::Rank(TubeType tubeType) const {
    const auto it = std::find_if(inventory.begin(), inventory.end(),
                                 [tubeType](const auto& entry) { return entry.first == tubeType; });
    return static_cast<std::size_t>(it - inventory.begin());
}

// Add the kind's inventory entry before calling this when its place matters, since the rank is
// read from there. With kinds A, B, C at ranks 0, 1, 2 and buttons A and C showing, a returning B
// finds C (2 > 1) and goes before it.
void InventoryManager::AddButton(TubeType tubeType, std::int32_t count) {
    InventoryItemController& made = inventoryItemFactory->Create(tubeType, count);
    // A kind back from none takes its old place: before the first button of a kind the
    // level lists after it (made last, so it only moves when there is one).
    const std::size_t rank = Rank(tubeType);
    const auto later = std::find_if(uiObjects.begin(), uiObjects.end(), [&](const auto& b) {
        return b.get() != nullptr && !b->destroyed() && Rank(b->GetTubeType()) > rank;
    });
    if (later == uiObjects.end()) {
        uiObjects.emplace_back(made);
        return;
    }
    // The scene order and the uiObjects order are changed together, so that later searches match
    // what is shown.
    made.gameObject().SetSiblingIndex((*later)->gameObject().SiblingIndex());
    uiObjects.emplace(later, made);
}

std::vector<OtherItemController*> InventoryManager::PaletteObjects() const {
    return _palette.Buttons();
}

void InventoryManager::Unload(const std::vector<InventoryDto>& list) {
    for (const auto& button : uiObjects) {
        if (InventoryItemController* item = button.get()) {
            item->scene().Destroy(item->gameObject());
        }
    }
    uiObjects.clear();
    // The palette goes with the row, so a restart shows one palette, not one more.
    _palette.Clear();
    inventory.clear();
    // The level's play knows what it gives to lay, so that it can tell what is left.
    std::array<std::int32_t, rules::kTubeTypeCodes> pieces{};
    for (const InventoryDto& dto : list) {
        // Each list entry stands for one piece, so three entries of a kind give 3. The kind is
        // used as an index and must be below kTubeTypeCodes.
        pieces[static_cast<std::size_t>(dto.tubeType)] += 1;
    }
    _gameMapService->Play().SetInventory(pieces);

    // Debug mode offers every kind in the table and leaves the inventory list empty. The play has
    // already been told the level's real pieces by then.
    if (_setting.isDebug) {
        for (const rules::PieceKind& kind : rules::kPieceKinds) {
            AddButton(kind.type, DEBUG_COUNT);
        }
        _palette.Renew();
        return;
    }
    for (const InventoryDto& dto : list) {
        if (std::int32_t* count = Find(dto.tubeType)) {
            ++*count;
        } else {
            // Repeated kinds are added up in the order of first appearance: A, B, A becomes A 2, B
            // 1. That order fixes the ranks.
            inventory.emplace_back(dto.tubeType, 1);
        }
    }
    for (const auto& [kind, count] : inventory) {
        if (count > 0) {
            AddButton(kind, count);
        }
    }
}

// Lowers the count and its button first, then makes the piece and pulls it out under the pointer.
// Debug mode goes straight to making the piece.
void InventoryManager::GetOutOfInventory(TubeType tubeType) {
    if (!setting.isDebug) {
        std::int32_t* count = Find(tubeType);
        if (count == nullptr || *count <= 0) {
            // Nothing to take: no piece is made and no count goes below 0.
            engine::Log::Error("No in inventory " + TubeTypeExtension::ToString(tubeType));
            return;
        }
        const std::int32_t n = *count;
        *count = n - 1;
        const auto it = std::find_if(uiObjects.begin(), uiObjects.end(), [tubeType](auto& b) {
            return b.get() != nullptr && b->GetTubeType() == tubeType;
        });
        if (it != uiObjects.end()) {
            (*it)->UpdateCount(n - 1);
            // Going from 3 to 2 keeps the button. Going from 1 to 0 also drops its handle, while
            // the inventory entry stays at 0.
            if (n == 1) {
                uiObjects.erase(it);  // the button has removed itself
            }
        }
    }
    _tubeManager
        ->Create(InventoryDto(tubeType, Constants::CREATE_POSITION, 0, TubeProjectionType::SIMPLE))
        .PullOutUnderPointer();
}

// Raises the count and its button, then takes the piece off the board. The kind and the scene are
// read before the removal, because the piece may be gone after it.
void InventoryManager::PutToInventory(TubeController& tubeController) {
    const TubeType kind = tubeController.GetTubeType();
    if (!setting.isDebug) {
        std::int32_t* count = Find(kind);
        if (count == nullptr) {
            inventory.emplace_back(kind, 0);
            count = &inventory.back().second;
        }
        const std::int32_t n = *count;
        // At 0 there is no button to update, so a new one is made showing 1. With 2 left the
        // present button goes to 3.
        InventoryItemController* button = n != 0 ? FirstButton(kind) : nullptr;
        if (button != nullptr) {
            button->UpdateCount(n + 1);
        } else {
            AddButton(kind, 1 + std::max(n, 0));
        }
        *count = n + 1;
    }
    engine::Scene& scene = tubeController.scene();
    // A false result means the tube manager did not take the piece, so it is destroyed here and
    // does not stay on the board.
    if (!_tubeManager->Remove(tubeController)) {
        engine::Log::Error("A piece given back is not on the board's list: " +
                           tubeController.gameObject().name());
        scene.Destroy(tubeController.gameObject());
    }
    // The piece may have been all that kept a complete route from passing.
    if (!setting.isDebug) {
        // Started after the removal, so the check is made on the board without this piece.
        _checkerService->StartDeferredCheck(scene);
    }
}

// Brings counts and buttons in line with the given numbers, indexed by kind. From 2 to 0 the
// button goes, from 0 to 2 one is made, and from 1 to 3 it is updated.
void InventoryManager::Follow(const std::array<std::int32_t, rules::kTubeTypeCodes>& left) {
    if (setting.isDebug) {
        return;
    }
    for (const rules::PieceKind& kind : rules::kPieceKinds) {
        const std::int32_t n = std::max(left[static_cast<std::size_t>(kind.type)], 0);
        std::int32_t* count = Find(kind.type);
        if (count == nullptr) {
            // A kind with no entry and nothing left is skipped, so the list does not fill up with
            // unused kinds.
            if (n == 0) {
                continue;
            }
            inventory.emplace_back(kind.type, 0);
            count = &inventory.back().second;
        }
        // An unchanged count leaves its button alone, so repeated calls with the same numbers do
        // nothing.
        if (*count == n) {
            continue;
        }
        InventoryItemController* button = *count > 0 ? FirstButton(kind.type) : nullptr;
        if (button != nullptr) {
            button->UpdateCount(n);  // at none it takes itself away
            if (n == 0) {
                std::erase_if(uiObjects, [button](const auto& b) { return b.get() == button; });
            }
        } else if (n > 0) {
            AddButton(kind.type, n);
        }
        *count = n;
    }
}

}  // namespace game
