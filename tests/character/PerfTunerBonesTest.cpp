/*
 * Checks, through Lua calls on a hero prefab, how PerfTuner strips a model down to the bones named
 * in a keep list and builds it up again. The fixture loads the hero, creates a PerfTuner component
 * and publishes the hero to Lua. The tests set the list or leave it nil, make the call, and run a
 * frame where something is due then. That order matters: between the call and the next frame, hung
 * objects are scene roots and a mounted model is hidden.
 */
#include <gmock/gmock.h>

#include "character/PerfTuner.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/animation/support/Hero.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

constexpr char kHand[] = "Bip001 R Hand";

class PerfTunerBonesTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    PerfTunerBonesTest() {
        test::AddHero(content);
        hero = Instantiate(&content.Load<GameObject>("hero.prefab"), Vector3::Zero(), Quaternion())
                   ->GetComponent<Animator>();
        GameObject::Create("Tuner")->AddComponent<PerfTuner>();
        SetGlobal("hero", hero->GetGameObject());
    }

    // Returns the first transform of that name, inactive ones included, or null when there is
    // none.
    static Handle<Transform> Find(const GameObject& model, std::string_view name) {
        for (const Handle<Transform> each : model.GetComponentsInChildren<Transform>(true)) {
            if (each->Name() == name) {
                return each;
            }
        }
        return nullptr;
    }

    // The parent is set before the local pose, so the pose is relative to the bone. Position and
    // angles differ on each axis, so swapped components would show up later.
    Handle<GameObject> Hang(const char* name, const char* under) const {
        const Handle<GameObject> object = GameObject::Create(name);
        object->GetTransform()->SetParent(Find(*hero->GetGameObject(), under), false);
        object->GetTransform()->SetLocalPose({0.1f, 0.2f, 0.3f}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
        return object;
    }

    test::PackedContent content;
    const test::GameLog log;
    Handle<Animator> hero;
};

TEST_F(PerfTunerBonesTest, WithoutAKeepListNothingChanges) {
    const test::LogCapture engineLog;
    Run("PerfTuner.OptimizeTransformHierarchy(hero)");
    EXPECT_TRUE(hero->HasTransformHierarchy());
    EXPECT_TRUE(engineLog.Contains("OptimizeTransformKeepNames NOT FOUND IN LUA"));
    EXPECT_TRUE(Eval<bool>("PerfTuner.OptimizeTransformKeepNames == nil"));
}

TEST_F(PerfTunerBonesTest, WhatHangsUnderAKeptBoneComesBackInTheNextFrameWithItsLocalPose) {
    const Handle<GameObject> sword = Hang("Sword", kHand);
    const Handle<GameObject> spark = Hang("ef_null_spark", kHand);
    // The list names a bone and also one of the hung objects; the spark must still come back under
    // the hand, just as the unlisted sword does.
    Run(R"(PerfTuner.OptimizeTransformKeepNames = {"Bip001 R Hand", "ef_null_spark"})");
    Run("PerfTuner.OptimizeTransformHierarchy(hero)");
    EXPECT_FALSE(hero->HasTransformHierarchy());
    EXPECT_FALSE(sword->GetTransform()->Parent()) << "a scene root until the next frame";
    EXPECT_FALSE(spark->GetTransform()->Parent());
    ASSERT_TRUE(Find(*hero->GetGameObject(), "HurtPoint"));
    FrameLoop::RunFrame(0.05);
    for (const Handle<GameObject>& hung : {sword, spark}) {
        const Transform& transform = *hung->GetTransform();
        ASSERT_TRUE(transform.Parent()) << hung->Name();
        EXPECT_EQ(transform.Parent()->Name(), kHand);
        EXPECT_EQ(transform.Parent()->Parent(), hero->GetTransform()) << "the kept bone, right under the model";
        EXPECT_THAT(transform.LocalPosition(), IsNear(Vector3(0.1f, 0.2f, 0.3f)));
        EXPECT_THAT(transform.LocalEulerAngles(), IsNear(Vector3(10, 20, 30)));
        EXPECT_THAT(transform.LocalScale(), IsNear(Vector3(2, 2, 2)));
    }

    // The second call meets a hero that is already stripped. It must not add another HurtPoint,
    // which would make the count below 2.
    Run("PerfTuner.OptimizeTransformHierarchy(hero)");
    FrameLoop::RunFrame(0.05);
    int hurtPoints = 0;
    for (const Handle<Transform> each : hero->GetComponentsInChildren<Transform>(true)) {
        hurtPoints += each->Name() == "HurtPoint" ? 1 : 0;
    }
    EXPECT_EQ(hurtPoints, 1);

    // No frame is run after this call, so the full hierarchy has to be back at once, with the
    // sword's local position unchanged.
    Run("PerfTuner.DeoptimizeTransformHierarchy(hero)");
    EXPECT_TRUE(hero->HasTransformHierarchy());
    EXPECT_EQ(sword->GetTransform()->Parent()->Parent()->Name(), "Bip001 R Forearm") << "back on the whole arm";
    EXPECT_THAT(sword->GetTransform()->LocalPosition(), IsNear(Vector3(0.1f, 0.2f, 0.3f)));
}

TEST_F(PerfTunerBonesTest, AMountedModelStaysHiddenUntilItsBonesAreBack) {
    const Handle<GameObject> ride = GameObject::Create("RidePoint");
    hero->GetTransform()->SetParent(ride->GetTransform(), false);
    Run(R"(PerfTuner.OptimizeTransformKeepNames = {"Bip001 R Hand"})");
    Run("PerfTuner.OptimizeTransformHierarchy(hero)");
    // The renderers are looked up again on each call, so ones that appear with the next frame are
    // counted. An empty list gives false.
    const auto anyShown = [&] {
        const auto renderers = hero->GetComponentsInChildren<Renderer>();
        return std::ranges::any_of(renderers, [](const Handle<Renderer>& each) { return each->IsEnabled(); });
    };
    EXPECT_FALSE(anyShown());
    FrameLoop::RunFrame(0.05);
    EXPECT_TRUE(anyShown());
}

}  // namespace
