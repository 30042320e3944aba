/*
 * Checks what Instantiate carries over, where the references in a copy lead, and how much memory a
 * copy takes and gives back. Kinds mixes saved and unsaved members, while the trees of
 * MakeTemplate carry a Part on each node and serve the tests that measure live objects, pooled
 * bytes and heap use. Spawner starts a second copy from a setter while the first is under way. The
 * templates are detached, so the tests destroy them themselves, and CopyAndFree warms up the pools
 * before use is measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Heap.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/base/support/AllocationCounter.h"
#include "tests/engine/scene/Probe.h"

namespace test {
namespace {

using namespace engine;

constexpr int kChildrenEach = 4;
constexpr int kObjectsPerNode = 3;  ///< The scene object, its transform and its part.

class Part : public Behaviour {
    BRASK_CLASS(Part, Behaviour)

public:
    int count = 0;
    float speed = 1;
    // Leads to the top of the template, so in a copy it must lead to the top of the copy.
    Handle<Transform> root;
};

void Part::Describe(ClassBuilder<Part>& type) {
    type.Field("count", &Part::count, Saved).Field("speed", &Part::speed, Saved).Field("root", &Part::root, Saved);
}

/// Saved members of every kind that a copy treats apart, with unsaved ones between them.
class Kinds : public Behaviour {
    BRASK_CLASS(Kinds, Behaviour)

public:
    struct Inner {
        BRASK_RECORD(Inner)

        int before = 0;
        // Lies between two saved ints, so a copy of the record as one block of bytes would carry
        // it along and be noticed.
        int unsaved = 0;
        int after = 0;
        Handle<Transform> node;
        std::string label;
    };

    float Scale() const { return m_scale; }
    void SetScale(float scale) { m_scale = scale; }
    const std::string& Title() const { return m_title; }
    // Adds a mark at each call, so the text tells how often it has been set: "title" becomes
    // "title!", and that set again becomes "title!!".
    void SetTitle(const std::string& title) { m_title = title + "!"; }

    bool flag = false;
    char letter = 'a';
    int number = 0;
    int unsaved = 0;
    double ratio = 0;
    Inner inner;
    std::vector<Inner> inners;
    std::vector<int> numbers;

private:
    float m_scale = 1;
    std::string m_title;
};

// Leaves out `unsaved`, which therefore keeps its initial 0 in a copy.
void Kinds::Inner::Describe(ClassBuilder<Inner>& type) {
    type.Field("before", &Inner::before, Saved)
        .Field("after", &Inner::after, Saved)
        .Field("node", &Inner::node, Saved)
        .Field("label", &Inner::label, Saved);
}

// The two private members are reached through getter and setter, so a copy hands the result of
// Title() to SetTitle.
void Kinds::Describe(ClassBuilder<Kinds>& type) {
    type.Field("flag", &Kinds::flag, Saved)
        .Field("letter", &Kinds::letter, Saved)
        .Field("number", &Kinds::number, Saved)
        .Field("ratio", &Kinds::ratio, Saved)
        .Field("inner", &Kinds::inner, Saved)
        .Field("inners", &Kinds::inners, Saved)
        .Field("numbers", &Kinds::numbers, Saved)
        .Property("scale", &Kinds::Scale, &Kinds::SetScale, Saved)
        .Property("title", &Kinds::Title, &Kinds::SetTitle, Saved);
}

TEST(Instantiate, CopiesEachKindOfSavedMemberAndLeavesTheUnsaved) {
    const FreshProbes fresh;
    const Handle<GameObject> root = GameObject::CreateDetached("root");
    const Handle<GameObject> child = GameObject::CreateDetached("child");
    child->GetTransform()->SetParent(root->GetTransform());
    // Not under `root`, so references to it must stay as they are instead of being redirected.
    const Handle<Transform> outsider = GameObject::CreateDetached("outsider")->GetTransform();
    Kinds& original = *root->AddComponent<Kinds>();
    original.flag = true;
    original.letter = 'z';
    original.number = 7;
    original.unsaved = 8;
    original.ratio = 0.25;
    original.inner = {1, 2, 3, child->GetTransform(), "inner"};
    original.inners = {{4, 5, 6, outsider, "first"}, {7, 8, 9, root->GetTransform(), "second"}};
    original.numbers = {10, 11};
    original.SetScale(2);
    original.SetTitle("title");
    original.SetEnabled(false);

    const Handle<GameObject> copy = Instantiate(root);
    const Kinds& copied = *copy->GetComponent<Kinds>();
    // Looked up in the copy, since `child` still stands for the original's.
    const Handle<Transform> copiedChild = copy->GetTransform()->Find("child");
    EXPECT_TRUE(copied.flag);
    EXPECT_EQ(copied.letter, 'z');
    EXPECT_EQ(copied.number, 7);
    EXPECT_EQ(copied.unsaved, 0);
    EXPECT_EQ(copied.ratio, 0.25);
    EXPECT_EQ(copied.inner.before, 1);
    EXPECT_EQ(copied.inner.unsaved, 0);
    EXPECT_EQ(copied.inner.after, 3);
    EXPECT_EQ(copied.inner.node, copiedChild);
    EXPECT_EQ(copied.inner.label, "inner");
    // Stops here on a wrong size, as the lines below index the first two elements.
    ASSERT_EQ(copied.inners.size(), 2);
    EXPECT_EQ(copied.inners[0].after, 6);
    EXPECT_EQ(copied.inners[0].unsaved, 0);
    EXPECT_EQ(copied.inners[0].node, outsider);
    EXPECT_EQ(copied.inners[1].node, copy->GetTransform());
    EXPECT_EQ(copied.inners[1].label, "second");
    EXPECT_EQ(copied.numbers, (std::vector<int>{10, 11}));
    EXPECT_EQ(copied.Scale(), 2);
    // Through the setter again, as a load would.
    EXPECT_EQ(copied.Title(), "title!!");
    EXPECT_FALSE(copied.IsEnabled());
    // Detached, so no scene takes them along.
    DestroyImmediate(root.Get());
    DestroyImmediate(outsider->GetGameObject());
}

/// A detached template of `size` nodes, each with a part that refers to the root.
Handle<GameObject> MakeTemplate(int size) {
    // Parents come before their children, and the front is the root. `size` must be at least 1, or
    // there is no front to return.
    std::vector<Handle<Transform>> nodes;
    for (int index = 0; index < size; ++index) {
        const Handle<GameObject> object = GameObject::CreateDetached("node");
        nodes.emplace_back(object->GetTransform());
        // The node is already in the list, so the first one's part refers to its own transform.
        object->AddComponent<Part>()->root = nodes.front();
        if (index > 0) {
            // Fills the tree level by level: nodes 1 to 4 go under node 0, node 5 under node 1,
            // node 399 under node 99.
            nodes.back()->SetParent(nodes[(index - 1) / kChildrenEach]);
        }
    }
    return nodes.front()->GetGameObject();
}

void CopyAndFree(Handle<GameObject> original) {
    DestroyImmediate(Instantiate(original));
    FreeDestroyedObjects();
}

// Both trees have a node with children for every four nodes, so each node's share is the same.
TEST(Instantiate, TakesTheSameRoomForEachNodeAndFreeingGivesAllBack) {
    const FreshProbes fresh;
    // Of 8 nodes, 0 and 1 have children; of 400, nodes 0 to 99 do.
    const int sizes[2] = {8, 400};
    long heapAllocations[2] = {};
    double pooledPerNode[2] = {};
    for (int which = 0; which < 2; ++which) {
        const Handle<GameObject> original = MakeTemplate(sizes[which]);
        // The first copy fills the pools and the engine's lists; later ones find their room there.
        CopyAndFree(original);
        const int living = LiveObjectCount();
        const size_t pooled = PooledBytesInUse();
        // Covers the copying as well as the destroying and freeing, up to the call of Count.
        const AllocationCounter allocations;
        const Handle<GameObject> copy = Instantiate(original);
        pooledPerNode[which] = static_cast<double>(PooledBytesInUse() - pooled) / sizes[which];
        // 8 nodes add 24 objects, 400 nodes add 1200.
        EXPECT_EQ(LiveObjectCount(), living + kObjectsPerNode * sizes[which]);
        EXPECT_EQ(copy->GetComponentInChildren<Part>()->root, copy->GetTransform());
        DestroyImmediate(copy);
        FreeDestroyedObjects();
        heapAllocations[which] = allocations.Count();
        EXPECT_EQ(LiveObjectCount(), living);
        EXPECT_EQ(PooledBytesInUse(), pooled);
        DestroyImmediate(original);
        FreeDestroyedObjects();
    }
    // A handful for the copy as a whole, none for each object.
    EXPECT_LE(heapAllocations[0], 2);
    EXPECT_EQ(heapAllocations[1], heapAllocations[0]);
    // A fixed pooled cost per copy would show here, as it would be split over 8 nodes in one case
    // and 400 in the other.
    EXPECT_EQ(pooledPerNode[1], pooledPerNode[0]);
}

TEST(Instantiate, CopiesOverAndOverWithoutTheHeapOrThePoolsGrowing) {
    const FreshProbes fresh;
    const Handle<GameObject> original = MakeTemplate(400);
    CopyAndFree(original);
    const int64_t heap = HeapInUse();
    const size_t pooled = PooledBytesInUse();
    for (int round = 0; round < 50; ++round) {
        CopyAndFree(original);
    }
    // The heap may end lower but not higher; the pools must come back to the same figure.
    EXPECT_LE(HeapInUse(), heap);
    EXPECT_EQ(PooledBytesInUse(), pooled);
    DestroyImmediate(original);
}

/// Copies a template from its saved property's setter, as a component that spawns on load may.
class Spawner : public Behaviour {
    BRASK_CLASS(Spawner, Behaviour)

public:
    static inline Handle<GameObject> s_template;
    static inline Handle<GameObject> s_spawned;
    static inline bool s_spawning = false;

    int Wave() const { return m_wave; }
    // A copy sets the saved wave through here, so the inner copy comes here as well; the flag
    // keeps it from copying again without end.
    void SetWave(int wave) {
        m_wave = wave;
        if (!s_spawning && wave > 0) {
            s_spawning = true;
            s_spawned = Instantiate(s_template);
            s_spawning = false;
        }
    }

private:
    int m_wave = 0;
};

void Spawner::Describe(ClassBuilder<Spawner>& type) {
    type.Property("wave", &Spawner::Wave, &Spawner::SetWave, Saved);
}

// The inner copy is of the same template, so it notes the same originals as the outer one, which still leads its
// later references into its own copy.
TEST(Instantiate, ACopyMadeFromACallbackOfAnotherLeavesThatOneItsReferences) {
    const FreshProbes fresh;
    const Handle<GameObject> root = GameObject::CreateDetached("root");
    const Handle<GameObject> child = GameObject::CreateDetached("child");
    child->GetTransform()->SetParent(root->GetTransform());
    // Raised by hand so that giving the original its wave does not copy yet: the template is not
    // set until below.
    Spawner::s_spawning = true;
    root->AddComponent<Spawner>()->SetWave(1);
    Spawner::s_spawning = false;
    child->AddComponent<Part>()->root = root->GetTransform();
    Spawner::s_template = root;

    // Hands the saved 1 to SetWave, which makes the inner copy before this call returns.
    const Handle<GameObject> copy = Instantiate(root);
    ASSERT_TRUE(Spawner::s_spawned);
    EXPECT_EQ(copy->GetComponentInChildren<Part>()->root, copy->GetTransform());
    EXPECT_EQ(Spawner::s_spawned->GetComponentInChildren<Part>()->root, Spawner::s_spawned->GetTransform());
    DestroyImmediate(root.Get());
}

}  // namespace
}  // namespace test
