#pragma once

namespace game {

// Selects the options dialog's factory; it carries nothing.
class OptionDialogParam {};

}  // namespace game
