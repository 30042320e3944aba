#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/texture/LayeredTextures.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;

/// A square facing the camera and a sun behind it, in a baked player's array material whose albedo slices are red,
/// green and white; the square's vertex colour chooses the slice.
class RoleArrayShader : public test::FreshSceneTest {
protected:
    RoleArrayShader() {
        m_stage.LookAt({0, 0, -4}, {0, 0, 0});
        test::PipelineStage::AddSun({0, 0, 1});
    }

    static Handle<Texture2DArray> Array(std::initializer_list<Color> slices, bool linear) {
        const Handle<Texture2DArray> array =
            CreateObject<Texture2DArray>(2, 2, static_cast<int>(slices.size()), TextureFormat::RGBA32, false, linear);
        int slice = 0;
        for (const Color& colour : slices) {
            array->SetPixels(std::vector<Color>(4, colour), slice++);
        }
        array->Apply(false);
        return array;
    }

    static Handle<Texture2D> Plain(const Color& colour) {
        const Handle<Texture2D> texture = CreateObject<Texture2D>(2, 2, TextureFormat::RGBA32, false, true);
        texture->SetPixels(std::vector<Color>(4, colour));
        texture->Apply(false);
        return texture;
    }

    Color Draw(const char* shader, const char* albedo, const char* normal, const Color& vertexColour,
               const std::map<std::string, Color>& maps = {}, const Color& tint = Color::White()) {
        Material& material = m_stage.NewMaterial(shader);
        material.SetColor("_Color", tint);
        for (const auto& [name, colour] : maps) {
            material.SetTexture(name, Plain(colour));
        }
        material.SetFloat("_Roughness", 1);
        material.SetFloat("_RimPower", m_rimPower);
        material.SetColor("_RimColor", Color::Blue());
        const Color flat(0.5f, 0.5f, 1, 1);
        material.SetTexture(albedo, Array({Color::Red(), Color::Green(), Color::White()}, false));
        material.SetTexture(normal, Array({flat, flat, flat}, true));
        material.SetTexture("_PBRMap", Array({Color::White(), Color::White(), Color::White()}, true));
        MeshRenderer& square = test::PipelineStage::AddShape(PrimitiveType::Quad, {0, 0, 0}, {3, 3, 3}, material);
        const Handle<Mesh> mesh = square.GetComponent<MeshFilter>()->GetMesh();
        mesh->SetColors(std::vector<Color>(mesh->VertexCount(), vertexColour));
        FrameLoop::RunFrame(0.02);
        const Color pixel = m_stage.PixelAt({0, 0, 0});
        DestroyImmediate(square.GetGameObject());
        return pixel;
    }

    test::PipelineStage m_stage{32, 32};
    float m_rimPower = 0;  ///< The blue rim light that a hit flashes.
};

TEST_F(RoleArrayShader, VertexAlphaChoosesTheSliceAndAFarHairIsTinted) {
    const test::GameLog log;
    struct Case {
        const char* shader;
        const char* albedo;
        const char* normal;
        Color vertex;
        Color dominant;  ///< Which channels must lead.
    };
    const Case cases[] = {
        {"character/RoleArray.shader", "_MainTex", "_BumpMap", Color(1, 1, 1, 0), Color(1, 0, 0)},
        {"character/RoleArray.shader", "_MainTex", "_BumpMap", Color(1, 1, 1, 0.1f), Color(0, 1, 0)},
        // White slice 2, tinted by (1, 0.5, 0): orange, whose linear half the window stores as 0.735.
        {"character/RoleArray.shader", "_MainTex", "_BumpMap", Color(0.3f, 0.15f, 0, 0.2f), Color(1, 0.735f, 0)},
        {"character/RoleSkinArray.shader", "_Diffuse", "_NormalMap", Color(1, 1, 1, 0.1f), Color(0, 1, 0)},
    };
    for (const Case& row : cases) {
        const Color pixel = Draw(row.shader, row.albedo, row.normal, row.vertex);
        SCOPED_TRACE(testing::Message() << row.shader << " alpha " << row.vertex.a);
        const float lead = std::max({pixel.r, pixel.g, pixel.b});
        ASSERT_GT(lead, 0.1f);
        EXPECT_NEAR(pixel.r / lead, row.dominant.r, 0.1f);
        EXPECT_NEAR(pixel.g / lead, row.dominant.g, 0.1f);
        EXPECT_NEAR(pixel.b / lead, row.dominant.b, 0.1f);
    }
    EXPECT_FALSE(log.HasErrors());
}

TEST_F(RoleArrayShader, TheTopsSkinMapsShadeTheBakedSkin) {
    const test::GameLog log;
    // Half the sun's light and some from all around, so that neither saturates.
    RenderSettings::Active().ambientSkyColor = Color(0.6f, 0.6f, 0.6f);
    const auto skin = [&](const std::map<std::string, Color>& maps) {
        return Draw("character/RoleSkinArray.shader", "_Diffuse", "_NormalMap", Color(1, 1, 1, 0.1f), maps,
                    Color(0.5f, 0.5f, 0.5f, 1));
    };
    const Color plain = skin({});
    ASSERT_GT(plain.g, 0.3f);
    ASSERT_LT(plain.g, 0.9f);

    // A blue makeup of full cover hides the green slice.
    const Color madeUp = skin({{"_makeupmask", Color(0, 0, 1, 1)}});
    EXPECT_GT(madeUp.b, 0.3f);
    EXPECT_GT(madeUp.b, 2 * madeUp.g);

    // A black ramp takes the sun away where the area mask marks skin, and only there; the ambient light stays.
    const Color unlit = skin({{"_LookUpMap", Color::Black()}, {"_areaMask", Color(1, 0, 0, 1)}});
    EXPECT_LT(unlit.g, plain.g * 0.6f);
    EXPECT_GT(unlit.g, 0.0f);
    EXPECT_NEAR(skin({{"_LookUpMap", Color::Black()}}).g, plain.g, 0.02f);

    // No occlusion in the material mask darkens the ambient part; a detail normal tilted away darkens the sun's.
    EXPECT_LT(skin({{"_MaterialTex", Color(0, 1, 0, 1)}}).g, plain.g - 0.02f);
    EXPECT_LT(skin({{"_DetailNormal", Color(1, 0.5f, 0.3f, 1)}}).g, plain.g - 0.02f);
    EXPECT_FALSE(log.HasErrors());
}

TEST_F(RoleArrayShader, AHitsRimLightsTheBakedLevel) {
    const test::GameLog log;
    for (const char* shader : {"character/RoleArray.shader", "character/RoleSkinArray.shader"}) {
        SCOPED_TRACE(shader);
        const bool skin = std::string(shader).find("Skin") != std::string::npos;
        const char* albedo = skin ? "_Diffuse" : "_MainTex";
        const char* normal = skin ? "_NormalMap" : "_BumpMap";
        m_rimPower = 0;
        const Color plain = Draw(shader, albedo, normal, Color(1, 1, 1, 0));
        // Facing the camera the rim gives a fifth of its power: 0.4 of blue, which the window stores as 0.66.
        m_rimPower = 2;
        const Color lit = Draw(shader, albedo, normal, Color(1, 1, 1, 0));
        EXPECT_LT(plain.b, 0.1f);
        EXPECT_NEAR(lit.b, 0.66f, 0.04f);
        EXPECT_NEAR(lit.r, plain.r, 0.02f);
    }
    EXPECT_FALSE(log.HasErrors());
}

}  // namespace
