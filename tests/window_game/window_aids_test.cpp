// The play aids in the real window, pressed with the mouse as a player would: the level grid
// of a package plays its level, the solvability check answers without holding a frame, and
// undo and redo take back and do again by button and by key.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/widget.hpp"
#include "game/main/game_controller.hpp"
#include "window_game.hpp"
#include "window_hand.hpp"

namespace app::testing {
namespace {

// Where the named buttons are on the window and whether they show, as the main thread last
// saw them after a frame.
class Buttons {
  public:
    explicit Buttons(std::vector<std::string> names) : names_(std::move(names)) {}

    void Look(WindowGame& game) {
        const std::lock_guard lock(mutex_);
        ++frames_;
        const engine::Vec2 screen = game.runtime().screenSize();
        shown_.clear();
        for (const std::string& name : names_) {
            engine::GameObject* object = game.runtime().scene().Find(name);
            if (object == nullptr || !object->activeInHierarchy()) {
                continue;
            }
            const engine::Vec2 at = object->transform().position().xy();
            shown_[name] = {static_cast<int>(at.x), static_cast<int>(screen.y - at.y)};
        }
        const engine::GameObject* answer = game.runtime().scene().Find("solvableText");
        const engine::Text* text =
            answer != nullptr ? answer->GetComponent<engine::Text>() : nullptr;
        answer_ = text != nullptr ? text->text : "";
        level_ = game.scene().gameController().CurrentLevel()
                     ? game.scene().gameController().CurrentLevel()->GetPath()
                     : "";
    }
    std::optional<std::pair<int, int>> At(const std::string& name) const {
        const std::lock_guard lock(mutex_);
        const auto it = shown_.find(name);
        return it == shown_.end() ? std::nullopt : std::optional(it->second);
    }
    std::string Level() const {
        const std::lock_guard lock(mutex_);
        return level_;
    }
    std::string Answer() const {
        const std::lock_guard lock(mutex_);
        return answer_;
    }
    std::uint64_t Frames() const {
        const std::lock_guard lock(mutex_);
        return frames_;
    }

  private:
    std::vector<std::string> names_;
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<int, int>> shown_;
    std::string level_;
    std::string answer_;
    std::uint64_t frames_ = 0;
};

// A click on a button once it shows: press and release a few frames apart.
bool Click(const Buttons& buttons, const std::string& name) {
    if (!WaitFor([&] { return buttons.At(name).has_value(); }, 5s)) {
        return false;
    }
    std::this_thread::sleep_for(400ms);  // the screen settles (a panel slides)
    const auto at = *buttons.At(name);
    WindowGame::Mouse(SDL_MOUSEMOTION, at.first, at.second);
    std::this_thread::sleep_for(40ms);
    WindowGame::Mouse(SDL_MOUSEBUTTONDOWN, at.first, at.second);
    std::this_thread::sleep_for(60ms);
    WindowGame::Mouse(SDL_MOUSEBUTTONUP, at.first, at.second);
    std::this_thread::sleep_for(100ms);
    return true;
}

TEST(WindowAidsTest, TheLevelGridPlaysALevelAndTheCheckAnswers) {
    WindowGame game({540, 960});
    Buttons buttons({"startBtn", "LevelsBtn_TUTORIAL", "Level_TUTORIAL_1", "solvableBtn"});
    std::atomic<bool> played{false};
    std::atomic<bool> answered{false};
    std::thread player([&] {
        Click(buttons, "startBtn");
        Click(buttons, "LevelsBtn_TUTORIAL");
        Click(buttons, "Level_TUTORIAL_1");
        played = WaitFor([&] { return buttons.Level() == "TUTORIAL/0"; }, 5s);
        if (played && Click(buttons, "solvableBtn")) {
            // The search runs beside the loop; the loop wakes for its answer by itself.
            answered = WaitFor([&] { return buttons.Answer() == "Still solvable"; }, 5s);
        }
        WindowGame::Quit();
    });
    game.Run([&](bool) { buttons.Look(game); });
    player.join();
    EXPECT_TRUE(played) << "level " << buttons.Level();
    EXPECT_TRUE(answered) << "answer \"" << buttons.Answer() << "\"";
}

// A key pressed with Ctrl held (and Shift).
void CtrlKey(SDL_Keycode key, bool shift = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = static_cast<Uint16>(KMOD_LCTRL | (shift ? KMOD_LSHIFT : 0));
    WindowGame::Push(e);
}

TEST(WindowAidsTest, UndoAndRedoByButtonAndByKey) {
    WindowGame game({540, 960});
    game.scene().gameController().StartGame(game::LevelPath(0, game::LevelPackage::SIMPLE));
    Sight sight;
    Buttons buttons({"undoBtn", "redoBtn"});
    // The straight is laid while its inventory button is gone (it held one).
    const auto inInventory = [&] { return sight.Button(game::TubeType::LINE3).has_value(); };
    std::atomic<int> steps{0};
    std::thread player([&] {
        Hand hand(sight);
        WaitFor(inInventory, 5s);
        std::this_thread::sleep_for(800ms);
        hand.Lay(game::TubeType::LINE3, 2, 2);
        if (!WaitFor([&] { return !inInventory(); }, 5s)) {
            return WindowGame::Quit();
        }
        steps = 1;
        if (!Click(buttons, "undoBtn") || !WaitFor(inInventory, 5s)) {
            return WindowGame::Quit();
        }
        steps = 2;
        if (!Click(buttons, "redoBtn") || !WaitFor([&] { return !inInventory(); }, 5s)) {
            return WindowGame::Quit();
        }
        steps = 3;
        CtrlKey(SDLK_z);
        if (!WaitFor(inInventory, 5s)) {
            return WindowGame::Quit();
        }
        steps = 4;
        CtrlKey(SDLK_z, true);
        if (!WaitFor([&] { return !inInventory(); }, 5s)) {
            return WindowGame::Quit();
        }
        steps = 5;
        CtrlKey(SDLK_z);
        if (WaitFor(inInventory, 5s)) {
            steps = 6;
        }
        CtrlKey(SDLK_y);
        if (WaitFor([&] { return !inInventory(); }, 5s)) {
            steps = 7;
        }
        WindowGame::Quit();
    });
    game.Run([&](bool) {
        sight.Look(game);
        buttons.Look(game);
    });
    player.join();
    // Laid, undone by button, redone by button, undone by Ctrl+Z, redone by Ctrl+Shift+Z,
    // undone again, redone by Ctrl+Y.
    EXPECT_EQ(steps.load(), 7);
}

}  // namespace
}  // namespace app::testing
