/*
 * Checks that the container builds object trees from templates and injects their components before
 * Awake runs. BuildWidget makes a small tree whose Reader components record what they saw in Awake
 * and how often they were injected. The fixture binds the Counter they resolve, and the tests
 * compare the recorded values after instantiating a tree, adding one component or calling a
 * factory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "di_fake_platform.hpp"
#include "engine/di/container.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {
namespace {

using ::testing::HasSubstr;

struct Counter {
    // Differs from the 0 and -1 a Reader can hold otherwise, so seeing 41 proves that the Counter
    // arrived in time.
    int value = 41;
};

// Reads its injected service in Awake: only works when injection comes first.
class Reader : public Component, public IInjectable {
  public:
    void Inject(Container& container) override {
        counter = &container.Resolve<Counter>();
        ++injections;
    }
    // -1 means Awake ran without injection; the initial 0 stays when Awake has not run.
    void Awake() override { seenInAwake = counter != nullptr ? counter->value : -1; }

    Counter* counter = nullptr;
    int seenInAwake = 0;
    int injections = 0;
};

class Controller : public Component {};

class DiInstantiate : public ::testing::Test {
  protected:
    DiInstantiate() { container.BindSingle<Counter>(); }

    // Members are initialised in this order: the runtime takes the platform, and the scene comes
    // from the runtime.
    testing::DiFakePlatform platform;
    Runtime runtime{platform};
    Scene& scene = runtime.scene();
    Container container;
};

// A root with a controller and a reader, a reader child and an inactive reader child.
GameObject& BuildWidget(Scene& scene, GameObject* parent) {
    GameObject& root = scene.CreateObject("Widget(Clone)", parent);
    root.AddComponent<Reader>();
    GameObject& child = scene.CreateObject("Child", &root);
    child.AddComponent<Controller>();
    child.AddComponent<Reader>();
    GameObject& hidden = scene.CreateObject("Hidden", &root);
    // Switched off before the Reader is added, so that its Awake has no chance to run.
    hidden.SetActive(false);
    hidden.AddComponent<Reader>();
    return root;
}

TEST_F(DiInstantiate, InjectsEveryComponentBeforeAwakeAndReturnsTheController) {
    GameObject& parent = scene.CreateObject("Content");
    // BuildWidget adds the readers before the container can inject them, so Awake must be held
    // back until injection is done.
    Controller& controller =
        container.InstantiateComponent<Controller>(scene, BuildWidget, &parent);

    // The controller sits on the child, so it has to be searched for through the tree, and its
    // parent is the root.
    GameObject& root = *controller.gameObject().parent();
    EXPECT_EQ(root.name(), "Widget(Clone)");
    EXPECT_EQ(root.parent(), &parent);
    EXPECT_EQ(root.GetComponent<Reader>()->seenInAwake, 41);
    EXPECT_EQ(controller.gameObject().GetComponent<Reader>()->seenInAwake, 41);
    Reader& hidden = *root.FindChild("Hidden")->GetComponent<Reader>();
    EXPECT_NE(hidden.counter, nullptr);
    EXPECT_EQ(hidden.seenInAwake, 0);  // inactive: injected, not awoken

    container.InjectTree(root);
    // Injecting the same tree again leaves the count at 1: a component is injected once.
    EXPECT_EQ(root.GetComponent<Reader>()->injections, 1);
}

TEST_F(DiInstantiate, TemplateWithoutTheControllerThrowsNamingIt) {
    const ObjectTemplate bare = [](Scene& s, GameObject* parent) -> GameObject& {
        return s.CreateObject("Bare(Clone)", parent);
    };
    try {
        container.InstantiateComponent<Controller>(scene, bare, nullptr);
        FAIL() << "no exception";
    } catch (const InvalidOperation& e) {
        EXPECT_THAT(e.what(), HasSubstr("Bare(Clone)"));
        EXPECT_THAT(e.what(), HasSubstr("Controller"));
    }
    // An empty template is refused with the same exception type.
    EXPECT_THROW(container.Instantiate(scene, ObjectTemplate{}, nullptr), InvalidOperation);
}

TEST_F(DiInstantiate, AddedComponentIsInjectedBeforeItsHooks) {
    GameObject& board = scene.CreateObject("Board");
    Reader& reader = container.AddInjectedComponent<Reader>(board);
    // A single component added to an existing object keeps the same order, injection first and
    // Awake after.
    EXPECT_EQ(reader.seenInAwake, 41);
    EXPECT_TRUE(reader.isActiveAndEnabled());
}

class WidgetFactory : public Factory<Controller&, std::string> {
  public:
    using Base::Base;
};

TEST_F(DiInstantiate, CreationMethodInstantiatesUnderANamedParent) {
    scene.CreateObject("Content");
    container.BindFactory<WidgetFactory>([](Container& c, std::string name) -> Controller& {
        Scene& s = c.Resolve<Runtime>().scene();
        Controller& made = c.InstantiateComponent<Controller>(s, BuildWidget, s.Find("Content"));
        made.gameObject().SetName(std::move(name));
        return made;
    });
    // Bound after the factory, which is early enough: the creation method resolves Runtime when
    // Create is called.
    container.BindInstance(runtime);
    Controller& made = container.Resolve<WidgetFactory>().Create("Obj_1");
    EXPECT_EQ(made.gameObject().name(), "Obj_1");
    // The controller's object is the child, so Content is two levels up; the new name went to the
    // child, not to the root.
    EXPECT_EQ(made.gameObject().parent()->parent(), scene.Find("Content"));
}

}  // namespace
}  // namespace engine
