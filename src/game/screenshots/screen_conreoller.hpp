#pragma once

#include <filesystem>
#include <string>

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class FileStorage;
}

namespace game {

// The space key writes the screen into "SomeLevel_<n>.png" in the data folder.
class ScreenConreoller : public engine::Component, public engine::IInjectable {
  public:
    void Inject(engine::Container& container) override;
    void Update() override;

  private:
    engine::FileStorage* storage_ = nullptr;
    std::filesystem::path dataFolder_;
    std::filesystem::path lastFile_;
};

}  // namespace game
