#include "engine/log/log.hpp"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <utility>

#include "engine/core/utf8.hpp"

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::sinks::sink> file;
    std::deque<std::string> history;
    std::size_t historyBytes = 0;
    std::size_t forgotten = 0;
    std::size_t lines = 0;
    std::size_t errors = 0;
    bool keepHistory = true;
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

// Text from files (the text table, level names, a preference key) reaches log lines: control
// bytes would drive the terminal or forge lines, so they are written as \xNN: C0 controls
// but the line break and the tab, DEL, C1 controls (U+0080 to U+009F; a terminal takes U+009B
// for an escape sequence) and every byte that is not part of well-formed UTF-8.
std::string Escaped(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    const auto escape = [&](unsigned char byte) {
        constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    };
    for (std::size_t i = 0; i < line.size();) {
        const auto byte = static_cast<unsigned char>(line[i]);
        const std::size_t length = Utf8SequenceLength(line, i);
        const bool c1 =
            length == 2 && byte == 0xc2 && static_cast<unsigned char>(line[i + 1]) < 0xa0;
        if (length == 0 || ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f)) {
            escape(byte);
            ++i;
        } else if (c1) {
            escape(byte);
            escape(static_cast<unsigned char>(line[i + 1]));
            i += 2;
        } else {
            out.append(line.substr(i, length));
            i += length;
        }
    }
    return out;
}

LogState& State() {
    // Built on first use, so logging works even during another file's static initialisation.
    static LogState state;
    return state;
}

// Keeps the line in the history; the oldest lines go past its bounds.
void Remember(LogState& s, std::string line) {
    ++s.lines;
    if (!s.keepHistory) {
        return;
    }
    s.historyBytes += line.size();
    s.history.push_back(std::move(line));
    while (s.history.size() > 1 &&
           (s.history.size() > Log::kHistoryLines || s.historyBytes > Log::kHistoryBytes)) {
        s.historyBytes -= s.history.front().size();
        s.history.pop_front();
        ++s.forgotten;
    }
}

void Write(spdlog::level::level_enum level, std::string_view line) {
    auto& s = State();
    std::string text = Escaped(line);
    s.logger->log(level, "{}", text);
    Remember(s, std::move(text));
}

}  // namespace

void Log::Info(std::string_view line) {
    Write(spdlog::level::info, line);
}

void Log::Error(std::string_view line) {
    ++State().errors;
    Write(spdlog::level::err, line);
}

void Log::Debug(std::string_view line) {
    if (State().debugOn) {
        Write(spdlog::level::debug, line);
    }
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

const std::deque<std::string>& Log::History() {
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
    auto& s = State();
    s.history.clear();
    s.historyBytes = 0;
    s.forgotten = 0;
    s.lines = 0;
    s.errors = 0;
}

std::size_t Log::Forgotten() {
    return State().forgotten;
}

std::size_t Log::LineCount() {
    return State().lines;
}

void Log::KeepHistory(bool keep) {
    auto& s = State();
    s.keepHistory = keep;
    if (!keep) {
        s.forgotten += s.history.size();
        s.history.clear();
        s.historyBytes = 0;
    }
}

std::size_t Log::ErrorCount() {
    return State().errors;
}

}  // namespace engine
