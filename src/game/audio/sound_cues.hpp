#pragma once

#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/di/signal_bus.hpp"

namespace engine {
class Container;
class UiSystem;
}  // namespace engine

namespace game {

class MicAudioPlayer;

// The sounds nobody plays by hand: a tick for every button pressed, coins for every purchase.
class SoundCues : public engine::IInitializable, public engine::IDisposable {
  public:
    explicit SoundCues(engine::Container& container);

    void Initialize() override;
    void Dispose() override;

  private:
    engine::Lazy<MicAudioPlayer> audio_;
    engine::SignalBus* bus_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    engine::Subscription package_;
    engine::Subscription wagon_;
    engine::Subscription hints_;
};

}  // namespace game
