#pragma once

#include <memory>

namespace engine {

// Something that can be watched for its end of life: scene objects and components.
class Lifetime {
  public:
    Lifetime() = default;
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    std::weak_ptr<char> Watch() const { return token_; }

  private:
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

// A handle to a scene object or component that tells when its target is gone.
// Holding one never keeps the target alive and never dangles.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target != nullptr) {
            alive_ = target->Watch();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.get()) {
        if (ptr_ != nullptr) {
            alive_ = ptr_->Watch();
        }
    }

    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool IsAlive() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        alive_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> alive_;
};

}  // namespace engine
