/*
 * Tests the components that sample light probes and write the result into a renderer's property
 * block for the lit shader. ProbeOf turns a known light into probe coefficients, AddProbes spreads
 * them over a box, and a frame or a forced update makes a component bake. The tests then read the
 * block or the picture. A bake also switches the renderer's probe usage off, and Watch and Baked
 * use this to find the frame in which it happened.
 */
#include <gtest/gtest.h>

#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/lighting/LightProbeGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "render/lighting/probe/ZeravSHL2.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using Halvar::SRP::CustomGraphicsSettings;
using Mode = EncodeExtractLightInfo::EncodeMode;

/// The engine's probe form of a light of `color` from `from` and a constant `ambient`.
SphericalHarmonics ProbeOf(const Vector3& from, const Vector3& color, const Vector3& ambient) {
    ZeravSHL2Data raw = ZeravSH_DirectionalLightProjector::Project(from, color);
    // Coefficient 0 is the constant term of spherical harmonics, the same in all directions, so
    // the ambient light is added there and nowhere else.
    raw.sh9Data[0] += ambient * IntensityExtractor::AMBIENT;
    const ZeravSHL2ScaledData scaled = ZeravSH_CosConvolveProjector::Project(raw);
    SphericalHarmonics probe{};
    for (int k = 0; k < 9; ++k) {
        const Vector3& s = scaled.scaledSHData[k];
        // A coefficient holds red, green and blue; the fourth channel is not used and stays 0.
        probe.coefficients[k] = Color(s.x, s.y, s.z, 0);
    }
    return probe;
}

/// Eight probes at the corners of a box around `center`, all with one sample.
Handle<LightProbeGroup> AddProbes(const Vector3& center, float half, const SphericalHarmonics& probe) {
    const Handle<LightProbeGroup> group = GameObject::Create("Probes")->AddComponent<LightProbeGroup>();
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of the corner number choose the signs of x, y and z: corner 5 is binary
        // 101 and gives +x, -y, +z.
        group->probePositions.push_back(
            center + Vector3((corner & 1) ? half : -half, (corner & 2) ? half : -half, (corner & 4) ? half : -half));
        // Probes and positions are matched by index. With the same probe at all corners, blending
        // gives the same light anywhere in the box.
        group->bakedProbes.push_back(probe);
    }
    // Called once both lists are complete, so the group is not taken up with positions that still
    // lack their probes.
    group->MarkChanged();
    return group;
}

/// A white ball before the camera, in a place lit by red probes from the camera's side.
class ProbeLighting : public test::FreshSceneTest {
protected:
    ProbeLighting() {
        // The ball has a radius of 1.5, so its point nearest the camera is (0, 0, -1.5), the one
        // that several tests read.
        m_stage.LookAt({0, 0, -6}, {0, 0, 0});
        m_ball = &test::PipelineStage::AddShape(PrimitiveType::Sphere, {}, {3, 3, 3}, m_stage.Lit(Color::White()));
        AddProbes({}, 5, ProbeOf({0, 0, -1}, {0.8f, 0, 0}, {0.1f, 0, 0}));
    }

    /// Marks the renderer so that the next bake shows: a bake leaves its probe usage off.
    static void Watch(Renderer& renderer) { renderer.SetLightProbeUsage(LightProbeUsage::BlendProbes); }
    // Says that a bake took place only if the usage was something else before; call Watch first to
    // detect a later bake.
    static bool Baked(const Renderer& renderer) { return renderer.GetLightProbeUsage() == LightProbeUsage::Off; }

    static MaterialPropertyBlock BlockOf(const Renderer& renderer) {
        // Holds the values at the time of the call, so a test asks again after each bake.
        MaterialPropertyBlock block;
        renderer.GetPropertyBlock(block);
        return block;
    }

    test::PipelineStage m_stage{64, 64};
    Handle<MeshRenderer> m_ball;
};

TEST_F(ProbeLighting, ABaseComponentWithoutARendererTurnsItselfOff) {
    const Handle<ZeravSHL2> lone = GameObject::Create("Lone")->AddComponent<ZeravSHL2>();
    // The component is still on when added; it looks for its renderer and gives up within this
    // frame.
    m_stage.RunFrame();
    EXPECT_FALSE(lone->IsEnabled());
}

TEST_F(ProbeLighting, TheDefaultsWriteTheSimpleVectorsThatTheLitShaderShows) {
    // The same pixel with probe lighting off gives the base that the lit reading must exceed.
    const Color unlit = [&] {
        m_ball->SetLightProbeUsage(LightProbeUsage::Off);
        m_stage.RunFrame();
        return m_stage.PixelAt({0, 0, -1.5f});
    }();
    const Handle<ZeravSHL2> probe = m_ball->GetGameObject()->AddComponent<ZeravSHL2>();
    m_stage.RunFrame();
    m_stage.Screenshot("probe-lit-ball");
    const MaterialPropertyBlock block = BlockOf(*m_ball);
    EXPECT_TRUE(block.Has("_ZeravSH_H") && block.Has("_ZeravSH_D") && block.Has("_ZeravSH_A"));
    // The vectors of the other packings and the extras must be absent: by default a bake writes
    // the simple form alone.
    EXPECT_FALSE(block.Has("_Slot1") || block.Has("_DAOStrength") || block.Has("_SHAr"));
    EXPECT_TRUE(Baked(*m_ball));
    EXPECT_NEAR(block.GetVector("_ZeravSH_D").z, -1, 1e-3f) << "the light comes from the camera's side";
    // Recovers the 0.8 of red that ProbeOf put in, so the whole way through projection, blending
    // and extraction keeps the strength.
    EXPECT_NEAR(block.GetVector("_ZeravSH_H").x, 0.8f, 1e-2f);

    const Color lit = m_stage.PixelAt({0, 0, -1.5f});
    EXPECT_GT(lit.r, unlit.r + 0.3f);
    EXPECT_LT(lit.g, 0.1f);

    // Its ambient share is held back by "_DAOStrength".
    probe->useDAO = true;
    probe->daoParam = 0;
    // Writes the block at once, so the next check needs no frame. The frame after it is only for
    // the picture.
    probe->ForceUpdateSHParam();
    EXPECT_EQ(BlockOf(*m_ball).GetFloat("_DAOStrength"), 0);
    m_stage.RunFrame();
    // This point is at the ball's edge, where the surface faces sideways to the light and the
    // ambient share counts most.
    const Color rim = m_stage.PixelAt({1.45f, 0, -0.2f});
    EXPECT_LT(rim.r, lit.r);
}

TEST_F(ProbeLighting, EachPackingLightsAPropAlike) {
    struct Row {
        Mode mode;
        const char* keyword;
    };
    // The component's mode and the shader's keyword must name the same packing, since the shader
    // unpacks what the component wrote.
    const Row rows[] = {{Mode::Simple, nullptr}, {Mode::Compact, "_ZERAVSH_COMPACT"}, {Mode::Fast, "_ZERAVSH_FAST"}};
    std::vector<Color> seen;
    for (const Row& row : rows) {
        // A new material for each row, so that the keyword of one row is not still on in the next.
        Material& material = m_stage.Lit(Color::White());
        if (row.keyword) {
            material.EnableKeyword(row.keyword);
        }
        m_ball->SetSharedMaterial(&material);
        // Removes the vectors of the previous packing, which could otherwise light the ball in
        // place of the new ones.
        m_ball->ClearPropertyBlock();
        const Handle<ZeravSHL2> probe = m_ball->GetGameObject()->AddComponent<ZeravSHL2>();
        probe->encodeMode = row.mode;
        m_stage.RunFrame();
        // An off-centre point, where the surface is tilted and a wrong light direction would
        // change the colour.
        seen.push_back(m_stage.PixelAt({0.5f, 0.5f, -1.3f}));
        // Destroyed at once, so that two components never write to the same ball in the next
        // round.
        DestroyImmediate(probe.Get());
    }
    // Guards the comparisons below, which three equally black balls would pass too.
    EXPECT_GT(seen[0].r, 0.3f);
    EXPECT_THAT(seen[1], test::LooksLike(seen[0], 3));
    EXPECT_THAT(seen[2], test::LooksLike(seen[0], 3));
}

/// A character of two balls; the second is the one sampled.
class CharacterProbes : public ProbeLighting {
protected:
    CharacterProbes() {
        m_body = m_ball;
        m_head =
            &test::PipelineStage::AddShape(PrimitiveType::Sphere, {0, 2, 0}, {1, 1, 1}, m_stage.Lit(Color::White()));
        // The head becomes a child before the component is added, so that the component finds both
        // renderers for its group.
        m_head->GetTransform()->SetParent(m_body->GetTransform());
        m_character = m_body->GetGameObject()->AddComponent<ZeravSHL2Character>();
    }

    /// Frames of a sixtieth of a second until the sampled renderer bakes, at most `limit`.
    int FramesToBake(int limit) {
        // The count starts at the call, and a bake ends it, so consecutive calls measure the time
        // from one bake to the next. The result counts from 1; -1 means no bake within the limit
        // and fails the lower bounds below.
        Watch(*m_head);
        for (int frame = 1; frame <= limit; ++frame) {
            m_stage.RunFrame();
            if (Baked(*m_head)) {
                return frame;
            }
        }
        return -1;
    }

    Handle<MeshRenderer> m_body;
    Handle<MeshRenderer> m_head;
    Handle<ZeravSHL2Character> m_character;
};

TEST_F(CharacterProbes, ItBakesFirstAtItsFirstFrameThenByTimeAndDistance) {
    // An assertion, because the later counts are measured from this first bake.
    ASSERT_EQ(FramesToBake(1), 1);
    EXPECT_EQ(m_character->RenderGroup().size(), 2u);
    EXPECT_TRUE(BlockOf(*m_body).Has("_ZeravSH_H")) << "every renderer of the group";

    // Standing still: once more than 3 s have passed, and not before.
    const int idle = FramesToBake(200);
    // 3 s at 60 frames a second are 180 frames; the small margin allows for rounding in the added
    // frame times.
    EXPECT_GE(idle, 180);
    EXPECT_LE(idle, 182);

    // Moved by 0.9 m: only at the idle limit again. By 1.1 m: at the end of the 1 s floor.
    m_body->GetTransform()->SetPosition({0.9f, 0, 0});
    EXPECT_GE(FramesToBake(200), 180);
    // The distance is taken from the place of the last bake: 2.0 - 0.9 = 1.1 m, which is over the
    // 1 m limit. The bake then comes after 1 s, or about 60 frames.
    m_body->GetTransform()->SetPosition({2.0f, 0, 0});
    const int moved = FramesToBake(200);
    EXPECT_GE(moved, 59);
    EXPECT_LE(moved, 61);
}

TEST_F(CharacterProbes, ANewActiveSceneBakesAtOnce) {
    ASSERT_EQ(FramesToBake(1), 1);
    const std::shared_ptr<Scene> other = SceneManager::CreateScene("Other");
    SceneManager::SetActiveScene(*other);
    // Neither the 1 s floor nor the 3 s limit has passed, and the character has not moved, so the
    // change of scene alone causes this bake.
    EXPECT_EQ(FramesToBake(2), 1);
}

TEST_F(CharacterProbes, OnlyTheHighestCharacterQualityGetsTheEngineConstants) {
    // The grade is static, so it is kept here and put back at the end for the tests that follow.
    const auto quality = CustomGraphicsSettings::characterQuality;
    CustomGraphicsSettings::characterQuality = eGradeSettingLevel::High;
    m_stage.RunFrame();
    EXPECT_FALSE(BlockOf(*m_head).Has("_SHAr"));
    CustomGraphicsSettings::characterQuality = eGradeSettingLevel::Supreme;
    // Applies the new grade without waiting for the time or distance limits.
    m_character->ForceUpdateSHParam();
    const MaterialPropertyBlock block = BlockOf(*m_head);
    EXPECT_TRUE(block.Has("_SHAr") && block.Has("_SHC"));
    EXPECT_EQ(block.GetVector("_SHC").w, 1);
    CustomGraphicsSettings::characterQuality = quality;
}

TEST_F(CharacterProbes, AScaleForAnotherPlayerThatShouldResetLeavesItOffWithoutAGroup) {
    m_stage.RunFrame();
    m_character->UpdateLightProbeScale(0.5f, true, false, true);
    EXPECT_EQ(BlockOf(*m_body).GetFloat("_SHLightScale"), 0.5f);
    EXPECT_TRUE(m_character->IsEnabled());
    EXPECT_EQ(m_character->RenderGroup().size(), 2u);

    m_character->UpdateLightProbeScale(0.25f, false, false, true);
    // The scale still reaches the head, so it is written before the group is emptied. The second
    // argument, false here and true above, makes the difference.
    EXPECT_EQ(BlockOf(*m_head).GetFloat("_SHLightScale"), 0.25f);
    EXPECT_FALSE(m_character->IsEnabled());
    EXPECT_TRUE(m_character->RenderGroup().empty());

    // Let go: 0 once, and nothing written when it is 0 already.
    m_character->UpdateLightProbeScale(0.25f, true, false, false);
    m_character->OnDispose();
    EXPECT_EQ(BlockOf(*m_head).GetFloat("_SHLightScale"), 0);
    m_character->InitRenderGroup(true);
    m_character->UpdateLightProbeScale(0, true, false, false);
    // Clears the earlier 0 from the block, so that a new write by OnDispose would show.
    m_head->ClearPropertyBlock();
    m_character->OnDispose();
    EXPECT_FALSE(BlockOf(*m_head).Has("_SHLightScale"));
}

TEST_F(ProbeLighting, ADynamicObjectBakesInTheFrameItMoves) {
    m_ball->GetGameObject()->AddComponent<ZeravSHL2Dynamic>();
    m_stage.RunFrame();
    ASSERT_TRUE(Baked(*m_ball));
    Watch(*m_ball);
    m_stage.RunFrame();
    EXPECT_FALSE(Baked(*m_ball)) << "it has not moved";
    // One millimetre is enough: unlike the character, this component has no distance limit or
    // waiting time.
    m_ball->GetTransform()->SetPosition({0.001f, 0, 0});
    m_stage.RunFrame();
    EXPECT_TRUE(Baked(*m_ball));
}

TEST_F(ProbeLighting, AWalkFromRedProbesToBlueOnesTurnsTheLitSide) {
    // The blue box spans x = 15 to 25 and the red one -5 to 5, so they do not overlap. The light
    // direction is the same in both; the colour differs.
    AddProbes({20, 0, 0}, 5, ProbeOf({0, 0, -1}, {0, 0, 0.8f}, {0, 0, 0.1f}));
    m_ball->GetGameObject()->AddComponent<ZeravSHL2Dynamic>();
    m_stage.RunFrame();
    EXPECT_GT(m_stage.PixelAt({0, 0, -1.5f}).r, 0.3f);
    m_ball->GetTransform()->SetPosition({20, 0, 0});
    // The camera moves along with the ball, so the pixel read below is the same point of the ball
    // as before.
    m_stage.LookAt({20, 0, -6}, {20, 0, 0});
    m_stage.RunFrame();
    const Color blue = m_stage.PixelAt({20, 0, -1.5f});
    EXPECT_GT(blue.b, 0.3f);
    // Low red shows that the old probe values were replaced and not mixed with the new ones.
    EXPECT_LT(blue.r, 0.1f);
}

}  // namespace
