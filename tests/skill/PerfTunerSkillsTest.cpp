/*
 * Checks that preloading a skill goes through the groups, tracks and plug-ins of its cached
 * configuration and gives the hero's override controller a clip for each named action that the
 * skill table knows. The table is set from Lua and maps a character and an action to a resource
 * name, from which the clip's file name is built. Loading completes only once Settle has run, so
 * the overrides are read after it.
 */
#include <gmock/gmock.h>

#include "character/PerfTuner.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/scene/GameObject.h"
#include "skill/format/ConfigCacheManager.h"
#include "skill/plugins/PerfTunerSkills.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;
using namespace SkillsEditor::Framework;

constexpr char kController[] = R"({"layers": [{"states": [
    {"name": "Idle", "clip": "./Idle.anim"}, {"name": "Attack", "clip": "./Attack.anim"},
    {"name": "Jump", "clip": "./Jump.anim"}]}]})";
// Shared by all four clips, so the test can tell them apart only by name.
constexpr char kClip[] = R"({"wrapMode": "Loop", "duration": 1})";

ConfigPlugin PluginWith(const char* action) {
    ConfigPlugin plugin;
    // A null action leaves the field out altogether, as in a plug-in that has no action;
    // preloading has to pass over it.
    if (action) {
        plugin.m_fields.Add("m_actionName", {static_cast<uint8_t>(ValueTag::String), std::string(action)});
    }
    return plugin;
}

TEST(PerfTunerSkills, ASkillPreloadsTheClipOfEachPluginThatNamesAnAction) {
    const test::FreshScene fresh;
    test::RunningAssets assets{[](test::PackedPackage& package) {
        for (const char* clip : {"Idle", "Attack", "Jump", "act@Attack01"}) {
            package.Add(std::string("Anim/") + clip + ".anim", kClip);
        }
        package.Add("Anim/Hero.controller", kController);
    }};
    const test::GameLog log;
    const Handle<Animator> hero = GameObject::Create("Hero")->AddComponent<Animator>();
    // Wrapped in an override controller because HasOwnClip can then tell a replaced clip from the
    // one the base controller brings along.
    hero->SetController(
        CreateObject<AnimatorOverrideController>(test::RunningAssets::Load<RuntimeAnimatorController>("Hero")));
    const test::LuaSnippets lua;
    // The outer key is the hero object's name. Attack leads to Attack01 and so to the file
    // act@Attack01; Jump is left out on purpose.
    lua.Run(R"(PerfTuner.SetSkillResNameData({Hero = {Attack = "Attack01"}}))");

    auto skill = std::make_shared<ConfigSkillData>();
    skill->m_fields.Add("number", {static_cast<uint8_t>(ValueTag::Int32), 7});
    ConfigTimeData item;
    item.m_listPlugin = {PluginWith(nullptr), PluginWith("Attack"), PluginWith("Jump")};
    ConfigTimeGroup group;
    // Each level is copied into the next, so the plug-ins must be in the track before this line,
    // and the track in the group before the skill takes it.
    group.m_listTimeData = {item};
    skill->m_timeGroupList = {group};
    ConfigCacheManager::instance().Add(skill);

    // No skill 8 was added to the cache, so this call must end in a log entry.
    PerfTunerSkills::PreLoadSkillAnimationRes(8, hero);
    EXPECT_TRUE(log.Contains("id = 8")) << "not cached: only the cache's error";
    PerfTunerSkills::PreLoadSkillAnimationRes(7, hero);
    test::RunningAssets::Settle();
    const Handle<AnimatorOverrideController> overrides = hero->Controller().As<AnimatorOverrideController>();
    ASSERT_TRUE(overrides->HasOwnClip("Attack"));
    EXPECT_EQ(overrides->GetClip("Attack")->Name(), "act@Attack01");
    EXPECT_FALSE(overrides->HasOwnClip("Jump")) << "the skill table names no clip for it";
}

}  // namespace
