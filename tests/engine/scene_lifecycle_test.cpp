/*
 * Checks which hooks a component gets, in what order and in which frame, as objects are made,
 * switched on and off, moved and destroyed. Recorder components write each hook into one journal;
 * Take returns it and empties it, so each expected list covers just what happened since the last
 * Take. Hooks such as Awake, OnEnable and OnDisable show up without a Tick, while Start and Update
 * need one. The last tests hold hooks back with a build scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "scene_test_support.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneLifecycleTest : public ::testing::Test, public EngineFixture {};

TEST_F(SceneLifecycleTest, AwakeAtOnceStartOnceBeforeFirstUpdate) {
    GameObject& o = scene().CreateObject("o");
    Record(o, "a");
    // No Tick has run: adding the component to an active object calls both hooks before
    // AddComponent returns.
    EXPECT_THAT(Take(), ElementsAre("a:Awake", "a:OnEnable"));
    Tick();
    EXPECT_THAT(Take(), ElementsAre("a:Start", "a:Update"));
    Tick(2);
    EXPECT_THAT(Take(), ElementsAre("a:Update", "a:Update"));
}

TEST_F(SceneLifecycleTest, ObjectMadeDuringUpdateFirstUpdatesNextFrameAfterStart) {
    GameObject& spawner = scene().CreateObject("spawner");
    Recorder& s = Record(spawner, "s");
    Tick();
    Take();
    s.onUpdate = [&](Recorder& self) {
        // The first update ran before this callback was set, so the child is made in the second,
        // and once only.
        if (self.updates == 2) {
            Record(scene().CreateObject("child", &spawner), "n");
        }
    };
    Tick();
    // The child wakes inside the spawner's update but gets no update in this frame, although it
    // comes later in the hierarchy.
    EXPECT_THAT(Take(), ElementsAre("s:Update", "n:Awake", "n:OnEnable"));
    Tick();
    // All pending starts run before the first update, so the child's Start precedes even its
    // parent's Update.
    EXPECT_THAT(Take(), ElementsAre("n:Start", "s:Update", "n:Update"));
}

TEST_F(SceneLifecycleTest, InactiveObjectAwakesWhenFirstActivated) {
    GameObject& parent = scene().CreateObject("parent");
    // The parent must be off before the child gets its recorder, or Awake would run at once.
    parent.SetActive(false);
    GameObject& child = scene().CreateObject("child", &parent);
    Record(child, "c");
    Tick();
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("c:Awake", "c:OnEnable"));
    Tick();
    EXPECT_THAT(Take(), ElementsAre("c:Start", "c:Update"));
}

TEST_F(SceneLifecycleTest, EnableAndDisableFollowOwnAndParentFlags) {
    GameObject& parent = scene().CreateObject("parent");
    GameObject& child = scene().CreateObject("child", &parent);
    Record(child, "c");
    Tick();
    Take();

    parent.SetActive(false);
    child.SetActive(false);  // already off through the parent: no second OnDisable
    Tick();
    // A component is on only while its object and every parent are active, so this brings no
    // OnEnable. The whole sequence leaves a single OnDisable.
    parent.SetActive(true);  // child still off by itself
    EXPECT_THAT(Take(), ElementsAre("c:OnDisable"));
    child.SetActive(true);
    Tick();
    // No second Awake or Start on the way back.
    EXPECT_THAT(Take(), ElementsAre("c:OnEnable", "c:Update"));
}

TEST_F(SceneLifecycleTest, UpdatesRunInHierarchyOrderOnlyOnActiveEnabledComponents) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    GameObject& a1 = scene().CreateObject("a1", &a);
    GameObject& a2 = scene().CreateObject("a2", &a);
    GameObject& a1x = scene().CreateObject("a1x", &a1);
    // The recorders are added out of hierarchy order on purpose: if updates ran in the order of
    // adding, the list below would start with b. The expected walk visits an object, then its
    // children, then its next sibling.
    Record(b, "b");
    Record(a2, "a2");
    Record(a1x, "a1x");
    Record(a1, "a1");
    // Two ways to be left out: a disabled component on an active object here, and an enabled one
    // on an inactive object below.
    Record(a1, "a1off").SetEnabled(false);
    Record(a, "a");
    GameObject& hidden = scene().CreateObject("hidden", &a2);
    Record(hidden, "hidden");
    hidden.SetActive(false);
    Tick();
    Take();
    Tick();
    EXPECT_THAT(Take(),
                ElementsAre("a:Update", "a1:Update", "a1x:Update", "a2:Update", "b:Update"));
}

// The frame remembers which components update between frames; every change of the
// hierarchy (enable, activate, move, add, destroy) shows in the next frame's updates.
TEST_F(SceneLifecycleTest, UpdatesFollowEveryChangeOfTheHierarchyFromFrameToFrame) {
    GameObject& a = scene().CreateObject("a");
    GameObject& b = scene().CreateObject("b");
    Record(a, "a");
    Recorder& off = Record(b, "b");
    off.SetEnabled(false);
    Tick();
    Take();
    Tick();
    EXPECT_THAT(Take(), ElementsAre("a:Update"));

    off.SetEnabled(true);
    Tick();
    // OnEnable comes at once, at SetEnabled. Start was still owed, since the component was off in
    // every frame so far, and it runs ahead of all updates, even that of the earlier object.
    EXPECT_THAT(Take(), ElementsAre("b:OnEnable", "b:Start", "a:Update", "b:Update"));

    b.SetParent(nullptr);  // unchanged: already a root
    a.SetParent(&b);       // a now comes after b
    Tick();
    // Moving an active object under an active parent changes its place only: no OnDisable or
    // OnEnable is recorded.
    EXPECT_THAT(Take(), ElementsAre("b:Update", "a:Update"));

    b.SetActive(false);
    Tick();
    // The child goes off with its parent, parent first, and the frame updates nothing.
    EXPECT_THAT(Take(), ElementsAre("b:OnDisable", "a:OnDisable"));
    b.SetActive(true);
    Tick();
    EXPECT_THAT(Take(), ElementsAre("b:OnEnable", "a:OnEnable", "b:Update", "a:Update"));

    Record(b, "b2");
    Tick();
    // The components of one object update in the order they were added, and all of them before
    // those of its children.
    EXPECT_THAT(Take(), ElementsAre("b2:Awake", "b2:OnEnable", "b2:Start", "b:Update", "b2:Update",
                                    "a:Update"));

    scene().Destroy(a);
    Tick();
    // Drops the frame in which the object went; the frame after it is the one that must no longer
    // visit it.
    Take();
    Tick();
    EXPECT_THAT(Take(), ElementsAre("b:Update", "b2:Update"));
}

// A child moved among its siblings (back, forward, past the end) is visited in its new place
// from the next frame on, and tells that place.
TEST_F(SceneLifecycleTest, SiblingIndexMovesAChildWithinItsParent) {
    GameObject& row = scene().CreateObject("row");
    GameObject& a = scene().CreateObject("a", &row);
    GameObject& b = scene().CreateObject("b", &row);
    GameObject& c = scene().CreateObject("c", &row);
    Record(a, "a");
    Record(b, "b");
    Record(c, "c");
    Tick();
    Take();

    c.SetSiblingIndex(0);
    Tick();
    EXPECT_THAT(Take(), ElementsAre("c:Update", "a:Update", "b:Update"));
    EXPECT_EQ(c.SiblingIndex(), 0u);
    EXPECT_EQ(b.SiblingIndex(), 2u);

    // The index counts places after the move: from c, a, b, taking c out leaves a, b, and putting
    // it at 1 gives a, c, b.
    c.SetSiblingIndex(1);
    Tick();
    EXPECT_THAT(Take(), ElementsAre("a:Update", "c:Update", "b:Update"));

    // An index past the end means the last place, here 2.
    a.SetSiblingIndex(99);
    Tick();
    EXPECT_THAT(Take(), ElementsAre("c:Update", "b:Update", "a:Update"));
    EXPECT_EQ(a.SiblingIndex(), 2u);
    EXPECT_EQ(row.SiblingIndex(), 0u);
}

TEST_F(SceneLifecycleTest, ComponentSwitchedOffByAnEarlierUpdateIsSkippedThatFrame) {
    GameObject& o = scene().CreateObject("o");
    Recorder& first = Record(o, "first");
    Recorder& second = Record(o, "second");
    Tick();
    Take();
    first.onUpdate = [&](Recorder&) { second.SetEnabled(false); };
    Tick();
    // OnDisable is recorded inside the first component's update. The second was on when the frame
    // began, so its flag has to be looked at again just before its turn.
    EXPECT_THAT(Take(), ElementsAre("first:Update", "second:OnDisable"));
}

// Sees the sibling added after it and the field set after AddComponent.
class NeedsSibling : public Component {
  public:
    int injected = 0;
    // Stays -1 until Awake has run, which tells "not yet awake" from "awake but saw 0".
    int seenInjected = -1;
    bool sawSibling = false;
    void Awake() override {
        seenInjected = injected;
        sawSibling = gameObject().GetComponentInChildren<Recorder>() != nullptr;
    }
};

TEST_F(SceneLifecycleTest, BuildScopeDelaysHooksUntilOutermostScopeCloses) {
    NeedsSibling* needs = nullptr;
    {
        // While a scope is open, new components get no hooks. They run when the outermost scope is
        // destroyed at its closing brace, so fields can be set and parts added first.
        Scene::BuildScope outer(scene());
        GameObject& root = scene().CreateObject("root");
        needs = &root.AddComponent<NeedsSibling>();
        needs->injected = 7;
        {
            Scene::BuildScope inner(scene());
            Record(scene().CreateObject("part", &root), "part");
        }
        // The inner scope has closed by now, and still nothing has run. The journal is read
        // directly, which leaves it as it is.
        EXPECT_THAT(journal, IsEmpty());
        EXPECT_EQ(needs->seenInjected, -1);
    }
    EXPECT_EQ(needs->seenInjected, 7);
    EXPECT_TRUE(needs->sawSibling);
    // The first component writes nothing to the journal, so only the part's hooks appear.
    EXPECT_THAT(Take(), ElementsAre("part:Awake", "part:OnEnable"));
}

TEST_F(SceneLifecycleTest, BuildScopeOnExistingObjectAndInactivePart) {
    GameObject& existing = scene().CreateObject("existing");
    {
        Scene::BuildScope scope(scene());
        // The object is older than the scope, but a component added to it now waits all the same.
        Record(existing, "late");
        GameObject& off = scene().CreateObject("off", &existing);
        Record(off, "off");
        // Switched off before the scope closes, so it gets no Awake at all. Without the scope,
        // Awake and OnEnable would already have run on the line that added the recorder.
        off.SetActive(false);
        EXPECT_THAT(journal, IsEmpty());
    }
    EXPECT_THAT(Take(), ElementsAre("late:Awake", "late:OnEnable"));
}

}  // namespace
}  // namespace engine::testing
