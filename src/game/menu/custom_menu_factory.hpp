#pragma once

#include <string>

#include "engine/di/container.hpp"
#include "engine/di/object_template.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/game_object.hpp"
#include "game/menu/menu_scene.hpp"

namespace game {

// Serves Menu<T>::Factory: the live menu of type T, made from its template (bound for
// this factory alone: container.BindFor<CustomMenuFactory<T>, engine::ObjectTemplate>)
// when there is none. The new root is named "<template root name>(Clone)".
template <class T>
class CustomMenuFactory {
  public:
    explicit CustomMenuFactory(engine::Container& container)
        : _container(container),
          _prefab(container.ResolveFor<CustomMenuFactory<T>, engine::ObjectTemplate>()) {}
    CustomMenuFactory(engine::Container& container, engine::ObjectTemplate prefab)
        : _container(container), _prefab(std::move(prefab)) {}

    T& Create() {
        if (T* live = T::Instance()) {
            engine::Log::Info("In CustormMenuFactory, return existing Instance : " +
                              live->gameObject().name());
            return *live;
        }
        T& made = Validate();
        engine::GameObject& root = made.gameObject();
        engine::Log::Info("In CustormMenuFactory, return New prefab : " + TemplateName(root));
        NameAsClone(root);
        return made;
    }

    // Instantiates the template through the container and takes its T.
    T& Validate() {
        return _container.InstantiateComponent<T>(MenuScene(_container), _prefab, nullptr);
    }

  private:
    static std::string TemplateName(const engine::GameObject& root) {
        const std::string& name = root.name();
        const std::string suffix = "(Clone)";
        if (name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return name.substr(0, name.size() - suffix.size());
        }
        return name;
    }
    static void NameAsClone(engine::GameObject& root) {
        root.SetName(TemplateName(root) + "(Clone)");
    }

    engine::Container& _container;
    engine::ObjectTemplate _prefab;
};

}  // namespace game
