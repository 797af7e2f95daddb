#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class Runtime;

// The tree of scene objects. Owns the roots, runs the component hooks in the
// order the frame loop asks for, and destroys objects at the end of the frame.
class Scene {
  public:
    explicit Scene(Runtime& runtime);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Runtime& runtime() const { return runtime_; }

    // A new, active object under parent (nullptr: a root). Components added to it
    // get Awake/OnEnable at once, unless a build is in progress (see BuildScope).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    // Builds a whole object tree before any of its hooks run: Awake and OnEnable
    // follow when the outermost scope closes, so components see their siblings.
    class BuildScope {
      public:
        explicit BuildScope(Scene& scene);
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        ~BuildScope();

      private:
        Scene& scene_;
    };

    // Queued: takes effect at the end of the frame (OnDisable, then OnDestroy, children too).
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys everything at once (scene teardown).
    void Clear();

    // The first object, depth first, with exactly this name that is active in the hierarchy.
    GameObject* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Frame phases, called by the frame loop.
    void RunStarts();
    // Components made or enabled since the starts ran wait to start in the next frame.
    bool HasPendingStarts() const { return !pendingStart_.empty(); }
    void RunUpdates();
    void FlushDestroyed();

    // Visits every object active in the hierarchy, depth first, in hierarchy order.
    void ForEachActive(const std::function<void(GameObject&)>& visit) const;

    // Runs one hook; an exception is logged and the frame goes on.
    static void Guard(const char* what, const std::function<void()>& call);

    std::size_t objectCount() const;
    // Grows with every change that can change which components are active, enabled and
    // started, or their order: for anything that keeps what it found in the hierarchy.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

  private:
    friend class GameObject;
    friend class Component;
    void Refresh(GameObject& object);
    void RefreshComponent(Component& component, bool active);
    void QueueStart(Component& component);
    void RunDestroyHooks(GameObject& object);
    void DisableTree(GameObject& object);
    std::unique_ptr<GameObject> Detach(GameObject& object);

    Runtime& runtime_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<GameObject>> built_;
    std::vector<Ref<Component>> builtComponents_;
    int buildDepth_ = 0;
    // Bumped by every change that can change which components update, or their order.
    void TouchHierarchy() { ++hierarchyVersion_; }
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t updateListVersion_ = ~std::uint64_t{0};
    std::vector<Ref<Component>> updateRefs_;
    std::vector<GameObject*> walk_;
};

}  // namespace engine
