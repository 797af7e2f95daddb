#pragma once

#include "engine/platform/null_platform.hpp"

namespace engine::testing {

using FakePlatform = NullPlatform;

}  // namespace engine::testing
