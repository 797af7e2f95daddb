/*
 * Checks that Scene::Destroy only makes a request: the target can still be found and is still
 * updated until the frame ends, then it gets OnDisable and OnDestroy and is freed. The tests build
 * small hierarchies, ask for destruction, tick, and read the order of hooks from the journal.
 * Others check that activity decides what Find returns and whether a destroyed object gets hooks
 * at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "scene_test_support.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class SceneDestroyTest : public ::testing::Test, public EngineFixture {};

TEST_F(SceneDestroyTest, DestroyTakesEffectAtEndOfFrameChildrenIncluded) {
    GameObject& parent = scene().CreateObject("parent");
    GameObject& child = scene().CreateObject("child", &parent);
    Recorder& p = Record(parent, "p");
    Record(child, "c");
    // A Ref turns null once its target is freed, so it can still be asked after the tick, when the
    // plain references above dangle.
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Recorder> recorderRef(p);
    Tick();
    Take();

    bool usableAfterDestroy = false;
    // Destroy is called from inside the Update of a component that it dooms, so this callback
    // relies on p staying alive until the call returns.
    p.onUpdate = [&](Recorder& self) {
        scene().Destroy(parent);
        usableAfterDestroy = scene().Find("parent") == &parent && scene().Find("child") == &child &&
                             parent.GetComponent<Recorder>() == &self;
    };
    Tick();
    EXPECT_TRUE(usableAfterDestroy);
    // Still updated in its last frame; disabled, then destroyed, children too.
    EXPECT_THAT(Take(), ElementsAre("p:Update", "c:Update", "p:OnDisable", "c:OnDisable",
                                    "p:OnDestroy", "c:OnDestroy"));
    EXPECT_EQ(parentRef.get(), nullptr);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_EQ(recorderRef.get(), nullptr);
    EXPECT_EQ(scene().Find("parent"), nullptr);
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(SceneDestroyTest, DestroyingParentAndChildInOneFrameRunsEachOnDestroyOnce) {
    for (const bool childFirst : {false, true}) {
        SCOPED_TRACE(childFirst ? "child first" : "parent first");
        GameObject& parent = scene().CreateObject("parent");
        GameObject& child = scene().CreateObject("child", &parent);
        Record(parent, "p");
        Record(child, "c");
        Tick();
        Take();
        // With the child first, it is requested twice and also falls with its parent. The two
        // hooks must still run once for each recorder.
        if (childFirst) {
            scene().Destroy(child);
        }
        scene().Destroy(parent);
        scene().Destroy(child);
        Tick();
        // Both recorders still get an Update in their last frame; those lines are dropped because
        // only the teardown matters here.
        std::erase(journal, "p:Update");
        std::erase(journal, "c:Update");
        // The order is left open, since it may depend on which object was requested first.
        EXPECT_THAT(Take(), UnorderedElementsAre("p:OnDisable", "c:OnDisable", "p:OnDestroy",
                                                 "c:OnDestroy"));
        EXPECT_EQ(scene().objectCount(), 0u);
    }
}

TEST_F(SceneDestroyTest, DestroyedComponentIsGoneAfterTheFrame) {
    GameObject& o = scene().CreateObject("o");
    Recorder& doomed = Record(o, "d");
    Record(o, "kept");
    Ref<Recorder> ref(doomed);
    Tick();
    Take();
    scene().Destroy(doomed);
    // Of two recorders on the object the lookup gives the one added first, so getting the doomed
    // one back shows that it is still attached.
    EXPECT_EQ(o.GetComponent<Recorder>(), &doomed);
    Tick();
    EXPECT_THAT(Take(), ElementsAre("d:Update", "kept:Update", "d:OnDisable", "d:OnDestroy"));
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(o.GetComponents<Recorder>().size(), 1u);
}

TEST_F(SceneDestroyTest, NeverActivatedObjectIsDestroyedWithoutHooks) {
    GameObject& o = scene().CreateObject("o");
    o.SetActive(false);
    // Added while the object is inactive, so its Awake has not run, and a component that was never
    // awakened gets no OnDisable or OnDestroy either.
    Record(o, "o");
    scene().Destroy(o);
    Tick();
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(SceneDestroyTest, FindSeesOnlyActiveObjects) {
    GameObject& root = scene().CreateObject("root");
    GameObject& mid = scene().CreateObject("mid", &root);
    scene().CreateObject("leaf", &mid);
    GameObject& off = scene().CreateObject("off", &root);
    off.SetActive(false);
    scene().CreateObject("under-off", &off);

    struct Case {
        const char* name;
        bool found;
    };
    // The object "under-off" has its own flag on but sits below an inactive parent. "lea" shows
    // that a name must match in full, not just at its start.
    for (const Case& c : {Case{"root", true}, Case{"leaf", true}, Case{"off", false},
                          Case{"under-off", false}, Case{"lea", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scene().Find(c.name) != nullptr, c.found);
    }
    // The flag of "leaf" itself stays on; the inactive parent alone hides it.
    mid.SetActive(false);
    EXPECT_EQ(scene().Find("leaf"), nullptr);
}

TEST_F(SceneDestroyTest, OnDestroyMayDestroyMoreInTheSameFlush) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    Ref<GameObject> bRef(b);
    // Asks for another object's destruction while its own is under way. The pointer is used
    // without a check, so it must be set before the component is destroyed.
    struct Chain : Component {
        GameObject* next = nullptr;
        void OnDestroy() override { scene().Destroy(*next); }
    };
    a.AddComponent<Chain>().next = &b;
    scene().Destroy(a);
    // A single tick has to do: b is requested while a is being torn down, so the flush must also
    // take up requests that arrive during its own work.
    Tick();
    EXPECT_EQ(bRef.get(), nullptr);
}

}  // namespace
}  // namespace engine::testing
