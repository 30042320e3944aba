/*
 * Checks the transform hierarchy: poses, parents, sibling order, the callbacks and listeners that
 * hear of changes, and the lookup of objects by name, tag and layer. Most tests build a small tree
 * with Node, change it, and compare what handles taken earlier now report. The probe classes write
 * their callbacks into one shared string, so a test clears it after building its tree and then
 * compares the exact sequence. The longest test runs random operations on the engine's lists and
 * on plain vectors side by side and compares the two after each step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/base/Error.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;

// Adds nothing to Transform; it exists to be added to an object that has a transform already,
// which replaces that transform.
class FancyTransform : public Transform {
    BRASK_CLASS(FancyTransform, Transform)
};

void FancyTransform::Describe(ClassBuilder<FancyTransform>&) {}

/// Notes the hierarchy callbacks as "name.Callback ".
class HierarchyProbe : public Component {
    BRASK_CLASS(HierarchyProbe, Component)

public:
    // Shared by the probes of all objects, so that the order of calls between objects shows.
    // Building a tree calls back too, hence the clear() just before the step under test.
    static inline std::string s_calls;

protected:
    void OnBeforeTransformParentChanged() override { Note("Before"); }
    void OnTransformParentChanged() override { Note("Parent"); }
    void OnTransformChildrenChanged() override { Note("Children"); }
    void OnLayerChanged() override { Note("Layer"); }

private:
    void Note(std::string_view callback) { s_calls.append(Name()).append(".").append(callback).append(" "); }
};

/// Inherits the callbacks without overriding them again.
class InheritingProbe : public HierarchyProbe {
    BRASK_CLASS(InheritingProbe, HierarchyProbe)
};

/// A transform kind that hears of its children itself.
class CountingTransform : public Transform {
    BRASK_CLASS(CountingTransform, Transform)

public:
    // Counts apart from s_calls, because this class is itself the transform and not a component
    // beside it.
    int changes = 0;

protected:
    void OnTransformChildrenChanged() override { ++changes; }
};

void HierarchyProbe::Describe(ClassBuilder<HierarchyProbe>&) {}
void InheritingProbe::Describe(ClassBuilder<InheritingProbe>&) {}
void CountingTransform::Describe(ClassBuilder<CountingTransform>&) {}

// Makes an object in the active scene and returns its transform, placed last among the children of
// parent, or left a root when no parent is given.
Handle<Transform> Node(std::string name, Handle<Transform> parent = {}) {
    const Handle<Transform> node = GameObject::Create(std::move(name))->GetTransform();
    node->SetParent(parent, false);
    return node;
}

TEST(Transform, ComposesWithItsParentAndKeepsItsWorldPoseWhenMoved) {
    const FreshProbes fresh;
    const Handle<Transform> parent = Node("parent");
    const Handle<Transform> child = Node("child", parent);
    child->SetLocalPosition({0, 0, 1});
    EXPECT_EQ(child->Position(), Vector3(0, 0, 1));

    // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees about y to (2, 0,
    // 0) and moved by 10 to (12, 0, 0).
    parent->SetLocalPose({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    EXPECT_EQ(child->Position(), Vector3(12, 0, 0));
    EXPECT_EQ(child->Forward(), Vector3::Right());
    // The way back from (14, 0, 0): less the child's position it is (2, 0, 0), turned back (0, 0,
    // 2), and divided by the inherited scale of 2 it is (0, 0, 1).
    EXPECT_EQ(child->InverseTransformPoint({14, 0, 0}), Vector3(0, 0, 1));

    // Without a second argument SetParent keeps the world pose, so the parent's offset and scale
    // now turn up in the child's local values, and leave them again on the return.
    child->SetParent(nullptr);
    EXPECT_EQ(child->LocalPosition(), Vector3(12, 0, 0));
    EXPECT_EQ(child->LocalScale(), Vector3(2, 2, 2));
    child->SetParent(parent);
    EXPECT_EQ(child->LocalPosition(), Vector3(0, 0, 1));
    EXPECT_EQ(child->LocalRotation(), Quaternion::Identity());
    // The child already lies below the parent, so this would close a loop in the tree; it is
    // refused.
    EXPECT_THROW(parent->SetParent(child), Error);
}

TEST(Transform, MovingBetweenParentsThatChangeNothingKeepsTheLocalValuesAsTheyAre) {
    const FreshProbes fresh;
    const Handle<Transform> box = Node("box");
    const Handle<Transform> item = Node("item");
    const Quaternion rotation = Quaternion::Euler(10, 20, 30);
    item->SetLocalPose({1, 2, 3}, rotation, {0.3f, 0.7f, 1.1f});
    // Box stands at the identity, so none of these three moves has to change a local value.
    // Passing them through world space and back could round numbers such as 0.3, which have no
    // exact float form.
    for (const Handle<Transform> parent : {box, Handle<Transform>(), box}) {
        item->SetParent(parent);
        EXPECT_TRUE(item->LocalPosition().Equals({1, 2, 3}));
        EXPECT_TRUE(item->LocalRotation().Equals(rotation));
        EXPECT_TRUE(item->LocalScale().Equals({0.3f, 0.7f, 1.1f}));
    }
    item->SetParent(nullptr);
    box->SetLocalPosition({0, 1, 0});
    // Now the conversion is needed: to stay at world height 2 below a box at height 1, the item
    // takes a local height of 1.
    item->SetParent(box);
    EXPECT_EQ(item->LocalPosition(), Vector3(1, 1, 3)) << "a parent that moves what lies below it";
    EXPECT_EQ(item->Position(), Vector3(1, 2, 3));
}

TEST(Transform, TellsAListenerOncePerRead) {
    const FreshProbes fresh;
    struct Listener : TransformListener {
        void OnTransformMoved() override { ++moves; }
        int moves = 0;
    };
    // A root gives its position without making its matrix; its listener still hears its next move after a read.
    for (const bool listensToTheRoot : {false, true}) {
        Listener listener;
        const Handle<Transform> parent = Node("parent");
        const Handle<Transform> child = Node("child", parent);
        const Handle<Transform> listened = listensToTheRoot ? parent : child;
        listened->AddListener(listener);
        // Two moves with no read between them count as one: the listener has been told that what
        // it knows is out of date, and a second call would add nothing.
        parent->SetLocalPosition({1, 0, 0});
        parent->SetLocalPosition({2, 0, 0});
        EXPECT_EQ(listener.moves, 1) << listensToTheRoot;
        // The result is dropped on purpose; it is the read that makes the listener hear of the
        // next move.
        listened->Position();
        parent->SetLocalPosition({3, 0, 0});
        EXPECT_EQ(listener.moves, 2) << listensToTheRoot;
        // The listener is a local of this pass while the transform stays in the scene, so it has
        // to be taken off before the pass ends.
        listened->RemoveListener(listener);
    }
}

TEST(Transform, HandlesFollowWhenItsKindIsReplaced) {
    const FreshProbes fresh;
    const Handle<Transform> parent = Node("parent");
    const Handle<Transform> middle = Node("middle", parent);
    const Handle<Transform> leaf = Node("leaf", middle);
    middle->SetLocalPosition({1, 2, 3});
    // The new component takes over the place of the plain transform in the tree. The handles to
    // middle were made before that, and must lead to the new one with its parent, its child and
    // its position intact.
    middle->GetGameObject()->AddComponent<FancyTransform>();
    RunShortFrames();

    EXPECT_TRUE(middle->Is<FancyTransform>());
    EXPECT_EQ(parent->GetChild(0), middle);
    EXPECT_EQ(leaf->Parent(), middle);
    EXPECT_EQ(leaf->Position(), Vector3(1, 2, 3));
}

TEST(Transform, TellsOnlyRunningComponentsThatListenOfParentsChildrenAndLayers) {
    const FreshProbes fresh;
    const Handle<Transform> from = Node("from");
    const Handle<Transform> to = Node("to");
    const Handle<Transform> moved = Node("moved", from);
    const Handle<Transform> leaf = Node("leaf", moved);
    from->GetGameObject()->AddComponent<HierarchyProbe>();
    moved->GetGameObject()->AddComponent<HierarchyProbe>();
    leaf->GetGameObject()->AddComponent<InheritingProbe>();
    // A disabled component is not told: "to" gains a child below, yet no "to.Children" appears in
    // the expected string.
    to->GetGameObject()->AddComponent<InheritingProbe>()->SetEnabled(false);
    // Replaces the transform of "to"; the handle "to" follows, so it can still be given as a
    // parent below.
    const Handle<CountingTransform> counting = to->GetGameObject()->AddComponent<CountingTransform>();
    leaf->GetGameObject()->AddComponent<Probe>();
    HierarchyProbe::s_calls.clear();

    moved->SetParent(to);
    // The whole moved subtree hears Before ahead of the first Parent call, and the old parent
    // hears last. The leaf's entries come from InheritingProbe, which shows that callbacks
    // overridden in a base class are found.
    EXPECT_EQ(HierarchyProbe::s_calls, "moved.Before leaf.Before moved.Parent leaf.Parent from.Children ");
    EXPECT_EQ(counting->changes, 1);
    HierarchyProbe::s_calls.clear();
    // The layer belongs to the one object, so leaf, a child with a probe of its own, hears
    // nothing.
    moved->GetGameObject()->SetLayer(5);
    // Moved is the single child and thus first already, so nothing changes and the count below
    // stays at 1.
    moved->SetAsFirstSibling();
    EXPECT_EQ(HierarchyProbe::s_calls, "moved.Layer ");
    EXPECT_EQ(counting->changes, 1);
}

TEST(Transform, ListenersThatJoinATreeBelowHearWhenItsTopMoves) {
    const FreshProbes fresh;
    const Handle<Transform> top = Node("top");
    const Handle<Transform> middle = Node("middle");
    const Handle<Transform> leaf = Node("leaf", middle);
    // The two listeners join in opposite orders: leaf gets its probe before its branch is hung
    // below top, lower gets its probe when its branch is already there. Top has to know of both.
    leaf->GetGameObject()->AddComponent<HierarchyProbe>();
    middle->SetParent(top);
    const Handle<Transform> later = Node("later", top);
    const Handle<Transform> lower = Node("lower", later);
    lower->GetGameObject()->AddComponent<HierarchyProbe>();
    HierarchyProbe::s_calls.clear();

    // Top, middle and later have no probes, so the calls must pass through them to reach the two
    // leaves, in the order of the tree.
    top->SetParent(Node("other"));
    EXPECT_EQ(HierarchyProbe::s_calls, "leaf.Before lower.Before leaf.Parent lower.Parent ");
}

/// A list of siblings as a plain vector would keep it.
using Siblings = std::vector<Handle<Transform>>;

// Compares order and size, and also the index that each transform reports about itself. A failed
// ASSERT leaves this function alone; the calling loop goes on, which is why the messages carry the
// step.
void ExpectOrder(std::span<Transform* const> actual, const Siblings& expected, int step) {
    ASSERT_EQ(actual.size(), expected.size()) << "step " << step;
    for (size_t index = 0; index < expected.size(); ++index) {
        ASSERT_EQ(actual[index], expected[index]) << "step " << step << ", index " << index;
        ASSERT_EQ(expected[index]->GetSiblingIndex(), static_cast<int>(index)) << "step " << step;
    }
}

// The model of SetSiblingIndex: the target counts in the list without the moved entry, and a
// negative or too large one means the end. With a, b, c, d, moving entry 0 to 2 gives b, c, a, d;
// moving it to -1 or 9 gives b, c, d, a.
void MoveWithin(Siblings& siblings, size_t from, int to) {
    const Handle<Transform> moved = siblings[from];
    siblings.erase(siblings.begin() + static_cast<ptrdiff_t>(from));
    const size_t last = siblings.size();
    siblings.insert(siblings.begin() + static_cast<ptrdiff_t>(to < 0 ? last : std::min<size_t>(to, last)), moved);
}

TEST(Transform, SiblingsKeepTheirOrderThroughAnyMixOfAddsMovesAndRemovals) {
    const FreshProbes fresh;
    // A scene of its own, so that its roots are exactly the objects that this test makes.
    const std::shared_ptr<Scene> scene = SceneManager::CreateScene("rows");
    SceneManager::SetActiveScene(*scene);
    const Handle<Transform> parent = Node("parent");
    Siblings children;
    Siblings roots = {parent};
    // A fixed seed gives the same steps on each run, so a step number in a failure message can be
    // reached again.
    std::mt19937 random(7);
    const auto pick = [&random](const Siblings& siblings) { return random() % siblings.size(); };
    // Picks a root other than parent, since destroying parent would take all children along, and
    // it cannot become its own child. The loop needs a second root to end, which the check for
    // fewer than two roots below ensures. Parent is found by comparison because kind 5 may move it
    // away from index 0.
    const auto pickRoot = [&] {
        size_t index = pick(roots);
        while (roots[index] == parent) {
            index = pick(roots);
        }
        return index;
    };
    for (int step = 0; step < 3000; ++step) {
        const int kind = static_cast<int>(random() % 10);
        // Runs from -2 to 77, so it also covers negative targets and, while the lists are short,
        // targets past the end.
        const int target = static_cast<int>(random() % 80) - 2;
        // Two kinds in ten add to both lists while one kind removes from each, so on average each
        // list gains an entry every ten steps, about 300 over the run.
        if (kind < 2 || children.empty() || roots.size() < 2) {
            children.push_back(Node("child", parent));
            roots.push_back(Node("root"));
        } else if (kind == 2) {
            // Half of the removals hit any child, a quarter the first and a quarter the last, so
            // the ends get more than their random share.
            const size_t index = random() % 2 ? pick(children) : random() % 2 ? 0 : children.size() - 1;
            DestroyImmediate(children[index]->GetGameObject());
            children.erase(children.begin() + static_cast<ptrdiff_t>(index));
        } else if (kind == 3) {
            const size_t index = pickRoot();
            DestroyImmediate(roots[index]->GetGameObject());
            roots.erase(roots.begin() + static_cast<ptrdiff_t>(index));
        } else if (kind == 4) {
            const size_t index = pick(children);
            children[index]->SetSiblingIndex(target);
            MoveWithin(children, index, target);
        } else if (kind == 5) {
            const size_t index = pick(roots);
            roots[index]->SetSiblingIndex(target);
            MoveWithin(roots, index, target);
        } else if (kind == 6) {
            const size_t index = pick(children);
            // A transform that changes its parent goes to the end of its new list, so the model
            // uses push_back here and in the next branch.
            children[index]->SetParent(nullptr);
            roots.push_back(children[index]);
            children.erase(children.begin() + static_cast<ptrdiff_t>(index));
        } else if (kind == 7) {
            const size_t index = pickRoot();
            roots[index]->SetParent(parent);
            children.push_back(roots[index]);
            roots.erase(roots.begin() + static_cast<ptrdiff_t>(index));
        } else {
            // A new kind of transform takes the place of the old one, and handles follow.
            children[pick(children)]->GetGameObject()->AddComponent<FancyTransform>();
        }
        ExpectOrder(parent->Children(), children, step);
        // The engine lists roots as game objects; their transforms are gathered so that one check
        // serves both lists.
        std::vector<Transform*> sceneRoots;
        for (GameObject* root : scene->GetRootGameObjects()) {
            sceneRoots.push_back(root->GetTransform());
        }
        ExpectOrder(sceneRoots, roots, step);
    }
}

TEST(Transform, ObjectsDestroyedInTheOrderOfCreationLeaveTheRestInOrder) {
    const FreshProbes fresh;
    const Handle<Probe> parent = Probe::Create("parent");
    for (const char* name : {"a", "b", "c", "d"}) {
        Probe::Create(name, parent);
        Probe::Create(std::string("root ") + name);
    }
    std::string seen;
    Probe::s_during = [&seen](Probe& probe, std::string_view callback) {
        if (callback == "OnDestroy") {
            const Handle<Transform> transform = probe.GetTransform();
            seen += fmt::format("{}@{} ", probe.Name(), transform->GetSiblingIndex());
        }
    };
    const std::span<Transform* const> children = parent->GetTransform()->Children();
    // Walks a copy, because the span looks into the parent's own list, which shrinks as children
    // go.
    for (Transform* child : std::vector(children.begin(), children.end())) {
        Destroy(child->GetGameObject());
    }
    RunShortFrames();
    // Each child reports index 0, so the ones before it had left the list by the time its
    // OnDestroy ran. Were they still listed, the string would read a@0 b@1 c@2 d@3.
    EXPECT_EQ(seen, "a@0 b@0 c@0 d@0 ");
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);

    seen.clear();
    FrameLoop::Shutdown();
    EXPECT_EQ(seen, "parent@0 root a@0 root b@0 root c@0 root d@0 ");
}

TEST(GameObject, IsFoundByNameOrPathOnlyWhileActive) {
    const FreshProbes fresh;
    const Handle<Transform> root = Node("Root");
    const Handle<GameObject> map = Node("Map", Node("Hud", root))->GetGameObject();
    // A bare name matches at any depth, a path matches the end of an object's full path, and a
    // leading slash ties it to a root.
    for (const char* path : {"Map", "Hud/Map", "/Root/Hud/Map"}) {
        EXPECT_EQ(GameObject::Find(path), map) << path;
    }
    // Each breaks one rule: a part of a name, a child given as a root, a path that skips a level,
    // and a longer name with the same ending.
    for (const char* path : {"ap", "/Hud/Map", "Root/Map", "OldMap"}) {
        EXPECT_FALSE(GameObject::Find(path)) << path;
    }
    map->AddComponent<Probe>();
    map->SetActive(false);
    EXPECT_FALSE(GameObject::Find("Map"));
    // Searches along the tree pass over inactive objects unless told otherwise, even when they
    // start at the inactive one, whereas GetComponent and Transform::Find ignore activity.
    EXPECT_FALSE(root->GetComponentInChildren<Probe>());
    EXPECT_TRUE(root->GetComponentInChildren<Probe>(true));
    EXPECT_FALSE(map->GetComponentInChildren<Probe>());
    EXPECT_FALSE(map->GetComponentInParent<Probe>());
    EXPECT_TRUE(map->GetComponent<Probe>());
    EXPECT_TRUE(root->Find("Hud/Map"));
}

TEST(GameObject, IsFoundByTagOnlyWhileActive) {
    const FreshProbes fresh;
    const Handle<GameObject> first = Node("first")->GetGameObject();
    const Handle<GameObject> second = Node("second", first->GetTransform())->GetGameObject();
    first->SetTag("Enemy");
    second->SetTag("Enemy");
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), first);
    first->SetActive(false);
    // Second carries the tag as well, but it lies below first and went inactive with it.
    EXPECT_FALSE(GameObject::FindWithTag("Enemy"));
    first->SetActive(true);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<Handle<GameObject>>{first, second}));
    EXPECT_TRUE(second->CompareTag("Enemy"));
    EXPECT_EQ(Node("plain")->GetGameObject()->Tag(), "Untagged");
}

TEST(Layers, HaveThirtyTwoNamesAndMasks) {
    const FreshProbes fresh;
    Layers::SetLayerName(31, "Terrain");
    EXPECT_EQ(Layers::NameToLayer("Terrain"), 31);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(32), "");
    // Default is layer 0 and Water layer 4, so the mask is 1 + 16; the unknown name adds no bit.
    EXPECT_EQ(Layers::GetMask({"Default", "Water", "Missing"}), 0b10001);
    EXPECT_THROW(Layers::SetLayerName(32, "Beyond"), Error);

    const LogCapture log;
    const Handle<GameObject> object = Node("object")->GetGameObject();
    // Unlike SetLayerName, which throws, this logs the bad number and leaves the object on its
    // layer.
    object->SetLayer(32);
    EXPECT_EQ(object->Layer(), 0);
    EXPECT_TRUE(log.Contains("layers run from 0 to 31"));
}

}  // namespace
}  // namespace test
