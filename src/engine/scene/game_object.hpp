#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

class Scene;

// A named node of the scene tree with a transform and components. Owned by its
// parent (or by the scene, for a root); refer to it from elsewhere through Ref.
class GameObject : public Lifetime {
  public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    // The object's own flag alone; it can be true while an inactive parent keeps the object
    // inactive.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // Moves the object under another parent (nullptr: a root), keeping its world position.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const;
    // Its place among its parent's children (or the scene's roots), which are drawn, laid out
    // and visited in that order; an index past the end moves it last.
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // Direct child by name (active or not).
    GameObject* FindChild(std::string_view childName) const;
    bool IsChildOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object and its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object and its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    // The unfiltered list: unlike the lookups it can include components marked destroyed, so
    // callers check for that themselves.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend class Component;
    Component& AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);

    Scene& scene_;
    std::string name_;
    Transform transform_;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    // Not owning; null for a root. Ownership runs downward through children_.
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    // Each component has its own allocation, so references to it stay valid when the vector grows.
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move empties the pointer; the component itself stays where it is.
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

// Returns the first match in list order, or null. A disabled component still counts as a match.
template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed()) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyed()) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // The test is repeated at each level of the recursion, so an inactive child is skipped
    // together with everything below it.
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    // The object's own component wins over any in its children, and an earlier child's whole
    // branch is searched before the next child.
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

// Gathers matches parent first: for a root R with children A and B, where A has a child A1, the
// order is R, A, A1, B. The result is empty when nothing matches or the starting object is
// inactive and inactive ones are not wanted.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) {
        return out;
    }
    for (T* own : GetComponents<T>()) {
        out.push_back(own);
    }
    for (const auto& child : children_) {
        for (T* found : child->GetComponentsInChildren<T>(includeInactive)) {
            out.push_back(found);
        }
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Begins with this object and climbs until parent_ is null, so the nearest match wins. Active
    // flags are not considered.
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (T* found = o->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine
