#pragma once

#include <optional>

#include "engine/di/lazy.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

namespace game {

class DialogManager;
class MicAudioPlayer;

// The small buttons of the start menu: quit (asks first), the sound switch and the language.
// Of the two sound buttons exactly one is shown, and its picture says how the sound is now:
// volumeOffBtn (sound on) switches it off, volumeOnBtn (sound off) switches it on.
class StartButtonPanelController : public engine::Component, public engine::IInjectable {
  public:
    engine::Ref<engine::GameObject> exitBtn;
    engine::Ref<engine::GameObject> volumeOnBtn;
    engine::Ref<engine::GameObject> volumeOffBtn;
    engine::Ref<engine::GameObject> languageBtn;

    void Inject(engine::Container& container) override;
    void Awake() override;

  private:
    void SetSound(bool on);
    void ShowSound(bool on);

    MicAudioPlayer* _audioMicSettings = nullptr;
    std::optional<engine::Lazy<DialogManager>> dialogManager_;
};

}  // namespace game
