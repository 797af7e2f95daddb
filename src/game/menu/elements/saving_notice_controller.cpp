#include "game/menu/elements/saving_notice_controller.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/preference_store.hpp"

namespace game {

void SavingNoticeController::Inject(engine::Container& container) {
    prefs_ = container.TryResolve<engine::PreferenceStore>();
    dialogs_.emplace(container);
}

void SavingNoticeController::Update() {
    using News = engine::PreferenceStore::SavingNews;
    if (prefs_ == nullptr || prefs_->PendingSavingNews() == News::None) {
        return;
    }
    // A dialog lives in the menu shown; before the first one opens, the news waits.
    if (scene().Find("StartMenu(Clone)") == nullptr && scene().Find("GameMenu(Clone)") == nullptr) {
        return;
    }
    const bool works = prefs_->PendingSavingNews() == News::WorksAgain;
    prefs_->SavingNewsTold();
    dialogs_->SavingDialog(works);
}

}  // namespace game
