/*
 * Sets the number, picture, marks and pressability of a level button from one look and a star
 * flag. Any of the references may be empty, and that part is then skipped. Show sets both the
 * marks that apply and those that do not, so it can be called again with another look.
 */
#include "game/menu/items_ui/level_grid_button.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace game {

void LevelGridButton::Show(int shownNumber, Look look, bool starred) {
    look_ = look;
    // A star asked for on an incomplete level is dropped, so starred() agrees with the mark.
    starred_ = starred && look == Look::Complete;
    if (engine::Text* text = number.get()) {
        text->text = std::to_string(shownNumber);
    }
    if (engine::Image* picture = image.get()) {
        picture->sprite = look == Look::Complete ? completePicture
                          : look == Look::Next   ? nextPicture
                                                 : lockedPicture;
    }
    if (engine::Button* b = button.get()) {
        b->interactable = look != Look::Locked;
    }
    if (engine::GameObject* o = check.get()) {
        o->SetActive(look == Look::Complete);
    }
    if (engine::GameObject* o = star.get()) {
        o->SetActive(starred_);
    }
    if (engine::GameObject* o = lock.get()) {
        o->SetActive(look == Look::Locked);
    }
}

}  // namespace game
