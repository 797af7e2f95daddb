#pragma once

#include <filesystem>

namespace game {

// The application's private writable folder (level editor files, analytics, screenshots),
// bound as an instance so services can find it.
struct DataFolder {
    std::filesystem::path path;
};

}  // namespace game
