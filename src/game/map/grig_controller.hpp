#pragma once

#include "engine/core/math.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/scene/component.hpp"

namespace game {

class GameMapService;

// Green lines around every cell of the board, for the developer's eye.
class GrigController : public engine::Component, public engine::IInjectable {
  public:
    static constexpr engine::Color kLineColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr float kLineZ = 4.9f;
    static constexpr float kLineWidth = 0.05f;

    void Inject(engine::Container& container) override;
    void OnEnable() override { Show(); }

    // 13 rows of lines and 10 columns of lines.
    void Show();
    void Hide() {}
    // duration has no effect.
    void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color, float duration);

  private:
    GameMapService* _mapService = nullptr;
};

}  // namespace game
