#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class Runtime;
}

namespace platform {

class HeadlessPlatform;

// A script line that cannot be run: an unknown verb, missing or extra words, a word that
// should be a number. The run stops with exit code 2.
class ScenarioSyntaxError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An expectation that does not hold, or a step that cannot be done. Exit code 1.
class ScenarioFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The words of a script line after its verb; the accessors throw ScenarioSyntaxError.
class ScenarioArgs {
  public:
    ScenarioArgs() = default;
    // text is the line after the verb, comment removed.
    explicit ScenarioArgs(std::string text);

    std::size_t size() const { return words_.size(); }
    bool empty() const { return words_.empty(); }
    const std::string& Word(std::size_t i) const;
    // Exactly n words, or from min to max.
    void Require(std::size_t n) const { Require(n, n); }
    void Require(std::size_t min, std::size_t max) const;
    // A finite number ("3", "-0.5", "2.25").
    double Number(std::size_t i) const;
    // A whole number that fits an int.
    int Integer(std::size_t i) const;
    // Word i and everything after it as written, inner spaces kept (a log line, a name).
    std::string TextFrom(std::size_t i) const;
    // The words after the first: the arguments of a sub-verb ("expect object NAME").
    ScenarioArgs Shift() const;

  private:
    std::string text_;
    std::vector<std::string> words_;
    std::vector<std::size_t> starts_;  // where each word starts in text_
};

// Plays a line-based script headless, as a player would: queued input, fixed 1/60 s
// frames, expectations on the log and the scene. The verb tables are open, so the game
// adds its own verbs, expectations and dump fields next to the engine's.
//
// Engine verbs: press X Y, move X Y, release (world position, cells), press-px PX PY,
// move-px PX PY (screen pixels, origin bottom-left), rclick X Y, key NAME, frames N,
// seconds S, screenshot FILE, expect log TEXT, expect object NAME, dump.
class ScenarioRunner {
  public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadScript = 2;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // "seconds" and "frames" let at most an hour pass: far more than any scenario needs, so
    // anything beyond is a typo (that would hold the run for days).
    static constexpr int kMaxSeconds = 3600;
    static constexpr int kMaxFrames = kMaxSeconds * 60;

    using Verb = std::function<void(ScenarioRunner&, const ScenarioArgs&)>;
    using DumpField = std::function<void(ScenarioRunner&, nlohmann::ordered_json&)>;

    ScenarioRunner(engine::Runtime& runtime, HeadlessPlatform& platform);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Verb name -> handler; the game adds to them or replaces entries.
    std::map<std::string, Verb>& verbs() { return verbs_; }
    // Sub-verbs of "expect" ("log", "object", ...); a failed one calls Fail.
    std::map<std::string, Verb>& expectations() { return expectations_; }
    // Adds fields to the object "dump" prints, after the engine's frame, time and objects.
    void AddDumpField(DumpField field) { dumpFields_.push_back(std::move(field)); }

    // Runs a whole script; returns kPassed, kFailed or kBadScript. Problems are logged with
    // the script name, line number and line text. A quit asked by the game ends the run.
    int Run(std::istream& script, const std::string& name);
    int RunFile(const std::filesystem::path& file);
    // Runs one line (comments and blank lines do nothing); throws ScenarioSyntaxError or
    // ScenarioFailure.
    void RunLine(const std::string& line);

    // Helpers for verbs.
    engine::Runtime& runtime() { return runtime_; }
    HeadlessPlatform& platform() { return platform_; }
    // One fixed frame: the queued input, then a tick, then the clock moves on.
    void Frame();
    void Frames(int count);
    // A world position (cells) on the screen, through the main camera.
    engine::Vec2 WorldToScreen(engine::Vec2 world) const;
    // Draws the current frame into a PNG file (relative to the current directory).
    void Screenshot(const std::filesystem::path& file);
    nlohmann::ordered_json Dump();
    [[noreturn]] static void Fail(const std::string& why);
    // Line number being run (from 1), 0 outside a run.
    int lineNumber() const { return lineNumber_; }

  private:
    void AddEngineVerbs();

    engine::Runtime& runtime_;
    HeadlessPlatform& platform_;
    std::map<std::string, Verb> verbs_;
    std::map<std::string, Verb> expectations_;
    std::vector<DumpField> dumpFields_;
    int lineNumber_ = 0;
};

}  // namespace platform
