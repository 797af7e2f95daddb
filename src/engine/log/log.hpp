#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The game's log: information and error lines to a file in the data folder, and errors
// (every line when verbose) to the console. The latest lines are also kept in memory, so
// scenario checks (expect log) and tests can look for them; only the latest, so a game that
// runs for days does not grow.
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

    // The latest lines written since start (or since ClearHistory), oldest first, without
    // level prefixes, escaped as in the log: at most kHistoryLines lines of kHistoryBytes.
    static constexpr std::size_t kHistoryLines = 4096;
    static constexpr std::size_t kHistoryBytes = std::size_t{512} << 10;
    static const std::deque<std::string>& History();
    static bool Contains(std::string_view text);
    static void ClearHistory();
    // Lines that left the history to keep it within its bounds, since ClearHistory.
    static std::size_t Forgotten();
    // Lines written since ClearHistory, kept or not.
    static std::size_t LineCount();
    static std::size_t ErrorCount();
    // The window game keeps no history: nothing there looks at it. On by default.
    static void KeepHistory(bool keep);
};

}  // namespace engine
