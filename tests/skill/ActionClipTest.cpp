/*
 * Checks that a skill's attack trigger survives a clip that is still loading. The trigger asks for
 * the clip, the animator stays in Idle meanwhile, and once loading settles the clip sits in the
 * override controller and the Attack state plays. The packed assets, the override controller and
 * the Lua name table must all be in place before the trigger.
 */
#include <gmock/gmock.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/scene/GameObject.h"
#include "skill/runtime/Difference.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;
using SkillsEditor::Difference::Difference;

// Idle comes first and is the state the test expects before the attack.
constexpr char kController[] = R"({"layers": [{"states": [
    {"name": "Idle", "clip": "./Idle.anim"}, {"name": "Attack", "clip": "./Attack.anim"}]}]})";
constexpr char kClip[] = R"({"wrapMode": "Loop", "duration": 1})";

class SkillActionClips : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;
};

TEST_F(SkillActionClips, AnActionWhoseClipIsNotLoadedYetPlaysWhenItComes) {
    const test::RunningAssets assets{[](test::PackedPackage& package) {
        package.Add("Anim/Idle.anim", kClip);
        package.Add("Anim/Attack.anim", kClip);
        package.Add("Anim/act@Attack01.anim", kClip);
        package.Add("Anim/Hero.controller", kController);
    }};
    const auto controller = test::RunningAssets::Load<RuntimeAnimatorController>("Hero");
    const Handle<GameObject> hero = GameObject::Create("Hero");
    const Handle<Animator> animator = hero->AddComponent<Animator>();
    // Overrides hold the late clip, so the loaded controller keeps its own Attack clip.
    const auto overrides = CreateObject<AnimatorOverrideController>(controller);
    animator->SetController(overrides);
    animator->Evaluate(0);
    // Maps Attack of Hero to Attack01; the clip that arrives is named act@Attack01.
    Run(R"(PerfTuner.SetSkillResNameData({Hero = {Attack = "Attack01"}}))");

    Difference::AnimotorPluginSetTrigger(0, "Attack", hero, 1, false, false);
    animator->Evaluate(0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "nothing plays before the clip is there";
    // Lets the pending load finish; the next Evaluate then shows its effect.
    test::RunningAssets::Settle();
    animator->Evaluate(0);
    ASSERT_TRUE(overrides->HasOwnClip("Attack"));
    EXPECT_EQ(overrides->GetClip("Attack")->Name(), "act@Attack01");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
}

}  // namespace
