/*
 * Checks how reference counts travel between counted objects, the sets that hold them and the
 * AssetNode components that own sets. Most tests start from a set with one reference to a shared
 * counted object, hand it to a node or release it, and then read the count or the recorded hooks.
 */
#include "assets/RefSet.h"

#include <gtest/gtest.h>

#include "assets/AssetNode.h"
#include "assets/ReferencedObject.h"
#include "engine/base/Error.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace BraskEngine;
using namespace engine;

// Records its hooks in order, so a test can see that the first reference and the last release were
// each reported once.
class Counted : public ReferencedObject {
public:
    std::string hooks;

protected:
    void OnFistReferenced() override { hooks += "first "; }
    void OnLastDereferenced() override { hooks += "last "; }
};

class References : public test::FreshSceneTest {
protected:
    RefSetPtr Holding() const {
        const RefSetPtr set = RefSet::New();
        set->AddRefObject(counted);
        return set;
    }

    std::shared_ptr<Counted> counted = std::make_shared<Counted>();
    Handle<GameObject> object = GameObject::Create();
};

TEST_F(References, OneReleaseTakesAllThatASetHolds) {
    const RefSetPtr set = Holding();
    // Adding the same object again counts again. The first release below returns both references,
    // and the second finds the set empty and changes nothing.
    set->AddRefObject(counted);
    EXPECT_EQ(counted->ReferenceCount(), 2);
    set->ReleaseRef();
    set->ReleaseRef();
    EXPECT_EQ(counted->hooks, "first last ");
    EXPECT_THROW(counted->Decrease(), Error);
}

TEST_F(References, ANodeAdoptsItsFirstSetAndEmptiesLaterOnesIntoIt) {
    const Handle<AssetNode> node = object->AddComponent<AssetNode>();
    const RefSetPtr first = Holding();
    const RefSetPtr second = Holding();
    node->AddRef(first);
    node->AddRef(first);
    // The node has already adopted the first set, so the reference in the second moves over there.
    // Releasing the second set afterwards therefore takes nothing, and the count stays at 2.
    node->AddRef(second);
    second->ReleaseRef();
    EXPECT_EQ(counted->ReferenceCount(), 2);
    first->ReleaseRef();
    EXPECT_EQ(counted->ReferenceCount(), 0);
    EXPECT_THROW(object->AddComponent<AssetNode>()->RefSet(), Error);
}

TEST_F(References, NamedSetsAreKeptApartAndDieWithTheObject) {
    const Handle<AssetNode> node = object->AddComponent<AssetNode>();
    // Four keys of different kinds, of which the text "1" and the number 1 must not meet. Each set
    // gets a reference after the check, so a key that shared an earlier set would find it filled.
    for (const Value& key : {Value(object), Value("1"), Value(1), Value(RefSet::New())}) {
        EXPECT_TRUE(node->GetNamedRefSet(key)->IsEmpty());
        Holding()->MoveTo(*node->GetNamedRefSet(key));
    }
    EXPECT_EQ(node->GetNamedRefSet(object), node->GetNamedRefSet(Handle<Object>(object)));
    EXPECT_EQ(node->GetNamedRefSet(1.0), node->GetNamedRefSet(1));
    node->AddRef(Holding());
    DestroyImmediate(object);
    EXPECT_EQ(counted->hooks, "first last ");
}

TEST_F(References, TheSweepFindsObjectsThatNeverWoke) {
    // A component on an inactive object does not wake, and destroying it leaves the reference in
    // place. The sweep after that gives it back, while the sweep before, with the object still
    // alive, must not.
    object->SetActive(false);
    object->AddComponent<AssetNode>()->AddRef(Holding());
    AssetNode::UpdateRef();
    DestroyImmediate(object);
    EXPECT_EQ(counted->ReferenceCount(), 1);
    AssetNode::UpdateRef();
    EXPECT_EQ(counted->ReferenceCount(), 0);
}

}  // namespace
