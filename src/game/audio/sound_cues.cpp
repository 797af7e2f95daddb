/*
 * Connects button clicks and purchase signals to their sounds. The constructor looks up the signal
 * bus and the interface, either of which may be absent; Initialize hooks callbacks to those found,
 * and Dispose unhooks them.
 */
#include "game/audio/sound_cues.hpp"

#include "engine/di/container.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/audio/mic_audio_player.hpp"
#include "game/money/signal/purchase_hint_signal.hpp"
#include "game/money/signal/purchase_package_signal.hpp"
#include "game/money/signal/purchase_wagon_signal.hpp"

namespace game {

SoundCues::SoundCues(engine::Container& container)
    : audio_(container), bus_(container.TryResolve<engine::SignalBus>()) {
    if (auto* runtime = container.TryResolve<engine::Runtime>()) {
        ui_ = &runtime->ui();
    }
}

void SoundCues::Initialize() {
    if (ui_ != nullptr) {
        // There is a single observer slot, so this replaces one set earlier, and Dispose empties
        // it whoever filled it last.
        ui_->SetClickObserver([this](const engine::Selectable&) { audio_->DoClick(); });
    }
    if (bus_ != nullptr) {
        package_ = bus_->Listen<PurchasePackageSignal>(
            [this](const PurchasePackageSignal&) { audio_->DoPurchase(); });
        wagon_ = bus_->Listen<PurchaseWagonSignal>(
            [this](const PurchaseWagonSignal&) { audio_->DoPurchase(); });
        hints_ = bus_->Listen<PurchaseHintSignal>(
            [this](const PurchaseHintSignal&) { audio_->DoPurchase(); });
    }
}

void SoundCues::Dispose() {
    if (ui_ != nullptr) {
        ui_->SetClickObserver({});
    }
    // The callbacks capture this, so they have to be dropped while the object is still alive.
    package_.Reset();
    wagon_.Reset();
    hints_.Reset();
}

}  // namespace game
