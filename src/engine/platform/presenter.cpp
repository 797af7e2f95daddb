/*
 * Fallback for a presenter that cannot encode a picture: logs an error, yields nothing.
 */
#include "engine/platform/presenter.hpp"

#include "engine/log/log.hpp"

namespace engine {

std::optional<std::string> Presenter::ScreenshotPng(const DrawList& /*frame*/) {
    Log::Error("This platform takes no screenshots");
    return std::nullopt;
}

}  // namespace engine
