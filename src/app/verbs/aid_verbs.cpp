// Scenario verbs for the play aids and the sound: which clips played, which music plays.
#include <algorithm>
#include <string>
#include <vector>

#include <chrono>
#include <thread>

#include "app/verbs/lookups.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "game/solvable/solvable_controller.hpp"
#include "platform/headless/headless_platform.hpp"

namespace app {
namespace {

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        out += (out.empty() ? "" : " ") + w;
    }
    return out.empty() ? "nothing" : out;
}

// expect played CLIP...: each clip played since the last look at the clips (which then
// starts afresh).
void ExpectPlayed(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(1, 32);
    const std::vector<std::string> played = r.platform().playedClips();
    r.platform().ForgetPlayedClips();
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (std::find(played.begin(), played.end(), args.Word(i)) == played.end()) {
            ScenarioRunner::Fail("played " + args.Word(i) + ": played " + Joined(played));
        }
    }
}

// expect silent: no clip played since the last look at the clips.
void ExpectSilent(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(0);
    const std::vector<std::string> played = r.platform().playedClips();
    r.platform().ForgetPlayedClips();
    if (!played.empty()) {
        ScenarioRunner::Fail("silent: played " + Joined(played));
    }
}

// expect music TRACK | expect music off
void ExpectMusic(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(1);
    const std::string& music = r.platform().music();
    const std::string actual = music.empty() ? "off" : music;
    if (actual != args.Word(0)) {
        ScenarioRunner::Fail("music: expected " + args.Word(0) + ", got " + actual);
    }
}

// solvable-wait: frames until the solvability check has its answer (the search runs beside
// the frame loop, so a script waits for it in real time, up to a minute).
void SolvableWait(ScenarioRunner& r, TracklayHooks&, const ScenarioArgs& args) {
    args.Require(0);
    game::SolvableController* check = nullptr;
    r.runtime().scene().ForEachActive([&check](engine::GameObject& o) {
        if (auto* c = o.GetComponent<game::SolvableController>();
            c != nullptr && check == nullptr) {
            check = c;
        }
    });
    if (check == nullptr) {
        ScenarioRunner::Fail("no solvability check on the screen");
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (check->Searching() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        r.Frame();
    }
    if (check->Searching()) {
        ScenarioRunner::Fail("the solvability check found no answer within a minute");
    }
    r.Frame();
}

constexpr GameVerb kVerbs[] = {
    {"solvable-wait", SolvableWait},
};

constexpr GameVerb kExpectations[] = {
    {"played", ExpectPlayed},
    {"silent", ExpectSilent},
    {"music", ExpectMusic},
};

}  // namespace

VerbTable AidVerbs() {
    return {kVerbs, kExpectations, nullptr};
}

}  // namespace app
