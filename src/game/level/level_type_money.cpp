/*
 * Pushes a price and an affordability state into the widgets of one price tag. Each reference is
 * checked before use, so a tag lacking one part still updates the others, and the two setters can
 * be called in either order.
 */
#include "game/level/level_type_money.hpp"

#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace game {

void LevelTypeMoney::SetPrice(std::int32_t value) {
    if (engine::Text* label = price.get()) {
        label->text = std::to_string(value);
    }
}

void LevelTypeMoney::SetAffordable(bool affordable) {
    // Kept apart from the widgets, so affordable() answers even when none of them is present.
    affordable_ = affordable;
    static constexpr engine::Color kAffordablePrice = engine::Color::Rgb(0x2e7d32);
    static constexpr engine::Color kShortPrice = engine::Color::Rgb(0xb71c1c);
    static constexpr engine::Color kFaded{0.8f, 0.8f, 0.8f, 1.0f};
    if (engine::Text* label = price.get()) {
        label->color = affordable ? kAffordablePrice : kShortPrice;
    }
    if (auto* tag = gameObject().GetComponent<engine::Image>()) {
        tag->color = affordable ? engine::Color::White() : kFaded;
    }
    if (engine::Image* coin = icon.get()) {
        coin->color = affordable ? engine::Color::White() : kFaded;
    }
    if (engine::GameObject* mark = affordableMark.get()) {
        mark->SetActive(affordable);
    }
}

}  // namespace game
