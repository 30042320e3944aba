/*
 * Exercises the PerfTuner calls that cut-scene scripts use: parenting, switching objects on and
 * off, placing UI elements and setting effect depth. The fixture creates two separate objects and
 * publishes them to Lua; the tests change them by script and read the outcome back through the C++
 * objects.
 */
#include <gmock/gmock.h>

#include "character/PerfTuner.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/Transform.h"
#include "render/effects/fx/EffectDepth.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;

/// What the cut-scenes ask of the facade, through Lua as the scripts reach it.
class PerfTunerCutscene : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    // The positions are chosen so that the two kinds of parenting differ: with the local pose
    // kept, the child ends up at x 10 + 1 = 11 in the world, otherwise it would stay at 1.
    PerfTunerCutscene() {
        parent = GameObject::Create("Parent");
        parent->GetTransform()->SetPosition({10, 0, 0});
        child = GameObject::Create("Child");
        child->GetTransform()->SetLocalPosition({1, 2, 3});
        SetGlobal("parent", parent);
        SetGlobal("child", child);
    }
    ~PerfTunerCutscene() override {
        DestroyImmediate(parent);
        DestroyImmediate(child);
    }

    Handle<GameObject> parent;
    Handle<GameObject> child;
};

// The second argument may be a transform, a game object or nil, and nil makes the child a scene
// root again.
TEST_F(PerfTunerCutscene, SetParentKeepsTheLocalPoseByTransformOrObject) {
    Run("PerfTuner.SetParent(child, parent.transform)");
    EXPECT_EQ(child->GetTransform()->Parent().Get(), parent->GetTransform());
    EXPECT_THAT(child->GetTransform()->LocalPosition(), IsNear(Vector3(1, 2, 3)));
    Run("PerfTuner.SetParent(child, nil)");
    EXPECT_FALSE(child->GetTransform()->Parent());
    Run("PerfTuner.SetParent(child, parent)");
    EXPECT_EQ(child->GetTransform()->Parent().Get(), parent->GetTransform());
    EXPECT_THAT(child->GetTransform()->Position(), IsNear(Vector3(11, 2, 3)));
}

TEST_F(PerfTunerCutscene, SetActiveChangesOnlyWhatDiffersAndUiPositionsNeedARect) {
    Run("PerfTuner.SetActive(child, false)");
    EXPECT_FALSE(child->ActiveSelf());
    Run("PerfTuner.SetActive(child, true)");
    EXPECT_TRUE(child->ActiveSelf());
    // The position goes to the anchored position of a RectTransform. An object without one is left
    // as it is, and a nil object is accepted.
    Run("PerfTuner.SetLocalPosByUIGO(child, 5, 6); PerfTuner.SetLocalPosByUIGO(nil, 5, 6)");
    EXPECT_THAT(child->GetTransform()->LocalPosition(), IsNear(Vector3(1, 2, 3))) << "no rect, no change";
    RectTransform& rect = *child->AddComponent<RectTransform>();
    Run("PerfTuner.SetLocalPosByUIGO(child, 5, 6)");
    EXPECT_THAT(rect.AnchoredPosition(), IsNear(Vector2(5, 6)));
    Run("PerfTuner.HandleHookParent = 'Bip001/Hook'");
    EXPECT_EQ(PerfTuner::HandleHookParent, "Bip001/Hook");
}

TEST_F(PerfTunerCutscene, SetEffectDepthSetsEveryDepthBelowAndMayAddASortingCanvas) {
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    const Handle<EffectDepth> own = parent->AddComponent<EffectDepth>();
    const Handle<EffectDepth> below = child->AddComponent<EffectDepth>();
    // Switched off before the call, so that a search over active objects alone would miss its
    // depth.
    child->SetActive(false);
    Run("PerfTuner.SetEffectDepth(parent, 80, false)");
    EXPECT_EQ(own->m_baseOrder, 80);
    EXPECT_EQ(below->m_baseOrder, 80) << "inactive ones too";
    EXPECT_FALSE(parent->GetComponent<Canvas>());
    // Called twice on purpose: the second call has to find the canvas and raycaster the first one
    // added, and not add another pair.
    Run("PerfTuner.SetEffectDepth(parent, 12, true); PerfTuner.SetEffectDepth(parent, 12, true)");
    const Handle<Canvas> canvas = parent->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 12);
    EXPECT_EQ(parent->GetComponents<Canvas>().size(), 1u) << "a canvas already there is kept";
    EXPECT_EQ(parent->GetComponents<GraphicRaycaster>().size(), 1u);
    EXPECT_EQ(below->m_baseOrder, 12);
}

}  // namespace
