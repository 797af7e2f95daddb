#pragma once

#include "engine/di/container.hpp"

namespace engine {

// A collaborator taken from the container on first use. Services hold their
// collaborators this way, so services that use each other can be bound in any order.
template <class T>
class Lazy {
  public:
    explicit Lazy(Container& container) : container_(&container) {}

    T& get() const {
        if (target_ == nullptr) {
            target_ = &container_->Resolve<T>();
        }
        return *target_;
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }

  private:
    Container* container_;
    mutable T* target_ = nullptr;
};

}  // namespace engine
