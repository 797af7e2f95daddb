/*
 * Turns the command line into an Options value and settles the choices that depend on more than
 * one source. WithScriptArgs works on the raw arguments, so its result has to be what the parser
 * reads if a script's own arguments are to count. AddEngineOptions registers the options with
 * CLI11, and parsing then writes into the Options it was given. FindAssets and ChooseSeed read
 * that filled value, so they belong after parsing.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

constexpr std::uint32_t kHeadlessSeed = 5489u;

// The help text already names the value (DIR, FILE); the validator adds no second name.
CLI::Validator Unnamed(CLI::Validator validator) {
    // The validator came in by value, so clearing the text here leaves CLI11's shared ExistingFile
    // and ExistingDirectory as they were.
    validator.description("");
    return validator;
}

// The error_code overload keeps a path that cannot be examined from throwing; it counts as no
// folder.
bool IsFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace

// The callbacks and flags hold references into options, so it must outlive every parse of cli.
void AddEngineOptions(CLI::App& cli, Options& options) {
    cli.add_option_function<std::string>(
           "--data-dir",
           [&options](const std::string& dir) { options.dataDir = std::filesystem::path(dir); },
           "Folder for preferences, log and screenshots (default: $XDG_DATA_HOME/tracklay)")
        ->type_name("DIR");
    cli.add_option_function<std::string>(
           "--assets",
           [&options](const std::string& dir) { options.assets = std::filesystem::path(dir); },
           "Folder of the game's assets")
        ->type_name("DIR")
        ->check(Unnamed(CLI::ExistingDirectory));
    cli.add_option_function<std::string>(
           "--window",
           [&options](const std::string& text) { options.window = engine::ParseWindowSize(text); },
           "Window size in pixels, e.g. 540x960 (headless: the screen size, default 1080x1920)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // An empty string means valid to CLI11, any other text is the error shown. The
                // check runs before the callback above, which therefore sees only text that
                // parses.
                return engine::ParseWindowSize(text)
                           ? std::string()
                           : "window size must be WIDTHxHEIGHT, e.g. 540x960, got '" + text + "'";
            },
            ""));
    cli.add_option_function<std::uint32_t>(
           "--seed", [&options](std::uint32_t seed) { options.seed = seed; },
           "Seed of the random generator, so a run repeats")
        ->type_name("N");
    cli.add_option_function<std::string>(
           "--renderer",
           [&options](const std::string& text) {
               options.renderer =
                   platform::ParseRendererChoice(text).value_or(platform::RendererChoice::Auto);
           },
           "How the window draws: auto (GL only when the GPU draws it), gl or software")
        ->type_name("auto|gl|software")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return platform::ParseRendererChoice(text)
                           ? std::string()
                           : "renderer must be auto, gl or software, got '" + text + "'";
            },
            ""));
    // Kept because --script and --screenshot below name it in needs(): parsing fails when either
    // is given without --headless.
    CLI::Option* headless =
        cli.add_flag("--headless", options.headless, "Run without a window (scripts, tests)");
    cli.add_flag("--verbose", options.verbose,
                 "Every log line on the console too (by default only errors; log.txt has all)");
    cli.add_flag("--log-debug", options.logDebug,
                 "Write the debug lines too (each level's state at start, ...)");
    cli.add_option_function<std::string>(
           "--script",
           [&options](const std::string& file) { options.script = std::filesystem::path(file); },
           "Scenario script to play headless")
        ->type_name("FILE")
        ->check(Unnamed(CLI::ExistingFile))
        ->needs(headless);
    cli.add_option_function<std::string>(
           "--screenshot",
           [&options](const std::string& file) {
               options.screenshot = std::filesystem::path(file);
           },
           "Write the last frame of a headless run as PNG")
        ->type_name("FILE")
        ->needs(headless);
}

std::optional<std::filesystem::path> FindAssets(const Options& options,
                                                const std::filesystem::path& executable) {
    // An explicit folder is final: if it is gone, the result is empty rather than one of the
    // fallbacks.
    if (options.assets) {
        return IsFolder(*options.assets) ? options.assets : std::nullopt;
    }
    std::vector<std::filesystem::path> candidates;
#ifdef TRACKLAY_DEFAULT_ASSETS
    candidates.emplace_back(TRACKLAY_DEFAULT_ASSETS);
#endif
    // With an empty path the candidate would become plain "assets", relative to the current
    // directory.
    if (!executable.empty()) {
        candidates.push_back(executable.parent_path() / "assets");
    }
    for (const auto& candidate : candidates) {
        if (IsFolder(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::uint32_t ChooseSeed(const Options& options) {
    // Tests for presence, not value, so --seed 0 is honoured.
    if (options.seed) {
        return *options.seed;
    }
    if (options.headless) {
        return kHeadlessSeed;
    }
    return std::random_device{}();
}

// Appends the words of the script's first "# args: " line after the real arguments. For "# args:
// --seed 7" the list gains "--seed" and "7". Words split at whitespace only, so quotes do not hold
// a value together.
std::vector<std::string> WithScriptArgs(int argc, const char* const* argv) {
    std::vector<std::string> args(argv, argv + argc);
    std::optional<std::string> script;
    // Starts past the program name; if --script is repeated, the last one wins.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--script" && i + 1 < args.size()) {
            script = args[i + 1];
        } else if (args[i].starts_with("--script=")) {
            script = args[i].substr(9);
        }
    }
    if (!script) {
        return args;
    }
    // A file that cannot be opened yields no lines, so the arguments come back unchanged.
    std::ifstream in(*script);
    constexpr std::string_view kArgs = "# args: ";
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(kArgs)) {
            std::istringstream words(line.substr(kArgs.size()));
            for (std::string word; words >> word;) {
                args.push_back(word);
            }
            break;
        }
    }
    return args;
}

}  // namespace app
