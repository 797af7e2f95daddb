#pragma once

namespace engine {

class Container;

// A single instance that wants a call once the whole object graph is built
// (Container::Initialize), in binding order.
class IInitializable {
  public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// A single instance that wants a call when its container is torn down, before any
// instance is destroyed.
class IDisposable {
  public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// A component that takes its collaborators from the container. Inject runs once per
// component, when its object is instantiated or added through the container, before
// its Awake and OnEnable.
class IInjectable {
  public:
    virtual ~IInjectable() = default;
    virtual void Inject(Container& container) = 0;

  private:
    friend class Container;
    bool injected_ = false;
};

}  // namespace engine
