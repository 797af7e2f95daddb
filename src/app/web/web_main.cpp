// The browser build's entry points. The page (shell.html) loads the assets, then either
// starts the game (play) or plays a scenario script with the headless runner (script).

#include <emscripten/emscripten.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_hooks.hpp"
#include "app/options.hpp"
#include "app/tracklay_hooks.hpp"
#include "engine/camera/camera.hpp"
#include "engine/log/log.hpp"
#include "engine/runtime/frame_pacer.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/disk_storage.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/headless/scenario_runner.hpp"
#include "platform/web/local_storage_medium.hpp"
#include "platform/web/web_platform.hpp"

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kData = "/data";
// The one local storage entry that holds the player's preferences.
constexpr const char* kPrefsKey = "tracklay/prefs.json";

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// One game in the page, played with the finger or driven by a script.
class WebGame {
  public:
    // args: the game's command-line flags from the page address ("--level SIMPLE/0").
    bool Parse(const std::string& args) {
        CLI::App cli{"Tracklay, a railway puzzle", "tracklay"};
        cli.add_option("--seed", options_.seed, "Seed of the shared random generator");
        hooks_.AddOptions(cli);
        std::vector<std::string> argv = Words(args);
        std::reverse(argv.begin(), argv.end());  // CLI11 takes them last first
        try {
            cli.parse(argv);
        } catch (const CLI::ParseError& e) {
            engine::Log::Error(std::string("Bad page arguments \"") + args + "\": " + e.what());
            return false;
        }
        options_.assetsFolder = kAssets;
        options_.dataFolder = kData;
        std::error_code ec;
        std::filesystem::create_directories(options_.dataFolder, ec);
        return true;
    }

    void StartPlay() {
        web_ = std::make_unique<platform::WebPlatform>();
        hooks_.UsePreferences(std::make_unique<engine::PreferenceStore>(
            std::make_unique<platform::LocalStorageMedium>(kPrefsKey)));
        Install(*web_, app::ChooseSeed(options_));
        pacer_ = std::make_unique<engine::FramePacer>(*runtime_);
    }

    // A headless run on a screen of the given size: the same runner and verbs as
    // --headless --script, fixed 1/60 s frames, preferences in a fresh data folder.
    int RunScript(const std::string& name, const std::string& text, engine::Vec2 screen) {
        options_.headless = true;
        script_ = std::make_unique<platform::HeadlessPlatform>(options_.assetsFolder, screen);
        Install(*script_, options_.seed.value_or(1));
        runner_ = std::make_unique<platform::ScenarioRunner>(*runtime_, *script_);
        hooks_.AddVerbs(*runner_);
        const std::size_t before = engine::Log::LineCount();
        std::istringstream in(text);
        const int result = runner_->Run(in, name);
        const auto& history = engine::Log::History();
        message_ = engine::Log::LineCount() > before && !history.empty()
                       ? history.back()
                       : std::string("exit code ") + std::to_string(result);
        // The page shows where the script ended.
        script_->SaveScreenshot(runtime_->BuildDrawList(), "last-frame.png");
        return result;
    }

    // One frame of play. Returns when the next frame is wanted: 0 at the next animation
    // frame, a number of seconds for a routine's timed wait, negative only on input.
    // The page asks for frames by the pacer's rule: at once while anything moves (the
    // page's animation frames pace them), after a timed wait, or only on input.
    double Frame() {
        if (!pacer_) {
            return -1.0;
        }
        const double t0 = emscripten_get_now();
        const double drawn = web_->drawingMs();
        if (!pacer_->RunFrame(before_)) {
            return -1.0;
        }
        const double draw = web_->drawingMs() - drawn;
        stats_.Add(emscripten_get_now() - t0 - draw, draw, pacer_->presentedLast());
        before_ = pacer_->Next();
        // A press ends its frame: what came with it waits in the queue for the next one.
        if (before_.forInput && !web_->input().empty()) {
            before_ = {false, 0.0};
        }
        return before_.forInput ? before_.seconds : 0.0;
    }

    // Milliseconds per frame of play: the game's logic (the tick and the draw list) and
    // its drawing apart; and the frames put on screen.
    struct FrameStats {
        double frames = 0;
        double logicMs = 0;
        double logicMaxMs = 0;
        double drawMs = 0;
        double drawMaxMs = 0;
        double presented = 0;
        void Add(double logic, double draw, bool shown) {
            frames += 1;
            logicMs += logic;
            logicMaxMs = std::max(logicMaxMs, logic);
            drawMs += draw;
            drawMaxMs = std::max(drawMaxMs, draw);
            presented += shown ? 1 : 0;
        }
    };
    const FrameStats& stats() const { return stats_; }

    platform::WebPlatform* web() { return web_.get(); }

    // Draws what is on the canvas again, whole (the page's tests hold it against the canvas
    // drawn only where things changed).
    void RedrawWhole() {
        if (pacer_ && web_) {
            platform::CanvasDrawer(platform::CanvasDrawer::Use::Screenshots)
                .Draw(pacer_->presented());
            web_->CanvasResized();
        }
    }

    // Another tab wrote the preferences: take in what it changed.
    void StoredChanged() {
        if (web_) {
            hooks_.prefs().Refresh();
        }
    }

    // The text an interface object shows (its own label or the first one inside it); nothing
    // when there is no such object or no label.
    std::optional<std::string> TextOf(const std::string& name) const {
        const engine::GameObject* object = runtime_ ? runtime_->scene().Find(name) : nullptr;
        if (object == nullptr) {
            return std::nullopt;
        }
        const auto* label = object->GetComponentInChildren<engine::Text>();
        if (label == nullptr) {
            return std::nullopt;
        }
        return label->text;
    }
    const std::string& message() const { return message_; }

    // Where the interface object or scene object of that name is on the screen, in screen
    // pixels (origin bottom-left): a widget's rectangle, or an object's position as a point.
    std::optional<engine::Rect> Locate(const std::string& name) {
        if (!runtime_) {
            return std::nullopt;
        }
        engine::GameObject* object = runtime_->scene().Find(name);
        if (object == nullptr) {
            return std::nullopt;
        }
        if (auto* widget = object->GetComponent<engine::Widget>()) {
            runtime_->ui().Layout();
            return widget->ScreenRect();
        }
        return WorldPoint(object->transform().position());
    }

    // Screen pixels of one world unit (a board cell) as the camera shows the board now.
    float CellPixels() const {
        const engine::Camera* camera = runtime_ ? runtime_->mainCamera() : nullptr;
        return camera != nullptr && camera->WorldPerPixel() > 0.0f ? 1.0f / camera->WorldPerPixel()
                                                                   : 0.0f;
    }

    std::optional<engine::Rect> WorldPoint(engine::Vec3 world) const {
        if (!runtime_ || runtime_->mainCamera() == nullptr) {
            return std::nullopt;
        }
        const engine::Vec2 at = runtime_->mainCamera()->WorldToScreenPoint(world);
        return engine::Rect{at.x, at.y, 0.0f, 0.0f};
    }

  private:
    void Install(engine::Platform platform, std::uint32_t seed) {
        runtime_ = std::make_unique<engine::Runtime>(platform, seed);
        context_ = std::make_unique<app::AppContext>(
            app::AppContext{options_, platform, *runtime_, storage_});
        hooks_.Start(*context_);
        runtime_->SetSceneBuilder([this](engine::Runtime&) { hooks_.BuildScene(*context_); });
        runtime_->SetSceneTeardown([this](engine::Runtime&) { hooks_.TeardownScene(*context_); });
        runtime_->BuildScene();
    }

    app::Options options_;
    // The packaged files and the page's data folder, on Emscripten's file system; the
    // preferences live in local storage (LocalStorageMedium) instead.
    engine::DiskStorage storage_;
    app::TracklayHooks hooks_;
    std::unique_ptr<platform::WebPlatform> web_;
    std::unique_ptr<platform::HeadlessPlatform> script_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<app::AppContext> context_;
    std::unique_ptr<platform::ScenarioRunner> runner_;
    std::unique_ptr<engine::FramePacer> pacer_;
    // What the pacer said after the last frame.
    engine::FramePacer::Wait before_;
    std::string message_;
    FrameStats stats_;
};

// Lives as long as the page.
WebGame* current = nullptr;

WebGame& Game() {
    static WebGame instance;
    current = &instance;
    return instance;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int tracklay_web_start_play(const char* args) {
    WebGame& g = Game();
    if (!g.Parse(args)) {
        return 0;
    }
    bool started = false;
    engine::Scene::Guard("start", [&] {
        g.StartPlay();
        started = true;
    });
    return started ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int tracklay_web_run_script(const char* name, const char* text,
                                                 const char* args, int width, int height) {
    WebGame& g = Game();
    if (!g.Parse(args)) {
        return platform::ScenarioRunner::kBadScript;
    }
    const engine::Vec2 screen =
        width > 0 && height > 0
            ? engine::Vec2{static_cast<float>(width), static_cast<float>(height)}
            : platform::HeadlessPlatform::kDefaultScreen;
    return g.RunScript(name, text, screen);
}

EMSCRIPTEN_KEEPALIVE const char* tracklay_web_message() {
    return current != nullptr ? current->message().c_str() : "";
}

EMSCRIPTEN_KEEPALIVE double tracklay_web_frame() {
    if (current == nullptr) {
        return -1.0;
    }
    double next = -1.0;
    engine::Scene::Guard("frame", [&] { next = current->Frame(); });
    return next;
}

// kind: 0 press, 1 move, 2 release, 3 secondary click; canvas pixels, origin bottom-left.
EMSCRIPTEN_KEEPALIVE void tracklay_web_pointer(int kind, float x, float y) {
    if (current == nullptr || current->web() == nullptr) {
        return;
    }
    platform::InputQueue& input = current->web()->input();
    switch (kind) {
        case 0:
            input.PressAt({x, y});
            break;
        case 1:
            input.MoveTo({x, y});
            break;
        case 2:
            input.MoveTo({x, y});
            input.Release();
            break;
        case 3:
            input.SecondaryClickAt({x, y});
            break;
        default:
            break;
    }
}

EMSCRIPTEN_KEEPALIVE void tracklay_web_key(const char* name) {
    if (current != nullptr && current->web() != nullptr) {
        current->web()->input().KeyDown(name);
    }
}

EMSCRIPTEN_KEEPALIVE void tracklay_web_stored_changed() {
    if (current != nullptr) {
        engine::Scene::Guard("stored preferences", [] { current->StoredChanged(); });
    }
}

// The text an interface object shows, for the page's tests; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* tracklay_web_text(const char* name) {
    static std::string shown;
    const auto text = current != nullptr ? current->TextOf(name) : std::nullopt;
    shown = text.value_or("");
    return shown.c_str();
}

EMSCRIPTEN_KEEPALIVE void tracklay_web_redraw_whole() {
    if (current != nullptr) {
        engine::Scene::Guard("redraw", [] { current->RedrawWhole(); });
    }
}

// Whether a line of the log (kept in memory, every level) holds the text, for the page's tests.
EMSCRIPTEN_KEEPALIVE int tracklay_web_logged(const char* text) {
    const std::string wanted = text;
    const auto& lines = engine::Log::History();
    return std::any_of(
               lines.begin(), lines.end(),
               [&](const std::string& line) { return line.find(wanted) != std::string::npos; })
               ? 1
               : 0;
}

EMSCRIPTEN_KEEPALIVE void tracklay_web_resized() {
    if (current != nullptr && current->web() != nullptr) {
        current->web()->CanvasResized();
    }
}

// Writes frames, logic ms (total, max), drawing ms (total, max) and frames presented of
// play so far.
EMSCRIPTEN_KEEPALIVE void tracklay_web_frame_stats(double* out) {
    const WebGame::FrameStats stats = current != nullptr ? current->stats() : WebGame::FrameStats{};
    out[0] = stats.frames;
    out[1] = stats.logicMs;
    out[2] = stats.logicMaxMs;
    out[3] = stats.drawMs;
    out[4] = stats.drawMaxMs;
    out[5] = stats.presented;
}

// Writes x, y, w, h in screen pixels (origin bottom-left); 0 when nothing of that name is
// active. For the page's tests and tools.
EMSCRIPTEN_KEEPALIVE int tracklay_web_locate(const char* name, float* out) {
    if (current == nullptr) {
        return 0;
    }
    const auto rect = current->Locate(name);
    if (!rect) {
        return 0;
    }
    out[0] = rect->x;
    out[1] = rect->y;
    out[2] = rect->w;
    out[3] = rect->h;
    return 1;
}

EMSCRIPTEN_KEEPALIVE float tracklay_web_cell_pixels() {
    return current != nullptr ? current->CellPixels() : 0.0f;
}

EMSCRIPTEN_KEEPALIVE int tracklay_web_world_to_screen(float x, float y, float* out) {
    if (current == nullptr) {
        return 0;
    }
    const auto at = current->WorldPoint({x, y, 0.0f});
    if (!at) {
        return 0;
    }
    out[0] = at->x;
    out[1] = at->y;
    return 1;
}

}  // extern "C"

int main() {
    engine::Log::Info("Tracklay for the browser is loaded");
    return 0;
}
