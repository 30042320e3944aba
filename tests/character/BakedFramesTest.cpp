/*
 * Checks animation baked into textures, from the arithmetic that turns a state's time into a
 * texture column up to the component that puts the texture on a renderer. The handler tests work
 * on data built in code. The manager tests load the same kind of data from a package and watch the
 * callbacks: when they come, how often, and with what. The last test runs the component for a
 * frame, then drives it from Lua and reads the materials back.
 */
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "character/baked/GPUSkinningAllBoneAnimation.h"
#include "character/baked/TAInstancedAnimationManager.h"
#include "character/baked/TARunSkinnedMeshGPUInstance.h"
#include "character/baked/UpdateFrameIndexHandler.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/Object.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;
using BraskEngine::ResourcesManager;
using TASkinnedMeshGPUInstance::UpdateFrameIndexHandler;

constexpr int kWalk = 11;
constexpr int kJump = 22;
constexpr int kStill = 44;

/// A texture of 100 frames: the walk fills columns 10 to 29, the jump 30 to 39, and a still pose column 40.
Handle<GPUSkinningAllBoneAnimation> Baked(int totalFrames = 100) {
    const Handle<GPUSkinningAllBoneAnimation> all = CreateObject<GPUSkinningAllBoneAnimation>();
    all->totalAnimationFrameCount = totalFrames;
    all->boneAnimationArray = {
        {.frameArrayLength = 20, .animLength = 1, .frameStartIndex = 10, .animatorStateNameHash = kWalk},
        {.frameArrayLength = 10, .animLength = 0.5f, .frameStartIndex = 30, .animatorStateNameHash = kJump},
        {.frameArrayLength = 1, .animLength = 0, .frameStartIndex = 40, .animatorStateNameHash = kStill}};
    return all;
}

TEST(UpdateFrameIndexHandler, AStatesTimeBecomesAColumnAndAJointFrame) {
    // Created before any objects and so destroyed after the handles declared below it.
    const test::FreshScene fresh;
    const auto all = Baked();
    UpdateFrameIndexHandler handler;
    handler.Init(*all);
    // Has to come before the first UpdateFrameIndex, as it selects the range of columns that a
    // time is mapped to.
    handler.SetPlayingAnimation(kWalk, *all);
    // The walk runs from the middle of column 10, 10.5 / 100, to the lower edge of column 29, 29 / 100.
    const struct {
        bool loops;
        float time, place;
        int frame;
    } kTimes[] = {
        {false, 0, 0.105f, 0},
        {false, 1, 0.29f, 19},
        {false, 1.5f, 0.29f, 19},  // Past the end of a state that does not loop, nothing changes.
        {false, 0.5f, 0.1975f, 9},
        {true, 2.25f, 0.105f + 0.25f * 0.185f, 4},
        {false, 1.5f, 0.105f + 0.25f * 0.185f, 4},
        {false, -0.5f, 0.105f, 0},  // Clamped.
    };
    // One handler runs through all the rows, so their order matters: a time of 1.5 without looping
    // repeats the row before it, which is 0.29 the first time and the result for 2.25 the second.
    // The joint frame is the time's fraction of the 19 steps between 20 frames, rounded down: 0.5
    // gives 9.5 and so 9, and 0.25 gives 4.75 and so 4.
    for (const auto& [loops, time, place, frame] : kTimes) {
        // Reset for each row, so a call that leaves the place unchanged must still write the
        // frame.
        int found = -1;
        EXPECT_NEAR(handler.UpdateFrameIndex(loops, time, found), place, 1e-5f) << time;
        EXPECT_EQ(found, frame) << time;
    }
    // The index is the position in boneAnimationArray, where the jump comes second. A hash that
    // was not baked gives -1.
    EXPECT_EQ(handler.GetAnimationIndex(kJump), 1);
    EXPECT_EQ(handler.GetAnimationIndex(33), -1);

    // A state that was not baked keeps the frames of the walk.
    handler.SetPlayingAnimation(33, *all);
    int frame = 0;
    EXPECT_NEAR(handler.UpdateFrameIndex(false, 1, frame), 0.29f, 1e-5f);
    // The unknown hash is recorded all the same, although the columns are still those of the walk.
    EXPECT_EQ(handler.playingAnimatorStateNameHash, 33);
    handler.SetPlayingAnimation(kJump, *all);
    // Half a column into the jump's range: 30.5 / 100.
    EXPECT_NEAR(handler.UpdateFrameIndex(false, 0, frame), 0.305f, 1e-5f);

    // One frame runs from 40.5 / 100 back to 40 / 100. Held at its start unless it loops; its one joint frame is 0.
    handler.SetPlayingAnimation(kStill, *all);
    EXPECT_NEAR(handler.UpdateFrameIndex(false, 0.5f, frame), 0.405f, 1e-6f);
    EXPECT_EQ(frame, 0);
    // Half of the way from 0.405 back to 0.4.
    EXPECT_NEAR(handler.UpdateFrameIndex(true, 0.5f, frame), 0.4025f, 1e-6f);
    EXPECT_EQ(frame, 0);
}

TEST(UpdateFrameIndexHandler, BakedDataWithoutFramesCountsOne) {
    const test::FreshScene fresh;
    // With a total of 0 the division by the frame count would have no finite result. The handler
    // logs this and divides by 1, so the jump's first column comes out as 30.5 instead of 0.305.
    const auto all = Baked(0);
    UpdateFrameIndexHandler handler;
    handler.Init(*all);
    const test::GameLog log;
    handler.SetPlayingAnimation(kJump, *all);
    EXPECT_EQ(log.Count("SetPlayingAnimation() m_AllBoneAnimationFrameCount == 0 line:99"), 1);
    int frame = 0;
    EXPECT_NEAR(handler.UpdateFrameIndex(false, 0, frame), 30.5f, 1e-5f);
}

/// The manager over a package with the baked data and the raw texture of a crowd: two frames of one bone.
class InstancedAnimationManagerTest : public test::FreshSceneTest {
protected:
    // One column for each of the two frames, and four rows for the one bone. The proportion is the
    // same as for the 12 rows and three bones of the last test.
    static constexpr int kWidth = 2;
    static constexpr int kHeight = 4;

    test::RunningAssets assets{[](test::PackedPackage& package) {
        package.Add("Crowd/hero_crowd_info.asset", R"({"class": "GPUSkinningAllBoneAnimation",
            "totalAnimationFrameCount": 2, "boneCount": 1,
            "boneAnimationArray": [{"frameArrayLength": 2, "animLength": 1, "animatorStateNameHash": 11}]})");
        // Half floats: 1.0 is 0x3c00, so the first texel is (1, 0, 0, 0).
        std::string bytes(kWidth * kHeight * 8, '\0');
        // A texel is four channels of two bytes, hence the 8 in the size. The low byte of a half
        // float comes first, so the 0x3c of the red channel goes into the second byte.
        bytes[1] = '\x3c';
        package.Add("Crowd/hero_crowd_bytes.bytes", bytes);
    }};
    // Built after the package is mounted and new for each test, so nothing cached by one test can
    // answer a request in another.
    const std::shared_ptr<TAInstancedAnimationManager> manager = std::make_shared<TAInstancedAnimationManager>();
};

TEST_F(InstancedAnimationManagerTest, CallsEveryWaiterOfABakedDataLoadOnceInTurn) {
    std::vector<std::string> calls;
    const auto record = [&](std::string who) {
        // The name is captured by value because the outer parameter is gone by the time the load
        // ends. The list is captured by reference and outlives the requests, which end within the
        // test.
        return [&calls, who](const Handle<GPUSkinningAllBoneAnimation>& all) {
            calls.push_back(who + (all && all->boneCount == 1 ? " got it" : " got nothing"));
        };
    };
    manager->StartSetAnimationInfoRequest("hero_crowd_info", record("first"));
    // Asks for the same data while the first load is still running. Both callers must be answered,
    // in the order they asked.
    manager->StartSetAnimationInfoRequest("hero_crowd_info", record("second"));
    EXPECT_TRUE(calls.empty()) << "the load has not ended";
    test::RunningAssets::Settle();
    EXPECT_THAT(calls, testing::ElementsAre("first got it", "second got it"));
    manager->StartSetAnimationInfoRequest("hero_crowd_info", record("third"));
    EXPECT_EQ(calls.back(), "third got it") << "at once, from what was loaded";

    manager->StartSetAnimationInfoRequest("nowhere_info", record("lost"));
    // Gives the failure time to happen, so that the silence checked next is not just a load still
    // under way.
    test::RunningAssets::RunFor(0.1);
    EXPECT_EQ(calls.size(), 3u) << "a failed load never calls back";
}

TEST_F(InstancedAnimationManagerTest, MakesTheTextureOnceAndSetsItWithItsSizeOnEachMaterial) {
    const Handle<Material> material = CreateObject<Material>(Shader::Find("Engine/Unlit"));
    std::vector<bool> answers;
    const auto answer = [&answers](bool done) { answers.push_back(done); };
    manager->SetAnimationTex("hero_crowd_bytes", {material}, kWidth, kHeight, answer, false);
    test::RunningAssets::Settle();
    ASSERT_THAT(answers, testing::ElementsAre(true));
    const Handle<Texture2D> texture = material->GetTexture("_AnimationTex").As<Texture2D>();
    ASSERT_TRUE(texture);
    // The raw bytes carry no header, so format and size come from the caller: two by four texels
    // of half floats.
    EXPECT_EQ(texture->Format(), TextureFormat::RGBAHalf);
    EXPECT_EQ(texture->GetPixel(0, 0), Color(1, 0, 0, 0));
    EXPECT_EQ(material->GetVector("_AnimationTexSize"), Vector4(kWidth, kHeight, 0, 0));

    // Cached: the second material is given the same texture at once, without a load.
    const Handle<Material> other = CreateObject<Material>(Shader::Find("Engine/Unlit"));
    manager->SetAnimationTex("hero_crowd_bytes", {other}, kWidth, kHeight, answer, false);
    EXPECT_THAT(answers, testing::ElementsAre(true, true));
    EXPECT_EQ(other->GetTexture("_AnimationTex"), texture);

    // A failed texture load does answer, with false, unlike a failed load of the baked data. Code
    // that waits for a texture can rely on hearing back.
    manager->SetAnimationTex("nowhere_bytes", {other}, kWidth, kHeight, answer, false);
    test::RunningAssets::RunFor(0.1);
    EXPECT_THAT(answers, testing::ElementsAre(true, true, false));
    manager->SetAnimationTexWithExr(nullptr, {other}, kWidth, kHeight, answer, false);
    // No frame has run since the call, so a missing source texture is refused on the spot.
    EXPECT_THAT(answers, testing::ElementsAre(true, true, false, false));
}

TEST_F(InstancedAnimationManagerTest, HandsTheRequestsDataBackWithTheAsset) {
    const ResourcesManager::DataArray data = {Value("walk"), Value("crowd")};
    const struct {
        bool fromBuiltIns;
        // The first request goes to the package and is answered after a wait. The second goes to
        // the built-in resources, where the name does not exist, and is answered with an empty
        // asset before the call returns.
        const char* name;
        bool found, atOnce;
    } kRequests[] = {{false, "hero_crowd_info", true, false}, {true, "nowhere_info", false, true}};
    for (const auto& [fromBuiltIns, name, found, atOnce] : kRequests) {
        manager->DEBUG_LOAD_RES = fromBuiltIns;
        // Empty means that the callback has not come, while false means that it came without an
        // asset. A plain bool could not tell the two apart.
        std::optional<bool> gotAsset;
        std::vector<std::string> got;
        manager->RequestResouces(
            name, BraskEngine::RefSet::New(),
            [&](const Handle<Object>& asset, const ResourcesManager::DataArray& given) {
                gotAsset = static_cast<bool>(asset);
                for (const Value& value : given) {
                    got.push_back(value.As<std::string>());
                }
            },
            data);
        EXPECT_EQ(gotAsset.has_value(), atOnce) << name;
        // Also ends the load before this pass does: the callback holds references to gotAsset and
        // got, which live for one pass of the loop.
        test::RunningAssets::Settle();
        EXPECT_EQ(gotAsset, found) << name;
        EXPECT_THAT(got, testing::ElementsAre("walk", "crowd")) << name;
    }
}

TEST(TARunSkinnedMeshGPUInstance, ScriptsWriteItsBlockAndGiveAnotherMaterialItsTexture) {
    const test::FreshScene fresh;
    const Handle<GameObject> member = GameObject::Create("member");
    const Handle<Material> own = CreateObject<Material>(Shader::Find("Engine/Unlit"));
    member->AddComponent<MeshRenderer>()->SetSharedMaterial(own);
    const Handle<TARunSkinnedMeshGPUInstance> instance = member->AddComponent<TARunSkinnedMeshGPUInstance>();
    // The data and the texture are set before the first frame, because the component puts the
    // texture on its material when it starts.
    instance->AllBoneAnimation = Baked();
    instance->AllBoneAnimation->boneCount = 3;
    instance->BakedAnimationTex = CreateObject<Texture2D>(100, 12, TextureFormat::RGBAHalf, false, true);
    FrameLoop::RunFrame(1.0 / 30);
    EXPECT_EQ(own->GetTexture("_AnimationTex"), instance->BakedAnimationTex) << "at its start";

    const Handle<Material> other = CreateObject<Material>(Shader::Find("Engine/Unlit"));
    const test::LuaSnippets lua;
    lua.SetGlobal("instance", instance);
    lua.SetGlobal("other", other);
    lua.Run(R"(
        instance.MatPB:SetFloat("_DissolveAmount", 0.25)
        instance:SetMaterialAnimTexParams(other)
        instance:RefreshMaterialTex())");
    // The script reached the component's own property block and not a copy, so C++ reads the value
    // back.
    EXPECT_EQ(instance->MatPB().GetFloat("_DissolveAmount"), 0.25f);
    EXPECT_EQ(other->GetTexture("_AnimationTex"), instance->BakedAnimationTex);
    // The size is that of the texture, 100 columns and 12 rows, and it also fits the 100 frames
    // and three bones of the data.
    EXPECT_EQ(other->GetVector("_AnimationTexSize"), Vector4(100, 12, 0, 0));
    // Read after RefreshMaterialTex, which has given the renderer a material of its own. The
    // handle own still points to the one shared at the start.
    const Handle<Material> instanced = member->GetComponent<MeshRenderer>()->SharedMaterial();
    EXPECT_NE(instanced, own) << "the renderer's own copy";
    EXPECT_EQ(instanced->GetTexture("_AnimationTex"), instance->BakedAnimationTex);
    // Destroyed here, while the script state and the scene declared above are still alive.
    DestroyImmediate(member.Get());
}

}  // namespace
