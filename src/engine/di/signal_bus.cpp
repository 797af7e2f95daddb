/*
 * Delivers a signal synchronously to the handlers registered under its exact type, and lets a
 * subscription object take its handler off again. Declare creates the channel that delivering and
 * adding require. Each handler record is shared between its channel and the snapshot of a running
 * delivery, so clearing its subscribed flag also reaches a delivery under way. A subscription
 * holds only a weak reference to the bus's alive_ token, which tells it whether there is still a
 * bus to call.
 */
#include "engine/di/signal_bus.hpp"

#include <algorithm>

namespace engine {

// ---- Subscription ----

Subscription::Subscription(SignalBus& bus, std::type_index type, SubscriptionId id)
    : bus_(&bus), bus_alive_(bus.alive_), type_(type), id_(id) {}

// Leaves the source with no bus and id 0, so its destructor removes nothing.
Subscription::Subscription(Subscription&& other) noexcept
    : bus_(std::exchange(other.bus_, nullptr)),
      bus_alive_(std::move(other.bus_alive_)),
      type_(other.type_),
      id_(std::exchange(other.id_, 0)) {
    other.bus_alive_.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Drops the subscription held so far; overwriting it would leave its handler registered
        // with no owner to remove it.
        Reset();
        bus_ = std::exchange(other.bus_, nullptr);
        bus_alive_ = std::move(other.bus_alive_);
        other.bus_alive_.reset();
        type_ = other.type_;
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Subscription::Reset() {
    if (bus_ != nullptr && !bus_alive_.expired()) {
        bus_->Remove(type_, id_);
    }
    bus_ = nullptr;
    bus_alive_.reset();
    id_ = 0;
}

// ---- SignalBus ----

void SignalBus::Declare(std::type_index type, std::string name) {
    // Declaring a type again changes nothing: the first name and the existing handlers stay.
    auto [it, added] = channels_.try_emplace(type);
    if (added) {
        it->second.name = std::move(name);
    }
}

void SignalBus::Deliver(std::type_index type, const std::string& name, const void* signal) {
    const auto it = channels_.find(type);
    if (it == channels_.end()) {
        throw InvalidOperation("Fired undeclared signal " + name);
    }
    // A snapshot: handlers may subscribe or unsubscribe while it runs.
    const std::vector<std::shared_ptr<Handler>> handlers = it->second.handlers;
    for (const auto& handler : handlers) {
        if (handler->subscribed) {
            handler->call(signal);
        }
    }
}

SubscriptionId SignalBus::Add(std::type_index type, const std::string& name,
                              std::function<void(const void*)> call) {
    const auto it = channels_.find(type);
    if (it == channels_.end()) {
        throw InvalidOperation("Subscribed to undeclared signal " + name);
    }
    const SubscriptionId id = nextId_++;
    it->second.handlers.push_back(std::make_shared<Handler>(Handler{id, std::move(call)}));
    return id;
}

void SignalBus::Remove(std::type_index type, SubscriptionId id) {
    const auto it = channels_.find(type);
    if (it == channels_.end()) {
        return;
    }
    auto& handlers = it->second.handlers;
    const auto found =
        std::find_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h->id == id; });
    if (found != handlers.end()) {
        (*found)->subscribed = false;
        // Releases only the channel's share: a delivery under way keeps the record alive through
        // its snapshot, so a handler can remove itself while it runs.
        handlers.erase(found);
    }
}

}  // namespace engine
