#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The size a window or screen is asked to have, in pixels.
struct WindowSize {
    int width = 540;
    int height = 960;
    bool operator==(const WindowSize&) const = default;
};

// "540x960" (or "540X960"); nothing for anything else or a side under 1 or over 16384.
std::optional<WindowSize> ParseWindowSize(std::string_view text);

}  // namespace engine
