#pragma once

#include <optional>
#include <string>

#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"
#include "game/localization/localisation_system.hpp"

namespace engine {
class Text;
}

namespace game {

// Sits beside a text label and shows the text of the key the label holds. A label
// whose text does not begin with "$", or whose key the table lacks, keeps its text.
class TextLocalized : public engine::Component, public engine::IInjectable {
  public:
    void Inject(engine::Container& container) override;
    // For objects made without the container.
    void SetLocalisation(LocalisationSystem& localisation) { localisation_ = &localisation; }

    // Translates the template's own key at once.
    void Awake() override;
    // Translates what was set before the first frame (dialog labels are set that way).
    void Start() override;

    // Shows the key's text, or the string itself when it is no key or the table lacks
    // it; nullopt empties the label.
    void SetText(const std::optional<std::string>& key);
    // The key's text with values put into its "{name}" places.
    void SetText(const std::string& key, const TextValues& values);
    // The key last given to SetText (what scripts and tests ask a dialog about).
    const std::optional<std::string>& Key() const { return key_; }

  private:
    std::optional<std::string> Lookup(const std::string& text) const;

    engine::Text* _textField = nullptr;
    LocalisationSystem* localisation_ = nullptr;
    std::optional<std::string> key_;
};

}  // namespace game
