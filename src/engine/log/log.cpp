/*
 * Sends each log line to two places: an in-memory history and an spdlog logger with up to two
 * sinks, console and file. One LogState, reached through State(), holds both along with the error
 * count and switches. Info, Error and Debug escape the text, store it, then log the stored copy,
 * so history and sinks agree. Changing which sinks exist means changing the state and then calling
 * Rebuild(), which makes a new logger from it.
 */
#include "engine/log/log.hpp"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::sinks::sink> file;
    std::vector<std::string> history;
    std::size_t errors = 0;
    bool consoleOn = true;
    bool debugOn = false;

    // The console sink must exist before Rebuild(), which adds it because consoleOn starts true.
    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // Hundreds of information lines at every start belong in log.txt, not on screen.
        console->set_level(spdlog::level::warn);
        Rebuild();
    }
    // Replaces the logger but reuses the sink objects, so the console keeps its level while
    // switched off and an open file goes on where it was.
    void Rebuild() {
        std::vector<spdlog::sink_ptr> sinks;
        if (consoleOn) {
            sinks.push_back(console);
        }
        if (file) {
            sinks.push_back(file);
        }
        logger = std::make_shared<spdlog::logger>("tracklay", sinks.begin(), sinks.end());
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        // The logger lets every level through; each sink's own level then decides what it shows.
        logger->set_level(spdlog::level::trace);
        // Info, error and debug lines are all at or above this level, so each is flushed as it is
        // written.
        logger->flush_on(spdlog::level::debug);
    }
};

// Text from files (the text table, level names) reaches log lines: control bytes would drive
// the terminal or forge lines, so they are written as \xNN. Line breaks and tabs stay.
std::string Escaped(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7f) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // High nibble first: the escape byte 0x1b gives 1, then b, written as \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

LogState& State() {
    // Built on first use, so logging works even during another file's static initialisation.
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view line) {
    auto& s = State();
    s.history.push_back(Escaped(line));
    // The text goes in as an argument, not as the format, so braces in it are printed as they are.
    s.logger->info("{}", s.history.back());
}

void Log::Error(std::string_view line) {
    auto& s = State();
    s.history.push_back(Escaped(line));
    ++s.errors;
    s.logger->error("{}", s.history.back());
}

void Log::Debug(std::string_view line) {
    auto& s = State();
    // With debug off the line is missing from the history too, not just from the sinks.
    if (!s.debugOn) {
        return;
    }
    s.history.push_back(Escaped(line));
    s.logger->debug("{}", s.history.back());
}

bool Log::DebugOn() {
    return State().debugOn;
}

void Log::SetDebug(bool on) {
    State().debugOn = on;
}

void Log::OpenFile(const std::filesystem::path& file) {
    auto& s = State();
    try {
        // log.txt grows to kMaxFileBytes, then becomes log.1.txt (and that log.2.txt).
        s.file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            file.string(), kMaxFileBytes, kKeptFiles, false);
    } catch (const std::exception& e) {
        // A file opened earlier is dropped as well. The rebuild comes before Error() so that the
        // message goes through a logger without a file sink.
        s.file.reset();
        s.Rebuild();
        Error(std::string("cannot open log file ") + file.string() + ": " + e.what());
        return;
    }
    s.Rebuild();
}

void Log::CloseFile() {
    auto& s = State();
    s.file.reset();
    s.Rebuild();
}

void Log::SetConsole(bool on) {
    auto& s = State();
    s.consoleOn = on;
    s.Rebuild();
}

void Log::SetConsoleVerbose(bool verbose) {
    // The logger shares this sink, so the new level applies at once without a rebuild.
    State().console->set_level(verbose ? spdlog::level::trace : spdlog::level::warn);
}

const std::vector<std::string>& Log::History() {
    return State().history;
}

bool Log::Contains(std::string_view text) {
    for (const auto& line : State().history) {
        // Compares with the escaped text, so a raw control byte in the search finds nothing.
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void Log::ClearHistory() {
    State().history.clear();
    State().errors = 0;
}

std::size_t Log::ErrorCount() {
    return State().errors;
}

}  // namespace engine
