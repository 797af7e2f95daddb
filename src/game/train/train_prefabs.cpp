#include "game/train/train_prefabs.hpp"

#include <string>

#include "engine/physics/box_collider.hpp"
#include "engine/render/renderers.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/map/game_map_service.hpp"
#include "game/map/point_controller.hpp"
#include "game/train/train_controller.hpp"

namespace game {

namespace {

// Above the pieces and their overlays, so the train is never hidden by the track it rides.
constexpr int kTrainSortingOrder = 20;

engine::ObjectTemplate MakeTrain(std::string name, std::string picture, TrainType trainType,
                                 engine::Vec2 pictureSize) {
    return [name = std::move(name), picture = std::move(picture), trainType, pictureSize](
               engine::Scene& scene, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = scene.CreateObject(name, parent);
        root.AddComponent<engine::BoxCollider>();
        root.AddComponent<TrainController>(trainType);

        engine::GameObject& image = scene.CreateObject("Image", &root);
        auto& sprite = image.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = picture;
        sprite.size = pictureSize;
        sprite.sortingOrder = kTrainSortingOrder;
        // Wagons waiting behind a start station on the board's edge stand off the board:
        // they are cut at its edge instead of hanging over the screen's margin.
        sprite.worldClip = engine::Rect{-0.5f, -0.5f, static_cast<float>(GameMapService::Wight),
                                        static_cast<float>(GameMapService::Hight)};

        scene.CreateObject("Point", &root).AddComponent<PointController>();
        return root;
    };
}

}  // namespace

engine::ObjectTemplate MakeTrainPrefab() {
    return MakeTrain("TrainPrefab", "train", TrainType::SIMPLE, {1.0f, 1.0f});
}

engine::ObjectTemplate MakeVagonPrefab() {
    return MakeTrain("VagonPrefab", "vagon", TrainType::VAGON, {1.0f, 1.0f});
}

}  // namespace game
