#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's log: information and error lines to a file in the data folder, and errors
// (every line when verbose) to the console. Lines are also kept in memory so scenario checks can
// look for them.
class Log {
  public:
    static void Info(std::string_view line);
    static void Error(std::string_view line);
    // Lines a developer follows closely (each level's state at start, ...). They are off by
    // default and then cost nothing: check DebugOn() before building one.
    static void Debug(std::string_view line);
    static bool DebugOn();
    static void SetDebug(bool on);

    // The log file is rotated at this size; the last kKeptFiles full ones are kept.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
    static constexpr std::size_t kKeptFiles = 2;

    // Adds a log file as a second sink (console stays); it never grows past kMaxFileBytes.
    static void OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    static void SetConsole(bool on);
    // The console shows errors only, unless verbose (every line); the file always has all.
    static void SetConsoleVerbose(bool verbose);

    // Every line written since start (or since ClearHistory), without level prefixes, with
    // control bytes escaped as in the log.
    static const std::vector<std::string>& History();
    static bool Contains(std::string_view text);
    static void ClearHistory();
    static std::size_t ErrorCount();
};

}  // namespace engine
