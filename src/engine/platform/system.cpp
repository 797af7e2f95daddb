/*
 * Formats the current date as text, with an override taking precedence over the clock.
 */
#include "engine/platform/system.hpp"

#include <cstdio>
#include <ctime>

namespace engine {

std::string System::Today() const {
    if (!today_.empty()) {
        return today_;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return {};
    }
    char text[48];
    // tm_year counts from 1900 and tm_mon from 0.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

}  // namespace engine
