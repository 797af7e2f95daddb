/*
 * Keeps type-erased providers by type, makes the shared instances on demand and tears them down. A
 * lookup runs the one provider bound under a type; for a single instance that leads to
 * Materialize, whose make function may resolve further types and so recurse through the same path.
 * Initialize makes the bound singles before it runs the first hook, and Dispose runs its hooks
 * before it destroys the first instance. Scene components are injected inside a build scope, ahead
 * of their own hooks.
 */
#include "engine/di/container.hpp"

#include <algorithm>

namespace engine {

Container::~Container() {
    Dispose();
}

Container::Single& Container::AddSingle(std::string typeName,
                                        std::function<Made(Container&)> make) {
    // Each Single has its own heap allocation, so the pointers held by the providers and by
    // madeOrder_ stay valid when singles_ grows.
    auto single = std::make_unique<Single>();
    single->typeName = std::move(typeName);
    single->make = std::move(make);
    singles_.push_back(std::move(single));
    return *singles_.back();
}

void Container::AddProvider(std::type_index key, Provider provider) {
    providers_[key].push_back(std::move(provider));
}

void Container::ThrowIfDisposed(const std::string& what) const {
    if (disposed_) {
        throw InvalidOperation(what + ": the container has been disposed");
    }
}

void* Container::Lookup(std::type_index key, const std::string& typeName, bool required) {
    ThrowIfDisposed("Resolve<" + typeName + ">");
    const auto it = providers_.find(key);
    if (it == providers_.end()) {
        if (!required) {
            return nullptr;
        }
        throw InvalidOperation("Unable to resolve " + typeName + ": it is not bound");
    }
    // A double binding throws even when required is false: that flag covers only a type with no
    // binding.
    if (it->second.size() > 1) {
        throw InvalidOperation("Unable to resolve " + typeName + ": it is bound " +
                               std::to_string(it->second.size()) + " times");
    }
    // Copied: making the instance may bind more and move the vector.
    const Provider provider = it->second.front();
    return provider(*this);
}

void* Container::Materialize(Single& single) {
    if (single.made.object != nullptr) {
        return single.made.object;
    }
    // Still creating means that this single's make function has asked for it again, directly or
    // through others. The chain starts at its own entry in making_: with A, B and C being made and
    // B asked for again, it reads B -> C -> B.
    if (single.creating) {
        std::string chain;
        const auto first = std::find(making_.begin(), making_.end(), single.typeName);
        for (auto i = first; i != making_.end(); ++i) {
            chain += *i + " -> ";
        }
        throw InvalidOperation("Circular dependency while making " + single.typeName + ": " +
                               chain + single.typeName);
    }
    single.creating = true;
    making_.push_back(single.typeName);
    // Undoes both marks on return and on an exception alike, so after a failed make the single is
    // simply unmade and a later Resolve tries again.
    struct Unwind {
        Single& single;
        std::vector<std::string>& making;
        ~Unwind() {
            single.creating = false;
            making.pop_back();
        }
    } unwind{single, making_};
    single.made = single.make(*this);
    // Recorded only after make returns, so whatever this instance resolved while being made
    // already stands earlier in the list. The reverse walk in Dispose relies on that.
    madeOrder_.push_back(&single);
    return single.made.object;
}

void Container::Initialize() {
    ThrowIfDisposed("Initialize");
    // Indexed: a make function may bind more singles.
    for (std::size_t i = 0; i < singles_.size(); ++i) {
        Materialize(*singles_[i]);
    }
    for (std::size_t i = 0; i < singles_.size(); ++i) {
        Single& single = *singles_[i];
        if (single.made.initializable != nullptr && !single.initialized) {
            // Set before the call: a hook that throws counts as run and is not repeated by a later
            // Initialize.
            single.initialized = true;
            const std::string what = single.typeName + ".Initialize";
            Scene::Guard(what.c_str(), [&] { single.made.initializable->Initialize(); });
        }
    }
}

void Container::Dispose() {
    // disposing_ turns away a hook that calls Dispose again; disposed_ turns away later calls,
    // including the destructor's.
    if (disposed_ || disposing_) {
        return;
    }
    // Hooks may still resolve what they need.
    disposing_ = true;
    for (auto it = singles_.rbegin(); it != singles_.rend(); ++it) {
        Single& single = **it;
        if (single.made.disposable != nullptr) {
            const std::string what = single.typeName + ".Dispose";
            Scene::Guard(what.c_str(), [&] { single.made.disposable->Dispose(); });
        }
    }
    disposed_ = true;
    // Later instances may hold references to earlier ones: they go first.
    for (auto it = madeOrder_.rbegin(); it != madeOrder_.rend(); ++it) {
        (*it)->made = Made{};
    }
    madeOrder_.clear();
    providers_.clear();
    restricted_.clear();
    singles_.clear();
}

void Container::InjectOne(IInjectable& injectable) {
    if (injectable.injected_) {
        return;
    }
    // Marked before the call, so an Inject that leads back to this component does not run a second
    // time.
    injectable.injected_ = true;
    injectable.Inject(*this);
}

void Container::InjectTree(GameObject& root) {
    ThrowIfDisposed("InjectTree");
    // Indexed: an Inject may add components or children.
    for (std::size_t i = 0; i < root.components().size(); ++i) {
        Component& component = *root.components()[i];
        if (component.destroyed()) {
            continue;
        }
        if (auto* injectable = dynamic_cast<IInjectable*>(&component)) {
            InjectOne(*injectable);
        }
    }
    for (std::size_t i = 0; i < root.children().size(); ++i) {
        InjectTree(*root.children()[i]);
    }
}

GameObject& Container::Instantiate(Scene& scene, const ObjectTemplate& objectTemplate,
                                   GameObject* parent) {
    ThrowIfDisposed("Instantiate");
    if (!objectTemplate) {
        throw InvalidOperation("Instantiate: the object template is empty");
    }
    // Opened before the template runs, because the components it adds must not reach Awake or
    // OnEnable until InjectTree has visited them.
    Scene::BuildScope scope(scene);
    GameObject& root = objectTemplate(scene, parent);
    InjectTree(root);
    return root;
}

}  // namespace engine
