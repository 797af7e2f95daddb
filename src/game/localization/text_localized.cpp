#include "game/localization/text_localized.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/text.hpp"
#include "game/localization/localisation_system.hpp"

namespace game {

void TextLocalized::Inject(engine::Container& container) {
    localisation_ = container.TryResolve<LocalisationSystem>();
}

void TextLocalized::Awake() {
    _textField = gameObject().GetComponent<engine::Text>();
    // A template made in the middle of a frame is drawn before its starts run: its own keys
    // are translated as soon as it is built. Start translates what is set after that.
    Start();
}

// Without a localisation system this misses just as for an unknown key, so the label still shows
// something.
std::optional<std::string> TextLocalized::Lookup(const std::string& text) const {
    if (localisation_ == nullptr || text.empty() || text.front() != '$') {
        return std::nullopt;
    }
    return localisation_->GetLocalisedValue(text);
}

void TextLocalized::Start() {
    if (_textField == nullptr) {
        return;
    }
    if (auto found = Lookup(_textField->text)) {
        _textField->text = *std::move(found);
    }
}

void TextLocalized::SetText(const std::optional<std::string>& key) {
    key_ = key;
    // SetText may be called before Awake has found the label.
    if (_textField == nullptr) {
        _textField = gameObject().GetComponent<engine::Text>();
        if (_textField == nullptr) {
            return;
        }
    }
    if (!key) {
        _textField->text.clear();
        return;
    }
    auto found = Lookup(*key);
    _textField->text = found ? *std::move(found) : *key;
}

void TextLocalized::SetText(const std::string& key, const TextValues& values) {
    SetText(key);
    if (_textField != nullptr) {
        _textField->text = LocalisationSystem::FillIn(_textField->text, values);
    }
}

}  // namespace game
