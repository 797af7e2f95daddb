#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// What the player asked for on the command line (--renderer auto|gl|software).
enum class RendererChoice { Auto, Gl, Software };

// "auto", "gl" or "software"; nothing for anything else. Inline and free of SDL, so the
// command line of every build can name it.
inline std::optional<RendererChoice> ParseRendererChoice(std::string_view text) {
    if (text == "auto") {
        return RendererChoice::Auto;
    }
    if (text == "gl") {
        return RendererChoice::Gl;
    }
    if (text == "software") {
        return RendererChoice::Software;
    }
    return std::nullopt;
}

// The path the window draws on and why, decided before the window exists: a window made
// for GL loads the GL driver, and a software GL (llvmpipe) costs tens of megabytes and
// more than a core while a train runs, for nothing SDL's software renderer cannot do.
struct RendererDecision {
    bool gl = false;
    std::string reason;
};

// Auto takes GL only when it is hardware-accelerated. Cheap signs settle most machines
// without touching GL: LIBGL_ALWAYS_SOFTWARE, a Gallium driver forced to a software one,
// or no GPU device node at all. Where a GPU node exists, a short-lived child process opens
// a hidden GL window and reports the GL renderer's name, so the driver is never mapped in
// this process unless it is used.
RendererDecision DecideRenderer(RendererChoice asked);

// llvmpipe, softpipe and swrast are GL drawn on the processor.
bool IsSoftwareGlRenderer(std::string_view glRenderer);

}  // namespace platform
