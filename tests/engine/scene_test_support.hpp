#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/runtime.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "fake_platform.hpp"

namespace engine::testing {

using Journal = std::vector<std::string>;

// Writes "tag:Hook" for every hook it gets; can be told to throw from one hook
// after it has written its line.
class Recorder : public Component {
  public:
    Recorder(Journal& journal, std::string tag, std::string throwIn = {})
        : journal_(journal), tag_(std::move(tag)), throwIn_(std::move(throwIn)) {}

    std::function<void(Recorder&)> onUpdate;
    int updates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const std::string& hook) {
        journal_.push_back(tag_ + ":" + hook);
        if (hook == throwIn_) {
            throw std::runtime_error(tag_ + " failed in " + hook);
        }
    }

    Journal& journal_;
    std::string tag_;
    std::string throwIn_;
};

// A runtime on a fake phone screen, ticked at 60 frames a second.
struct EngineFixture {
    FakePlatform platform;
    Journal journal;  // outlives the runtime: its teardown still writes OnDestroy lines
    Runtime runtime{platform, 1u};

    Scene& scene() { return runtime.scene(); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime.Tick(InputSnapshot{}, 1.0f / 60.0f);
        }
    }
    Recorder& Record(GameObject& object, const std::string& tag, const std::string& throwIn = {}) {
        return object.AddComponent<Recorder>(journal, tag, throwIn);
    }
    // The journal lines written so far, and a fresh start for the next step.
    Journal Take() {
        Journal out;
        out.swap(journal);
        return out;
    }
};

}  // namespace engine::testing
