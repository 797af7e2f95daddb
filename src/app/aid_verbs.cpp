// Scenario checks of the play aids and the sound: which clips played, which music plays.
#include <algorithm>
#include <string>
#include <vector>

#include "app/tracklay_hooks.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/scenario_runner.hpp"

namespace app {
namespace {

using platform::ScenarioArgs;
using platform::ScenarioRunner;

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        out += (out.empty() ? "" : " ") + w;
    }
    return out.empty() ? "nothing" : out;
}

}  // namespace

void AddAidVerbs(ScenarioRunner& runner, TracklayHooks& /*hooks*/) {
    auto& expect = runner.expectations();
    // expect played CLIP...: each clip played since the last look at the clips (which then
    // starts afresh).
    expect["played"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(1, 32);
        const std::vector<std::string> played = r.platform().playedClips();
        r.platform().ForgetPlayedClips();
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (std::find(played.begin(), played.end(), args.Word(i)) == played.end()) {
                ScenarioRunner::Fail("played " + args.Word(i) + ": played " + Joined(played));
            }
        }
    };
    // expect silent: no clip played since the last look at the clips.
    expect["silent"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(0);
        const std::vector<std::string> played = r.platform().playedClips();
        r.platform().ForgetPlayedClips();
        if (!played.empty()) {
            ScenarioRunner::Fail("silent: played " + Joined(played));
        }
    };
    // expect music TRACK | expect music off
    expect["music"] = [](ScenarioRunner& r, const ScenarioArgs& args) {
        args.Require(1);
        const std::string& music = r.platform().music();
        const std::string actual = music.empty() ? "off" : music;
        if (actual != args.Word(0)) {
            ScenarioRunner::Fail("music: expected " + args.Word(0) + ", got " + actual);
        }
    };
}

}  // namespace app
