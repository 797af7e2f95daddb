#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/camera/camera.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/flow/game_states.hpp"
#include "game/inventory/inventory_manager.hpp"
#include "game/main/game_controller.hpp"
#include "game/menu/items_ui/inventory_item_controller.hpp"
#include "window_game.hpp"

namespace app::testing {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Point {
    int x = 0;
    int y = 0;
};

// What the window shows, as the main thread last saw it after a frame; the player's hand
// (another thread) reads it to aim.
class Sight {
  public:
    void Look(WindowGame& game) {
        const std::lock_guard lock(mutex_);
        ++frames_;
        state_ = game.scene().gameController().State();
        screen_ = game.runtime().screenSize();
        if (const engine::Camera* camera = game.runtime().mainCamera()) {
            ortho_ = camera->orthographicSize;
            camera_ = camera->transform().position().xy();
        }
        buttons_.clear();
        auto& inventory = game.scene().container().Resolve<game::InventoryManager>();
        for (game::InventoryItemController* item : inventory.UiObjects()) {
            buttons_.emplace(item->GetTubeType(), item->transform().position().xy());
        }
    }

    std::uint64_t frames() const {
        const std::lock_guard lock(mutex_);
        return frames_;
    }
    game::GameStates state() const {
        const std::lock_guard lock(mutex_);
        return state_;
    }
    std::optional<Point> Button(game::TubeType type) const {
        const std::lock_guard lock(mutex_);
        const auto it = buttons_.find(type);
        if (it == buttons_.end()) {
            return std::nullopt;
        }
        return ToWindow(it->second);
    }
    Point Cell(float x, float y) const {
        const std::lock_guard lock(mutex_);
        const float k = ortho_ * 2.0f / screen_.y;
        return ToWindow(
            {(x - camera_.x) / k + screen_.x * 0.5f, (y - camera_.y) / k + screen_.y * 0.5f});
    }

  private:
    Point ToWindow(engine::Vec2 screen) const {
        return {static_cast<int>(screen.x), static_cast<int>(screen_.y - screen.y)};
    }

    mutable std::mutex mutex_;
    std::uint64_t frames_ = 0;
    game::GameStates state_ = game::GameStates::WaitingToStart;
    engine::Vec2 screen_{1.0f, 1.0f};
    float ortho_ = 5.0f;
    engine::Vec2 camera_;
    std::map<game::TubeType, engine::Vec2> buttons_;
};

// A player's hand on the mouse: one event at a time, a little apart, as a person moves.
class Hand {
  public:
    explicit Hand(const Sight& sight) : sight_(sight) {}

    // Pulls a piece out of its inventory button and drops it on a cell.
    void Lay(game::TubeType type, float x, float y) {
        const std::optional<Point> from = sight_.Button(type);
        ASSERT_TRUE(from.has_value()) << "no inventory button for the piece";
        const Point to = sight_.Cell(x, y);
        Send(SDL_MOUSEBUTTONDOWN, *from);
        Point at = *from;
        for (int i = 1; i <= 5; ++i) {  // up out of the button: a swipe
            at.y = from->y - 8 * i;
            Send(SDL_MOUSEMOTION, at);
        }
        const Point lifted = at;
        for (int i = 1; i <= 10; ++i) {
            at.x = lifted.x + (to.x - lifted.x) * i / 10;
            at.y = lifted.y + (to.y - lifted.y) * i / 10;
            Send(SDL_MOUSEMOTION, at);
        }
        Send(SDL_MOUSEBUTTONUP, to);
    }
    // A finger's flick: a piece pulled out of its button and thrown onto a cell in four quick
    // steps, `step` apart, without waiting for the window's frames.
    void Flick(game::TubeType type, float x, float y, std::chrono::milliseconds step) {
        const std::optional<Point> from = sight_.Button(type);
        ASSERT_TRUE(from.has_value()) << "no inventory button for the piece";
        const Point to = sight_.Cell(x, y);
        WindowGame::Mouse(SDL_MOUSEBUTTONDOWN, from->x, from->y);
        std::this_thread::sleep_for(step);
        for (int i = 1; i <= 4; ++i) {
            WindowGame::Mouse(SDL_MOUSEMOTION, from->x + (to.x - from->x) * i / 4,
                              from->y + (to.y - from->y) * i / 4);
            std::this_thread::sleep_for(step);
        }
        WindowGame::Mouse(SDL_MOUSEBUTTONUP, to.x, to.y);
        std::this_thread::sleep_for(100ms);
    }
    // Taps a laid piece, turning it a quarter turn.
    void Tap(float x, float y) {
        const Point at = sight_.Cell(x, y);
        Send(SDL_MOUSEBUTTONDOWN, at);
        Send(SDL_MOUSEBUTTONUP, at);
        std::this_thread::sleep_for(60ms);
    }

  private:
    // One event a frame, however busy the machine: the next goes only after the loop has run
    // two frames past this one, so a press and its release never share a frame.
    void Send(Uint32 type, Point at) const {
        const std::uint64_t before = sight_.frames();
        WindowGame::Mouse(type, at.x, at.y);
        const auto end = Clock::now() + 5s;
        while (sight_.frames() < before + 2 && Clock::now() < end) {
            std::this_thread::sleep_for(2ms);
        }
        std::this_thread::sleep_for(15ms);
    }
    const Sight& sight_;
};

inline bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

}  // namespace app::testing
