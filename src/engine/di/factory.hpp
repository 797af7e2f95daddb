#pragma once

#include <functional>
#include <utility>

namespace engine {

class Container;

// A typed factory handed out by the container: Create forwards to whatever serves it,
// a creation method (Container::BindFactory) or a custom factory class
// (Container::BindFactoryTo). Derive a named factory per product and inherit the
// constructor:
//   class Factory : public engine::Factory<Widget&, WidgetParam> { public: using Base::Base; };
template <class Product, class... Params>
class Factory {
  public:
    using Base = Factory;
    // A creation method: receives the container and Create's parameters.
    using Method = std::function<Product(Container&, Params...)>;

    explicit Factory(std::function<Product(Params...)> create) : create_(std::move(create)) {}

    Product Create(Params... params) { return create_(std::forward<Params>(params)...); }

    // Serves Create by a creation method bound to a container.
    static std::function<Product(Params...)> ServedBy(Container& container, Method method) {
        return [&container, method = std::move(method)](Params... params) -> Product {
            return method(container, std::forward<Params>(params)...);
        };
    }

    // Serves Create by an object with a matching Create(Params...).
    template <class Custom>
    static std::function<Product(Params...)> ServedByObject(Custom& custom) {
        return [&custom](Params... params) -> Product {
            return custom.Create(std::forward<Params>(params)...);
        };
    }

  private:
    std::function<Product(Params...)> create_;
};

}  // namespace engine
