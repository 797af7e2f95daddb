#pragma once

#include "engine/platform/platform.hpp"

namespace engine {

// A platform that only reports a screen size (a phone held upright by default) and does
// nothing else: enough to run a scene in a test, a benchmark or a tool.
class NullPlatform : public InputSource, public Presenter, public SoundOutput, public System {
  public:
    Vec2 screen{1080.0f, 1920.0f};

    NullPlatform() = default;
    explicit NullPlatform(Vec2 screenSize) : screen(screenSize) {}

    void PollInput(InputSnapshot&, double) override {}
    double Now() const override { return 0.0; }

    Vec2 ScreenSize() const override { return screen; }
    void Present(const DrawList&) override {}
    bool DrawsEveryFrame() const override { return false; }
    bool SaveScreenshot(const DrawList&, const std::filesystem::path&) override { return false; }

    void PlayClip(const std::string&, float) override {}

    void OpenUrl(const std::string&) override {}
    void Quit() override {}
    bool QuitRequested() const override { return false; }
    std::string SystemLanguage() const override { return "en"; }
};

}  // namespace engine
