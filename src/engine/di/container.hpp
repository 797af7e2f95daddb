#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/di/factory.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/di/object_template.hpp"
#include "engine/di/type_name.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

// The dependency container of one scene: it owns the scene's services, hands them
// to each other by reference, and injects the components made through it.
//
//   container.BindInstance<Settings>(settings);           // not owned
//   container.BindSingle<Store, IStore>();                 // made on first Resolve, shared
//   container.BindFor<MenuMaker, ObjectTemplate>(menu);    // only MenuMaker gets this one
//   container.BindFactory<Widget::Factory>(CreateWidget);  // Create calls CreateWidget(c, ...)
//   container.Initialize();                                // make everything, run hooks
//
// A single instance is made by its make function (default: T(Container&) when that
// constructor exists, otherwise T()), which resolves its collaborators from the
// container. Lifecycle hooks are found from the class: every single instance whose
// class derives from IInitializable / IDisposable gets them.
//
// Errors (InvalidOperation, naming the type): resolving a type that is not bound, a
// type bound more than once, a dependency cycle, or anything after Dispose.
class Container {
  public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    // Disposes (see Dispose).
    ~Container();

    // ---- Binding ----

    // An existing object, injected wherever T is asked for. Not owned, no hooks.
    template <class T>
    void BindInstance(T& existing);

    // A single instance made on its first Resolve and shared by every consumer, found
    // under T and under each of Interfaces (which T must derive from).
    template <class T, class... Interfaces>
    void BindSingle(std::function<std::unique_ptr<T>(Container&)> make);
    template <class T, class... Interfaces>
    void BindSingle();

    // A value given only to Consumer (ResolveFor<Consumer, T>); a plain Resolve<T>
    // never sees it. The container keeps a copy; binding again for the same pair replaces it.
    template <class Consumer, class T>
    void BindFor(T value);

    // A factory type (derived from engine::Factory) whose Create calls a creation method
    // with this container and Create's parameters.
    template <class FactoryType>
    void BindFactory(typename FactoryType::Method method);

    // A factory type whose Create is served by a custom factory class: Custom is bound
    // as a single instance under its own type and needs Create(Params...).
    template <class FactoryType, class Custom>
    void BindFactoryTo(std::function<std::unique_ptr<Custom>(Container&)> make);
    template <class FactoryType, class Custom>
    void BindFactoryTo();

    // ---- Resolving ----

    template <class T>
    T& Resolve();
    // nullptr when T is not bound (still throws on a cycle or a double binding).
    template <class T>
    T* TryResolve();
    // The value bound for Consumer, or else the one bound for everyone.
    template <class Consumer, class T>
    T& ResolveFor();
    // ---- Lifecycle ----

    // Makes every single instance in binding order, then calls Initialize once on each
    // IInitializable among them, in binding order. An exception from a hook is logged
    // and the other hooks still run; one from making an instance propagates.
    void Initialize();
    // Calls Dispose on every IDisposable single instance that was made, in reverse
    // binding order (exceptions logged), then destroys the instances in reverse order
    // of making. Runs once; the container can no longer be used afterwards.
    void Dispose();

    // ---- Scene objects ----

    // Runs the template inside a build scope and injects every IInjectable component of
    // the new tree (inactive ones too) before any Awake/OnEnable runs.
    GameObject& Instantiate(Scene& scene, const ObjectTemplate& objectTemplate, GameObject* parent);
    // As Instantiate, and returns the new object's C (on the root, else the first one
    // below it). Throws InvalidOperation naming the object and C when there is none.
    template <class C>
    C& InstantiateComponent(Scene& scene, const ObjectTemplate& objectTemplate, GameObject* parent);
    // Adds a C to an existing object, injects it, then lets its hooks run.
    template <class C, class... Args>
    C& AddInjectedComponent(GameObject& object, Args&&... args);
    // Injects every IInjectable component of a tree not injected yet (objects built
    // without the container, e.g. the scene's fixed objects).
    void InjectTree(GameObject& root);

  private:
    using Provider = std::function<void*(Container&)>;

    struct Made {
        std::shared_ptr<void> owner;
        void* object = nullptr;
        IInitializable* initializable = nullptr;
        IDisposable* disposable = nullptr;
    };

    struct Single {
        std::string typeName;
        std::function<Made(Container&)> make;
        Made made;
        bool creating = false;
        bool initialized = false;
    };

    template <class T>
    static std::function<std::unique_ptr<T>(Container&)> DefaultMake();

    Single& AddSingle(std::string typeName, std::function<Made(Container&)> make);
    void AddProvider(std::type_index key, Provider provider);
    // The object bound under key; nullptr when unbound and !required.
    void* Lookup(std::type_index key, const std::string& typeName, bool required);
    void* Materialize(Single& single);
    void InjectOne(IInjectable& injectable);
    void ThrowIfDisposed(const std::string& what) const;

    std::vector<std::unique_ptr<Single>> singles_;  // binding order
    std::vector<Single*> madeOrder_;
    std::unordered_map<std::type_index, std::vector<Provider>> providers_;
    std::map<std::pair<std::type_index, std::type_index>, std::shared_ptr<void>> restricted_;
    std::vector<std::string> making_;  // types being made, outermost first
    bool disposing_ = false;
    bool disposed_ = false;
};

// ---- template members ----

template <class T>
void Container::BindInstance(T& existing) {
    ThrowIfDisposed("BindInstance<" + TypeName<T>() + ">");
    T* object = &existing;
    AddProvider(typeid(T), [object](Container&) -> void* { return object; });
}

template <class T>
std::function<std::unique_ptr<T>(Container&)> Container::DefaultMake() {
    if constexpr (std::is_constructible_v<T, Container&>) {
        return [](Container& c) { return std::make_unique<T>(c); };
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "bind with a make function, or give T a T(Container&) or T() constructor");
        return [](Container&) { return std::make_unique<T>(); };
    }
}

template <class T, class... Interfaces>
void Container::BindSingle(std::function<std::unique_ptr<T>(Container&)> make) {
    static_assert((std::is_base_of_v<Interfaces, T> && ...), "T must implement every interface");
    ThrowIfDisposed("BindSingle<" + TypeName<T>() + ">");
    if (!make) {
        throw InvalidOperation("BindSingle<" + TypeName<T>() + ">: no make function");
    }
    Single& single = AddSingle(TypeName<T>(), [make = std::move(make)](Container& c) {
        std::unique_ptr<T> instance = make(c);
        if (instance == nullptr) {
            throw InvalidOperation("The make function of " + TypeName<T>() + " returned nothing");
        }
        Made made;
        made.object = instance.get();
        if constexpr (std::is_base_of_v<IInitializable, T>) {
            made.initializable = instance.get();
        }
        if constexpr (std::is_base_of_v<IDisposable, T>) {
            made.disposable = instance.get();
        }
        made.owner = std::shared_ptr<T>(std::move(instance));
        return made;
    });
    Single* s = &single;
    AddProvider(typeid(T), [s](Container& c) { return c.Materialize(*s); });
    (AddProvider(typeid(Interfaces),
                 [s](Container& c) -> void* {
                     return static_cast<Interfaces*>(static_cast<T*>(c.Materialize(*s)));
                 }),
     ...);
}

template <class T, class... Interfaces>
void Container::BindSingle() {
    BindSingle<T, Interfaces...>(DefaultMake<T>());
}

template <class Consumer, class T>
void Container::BindFor(T value) {
    ThrowIfDisposed("BindFor<" + TypeName<Consumer>() + ", " + TypeName<T>() + ">");
    restricted_[{std::type_index(typeid(Consumer)), std::type_index(typeid(T))}] =
        std::make_shared<T>(std::move(value));
}

template <class FactoryType>
void Container::BindFactory(typename FactoryType::Method method) {
    if (!method) {
        throw InvalidOperation("BindFactory<" + TypeName<FactoryType>() + ">: no creation method");
    }
    BindSingle<FactoryType>([method = std::move(method)](Container& c) {
        return std::make_unique<FactoryType>(FactoryType::ServedBy(c, method));
    });
}

template <class FactoryType, class Custom>
void Container::BindFactoryTo(std::function<std::unique_ptr<Custom>(Container&)> make) {
    BindSingle<Custom>(std::move(make));
    BindSingle<FactoryType>([](Container& c) {
        return std::make_unique<FactoryType>(FactoryType::ServedByObject(c.Resolve<Custom>()));
    });
}

template <class FactoryType, class Custom>
void Container::BindFactoryTo() {
    BindFactoryTo<FactoryType, Custom>(DefaultMake<Custom>());
}

template <class T>
T& Container::Resolve() {
    return *static_cast<T*>(Lookup(typeid(T), TypeName<T>(), true));
}

template <class T>
T* Container::TryResolve() {
    return static_cast<T*>(Lookup(typeid(T), TypeName<T>(), false));
}

template <class Consumer, class T>
T& Container::ResolveFor() {
    ThrowIfDisposed("ResolveFor<" + TypeName<Consumer>() + ", " + TypeName<T>() + ">");
    const auto it =
        restricted_.find({std::type_index(typeid(Consumer)), std::type_index(typeid(T))});
    if (it != restricted_.end()) {
        return *static_cast<T*>(it->second.get());
    }
    return Resolve<T>();
}

template <class C>
C& Container::InstantiateComponent(Scene& scene, const ObjectTemplate& objectTemplate,
                                   GameObject* parent) {
    // Held open so the component is looked up in the tree as built, before any hook.
    Scene::BuildScope scope(scene);
    GameObject& root = Instantiate(scene, objectTemplate, parent);
    C* component = root.GetComponent<C>();
    if (component == nullptr) {
        component = root.GetComponentInChildren<C>(true);
    }
    if (component == nullptr) {
        throw InvalidOperation("The object '" + root.name() + "' made from a template has no " +
                               TypeName<C>());
    }
    return *component;
}

template <class C, class... Args>
C& Container::AddInjectedComponent(GameObject& object, Args&&... args) {
    ThrowIfDisposed("AddInjectedComponent<" + TypeName<C>() + ">");
    Scene::BuildScope scope(object.scene());
    C& component = object.AddComponent<C>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<IInjectable, C>) {
        InjectOne(component);
    }
    return component;
}

}  // namespace engine
