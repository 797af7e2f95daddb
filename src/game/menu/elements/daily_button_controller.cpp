/*
 * Shows the state of today's level on its button and plays that level when pressed. Refresh runs
 * at Awake and then every frame, but touches the controls only when the date or the completion
 * differs from what it last showed. That way a change of day or a finished level appears without
 * any signal.
 */
#include "game/menu/elements/daily_button_controller.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "game/level/daily_level_service.hpp"
#include "game/localization/text_localized.hpp"

namespace game {

void DailyButtonController::Inject(engine::Container& container) {
    daily_ = container.TryResolve<DailyLevelService>();
}

void DailyButtonController::Awake() {
    if (engine::Button* b = button.get()) {
        b->AddListener([this] {
            // Without the service the button still exists but a press does nothing.
            if (daily_ != nullptr) {
                daily_->PlayToday();
            }
        });
    }
    Refresh();
}

void DailyButtonController::Update() {
    Refresh();
}

void DailyButtonController::Refresh() {
    const auto today = daily_ != nullptr ? daily_->Today() : std::nullopt;
    const std::string date = today ? today->date.ToString() : std::string();
    // today has a value only when daily_ is set, so this test also guards the call through daily_.
    const bool done = today && daily_->IsComplete(today->date);
    // shownDate_ starts as "?", which no day without a level matches (its date is empty), so the
    // first call always fills the controls.
    if (date == shownDate_ && done == shownDone_) {
        return;
    }
    shownDate_ = date;
    shownDone_ = done;
    if (TextLocalized* text = info.get()) {
        text->SetText(today ? std::string(DailyLevelService::DifficultyKey(today->bits))
                            : std::string("$daily.none"));
    }
    if (engine::Button* b = button.get()) {
        // With no level today the button is greyed by the same test that picks the "none" text.
        b->interactable = today.has_value();
    }
    if (engine::GameObject* mark = doneMark.get()) {
        mark->SetActive(done);
    }
}

}  // namespace game
