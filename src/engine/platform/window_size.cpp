/*
 * Parses a size such as "540x960" by splitting at the first x and requiring each half to be a
 * whole number in range.
 */
#include "engine/platform/window_size.hpp"

#include <charconv>
#include <system_error>

namespace engine {
namespace {

constexpr int kMaxWindowSide = 16384;

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checking end rejects trailing text: in "540x960x2" the second half is "960x2", and parsing
    // stops at its x. Empty or overflowing halves set error.
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 ||
        value > kMaxWindowSide) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto w = ParseSide(text.substr(0, x));
    const auto h = ParseSide(text.substr(x + 1));
    if (!w || !h) {
        return std::nullopt;
    }
    return WindowSize{*w, *h};
}

}  // namespace engine
