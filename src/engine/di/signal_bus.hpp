#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/di/type_name.hpp"

namespace engine {

using SubscriptionId = std::uint64_t;

class SignalBus;

// Unsubscribes when destroyed (or on Reset). Safe to outlive its bus.
class Subscription {
  public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Reset(); }

    void Reset();
    // Still attached to a bus that exists.
    bool active() const { return !bus_alive_.expired(); }

  private:
    friend class SignalBus;
    Subscription(SignalBus& bus, std::type_index type, SubscriptionId id);

    SignalBus* bus_ = nullptr;
    std::weak_ptr<char> bus_alive_;
    std::type_index type_ = typeid(void);
    SubscriptionId id_ = 0;
};

// Typed, synchronous signals: a record type is declared once, then fired to every
// handler subscribed to that exact type.
//
// Delivery: Fire calls the handlers present when it began, in subscription order,
// and returns after the last. A handler unsubscribed during the delivery is skipped
// if its turn has not come; one subscribed during it waits for the next Fire.
// An exception from a handler is not caught here: it ends the delivery and
// propagates to the firer (the frame loop logs it).
// Firing or subscribing to an undeclared type throws InvalidOperation naming it.
class SignalBus {
  public:
    SignalBus() = default;
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    template <class S>
    void DeclareSignal() {
        Declare(typeid(S), TypeName<S>());
    }
    template <class S>
    bool IsDeclared() const {
        return channels_.contains(std::type_index(typeid(S)));
    }

    template <class S>
    void Fire(const S& signal) {
        Deliver(typeid(S), TypeName<S>(), &signal);
    }

    template <class S>
    SubscriptionId Subscribe(std::function<void(const S&)> handler) {
        if (!handler) {
            throw InvalidOperation("Subscribed an empty handler to " + TypeName<S>());
        }
        return Add(typeid(S), TypeName<S>(), [handler = std::move(handler)](const void* signal) {
            handler(*static_cast<const S*>(signal));
        });
    }
    // The same, unsubscribed when the returned object goes.
    template <class S>
    [[nodiscard]] Subscription Listen(std::function<void(const S&)> handler) {
        return Subscription(*this, typeid(S), Subscribe<S>(std::move(handler)));
    }

    // Unknown ids are ignored.
    template <class S>
    void Unsubscribe(SubscriptionId id) {
        Remove(typeid(S), id);
    }

  private:
    friend class Subscription;

    struct Handler {
        SubscriptionId id;
        std::function<void(const void*)> call;
        bool subscribed = true;
    };
    struct Channel {
        std::string name;
        std::vector<std::shared_ptr<Handler>> handlers;
    };

    void Declare(std::type_index type, std::string name);
    void Deliver(std::type_index type, const std::string& name, const void* signal);
    SubscriptionId Add(std::type_index type, const std::string& name,
                       std::function<void(const void*)> call);
    void Remove(std::type_index type, SubscriptionId id);

    std::unordered_map<std::type_index, Channel> channels_;
    SubscriptionId nextId_ = 1;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace engine
