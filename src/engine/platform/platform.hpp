#pragma once

#include <concepts>

#include "engine/platform/input_source.hpp"
#include "engine/platform/presenter.hpp"
#include "engine/platform/sound_output.hpp"
#include "engine/platform/system.hpp"

namespace engine {

// A backend that is all four parts of a platform at once.
template <class Backend>
concept PlatformBackend =
    std::derived_from<Backend, InputSource> && std::derived_from<Backend, Presenter> &&
    std::derived_from<Backend, SoundOutput> && std::derived_from<Backend, System>;

// The machine a game runs on, in four parts, each used by whoever needs it alone: input and
// the clock (the frame loop), the presenter (drawing), sound (the game's clips) and the
// system (addresses, the clipboard, quitting, the language). A backend may be all four.
struct Platform {
    InputSource& input;
    Presenter& presenter;
    SoundOutput& sound;
    System& system;

    Platform(InputSource& i, Presenter& p, SoundOutput& s, System& sys)
        : input(i), presenter(p), sound(s), system(sys) {}
    template <PlatformBackend Backend>
    Platform(Backend& all)  // NOLINT(google-explicit-constructor): a backend is its platform
        : Platform(all, all, all, all) {}
};

}  // namespace engine
