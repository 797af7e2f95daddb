#pragma once

#include "engine/di/object_template.hpp"

namespace game {

// The tutorial runner ("Tutorial"): a layer over the whole screen that takes no pointer,
// holding the finger ("Finger"), whose position is the fingertip's screen position. The
// finger is hidden until the first step shows it.
engine::ObjectTemplate MakeTutorial();

}  // namespace game
