#pragma once

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/storage/preference_store.hpp"

namespace game {

class DialogWatch;
class GameFlow;
class TitleScreen;

// Progress another game made on the same preferences (another tab of the page, a second
// window on the same data folder) shows here too. The balance follows at once (MoneyService);
// whatever else came in (levels completed, packages bought, wagons, hints, sound, language) is
// taken in by building the scene again from the store, once the player is in the title menu
// (the package panel comes back as it was) with no level, dialog or finger in the way, so that the
// catalogue, every button and counter show what is stored.
class StoredProgressController : public engine::Component, public engine::IInjectable {
  public:
    void Inject(engine::Container& container) override;
    void Update() override;

    // Something came in that the scene does not show yet.
    bool pending() const { return pending_; }

  private:
    bool Quiet() const;

    GameFlow* _gameController = nullptr;
    const DialogWatch* _dialogs = nullptr;
    const TitleScreen* _title = nullptr;
    engine::PreferenceStore::Subscription stored_;
    bool pending_ = false;
};

}  // namespace game
