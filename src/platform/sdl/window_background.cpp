#include "platform/sdl/window_background.hpp"

// X's headers define None, Bool, Status, ... as macros: they stay in this file.
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform {
namespace {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

bool OnX11(SDL_Window& window, X11Window& out) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    out.display = info.info.x11.display;
    out.window = info.info.x11.window;
    return out.display != nullptr && out.window != 0;
#else
    (void)window;
    (void)out;
    return false;
#endif
}

unsigned short Channel(float value) {
    return static_cast<unsigned short>(std::lround(std::clamp(value, 0.0f, 1.0f) * 65535.0f));
}

// One channel of a direct pixel: the value scaled to the mask's bits, put in their place.
unsigned long InMask(float value, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const unsigned long top = mask >> shift;
    const auto scaled = static_cast<unsigned long>(
        std::lround(std::clamp(value, 0.0f, 1.0f) * static_cast<float>(top)));
    return (scaled << shift) & mask;
}

// The pixel of a colour in the window's visual. SDL gives a direct-colour visual a
// straight ramp, so there (as in true colour) the masks say it all.
bool PixelOf(Display* display, const XWindowAttributes& attributes, engine::Color colour,
             unsigned long& pixel) {
    const Visual* visual = attributes.visual;
    if (visual != nullptr && (visual->c_class == TrueColor || visual->c_class == DirectColor)) {
        pixel = InMask(colour.r, visual->red_mask) | InMask(colour.g, visual->green_mask) |
                InMask(colour.b, visual->blue_mask);
        return true;
    }
    XColor cell{};
    cell.red = Channel(colour.r);
    cell.green = Channel(colour.g);
    cell.blue = Channel(colour.b);
    cell.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(display, attributes.colormap, &cell) == 0) {
        return false;
    }
    pixel = cell.pixel;
    return true;
}

}  // namespace

bool SetWindowBackground(SDL_Window& window, engine::Color colour) {
    X11Window x;
    if (!OnX11(window, x)) {
        return false;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x.display, x.window, &attributes) == 0) {
        return false;
    }
    unsigned long pixel = 0;
    if (!PixelOf(x.display, attributes, colour, pixel)) {
        return false;
    }
    XSetWindowBackground(x.display, x.window, pixel);
    return true;
}

void ClearWindowBackground(SDL_Window& window) {
    X11Window x;
    if (OnX11(window, x)) {
        XSetWindowBackgroundPixmap(x.display, x.window, None);
        XFlush(x.display);
    }
}

}  // namespace platform
