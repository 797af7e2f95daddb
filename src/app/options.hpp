#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/window_size.hpp"
#include "platform/sdl/renderer_choice.hpp"

namespace CLI {
class App;
}

namespace app {

// The engine-level command line. The game adds its own flags through GameHooks.
struct Options {
    std::optional<std::filesystem::path> dataDir;  // --data-dir
    std::optional<std::filesystem::path> assets;   // --assets, else found (see FindAssets)
    std::optional<engine::WindowSize> window;      // --window WxH; headless screen size too
    std::optional<std::uint32_t> seed;             // --seed; else random (window) or fixed
    platform::RendererChoice renderer = platform::RendererChoice::Auto;  // --renderer
    bool headless = false;
    bool verbose = false;                             // --verbose: every log line on the console
    bool logDebug = false;                            // --log-debug: debug lines written too
    std::optional<std::filesystem::path> script;      // --script (headless)
    std::optional<std::filesystem::path> screenshot;  // --screenshot (headless, at the end)

    // Filled in by the app after parsing, before any game hook sees the options.
    std::filesystem::path assetsFolder;
    std::filesystem::path dataFolder;
};

// Registers the engine's options on the parser, writing into options.
void AddEngineOptions(CLI::App& cli, Options& options);

// The assets folder: --assets when given, else the build's own copy, else ./assets next to
// the binary. Nothing when none of them is a folder.
std::optional<std::filesystem::path> FindAssets(const Options& options,
                                                const std::filesystem::path& executable);

// Seed of a run without --seed: a headless run repeats, a played one varies.
std::uint32_t ChooseSeed(const Options& options);

// The command line (argv[0] first) with the flags of the "# args: FLAGS" line of the script
// it names (--script FILE) added after it, so a script plays the same by hand as under CTest
// and in the browser tests. The script itself is read again by the runner; one it cannot read
// adds nothing here.
std::vector<std::string> WithScriptArgs(int argc, const char* const* argv);

}  // namespace app
