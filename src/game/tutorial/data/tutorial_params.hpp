#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/level/level_path.hpp"
#include "game/tutorial/dto/level_tutorial_dto.hpp"

namespace game {

// What the tutorial runner is made from: the script's steps, the script's address for the
// runner's error lines and the level it teaches.
class TutorialParams {
  public:
    TutorialParams() = default;
    TutorialParams(std::string source, std::optional<LevelPath> level)
        : source_(std::move(source)), level_(std::move(level)) {}

    void Add(TutorialStepDto step) { _levelTutorialSteps.push_back(std::move(step)); }
    const std::vector<TutorialStepDto>& LevelTutorialSteps() const { return _levelTutorialSteps; }
    const std::string& Source() const { return source_; }
    const std::optional<LevelPath>& Level() const { return level_; }

  private:
    std::vector<TutorialStepDto> _levelTutorialSteps;
    std::string source_;
    std::optional<LevelPath> level_;
};

}  // namespace game
