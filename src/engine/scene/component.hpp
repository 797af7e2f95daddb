#pragma once

#include <cstdint>

#include "engine/routine/routine.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Runtime;

// Behaviour attached to a scene object. The hooks follow the object's life:
// Awake when it is made active, OnEnable/OnDisable with its active flag (and its
// parents'), Start once before its first Update, Update every frame while active,
// OnDestroy at the end of the frame it was destroyed in.
class Component : public Lifetime {
  public:
    // What the frame's drawing does with a component, fixed by its class: world renderers
    // draw themselves in the world, widgets lay out and draw the interface, canvases root it.
    enum class DrawRole : std::uint8_t { None, World, Interface, Canvas };

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty Update marks its component so the frame stops calling it.
    virtual void Update() { updateIsEmpty_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // True while the component changes the picture on its own in the coming frames (a
    // moving object, a playing animation): the window then keeps drawing instead of
    // waiting for input.
    virtual bool Animating() const { return false; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool destroyed() const { return destroyQueued_; }
    DrawRole drawRole() const { return drawRole_; }

    // Runs the routine at once up to its first wait; it then resumes in later frames.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

  protected:
    explicit Component(DrawRole role) : drawRole_(role) {}

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool updateIsEmpty_ = false;  // its class has no Update of its own
    DrawRole drawRole_ = DrawRole::None;
};

}  // namespace engine
