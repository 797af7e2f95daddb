#pragma once

#include "engine/platform/null_platform.hpp"

namespace engine::testing {

using DiFakePlatform = NullPlatform;

}  // namespace engine::testing
