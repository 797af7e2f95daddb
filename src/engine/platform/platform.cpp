/*
 * Fallbacks for a platform without screenshots or music: asking for a picture logs an error and
 * yields nothing, music requests are ignored.
 */
#include "engine/platform/platform.hpp"

#include "engine/log/log.hpp"

namespace engine {

std::optional<std::string> Platform::ScreenshotPng(const DrawList& /*frame*/) {
    Log::Error("This platform takes no screenshots");
    return std::nullopt;
}

void Platform::PlayMusic(const std::string& /*track*/, MusicLoop /*loop*/, float /*volume*/,
                         float /*fadeSeconds*/) {}

}  // namespace engine
