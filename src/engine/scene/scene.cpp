/*
 * Keeps a tree of objects and calls their components' hooks in a fixed order. Activating,
 * enabling, reparenting and attaching all lead to RefreshComponent, which compares the wanted
 * state with the component's flags and calls the hooks that are due. Newly enabled components wait
 * in pendingStart_ for RunStarts, and destroyed ones wait in queues for FlushDestroyed, so a
 * component can destroy itself from its own Update. TouchHierarchy tells RunUpdates that its
 * cached list is out of date. Inside a BuildScope the hooks are held back until the outermost
 * scope ends.
 */
#include "engine/scene/scene.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

// ---- Transform ----

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p != nullptr ? &p->transform() : nullptr;
}

// Scales, turns, then moves the point, and hands the result to the parent until a root is reached.
// Unrotated example: x = 1 with scale 2 and position 5 gives 7; a parent with scale 3 and position
// 1 makes it 22.
Vec3 Transform::TransformPoint(Vec3 local) const {
    const Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    const Vec2 turned = Rotate(scaled, localRotation_);
    const Vec3 inParent{turned.x + localPosition_.x, turned.y + localPosition_.y,
                        local.z * localScale_.z + localPosition_.z};
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in the opposite order: the ancestors first, then move, turn and scale.
// With the same numbers, 22 becomes (22 - 1) / 3 = 7 in the parent and (7 - 5) / 2 = 1 here.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    const Vec3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
    const Vec2 moved{inParent.x - localPosition_.x, inParent.y - localPosition_.y};
    const Vec2 unturned = Rotate(moved, -localRotation_);
    // An axis scaled to zero has no inverse; it yields 0 rather than an infinity or NaN that would
    // spread into stored positions.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unturned.x, localScale_.x), safeDiv(unturned.y, localScale_.y),
            safeDiv(inParent.z - localPosition_.z, localScale_.z)};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p != nullptr ? p->TransformPoint(localPosition_) : localPosition_;
}

// Stores the position relative to the parent, so the object still follows its parent when that
// moves later.
void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p != nullptr ? p->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p != nullptr ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation_ = p != nullptr ? worldDegrees - p->rotation() : worldDegrees;
}

// Multiplies the scales axis by axis up the tree and takes no account of rotation, so under a
// turned parent with uneven scale it is only an approximation.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (p == nullptr) {
        return localScale_;
    }
    const Vec3 ps = p->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

// ---- Component ----

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Runtime& Component::runtime() const {
    return owner_->scene().runtime();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) {
        return;
    }
    enabled_ = on;
    // A component not yet attached has no scene to tell; the new flag is simply read when
    // AttachComponent refreshes it.
    if (owner_ != nullptr) {
        scene().TouchHierarchy();
        scene().RefreshComponent(*this, owner_->activeInHierarchy());
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyQueued_ && owner_ != nullptr && owner_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return runtime().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    runtime().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    runtime().routines().StopAll(*this);
}

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

// One inactive ancestor is enough to make the whole subtree inactive, whatever the objects below
// it say of themselves.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // The flag must change before Refresh, which reads it again through activeInHierarchy for this
    // object and its descendants.
    activeSelf_ = active;
    scene_.TouchHierarchy();
    scene_.Refresh(*this);
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

namespace {

std::vector<std::unique_ptr<GameObject>>::iterator FindIn(
    std::vector<std::unique_ptr<GameObject>>& siblings, const GameObject& object) {
    return std::find_if(siblings.begin(), siblings.end(),
                        [&object](const auto& s) { return s.get() == &object; });
}

}  // namespace

std::size_t GameObject::SiblingIndex() const {
    auto& siblings = parent_ != nullptr ? parent_->children_ : scene_.roots_;
    return static_cast<std::size_t>(FindIn(siblings, *this) - siblings.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = parent_ != nullptr ? parent_->children_ : scene_.roots_;
    const auto at = FindIn(siblings, *this);
    // This check also guards the size() - 1 below: a list that holds the object cannot be empty.
    if (at == siblings.end()) {
        return;
    }
    const auto to =
        siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size() - 1));
    if (to == at) {
        return;
    }
    // Rotating only the span between the two places keeps the order of the other siblings. In A B
    // C D, moving D to index 1 gives A D B C, and moving A to index 2 gives B C A D.
    if (to < at) {
        std::rotate(to, at, at + 1);
    } else {
        std::rotate(at, at + 1, to + 1);
    }
    scene_.TouchHierarchy();
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (const auto& c : children_) {
        if (c->name_ == childName) {
            return c.get();
        }
    }
    return nullptr;
}

// Starts at the parent, so an object is not a child of itself; SetParent tests that case
// separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) {
        return nullptr;
    }
    // Ownership is taken out before the erase, which would otherwise delete the child along with
    // its slot. The caller must keep the returned pointer or the subtree dies.
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // Moving an object under itself or one of its descendants would cut the subtree off from the
    // roots and make it own itself, so such calls are ignored.
    if (newParent == parent_ || newParent == this ||
        (newParent != nullptr && newParent->IsChildOf(*this))) {
        return;
    }
    // Read before detaching, while the old chain of parents still defines them. Scale is not
    // carried over: the local scale stays, so the size seen in the world may change.
    const Vec3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    std::unique_ptr<GameObject> self = scene_.Detach(*this);
    if (!self) {
        return;
    }
    parent_ = newParent;
    if (newParent != nullptr) {
        newParent->children_.push_back(std::move(self));
    } else {
        scene_.roots_.push_back(std::move(self));
    }
    scene_.TouchHierarchy();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    // The new ancestors may be active where the old ones were not, or the reverse, so hooks may be
    // due throughout the subtree.
    scene_.Refresh(*this);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_.TouchHierarchy();
    // Outside a build scope Awake and OnEnable run right here, before AddComponent returns, so
    // values the caller sets afterwards come too late for them. Inside a scope the component is
    // only noted for the scope's end.
    if (scene_.buildDepth_ == 0) {
        scene_.RefreshComponent(ref, activeInHierarchy());
    } else {
        scene_.builtComponents_.emplace_back(ref);
    }
    return ref;
}

// ---- Scene ----

Scene::Scene(Runtime& runtime) : runtime_(runtime) {}

Scene::~Scene() {
    Clear();
}

// The parent or the scene owns the new object, and the returned reference is only borrowed. No
// hook is due yet, since the object has no components.
GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    ref.parent_ = parent;
    TouchHierarchy();
    if (parent != nullptr) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    if (buildDepth_ > 0) {
        built_.emplace_back(ref);
    }
    return ref;
}

Scene::BuildScope::BuildScope(Scene& scene) : scene_(scene) {
    ++scene_.buildDepth_;
}

// Only the outermost scope does the work; by then the depth is 0, so Refresh and newly attached
// components act at once again.
Scene::BuildScope::~BuildScope() {
    if (--scene_.buildDepth_ > 0) {
        return;
    }
    std::vector<Ref<GameObject>> built;
    // Swapped out because the hooks below may open scopes of their own, which fill and empty
    // built_ during this loop.
    built.swap(scene_.built_);
    for (auto& ref : built) {
        if (GameObject* o = ref.get()) {
            // Only objects whose parent was not built in the same scope start the walk.
            const bool parentBuiltToo =
                o->parent_ != nullptr &&
                std::any_of(built.begin(), built.end(),
                            [&](const Ref<GameObject>& r) { return r.get() == o->parent_; });
            if (!parentBuiltToo) {
                scene_.Refresh(*o);
            }
        }
    }
    // Components added inside the scope to objects that existed before it.
    std::vector<Ref<Component>> components;
    // This list also holds components of new objects that the walk above has handled; their flags
    // are already set, so a second refresh does not repeat their hooks.
    components.swap(scene_.builtComponents_);
    for (auto& ref : components) {
        if (Component* c = ref.get()) {
            const GameObject& owner = c->gameObject();
            scene_.RefreshComponent(*c, owner.activeInHierarchy() && !owner.destroyQueued_);
        }
    }
}

// Brings one component in line with its object's state. Each flag is set before its hook runs, so
// a hook that leads back here does not run twice, and one that throws is not tried again.
void Scene::RefreshComponent(Component& c, bool active) {
    if (c.destroyQueued_) {
        return;
    }
    if (active && !c.awoken_) {
        c.awoken_ = true;
        Guard("Awake", [&] { c.Awake(); });
    }
    // Worked out after Awake, so a component that disables itself there gets no OnEnable and is
    // not queued for Start.
    const bool shouldBeEnabled = active && c.enabled_ && c.owner_ != nullptr;
    if (shouldBeEnabled && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        Guard("OnEnable", [&] { c.OnEnable(); });
        if (!c.started_) {
            QueueStart(c);
        }
    } else if (!shouldBeEnabled && c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        Guard("OnDisable", [&] { c.OnDisable(); });
    }
    if (!active && c.awoken_) {
        // A deactivated object's routines stop with it, a disabled component's too.
        runtime_.routines().StopAll(c);
    }
}

void Scene::Refresh(GameObject& object) {
    if (buildDepth_ > 0) {
        return;
    }
    const bool active = object.activeInHierarchy() && !object.destroyQueued_;
    // Hooks may add components or children; walk by index over what exists now.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        RefreshComponent(*object.components_[i], active);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        Refresh(*object.children_[i]);
    }
}

// The flag keeps a component enabled, disabled and enabled again before the next RunStarts from
// standing in the queue twice.
void Scene::QueueStart(Component& c) {
    if (!c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.emplace_back(c);
    }
}

void Scene::RunStarts() {
    // Components enabled while starts run are started in the same pass.
    while (!pendingStart_.empty()) {
        // Start may enable other components and so add to pendingStart_; swapping keeps this loop
        // on a list that does not change, and the outer loop takes the additions.
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (c == nullptr) {
                continue;
            }
            // Cleared before the checks, so that a component skipped below can be queued again by
            // a later OnEnable.
            c->startQueued_ = false;
            if (c->started_) {
                continue;
            }
            if (!c->isActiveAndEnabled()) {
                continue;  // queued again when it is next enabled
            }
            c->started_ = true;
            // The update list holds started components only, so it must be rebuilt for this one to
            // get its first Update in the same frame.
            TouchHierarchy();
            Guard("Start", [&] { c->Start(); });
        }
    }
}

void Scene::RunUpdates() {
    // Every component to update this frame, in hierarchy order, taken afresh only when the
    // hierarchy changed; those whose class has no Update of its own are left out once they
    // have shown it.
    if (updateListVersion_ != hierarchyVersion_) {
        updateListVersion_ = hierarchyVersion_;
        updateRefs_.clear();
        walk_.clear();
        // The stack gives back the last item pushed, so roots and children go on in reverse. For
        // children A and B, B is pushed first; A and its whole subtree then come out before B.
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
            walk_.push_back(it->get());
        }
        while (!walk_.empty()) {
            GameObject& o = *walk_.back();
            walk_.pop_back();
            if (!o.activeSelf_) {
                continue;
            }
            for (const auto& c : o.components_) {
                if (c->enabled_ && c->started_ && !c->destroyQueued_ && !c->updateIsEmpty_) {
                    updateRefs_.emplace_back(*c);
                }
            }
            for (auto it = o.children_.rbegin(); it != o.children_.rend(); ++it) {
                walk_.push_back(it->get());
            }
        }
    }
    // The list stays as it is during the loop, even if an Update changes the tree: components
    // added now wait for a later frame, and the Ref gives null for those already gone.
    for (std::size_t k = 0; k < updateRefs_.size(); ++k) {
        Component* c = updateRefs_[k].get();
        // Something earlier in this frame may have switched it off.
        if (c != nullptr && c->isActiveAndEnabled() && c->started_) {
            Guard("Update", [&] { c->Update(); });
            // The base Update sets this flag, so a class without its own Update costs one call per
            // component and is then dropped from the list.
            if (c->updateIsEmpty_) {
                TouchHierarchy();  // leave it out from the next frame on
            }
        }
    }
}

// Visits parents before their children and skips an inactive object with everything below it.
// Indexes are used so that a visit that appends children does not invalidate the walk.
void Scene::ForEachActive(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeSelf_) {
            return;
        }
        visit(o);
        for (std::size_t i = 0; i < o.children_.size(); ++i) {
            walk(*o.children_[i]);
        }
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        walk(*roots_[i]);
    }
}

// Returns the first active match in depth-first order, or null. With duplicate names, a match deep
// under the first root wins over a later root itself.
GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        // An object queued for destruction is still there until the end of the frame.
        if (!o.activeSelf_) {
            return false;
        }
        if (o.name_ == name) {
            found = &o;
            return true;
        }
        for (const auto& c : o.children_) {
            if (walk(*c)) {
                return true;
            }
        }
        return false;
    };
    for (const auto& r : roots_) {
        if (walk(*r)) {
            break;
        }
    }
    return found;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyQueued_) {
        return;
    }
    // Only this object is marked now; its descendants are marked in RunDestroyHooks. Until the
    // flush its components go on updating.
    object.destroyQueued_ = true;
    destroyQueue_.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyQueued_) {
        return;
    }
    // Without a mark, the same component can be queued twice; the first entry deletes it and the
    // second then finds its Ref empty.
    componentDestroyQueue_.emplace_back(component);
    // Marked only at flush time, so it keeps working to the end of this frame.
}

// Runs over the whole subtree before RunDestroyHooks, so OnDisable hooks still find their
// relatives not yet told of their destruction.
void Scene::DisableTree(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.onEnableCalled_) {
            c.onEnableCalled_ = false;
            Guard("OnDisable", [&] { c.OnDisable(); });
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        DisableTree(*object.children_[i]);
    }
}

void Scene::RunDestroyHooks(GameObject& object) {
    object.destroyQueued_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyQueued_) {
            continue;  // reached already through a destroyed parent or child
        }
        c.destroyQueued_ = true;
        runtime_.routines().StopAll(c);
        // A component that was never active got no Awake, so it gets no OnDestroy either.
        if (c.awoken_) {
            Guard("OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        RunDestroyHooks(*object.children_[i]);
    }
}

// Takes the object out of its parent or the roots and passes ownership to the caller; null means
// it was not found there.
std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    TouchHierarchy();
    if (object.parent_ != nullptr) {
        return object.parent_->DetachChild(object);
    }
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue_);
        for (auto& ref : components) {
            Component* c = ref.get();
            if (c == nullptr) {
                continue;
            }
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                Guard("OnDisable", [&] { c->OnDisable(); });
            }
            c->destroyQueued_ = true;
            runtime_.routines().StopAll(*c);
            if (c->awoken_) {
                Guard("OnDestroy", [&] { c->OnDestroy(); });
            }
            auto& list = c->owner_->components_;
            // This deletes the component, so c must not be used after it.
            std::erase_if(list, [&](const auto& p) { return p.get() == c; });
            TouchHierarchy();
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (auto& ref : objects) {
            GameObject* o = ref.get();
            if (o == nullptr) {
                continue;
            }
            DisableTree(*o);
            RunDestroyHooks(*o);
        }
        // Freed in a second loop, so the hooks of the whole batch run while its objects still
        // exist. If a parent and its child are both queued, freeing the parent first empties the
        // child's Ref and it is skipped.
        for (auto& ref : objects) {
            if (GameObject* o = ref.get()) {
                std::unique_ptr<GameObject> owned = Detach(*o);
                owned.reset();
            }
        }
    }
}

// Goes through the destroy queue instead of just dropping the roots, so that components get
// OnDisable and OnDestroy while the tree is still whole.
void Scene::Clear() {
    for (auto& r : roots_) {
        Destroy(*r);
    }
    FlushDestroyed();
    roots_.clear();
    pendingStart_.clear();
    TouchHierarchy();
}

// An exception from a hook ends only that hook: it is logged with the name of the step, and the
// frame goes on with the next component.
void Scene::Guard(const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + what + ": unknown error");
    }
}

// Counts inactive objects too, as well as those queued for destruction but not yet flushed.
std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    std::function<void(const GameObject&)> count = [&](const GameObject& o) {
        ++n;
        for (const auto& c : o.children_) {
            count(*c);
        }
    };
    for (const auto& r : roots_) {
        count(*r);
    }
    return n;
}

}  // namespace engine
