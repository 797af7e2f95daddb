/*
 * Reads a scenario script line by line and turns each line into queued input, fixed-length frames,
 * a file, a printed dump or a check. RunLine strips the comment, splits off the verb and hands the
 * rest to a handler as ScenarioArgs; "expect" looks up a second table in the same way. Handlers
 * get the runner as a parameter and call its helpers, and the engine's input verbs each queue one
 * event and then play one frame. Problems travel as exceptions up to Run, which logs the line and
 * turns the exception type into the result code. The first problem ends the script, as does a
 * quit.
 */
#include "platform/headless/scenario_runner.hpp"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/camera/camera.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "platform/headless/headless_platform.hpp"

namespace platform {
namespace {

// '\r' counts as a space because getline leaves it at the end of lines saved with CRLF; Trim then
// drops it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

// A comment starts at a '#' that opens the line or follows a space, so a '#' inside a word
// (a colour, a name) stays.
std::string WithoutComment(const std::string& line) {
    // "key a#b # note" is cut at the second '#', because the first follows a letter.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A word as it reads, with what cannot be seen shown: a byte-order mark (an editor saved
// the script with one), other bytes outside printable ASCII.
std::string Visible(std::string_view word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word.substr(i).starts_with(kByteOrderMark)) {
            out += "<U+FEFF byte-order mark>";
            // The loop's own ++i steps over the last byte of the mark.
            i += kByteOrderMark.size() - 1;
            continue;
        }
        // Unsigned, because a plain char may be negative above 0x7f and would then index outside
        // kHex.
        const auto byte = static_cast<unsigned char>(word[i]);
        if (byte < 0x20 || byte >= 0x7f) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += word[i];
        }
    }
    return out;
}

// Rounds up, so part of a frame costs a whole one: 0.01 s is 0.6 of a frame and plays 1, while 0 s
// plays none. The caller must bound seconds before this, since a result too large for an int
// cannot be cast; an hour gives 216000.
int FramesFor(double seconds) {
    // A hair under a whole frame count stays that count: 1.1 s is 66 frames, not 67.
    return static_cast<int>(std::ceil(seconds / ScenarioRunner::kFrameSeconds - 1e-6));
}

}  // namespace

// words_ and starts_ grow together, so one index serves both. The text " 3  4" gives the words "3"
// and "4" with starts 1 and 4.
ScenarioArgs::ScenarioArgs(std::string text) : text_(std::move(text)) {
    std::size_t i = 0;
    while (i < text_.size()) {
        while (i < text_.size() && IsSpace(text_[i])) {
            ++i;
        }
        // Trailing spaces end here; without this check they would add an empty last word.
        if (i == text_.size()) {
            break;
        }
        const std::size_t start = i;
        while (i < text_.size() && !IsSpace(text_[i])) {
            ++i;
        }
        starts_.push_back(start);
        words_.push_back(text_.substr(start, i - start));
    }
}

// Indexes count from 0 but the message counts from 1. The reference points into this object, so it
// must not outlive it.
const std::string& ScenarioArgs::Word(std::size_t i) const {
    if (i >= words_.size()) {
        throw ScenarioSyntaxError("missing argument " + std::to_string(i + 1));
    }
    return words_[i];
}

void ScenarioArgs::Require(std::size_t min, std::size_t max) const {
    if (words_.size() >= min && words_.size() <= max) {
        return;
    }
    const std::string wanted =
        min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    throw ScenarioSyntaxError("expected " + wanted + " argument" + (max == 1 ? "" : "s") +
                              ", got " + std::to_string(words_.size()));
}

double ScenarioArgs::Number(std::size_t i) const {
    const std::string& word = Word(i);
    // strtod in the "C" locale the game runs in: libc++ before 17 has no from_chars for
    // floating point. Written as from_chars reads it: no leading plus, blank or hex form.
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const double value = std::strtod(word.c_str(), &end);
    // The end check rejects "3cm", where strtod stops at the 'c'. isfinite rejects "inf" and
    // "nan", which strtod accepts. The isspace test covers a vertical tab or form feed, which
    // strtod skips but IsSpace does not split on.
    if (word.empty() || end != word.c_str() + word.size() || errno == ERANGE ||
        !std::isfinite(value) || word.front() == '+' ||
        std::isspace(static_cast<unsigned char>(word.front())) ||
        word.find_first_of("xXpP") != std::string::npos) {
        throw ScenarioSyntaxError("not a number: \"" + word + "\"");
    }
    return value;
}

int ScenarioArgs::Integer(std::size_t i) const {
    const std::string& word = Word(i);
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // "3.5" is refused because reading stops at the dot, and 3000000000 because it does not fit a
    // 32-bit int.
    if (error != std::errc{} || end != word.data() + word.size()) {
        throw ScenarioSyntaxError("not a whole number: \"" + word + "\"");
    }
    return value;
}

// Cuts the original text at the word's start, since joining words_ would lose the width of the
// gaps.
std::string ScenarioArgs::TextFrom(std::size_t i) const {
    if (i >= words_.size()) {
        throw ScenarioSyntaxError("missing argument " + std::to_string(i + 1));
    }
    return Trim(std::string_view(text_).substr(starts_[i]));
}

// Parses the remaining text again, so indexes restart at 0: "object Big  Door" becomes "Big
// Door". With fewer than two words the result is empty and nothing is thrown here; the sub-verb
// then reports its own missing argument.
ScenarioArgs ScenarioArgs::Shift() const {
    return words_.size() < 2 ? ScenarioArgs() : ScenarioArgs(TextFrom(1));
}

// Both references are kept, so the runtime and the platform must outlive the runner. The engine's
// entries go in first, which lets later code replace them by name.
ScenarioRunner::ScenarioRunner(engine::Runtime& runtime, HeadlessPlatform& platform)
    : runtime_(runtime), platform_(platform) {
    AddEngineVerbs();
}

ScenarioRunner::~ScenarioRunner() = default;

void ScenarioRunner::AddEngineVerbs() {
    // Captured by value in the handlers below, which outlive this function.
    const auto point = [](const ScenarioArgs& args) {
        args.Require(2);
        return engine::Vec2{static_cast<float>(args.Number(0)), static_cast<float>(args.Number(1))};
    };
    verbs_["press"] = [point](ScenarioRunner& r, const ScenarioArgs& args) {
        // The position is worked out before PressAt is called, so a bad number or a missing camera
        // throws with nothing queued.
        r.platform().PressAt(r.WorldToScreen(point(args)));
        r.Frame();
    };
    verbs_["move"] = [point](ScenarioRunner& r, const ScenarioArgs& args) {
        r.platform().MoveTo(r.WorldToScreen(point(args)));
        r.Frame();
    };
    verbs_["release"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(0);
        r.platform().Release();
        r.Frame();
    };
    verbs_["press-px"] = [point](ScenarioRunner& r, const ScenarioArgs& args) {
        r.platform().PressAt(point(args));
        r.Frame();
    };
    verbs_["move-px"] = [point](ScenarioRunner& r, const ScenarioArgs& args) {
        r.platform().MoveTo(point(args));
        r.Frame();
    };
    verbs_["rclick"] = [point](ScenarioRunner& r, const ScenarioArgs& args) {
        r.platform().SecondaryClickAt(r.WorldToScreen(point(args)));
        r.Frame();
    };
    verbs_["key"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        // Some key names have a space ("ac back", a phone's back key).
        r.platform().KeyDown(args.TextFrom(0));
        r.Frame();
    };
    verbs_["frames"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(1);
        const int count = args.Integer(0);
        // The same hour as "seconds" allows.
        if (count < 0 || count > kMaxFrames) {
            throw ScenarioSyntaxError("frame count outside 0 to " + std::to_string(kMaxFrames));
        }
        r.Frames(count);
    };
    verbs_["seconds"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(1);
        const double seconds = args.Number(0);
        // An hour of frames is far more than any scenario needs; beyond it is a typo.
        if (seconds < 0.0 || seconds > kMaxSeconds) {
            throw ScenarioSyntaxError("seconds outside 0 to " + std::to_string(kMaxSeconds));
        }
        r.Frames(FramesFor(seconds));
    };
    verbs_["screenshot"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        // No upper limit, because a file name with spaces arrives as several words.
        args.Require(1, std::numeric_limits<std::size_t>::max());
        r.Screenshot(args.TextFrom(0));
    };
    verbs_["dump"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(0);
        // endl flushes, so the dump is out even if a later line ends the process.
        std::cout << r.Dump().dump() << std::endl;
    };
    verbs_["expect"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        const std::string& what = args.Word(0);
        const auto it = r.expectations().find(what);
        if (it == r.expectations().end()) {
            // A misspelt expectation is a script error, kept apart from one that was checked and
            // did not hold.
            throw ScenarioSyntaxError("unknown expectation \"" + what + "\"");
        }
        it->second(r, args.Shift());
    };

    expectations_["log"] = [](ScenarioRunner&, const ScenarioArgs& args) {
        const std::string text = args.TextFrom(0);
        if (!engine::Log::Contains(text)) {
            // When lines have been dropped, the text may have stood in one of them, so the message
            // says how far back the search could reach.
            const std::size_t forgotten = engine::Log::Forgotten();
            Fail("no log line contains \"" + text + "\"" +
                 (forgotten == 0
                      ? std::string()
                      : " (of the latest " + std::to_string(engine::Log::History().size()) +
                            " lines; " + std::to_string(forgotten) +
                            " earlier ones are no longer kept)"));
        }
    };
    expectations_["object"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        const std::string name = args.TextFrom(0);
        if (r.runtime().scene().Find(name) == nullptr) {
            Fail("no active object \"" + name + "\"");
        }
    };
}

// The snapshot is filled before Tick reads it, and the clock moves only afterwards, by the same
// step the tick was given.
void ScenarioRunner::Frame() {
    engine::InputSnapshot input = runtime_.input().NextFrame();
    platform_.PollInput(input, 0.0);
    runtime_.Tick(input, kFrameSeconds);
    platform_.AdvanceClock(kFrameSeconds);
}

void ScenarioRunner::Frames(int count) {
    // Quit is tested before each frame, so a long wait stops soon after the game quits, and no
    // frame runs if it already had.
    for (int i = 0; i < count && !platform_.QuitRequested(); ++i) {
        Frame();
    }
}

engine::Vec2 ScenarioRunner::WorldToScreen(engine::Vec2 world) const {
    const engine::Camera* camera = runtime_.mainCamera();
    if (camera == nullptr) {
        // Fail does not return, so camera is not null below.
        Fail("no main camera to place a world position");
    }
    return camera->WorldToScreenPoint(engine::Vec3(world, 0.0f));
}

void ScenarioRunner::Screenshot(const std::filesystem::path& file) {
    // The error code is not examined: if the folder cannot be made, saving the file fails and that
    // is reported. A bare file name has no folder to make.
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!platform_.SaveScreenshot(runtime_.BuildDrawList(), file)) {
        Fail("cannot write screenshot " + file.string());
    }
}

nlohmann::ordered_json ScenarioRunner::Dump() {
    nlohmann::ordered_json out;
    out["frame"] = runtime_.time().frameCount;
    // Rounded: the float clock's last digits are noise that would make dumps differ.
    out["time"] = std::round(static_cast<double>(runtime_.time().time) * 1e6) / 1e6;
    out["objects"] = runtime_.scene().objectCount();
    // Run in the order added and after the engine's fields, so a callback that sets an existing
    // key replaces its value.
    for (const auto& field : dumpFields_) {
        field(*this, out);
    }
    return out;
}

void ScenarioRunner::Fail(const std::string& why) {
    throw ScenarioFailure(why);
}

// "  move 3 4 # up" is trimmed to "move 3 4", so the verb is "move" and its handler gets " 3 4".
void ScenarioRunner::RunLine(const std::string& line) {
    const std::string text = Trim(WithoutComment(line));
    if (text.empty()) {
        return;
    }
    std::size_t verbEnd = 0;
    while (verbEnd < text.size() && !IsSpace(text[verbEnd])) {
        ++verbEnd;
    }
    const std::string verb = text.substr(0, verbEnd);
    const auto it = verbs_.find(verb);
    if (it == verbs_.end()) {
        // Without Visible, a verb with a hidden byte in it would look correct in the message.
        throw ScenarioSyntaxError("unknown verb \"" + Visible(verb) + "\"");
    }
    it->second(*this, ScenarioArgs(text.substr(verbEnd)));
}

int ScenarioRunner::Run(std::istream& script, const std::string& name) {
    std::string line;
    lineNumber_ = 0;
    int result = kPassed;
    while (std::getline(script, line)) {
        ++lineNumber_;
        // Editors that save UTF-8 with a byte-order mark put it before the first verb.
        if (lineNumber_ == 1 && line.starts_with(kByteOrderMark)) {
            line.erase(0, kByteOrderMark.size());
        }
        const std::string where = name + ":" + std::to_string(lineNumber_) + ": ";
        const std::string shown = " in \"" + Trim(line) + "\"";
        // Both script exceptions derive from std::exception, so they are caught before it;
        // otherwise a syntax error would return kFailed. Any other standard exception from a
        // handler or from the game's tick counts as a failure.
        try {
            RunLine(line);
        } catch (const ScenarioSyntaxError& e) {
            engine::Log::Error(where + e.what() + shown);
            result = kBadScript;
            break;
        } catch (const ScenarioFailure& e) {
            engine::Log::Error(where + "failed: " + e.what() + shown);
            result = kFailed;
            break;
        } catch (const std::exception& e) {
            engine::Log::Error(where + "failed: " + e.what() + shown);
            result = kFailed;
            break;
        }
        // Reached only when the line succeeded, so the result is still kPassed; the remaining
        // lines, expectations included, are not run.
        if (platform_.QuitRequested()) {
            engine::Log::Info(where + "the game quit");
            break;
        }
    }
    lineNumber_ = 0;
    return result;
}

// A file that cannot be opened returns kBadScript, since no expectation was tested.
int ScenarioRunner::RunFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        engine::Log::Error("Cannot read scenario " + file.string());
        return kBadScript;
    }
    return Run(in, file.string());
}

}  // namespace platform
