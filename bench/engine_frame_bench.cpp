/*
 * Times two costs of the engine without the game: a tick over a tree of components, and turning a
 * scene of sprites into a draw list. Each benchmark builds its own platform, runtime and scene,
 * then ticks once before its timed loop so that first-tick work stays out of the figures.
 */
#include <benchmark/benchmark.h>
#include "engine/platform/null_platform.hpp"

#include <string>

#include "engine/camera/camera.hpp"
#include "engine/render/renderers.hpp"
#include "engine/runtime/runtime.hpp"

namespace {

using BenchPlatform = engine::NullPlatform;

// The cheapest honest Update: reads and writes its transform.
class Nudge : public engine::Component {
  public:
    void Update() override {
        engine::Vec3 p = transform().localPosition();
        // A fixed step, not scaled by frame time, so the position written differs from the one
        // read.
        p.x += 0.001f;
        transform().SetLocalPosition(p);
    }
};

// 10 roots, each with 4 children: 50 objects carrying 4 components each.
void BuildHierarchy(engine::Scene& scene) {
    // 10 roots times (1 root + 4 children) times 4 components gives the 200 that the benchmark
    // counts as items.
    for (int r = 0; r < 10; ++r) {
        engine::GameObject& root = scene.CreateObject("root" + std::to_string(r));
        for (int i = 0; i < 4; ++i) {
            root.AddComponent<Nudge>();
        }
        for (int c = 0; c < 4; ++c) {
            engine::GameObject& child = scene.CreateObject("child" + std::to_string(c), &root);
            for (int i = 0; i < 4; ++i) {
                child.AddComponent<Nudge>();
            }
        }
    }
}

void BM_EngineFrame200Components(benchmark::State& state) {
    BenchPlatform platform;
    engine::Runtime runtime(platform, 1u);
    BuildHierarchy(runtime.scene());
    const engine::InputSnapshot input;
    runtime.Tick(input, 1.0f / 60.0f);  // the Start pass
    for (auto _ : state) {
        runtime.Tick(input, 1.0f / 60.0f);
    }
    // Makes the reported rate components per second rather than frames per second.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_EngineFrame200Components);

void BM_BuildDrawList150Sprites(benchmark::State& state) {
    BenchPlatform platform;
    engine::Runtime runtime(platform, 1u);
    engine::Scene& scene = runtime.scene();
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    // x = 4 is the middle of the columns, which run from 0 to 8.
    cameraObject.transform().SetPosition({4.0f, 7.5f, -10.0f});
    cameraObject.AddComponent<engine::Camera>().orthographicSize =
        engine::FitOrthographicSize(1080.0f, 1920.0f);
    for (int row = 0; row < 15; ++row) {
        engine::GameObject& line = scene.CreateObject("row" + std::to_string(row));
        line.transform().SetPosition({0.0f, static_cast<float>(row), 0.0f});
        for (int col = 0; col < 10; ++col) {
            engine::GameObject& cell = scene.CreateObject("cell" + std::to_string(col), &line);
            // Column 5 lands at x 5, z -2, turned by 90 degrees. Column 9 wraps to x 0 and z 0,
            // the same place as column 0, so each row has one overlapping pair.
            cell.transform().SetLocalPosition(
                {static_cast<float>(col % 9), 0.0f, static_cast<float>(-(col % 3))});
            cell.transform().SetLocalRotation(90.0f * static_cast<float>(col % 4));
            auto& sprite = cell.AddComponent<engine::SpriteRenderer>();
            sprite.sprite = "tile";
        }
    }
    runtime.Tick(engine::InputSnapshot{}, 1.0f / 60.0f);
    for (auto _ : state) {
        engine::DrawList list = runtime.BuildDrawList();
        // Keeps the compiler from dropping a list that nothing else reads.
        benchmark::DoNotOptimize(list.commands.data());
    }
    // 15 rows of 10 cells, so the rate is sprites per second.
    state.SetItemsProcessed(state.iterations() * 150);
}
BENCHMARK(BM_BuildDrawList150Sprites);

}  // namespace
