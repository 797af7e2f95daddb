#pragma once

#include "engine/platform/platform.hpp"

namespace engine::testing {

// A phone-sized screen that does nothing else.
class DiFakePlatform : public Platform {
  public:
    Vec2 ScreenSize() const override { return {1080.0f, 1920.0f}; }
    void PollInput(InputSnapshot&, double) override {}
    void Present(const DrawList&) override {}
    bool DrawsEveryFrame() const override { return false; }
    bool SaveScreenshot(const DrawList&, const std::filesystem::path&) override { return false; }
    void PlayClip(const std::string&, float) override {}
    void OpenUrl(const std::string&) override {}
    void Quit() override {}
    bool QuitRequested() const override { return false; }
    std::string SystemLanguage() const override { return "en"; }
    double Now() const override { return 0.0; }
};

}  // namespace engine::testing
