/*
 * Drives a selection marker from Lua and checks the scene it leaves behind. The fixture mounts a
 * package with a Ring prefab and exposes one controller under the global name marker, so the
 * scripts and the C++ checks act on the same component. Loads end in RunningAssets::Settle and the
 * marker moves in RunFrame, so a check made before the matching call would see the old state.
 */
#include "camera/views/SelectEffectController.h"
#include "engine/scene/SceneManager.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/math/support/Near.h"
#include "tests/ui/support/UiFixture.h"

using namespace engine;
using namespace test;

namespace {

class SelectEffectControllerTest : public UiFixture {
protected:
    SelectEffectControllerTest() : UiFixture({{"Effects/Ring.prefab", "{}"}}) {}

    static int Rings() {
        int count = 0;
        for (const Handle<Transform>& each : FindObjectsOfType<Transform>()) {
            count += each->Name() == "Ring(Clone)";
        }
        return count;
    }

    SelectEffectController& marker =
        Expose("marker", *GameObject::Create("Marker")->AddComponent<SelectEffectController>());
};

TEST_F(SelectEffectControllerTest, OneMarkerFollowsTheTargetAtItsHeight) {
    lua.Run("marker:Reset()");  // nothing loaded yet
    // Two requests before the load has ended and one after it must still leave a single clone.
    lua.Run("marker:SetEffect('Ring'); marker:SetEffect('Ring')");
    RunningAssets::Settle();
    lua.Run("marker:SetEffect('Ring')");
    RunningAssets::Settle();
    EXPECT_EQ(Rings(), 1);
    const Handle<GameObject> ring = GameObject::Find("Ring(Clone)");
    ASSERT_TRUE(ring);
    EXPECT_THAT(ring->GetTransform()->Position(), IsNear(Vector3(100000, 100000, 100000)));

    const Handle<GameObject> target = GameObject::Create("Target");
    target->GetTransform()->SetPosition({1, 2, 3});
    lua.SetGlobal("target", target->GetTransform());
    lua.Run("marker:SelectTarget(target); marker:SetOffsetY(0.5)");
    RunFrame();
    EXPECT_THAT(ring->GetTransform()->Position(), IsNear(Vector3(1, 2.5f, 3)));

    // Without a target the ring stays where it was. The target then moves away, so a marker still
    // following it would show up at (9, 9.5, 9).
    lua.Run("marker:SelectTarget(nil)");
    target->GetTransform()->SetPosition({9, 9, 9});
    RunFrame();
    EXPECT_THAT(ring->GetTransform()->Position(), IsNear(Vector3(1, 2.5f, 3)));
    lua.Run("marker:ShowEffect(false)");
    EXPECT_FALSE(ring->ActiveSelf());
}

TEST_F(SelectEffectControllerTest, ARefusedSecondOneLeavesTheFirstRegistered) {
    const GameLog log;
    const Handle<GameObject> second = GameObject::Create("Second");
    second->AddComponent<SelectEffectController>();
    EXPECT_TRUE(log.Contains("SelectEffectController被多次挂载:Second"));
    DestroyImmediate(second);
    // The second controller is gone by now, and its end must not have cleared an Instance that
    // belongs to the first.
    EXPECT_EQ(lua.Eval<Handle<SelectEffectController>>("SelectEffectController.Instance"),
              Handle<SelectEffectController>(&marker));
    DestroyImmediate(marker.GetGameObject());
    EXPECT_FALSE(SelectEffectController::Instance);
}

}  // namespace
