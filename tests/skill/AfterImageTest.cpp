/*
 * Tests two effects that leave copies of a character behind: pooled ghosts, and after-images baked
 * from a skin at intervals. Small hand-made meshes keep vertex and bone counts easy to predict,
 * and frames are run with fixed steps so that fades, scales and expiry can be compared with exact
 * times. Handles taken while a copy lives are tested again after it ends, which shows whether its
 * mesh and material went with it. The last test checks the material state set for each rendering
 * mode.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/present/AfterImageEffects.h"
#include "skill/plugins/present/Ghost.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

// Positions go straight to clip space, with no matrix, and the output is _TintColor alone;
// _MainTex is declared but not sampled.
constexpr char kGhostShader[] = R"(#pragma shader "Test/Ghost"
#pragma property texture _MainTex white
#pragma property color _TintColor 1 1 1 1
#pragma pass
#ifdef VERTEX
void main() { gl_Position = vec4(a_position, 1.0); }
#else
uniform vec4 _TintColor;
out vec4 o_color;
void main() { o_color = _TintColor; }
#endif
)";

/// A strip of `count` vertices, all on bone 0 of its own one bone.
Handle<Mesh> StripMesh(int count) {
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    std::vector<Vector3> vertices;
    std::vector<BoneWeight> weights;
    for (int index = 0; index < count; ++index) {
        // Two vertices to a row: indices 0 to 3 lie at (0,0), (1,0), (0,1) and (1,1).
        vertices.push_back({static_cast<float>(index % 2), static_cast<float>(index / 2), 0});
        BoneWeight weight;
        // Full weight on the first slot, whose bone index is left at its default, bone 0.
        weight.weights = {1, 0, 0, 0};
        weights.push_back(weight);
    }
    std::vector<int> triangles;
    // Each triangle shares two vertices with the one before: 4 vertices give (0,1,2) and (1,2,3).
    // Fewer than 3 give none.
    for (int index = 0; index + 2 < count; ++index) {
        triangles.insert(triangles.end(), {index, index + 1, index + 2});
    }
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetBoneWeights(weights);
    const std::vector<Matrix4x4> poses = {Matrix4x4::Identity()};
    mesh->SetBindPoses(poses);
    return mesh;
}

/// A character of two skins named alike, of 3 and 4 vertices, each on a bone of its own.
struct Character {
    // Declared first, so it captures before the other members are made and until after they are
    // gone.
    test::LogCapture log;  // without the scripts' list of kept bones the bone strip only reports
    Handle<GameObject> root = GameObject::Create("Hero");
    Handle<Ghost> ghost;

    Character() {
        root->AddComponent<Animator>();
        // Different counts, so that weights taken from the wrong skin change the totals or the
        // bone of a vertex.
        for (const int count : {3, 4}) {
            const Handle<GameObject> bone = GameObject::Create("Bone");
            bone->GetTransform()->SetParent(root->GetTransform(), false);
            const Handle<GameObject> part = GameObject::Create("Body");
            part->GetTransform()->SetParent(root->GetTransform(), false);
            const Handle<SkinnedMeshRenderer> skin = part->AddComponent<SkinnedMeshRenderer>();
            skin->SetSharedMesh(StripMesh(count));
            skin->SetBones({bone->GetTransform()});
            skin->SetSharedMaterial(&test::Stage::Solid(Color::White()));
        }
        ghost = root->AddComponent<Ghost>();
        ghost->SetGhostMat(&test::Stage::MaterialOf(kGhostShader));
    }
    ~Character() {
        // A test may have destroyed the character already; the handle then reads false and there
        // is nothing left to clear.
        if (root) {
            ghost->ClearGhost();
            DestroyImmediate(root);
        }
    }
};

// Runs whole frames only. Rounding keeps a quotient such as 0.45 / 0.05 at 9 frames even when
// float division falls just below it.
void Pass(float seconds, float step = 0.05f) {
    for (int frame = 0; frame < Mathf::RoundToInt(seconds / step); ++frame) {
        FrameLoop::RunFrame(step);
    }
}

TEST(Ghost, CombinesEachSkinWithItsOwnWeightsUnderOneSkinnedMesh) {
    const test::FreshScene fresh;
    Character hero;
    hero.ghost->CreateGhost(1, true, false, "", false);
    ASSERT_EQ(hero.ghost->mGhostList.size(), 1u);
    const Handle<GameObject> copy = hero.ghost->mGhostList[0]->oneGhost;
    EXPECT_EQ(copy->Name(), "Ghost");
    EXPECT_FALSE(copy->GetComponent<Ghost>()) << "only skins, state machines and the transform stay on the copy";
    const Handle<Transform> combined = copy->GetTransform()->Find("CombineMesh");
    ASSERT_TRUE(combined);
    const Handle<SkinnedMeshRenderer> skin = combined->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    const Mesh& mesh = *skin->SharedMesh();
    EXPECT_EQ(mesh.Name(), "GhostCombineMesh");
    ASSERT_EQ(mesh.VertexCount(), 7);
    ASSERT_EQ(mesh.BoneWeights().size(), 7u) << "3 + 4 weights, each skin its own";
    for (int vertex = 0; vertex < 7; ++vertex) {
        // Both meshes name bone 0 in their own weights. In the combined mesh the second skin's
        // indices must move up by one, so vertices 0 to 2 use bone 0 and 3 to 6 use bone 1.
        EXPECT_EQ(mesh.BoneWeights()[vertex].bones[0], vertex < 3 ? 0 : 1) << vertex;
    }
    EXPECT_EQ(mesh.BindPoses().size(), 2u);
    EXPECT_EQ(skin->Bones().size(), 2u);
    EXPECT_EQ(skin->SharedMaterial(), hero.ghost->mGhostList[0]->edgeTrans);
    EXPECT_EQ(skin->GetShadowCastingMode(), ShadowCastingMode::Off);
    int shownParts = 0;
    for (const Handle<SkinnedMeshRenderer> part : copy->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        // Adds 1 for each skin found that is not the combined one.
        shownParts += part != skin;
    }
    EXPECT_EQ(shownParts, 0) << "the copy's own skins are hidden";
}

TEST(Ghost, StaticCopiesFadeAndGrowLinearly) {
    const test::FreshScene fresh;
    Character hero;
    hero.ghost->CreateGhost(2, true, true, "", false);
    const Ghost::Unit unit = hero.ghost->mGhostList[0];
    EXPECT_EQ(unit->TintColor().r, hero.ghost->mInitBlueColor.r);
    // 20 frames of 0.05 s are half of the 2 s stay: alpha is half of its starting 65/255, and the
    // scale has grown by a quarter.
    Pass(1);
    EXPECT_NEAR(unit->TintColor().a, 0.5f * 65 / 255, 1e-4);
    EXPECT_NEAR(unit->oneGhost->GetTransform()->LocalScale().x, 1.25f, 1e-4);
    // One frame more than the remaining second, which takes the copy past its end at 2.05 s.
    Pass(1.05f);
    EXPECT_NEAR(unit->TintColor().a, 0, 0.01f);
    EXPECT_FALSE(unit->oneGhost->ActiveSelf()) << "back in the pool";
}

TEST(Ghost, MovingCopiesPulseThenFadeInTheirLastSecond) {
    const test::FreshScene fresh;
    Character hero;
    hero.ghost->CreateGhost(2, false, false, "Run", false);
    const Ghost::Unit unit = hero.ghost->mGhostList[0];
    const Transform& copy = *unit->oneGhost->GetTransform();
    EXPECT_NEAR(copy.LocalScale().x, 1.5f, 1e-5) << "placed at mMaxScale";
    // The field to is the time since the copy was made, not the length of the step; the loop
    // passes only the difference to Pass.
    struct Step {
        float to;
        float scale;
        float alpha;
    };
    float now = 0;
    for (const auto& [to, scale, alpha] : {Step{0.125f, 1.2f, 65.0f / 255}, Step{0.25f, 0.6f, 65.0f / 255},
                                           Step{0.5f, 1.2f, 65.0f / 255}, Step{1.5f, 1.2f, 0.5f * 65 / 255}}) {
        // The scale falls from 1.2 to 0.6 within 0.125 s, about 4.8 a second. A frame of 0.005 s
        // moves it by 0.024, inside the tolerance of 0.03, while the default 0.05 s would move it
        // by 0.24. Alpha holds until 1 s and is halved at 1.5 s, midway through the last second.
        Pass(to - now, 0.005f);
        now = to;
        EXPECT_NEAR(copy.LocalScale().x, scale, 0.03f) << to;
        EXPECT_NEAR(unit->TintColor().a, alpha, 0.01f) << to;
    }
    EXPECT_EQ(unit->mAnimator->Speed(), 0) << "its pose frozen in the last second";
}

TEST(Ghost, ThePoolIsReusedInOrderOnceCopiesExpire) {
    const test::FreshScene fresh;
    Character hero;
    // No frame runs between the calls, so no copy can expire and each call has to add one.
    for (int call = 0; call < 3; ++call) {
        hero.ghost->CreateGhost(1, true, false, "", false);
    }
    ASSERT_EQ(hero.ghost->mGhostList.size(), 3u);
    EXPECT_TRUE(hero.ghost->mGhostList[2]->oneGhost->GetTransform()->Find("CombineMesh")) << "cloned from the first";
    // 22 frames, 1.1 s, outlast the stay of 1 s, so all three copies are free again.
    Pass(1.1f);
    hero.ghost->CreateGhost(1, true, false, "", false);
    EXPECT_EQ(hero.ghost->mGhostList.size(), 3u);
    EXPECT_TRUE(hero.ghost->mGhostList[0]->oneGhost->ActiveSelf());
    EXPECT_FALSE(hero.ghost->mGhostList[1]->oneGhost->ActiveSelf());

    // Copy 0 is still showing, so the next free one is copy 1. A request for 0 seconds leaves
    // stayTime at 1, yet the copy is hidden after a single frame.
    hero.ghost->CreateGhost(0, true, false, "", false);
    EXPECT_EQ(hero.ghost->mGhostList[1]->stayTime, 1);
    FrameLoop::RunFrame(0.05);
    EXPECT_FALSE(hero.ghost->mGhostList[1]->oneGhost->ActiveSelf()) << "time 0 goes at the next frame";
}

// Runs once clearing the pool and once destroying the character, and expects the same objects to
// be gone both ways.
TEST(Ghost, CopiesTheirMaterialsAndTheCombinedMeshGoWithThePoolOrTheCharacter) {
    const test::FreshScene fresh;
    for (const bool characterDies : {false, true}) {
        Character hero;
        hero.ghost->CreateGhost(2, true, false, "", false);
        hero.ghost->CreateGhost(2, false, false, "", false);
        ASSERT_EQ(hero.ghost->mGhostList.size(), 2u);
        // Weak references by handle: each reads false once its object is destroyed. Two copies
        // with a material each and one combined mesh make five entries, so index 4 in a failure is
        // the mesh.
        std::vector<Handle<Object>> made;
        for (const Ghost::Unit& unit : hero.ghost->mGhostList) {
            made.push_back(unit->oneGhost);
            made.push_back(unit->edgeTrans);
        }
        // Taken from the second copy, the moving one, so the check also shows that this kind
        // carries a combined mesh.
        const Handle<Transform> combined = hero.ghost->mGhostList[1]->oneGhost->GetTransform()->Find("CombineMesh");
        ASSERT_TRUE(combined);
        made.push_back(combined->GetComponent<SkinnedMeshRenderer>()->SharedMesh());
        if (characterDies) {
            DestroyImmediate(hero.root);
        } else {
            hero.ghost->ClearGhost();
        }
        // Gives destruction that waits for the end of a frame the chance to happen before the
        // handles are read.
        FrameLoop::RunFrame(0.05);
        for (size_t index = 0; index < made.size(); ++index) {
            EXPECT_FALSE(made[index]) << index << (characterDies ? " outlived its character" : " outlived the pool");
        }
    }
}

TEST(Ghost, ReportsWhatItLacks) {
    const test::FreshScene fresh;
    const test::GameLog log;
    Character hero;
    // Without a material the call reports twice and adds nothing to the pool.
    hero.ghost->mGhostMat = {};
    hero.ghost->CreateGhost(1, true, false, "", false);
    EXPECT_TRUE(log.Contains("mGhostMat can not find"));
    EXPECT_TRUE(log.Contains("CreateGhost is null"));
    EXPECT_TRUE(hero.ghost->mGhostList.empty());

    hero.ghost->SetGhostMat(&test::Stage::MaterialOf(kGhostShader));
    // Index 1 is the skin of 4 vertices. With an empty mesh in its place a copy is still made, but
    // it gets no CombineMesh child.
    hero.root->GetComponentsInChildren<SkinnedMeshRenderer>()[1]->SetSharedMesh(CreateObject<Mesh>());
    hero.ghost->CreateGhost(1, true, false, "", false);
    EXPECT_TRUE(hero.log.Contains("Missing Mesh the equip name is Body"));
    EXPECT_FALSE(hero.ghost->mGhostList[0]->oneGhost->GetTransform()->Find("CombineMesh"));
}

/// A skin of world scale 2 that leaves after-images every 0.2 s.
struct Trail {
    Handle<GameObject> object = GameObject::Create("Trail");
    Handle<SkinnedMeshRenderer> skin = object->AddComponent<SkinnedMeshRenderer>();
    Handle<AfterImageEffects> trail;

    Trail() {
        // A scale other than 1 is needed for the matrix check in the bake test to mean anything.
        object->GetTransform()->SetLocalScale({2, 2, 2});
        const Handle<GameObject> bone = GameObject::Create("Bone");
        bone->GetTransform()->SetParent(object->GetTransform(), false);
        skin->SetSharedMesh(StripMesh(4));
        skin->SetBones({bone->GetTransform()});
        skin->SetSharedMaterial(&test::Stage::Solid(Color::White()));
        trail = object->AddComponent<AfterImageEffects>();
        trail->_OpenAfterImage = true;
    }
    ~Trail() { DestroyImmediate(object); }
};

TEST(AfterImageEffects, BakesAtItsIntervalFadesAndFreesEachImage) {
    const test::FreshScene fresh;
    Trail trail;
    // An interval of 0 makes the first frame bake an image. The interval of 100 set afterwards
    // keeps more from coming, so the list can empty once this one has faded.
    trail.trail->_IntervalTime = 0;
    FrameLoop::RunFrame(1.0 / 60);
    ASSERT_EQ(trail.trail->_AfterImageList.size(), 1u);
    const Handle<AfterImage> first = trail.trail->_AfterImageList[0];
    trail.trail->_IntervalTime = 100;
    FrameLoop::RunFrame(1.0 / 60);
    // An image fades over one second, so a frame of 1/60 s leaves about 0.983.
    EXPECT_NEAR(first->_Alpha, 1 - 1.0f / 60, 1e-3) << "after its first frame";
    // A unit vector keeps its length although the object is scaled by 2, so the scale is not
    // applied through this matrix.
    EXPECT_THAT(first->_Matrix.MultiplyVector({1, 0, 0}), IsNear(Vector3(1, 0, 0), 1e-5f)) << "world scale undone";
    // Mesh and material are fetched now because the image itself is gone when they are checked.
    const Handle<Mesh> mesh = first->_Mesh;
    const Handle<Material> material = first->_Material;
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_NE(material, trail.skin->SharedMaterial());
    EXPECT_TRUE(material->IsKeywordEnabled("_ALPHABLEND_ON"));

    // With the frame already counted this makes 61 frames, just over the one second of life.
    for (int frame = 0; frame < 60; ++frame) {
        FrameLoop::RunFrame(1.0 / 60);
    }
    EXPECT_TRUE(trail.trail->_AfterImageList.empty()) << "gone after its second";
    EXPECT_FALSE(first);
    EXPECT_FALSE(mesh) << "its baked mesh goes with it";
    EXPECT_FALSE(material) << "and its material copy";
}

TEST(AfterImageEffects, ClosingOrHidingClearsTheTrail) {
    const test::FreshScene fresh;
    for (const bool close : {true, false}) {
        Trail trail;
        // 9 frames end at 0.45 s, between the second image at 0.4 s and a third at 0.6 s. Neither
        // image is near its end at one second, so only closing or hiding can empty the list in the
        // next frame.
        Pass(0.45f);
        ASSERT_EQ(trail.trail->_AfterImageList.size(), 2u);
        const Handle<Mesh> mesh = trail.trail->_AfterImageList[0]->_Mesh;
        if (close) {
            trail.trail->_OpenAfterImage = false;
        } else {
            trail.skin->SetEnabled(false);
        }
        FrameLoop::RunFrame(0.05);
        EXPECT_TRUE(trail.trail->_AfterImageList.empty());
        EXPECT_FALSE(mesh);
    }
}

// Looks for leaks by comparing the number of live objects after a warm-up with the number a minute
// later.
TEST(AfterImageEffects, AMinuteOfTrailsAndGhostsLeavesTheObjectsFlat) {
    const test::FreshScene fresh;
    Trail trail;
    Character hero;
    const auto churn = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // A ghost every 15 frames is one every 0.5 s, longer than its stay of 0.4 s, so the
            // previous copy is free by then. Static and moving copies take turns.
            if (frame % 15 == 0) {
                hero.ghost->CreateGhost(0.4f, frame % 30 == 0, true, "", false);
            }
            FrameLoop::RunFrame(1.0 / 30);
        }
    };
    // 4 seconds let the pool and the trail reach their steady size. 120 and 1800 are both
    // multiples of 30, so both counts are taken at the same point of the ghost cycle, 15 frames
    // after the last CreateGhost.
    churn(120);
    const int settled = LiveObjectCount();
    churn(1800);
    EXPECT_EQ(LiveObjectCount(), settled);
    EXPECT_LE(hero.ghost->mGhostList.size(), 3u) << "copies are reused";
}

TEST(AfterImageEffects, RenderingModesSetBlendDepthKeywordAndQueue) {
    const test::FreshScene fresh;
    struct Case {
        RenderingMode mode;
        int source, destination, zWrite, queue;
        const char* keyword;
    };
    Material& base = test::Stage::Solid(Color::White());
    for (const auto& [mode, source, destination, zWrite, queue, keyword] : {
             // A queue of -1 means that the copy must have the same queue as the base material,
             // and a null keyword that none of the three may be on.
             Case{RenderingMode::Opaque, 1, 0, 1, -1, nullptr},
             Case{RenderingMode::Cutout, 1, 0, 1, 2450, "_ALPHATEST_ON"},
             Case{RenderingMode::Fade, 5, 10, 0, 3000, "_ALPHABLEND_ON"},
             Case{RenderingMode::Transparent, 1, 10, 0, 3000, "_ALPHAPREMULTIPLY_ON"},
         }) {
        // Each case works on a copy, so base keeps the queue that the Opaque case and the last
        // check compare with.
        Material& material = base.Copy();
        // Switched on beforehand, so a mode that only enables its own keyword and leaves the
        // others alone would fail.
        material.EnableKeyword("_ALPHATEST_ON");
        AfterImageEffects::SetMaterialRenderingMode(material, mode);
        EXPECT_EQ(material.GetFloat("_SrcBlend"), source);
        EXPECT_EQ(material.GetFloat("_DstBlend"), destination);
        EXPECT_EQ(material.GetFloat("_ZWrite"), zWrite);
        if (queue >= 0) {
            EXPECT_EQ(material.GetRenderQueue(), queue);
        } else {
            EXPECT_EQ(material.GetRenderQueue(), base.GetRenderQueue()) << "the shader's own";
        }
        for (const char* each : {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"}) {
            // The null test comes first because a string_view must not be built from a null
            // pointer.
            EXPECT_EQ(material.IsKeywordEnabled(each), keyword && std::string_view(keyword) == each) << each;
        }
    }
    Material& untouched = base.Copy();
    // 7 is none of the modes listed above; such a value must leave the queue as it was.
    AfterImageEffects::SetMaterialRenderingMode(untouched, static_cast<RenderingMode>(7));
    EXPECT_EQ(untouched.GetRenderQueue(), base.GetRenderQueue());
}

}  // namespace
