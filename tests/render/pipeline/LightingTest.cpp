/*
 * Renders a wall under lamps, ambient light, lightmaps and fog, and compares pixels with values
 * worked out by hand in linear light. Grey turns such a value into the colour that the picture
 * stores, and Middle draws a new frame before it reads, so a change to the paint, the scene or the
 * asset shows in the next call. Further Pixel calls read the frame already drawn. Two tests check
 * the light constants instead of pixels, one through the shader globals and one by calling the
 * pass directly.
 */
#include "engine/base/Text.h"
#include "engine/graphics/Terrain.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/passes/SetupConstanstPass.h"
#include "tests/engine/graphics/support/GltfSquares.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;
using test::LooksLike;

/// Allows for the sheen of a rough surface.
constexpr int kSheen = 4;

/// The pixel of this much linear light.
Color Grey(float light) {
    return Color(light, light, light).Gamma();
}

/// Linear, and one pixel high.
Handle<Texture2D> Strip(const std::vector<Color>& colors) {
    // No mipmaps, and linear data, so the shader reads the numbers as they are given here. Point
    // filtering below keeps texels from blending: a strip of two gives the left half of the wall
    // one value and the right half the other.
    const Handle<Texture2D> texture =
        CreateObject<Texture2D>(static_cast<int>(colors.size()), 1, TextureFormat::RGBA32, false, true);
    texture->SetPixels(colors);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    return texture;
}

/// A wall of albedo one half fills the screen.
class LightingTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    // The light falls off as 1 / (1 + d * d), so an intensity of 101 gives 101 / (1 + 100) = 1 at
    // ten units. The range of 20 cuts it off regardless of that curve.
    static Light& AddLamp(LightType type, const Vector3& position, const Color& color) {
        Light& lamp = *GameObject::Create()->AddComponent<Light>();
        lamp.SetType(type);
        lamp.SetColor(color);
        lamp.SetRange(20);
        // Ten units away, this gives light of 1.
        lamp.SetIntensity(101);
        lamp.GetTransform()->SetPosition(position);
        return lamp;
    }

    // Draws a frame on each call, so it shows settings changed since the last one.
    static Color Middle() {
        RunFrame();
        return Pixel(32, 32);
    }

    // Has to be declared before wall, whose initializer uses it.
    Material& paint = Lit(Grey(0.5f));
    MeshRenderer& wall = AddQuad({0, 0, 64, 64}, paint);
    RenderSettings& scene = RenderSettings::Active();
};

TEST_F(LightingTest, SunAmbientAndEmissionAddUpInLinearLight) {
    EXPECT_THAT(Middle(), LooksLike(Color::Black()));
    EXPECT_THAT(HVPipeline::mainLightPos, IsNear(Vector4(0, 0, 1, 0)));

    // The direction has a length of 2 and a z of 1, so its cosine with the wall's normal is 0.5.
    // Times the albedo of a half that makes 0.25.
    AddSun({std::sqrt(3.0f), 0, 1});
    EXPECT_THAT(Middle(), LooksLike(Grey(0.25f), kSheen)) << "the sun is 60 degrees off the normal";
    scene.ambientSkyColor = Grey(0.2f);
    EXPECT_THAT(Middle(), LooksLike(Grey(0.36f), kSheen));
    // Emission is added without being scaled by the albedo: 0.36 + 0.3 = 0.66.
    paint.SetColor("_EmissionColor", Grey(0.3f));
    EXPECT_THAT(Middle(), LooksLike(Grey(0.66f), kSheen));
}

TEST_F(LightingTest, TheMainLightIsTheSunOrElseTheBrightest) {
    Light& red = AddSun(Vector3::Forward());
    red.SetColor(Color::Red());
    Light& green = AddSun(Vector3::Forward());
    green.SetColor(Color::Green());
    // Green is brighter though it was added second, so brightness decides and not order. It gives
    // 1.5 * 0.5 = 0.75, and red adds nothing, since a directional light that is not the main one
    // is left out.
    green.SetIntensity(1.5f);
    EXPECT_THAT(Middle(), LooksLike(Color(0, 0.75f, 0).Gamma(), kSheen));

    // A sun named by the scene wins over the brighter light: red at intensity 1 gives 0.5.
    scene.sun = &red;
    EXPECT_THAT(Middle(), LooksLike(Color(0.5f, 0, 0).Gamma(), kSheen));
    EXPECT_EQ(HVPipeline::mainLight, &red);

    // With the main light off the wall is black, so neither directional light comes back as an
    // additional one.
    EditAsset().mainLightRenderingMode = LightRenderingMode::Disabled;
    EXPECT_THAT(Middle(), LooksLike(Color::Black()));
}

TEST_F(LightingTest, APointLightEndsAtItsRangeAndASpotLightAtItsCone) {
    // A directional light comes first among the visible ones, and must not shift the lamp's slot.
    AddSun(Vector3::Back());
    Light& lamp = AddLamp(LightType::Point, {32.5f, 32.5f, -10}, Color::White());
    EXPECT_THAT(Middle(), LooksLike(Grey(0.5f), kSheen));
    // Ten pixels aside and ten units in front make a squared distance of 200, hence 101 / 201, and
    // the light arrives at 45 degrees, hence the root of a half.
    EXPECT_THAT(Pixel(42, 32), LooksLike(Grey(0.5f * 101 / 201 * std::sqrt(0.5f)), kSheen));
    // 18 aside and 10 in front is a distance of about 20.6, just past the range of 20.
    EXPECT_THAT(Pixel(50, 32), LooksLike(Color::Black()));

    lamp.SetType(LightType::Spot);
    // Half the angle is 30 degrees, so at ten units the cone has a radius of 5.77. Pixel 36 lies 4
    // from the axis and is lit; pixel 38 lies 6 from it and is not.
    lamp.SetSpotAngle(60);
    EXPECT_THAT(Middle(), LooksLike(Grey(0.5f), kSheen));
    EXPECT_GT(Pixel(36, 32).r, 0.6f);
    EXPECT_THAT(Pixel(38, 32), LooksLike(Color::Black()));
}

TEST_F(LightingTest, WhereThereIsNoLightTheConstantsGiveNoneAndTheLastMainLightIsKept) {
    Light& sun = AddSun(Vector3::Forward());
    RunFrame();
    // The first frame has made this the main light. Without it the position and colour go back to
    // neutral values, but the mainLight pointer stays, so a set pointer does not mean that a light
    // shines in this frame.
    sun.SetEnabled(false);
    RunFrame();
    const MaterialPropertyBlock& globals = Shader::Globals();
    EXPECT_EQ(HVPipeline::mainLight, &sun);
    EXPECT_THAT(HVPipeline::mainLightPos, IsNear(Vector4(0, 0, 1, 0)));
    EXPECT_THAT(globals.GetVector("_MainLightPosition"), IsNear(Vector4(0, 0, 1, 0)));
    EXPECT_THAT(globals.GetVector("_MainLightColor"), IsNear(Vector4(0, 0, 0, 1)));
    EXPECT_THAT(globals.GetVector("_AdditionalLightsCount"), IsNear(Vector4::Zero()));
    const struct {
        const char* name;
        Vector4 slot;
    } kSlots[] = {
        {"_AdditionalLightsPosition", {0, 0, 1, 0}},
        {"_AdditionalLightsColor", {0, 0, 0, 1}},
        {"_AdditionalLightsAttenuation", {1, 0, 0, 1}},
        {"_AdditionalLightsSpotDir", {0, 0, 1, 0}},
    };
    for (const auto& row : kSlots) {
        // The array keeps its full length of four with no lamps at all, and each slot must hold
        // neutral values, with a black colour, rather than what an earlier frame left there.
        const std::vector<Vector4> slots = globals.GetVectorArray(row.name);
        EXPECT_EQ(slots.size(), 4) << row.name;
        for (const Vector4& slot : slots) {
            EXPECT_THAT(slot, IsNear(row.slot)) << row.name;
        }
    }
}

TEST(LightConstants, ASpotLightWithoutALightOfTheSceneNarrowsItsInnerConeByTheTangent) {
    const test::FreshScene fresh;
    // The light handle is left empty, so the inner cone has to be derived from the spot angle
    // alone.
    const VisibleLight spot = {.lightType = LightType::Spot, .range = 10, .spotAngle = 60};
    const LightConstants light = SetupConstanstPass::InitializeLightConstants(std::span(&spot, 1), 0);
    // The inner half angle is atan(tan(30) * 46 / 64) = 22.54 degrees.
    const float cosInner = 0.923632f;
    const float cosOuter = std::sqrt(3.0f) / 2;
    // The last two numbers form a scale and an offset for the cosine of the angle, about 17.36 and
    // -15.03. The outer cosine 0.866 then maps to 0 and the inner one 0.9236 to 1.
    EXPECT_THAT(light.attenuation,
                IsNear(Vector4(1, 0, 1 / (cosInner - cosOuter), -cosOuter / (cosInner - cosOuter)), 0.01f));
    EXPECT_THAT(light.spotDirection, IsNear(Vector4(0, 0, -1, 0)));
    // The divisor 100 is the range of 10 squared.
    EXPECT_THAT(light.position, IsNear(Vector4(0, 0, 0, -2.778f / 100)));
}

TEST_F(LightingTest, TheAssetDecidesHowManyLampsAnObjectGetsAndWhere) {
    // Red alone would light one channel, red and yellow two, and the blue lamp a third. Blue is
    // the weakest at the wall, with 30 / 226 = 0.13 against 1 and about 0.75 for the others, and
    // is the one dropped.
    AddLamp(LightType::Point, {32, 32, -10}, Color::Red());
    AddLamp(LightType::Point, {32, 32, -11}, Color::Red()).SetColor({0.9f, 0.9f, 0});
    AddLamp(LightType::Point, {32, 32, -15}, Color::Blue()).SetIntensity(30);
    const auto channels = [] { return (Middle().r > 0) + (Pixel(32, 32).g > 0) + (Pixel(32, 32).b > 0); };
    EXPECT_EQ(channels(), 2) << "two at most, whatever the asset says";

    EditAsset().additionalLightsRenderingMode = LightRenderingMode::PerVertex;
    EXPECT_EQ(channels(), 0) << "the wall's corners are out of range";
    // Shrinking the wall brings its corners into range, and the light computed there is
    // interpolated across to the middle.
    wall.GetTransform()->SetLocalScale({4, 4, 1});
    EXPECT_EQ(channels(), 2);

    EditAsset().additionalLightsRenderingMode = LightRenderingMode::Disabled;
    EXPECT_EQ(channels(), 0);
}

TEST_F(LightingTest, ANormalMapTurnsTheSurface) {
    // The light comes from the right at 45 degrees. A normal turned left is at a right angle to it
    // and gets nothing, while one turned right faces it and gives the full 0.5.
    AddSun({-1, 0, 1});
    paint.EnableKeyword("_NORMALMAP");
    // 45 degrees to the left, and to the right.
    paint.SetTexture("_BumpMap", Strip({{0.146f, 0.5f, 0.854f}, {0.854f, 0.5f, 0.854f}}));
    RunFrame();
    EXPECT_LT(Pixel(16, 32).r, 0.1f);
    EXPECT_THAT(Pixel(48, 32), LooksLike(Grey(0.5f), kSheen));
}

TEST(ImportedLitMaterial, ReadsEachMapFromTheUVSetThatItNames) {
    const test::FreshScene fresh;
    // Each map finds white on UV set 1 and black on set 0. Under white ambient light, a matt material of half albedo
    // shows Grey(0.5), unless a map darkens it; white metal shows black, as nothing is reflected.
    const struct {
        const char* map;
        // The last case turns the pattern round: it leaves metallicFactor at glTF's default of 1,
        // so white in the map keeps the metal, which shows black, and black in the map makes it
        // matt.
        Color onSet1;
        Color onSet0;
    } cases[] = {
        {R"("pbrMetallicRoughness": {"metallicFactor": 0, "baseColorFactor": [0.5, 0.5, 0.5, 1],
                                     "baseColorTexture": {"index": 0, "texCoord": SET}})",
         Grey(0.5f), Color::Black()},
        {R"("pbrMetallicRoughness": {"metallicFactor": 0, "baseColorFactor": [0, 0, 0, 1]}, "emissiveFactor": [1, 1, 1],
            "emissiveTexture": {"index": 0, "texCoord": SET})",
         Color::White(), Color::Black()},
        {R"("pbrMetallicRoughness": {"metallicFactor": 0, "baseColorFactor": [0.5, 0.5, 0.5, 1]},
            "occlusionTexture": {"index": 0, "texCoord": SET})",
         Grey(0.5f), Color::Black()},
        {R"("pbrMetallicRoughness": {"baseColorFactor": [0.5, 0.5, 0.5, 1],
                                     "metallicRoughnessTexture": {"index": 0, "texCoord": SET}})",
         Color::Black(), Grey(0.5f)},
    };
    // A column for each case, set 1 above set 0, as a viewer of the file sees them.
    std::vector<test::GltfSquare> squares;
    for (int column = 0; column < std::ssize(cases); ++column) {
        for (const int set : {0, 1}) {
            const std::string map = Text::Replace(cases[column].map, "SET", std::to_string(set));
            // Columns sit at -3.75, -1.25, 1.25 and 3.75. Scaled by 12 around x = 64 they land on
            // pixels 19, 49, 79 and 109, which the x below computes; the rows land 12 pixels above
            // and below the middle.
            squares.push_back({2.5f * static_cast<float>(column) - 3.75f, set == 1 ? 1.0f : -1.0f, "{" + map + "}"});
        }
    }
    test::PipelineStage stage(128, 64);
    test::AddGltfSquares(stage.Content(), "Maps", squares, Color::Black(), Color::White());
    stage.Content().Add("Maps.gltf.options", R"({"shader": "Shaders/scene/Lit.shader"})");
    RenderSettings::Active().ambientSkyColor = Color::White();
    RenderSettings::Active().reflectionIntensity = 0;
    GameObject& shown =
        *Instantiate(&stage.Content().Load<GameObject>("Maps.gltf"), {64, 32, 0}, Quaternion::Euler(0, 180, 0));
    shown.GetTransform()->SetLocalScale(Vector3::One() * 12);
    test::Stage::RunFrame();
    test::Stage::Screenshot("lighting-uv-sets");
    for (int column = 0; column < std::ssize(cases); ++column) {
        const int x = 64 + 30 * column - 45;
        EXPECT_THAT(test::Stage::Pixel(x, 32 + 12), LooksLike(cases[column].onSet1)) << cases[column].map;
        EXPECT_THAT(test::Stage::Pixel(x, 32 - 12), LooksLike(cases[column].onSet0)) << cases[column].map;
    }
}

TEST_F(LightingTest, AlphaCutsOutOrBlends) {
    scene.ambientSkyColor = Color::White();
    scene.reflectionIntensity = 0;
    EditAsset().supportHDR = true;
    paint.SetMainTexture(Strip({{1, 1, 1, 0.25f}, {1, 1, 1, 0.75f}}));
    RunFrame();
    // Without a keyword the texture's alpha has no effect, and both halves are drawn in full.
    EXPECT_EQ(CountPixels(Grey(0.5f)), 64 * 64);

    // The cutoff lies between the two alphas: 0.25 is cut away to the black behind, and 0.75 stays
    // at full strength.
    paint.EnableKeyword("_ALPHATEST_ON");
    RunFrame();
    EXPECT_THAT(Pixel(16, 32), LooksLike(Color::Black()));
    EXPECT_THAT(Pixel(48, 32), LooksLike(Grey(0.5f)));

    // Replaces the keyword list, so alpha testing ends as well; otherwise the left half would
    // still be cut out. Blended over black in linear light it gives 0.25 * 0.5 = 0.125.
    paint.SetShaderKeywords({"_ALPHABLEND_ON"});
    paint.SetInt("_SrcBlend", static_cast<int>(BlendMode::SrcAlpha));
    paint.SetInt("_DstBlend", static_cast<int>(BlendMode::OneMinusSrcAlpha));
    paint.SetRenderQueue(RenderQueue::kTransparent);
    RunFrame();
    EXPECT_THAT(Pixel(16, 32), LooksLike(Grey(0.125f)));
}

TEST_F(LightingTest, ALightmapReplacesTheSunUnlessItHasAShadowMask) {
    AddSun(Vector3::Forward());
    scene.lightmaps = {{.lightmapColor = Strip({{0.4f, 0.4f, 0.4f}})}};
    wall.SetLightmapIndex(0);
    // The baked 0.4 times the albedo of a half. The sun, which would add 0.5, is left out.
    EXPECT_THAT(Middle(), LooksLike(Grey(0.2f), kSheen));
    // With a mask the sun returns, scaled by the mask's red: (0.4 + 0.6) * 0.5 = 0.5.
    scene.lightmaps[0].shadowMask = Strip({{0.6f, 0, 0}});
    EXPECT_THAT(Middle(), LooksLike(Grey(0.5f), kSheen));
}

TEST_F(LightingTest, AMetalMirrorsTheSkyExceptAtTheLowestQuality) {
    scene.ambientMode = AmbientMode::Trilight;
    scene.ambientSkyColor = Grey(0.8f);
    scene.ambientEquatorColor = Grey(0.4f);
    scene.ambientGroundColor = Color::Black();
    paint.SetMainColor(Color::White());
    paint.SetFloat("_Metallic", 1);
    paint.SetFloat("_Roughness", 0);
    // Tilted by 45 degrees, the wall reflects the view ray straight up, so a smooth white metal
    // shows the sky colour of 0.8 and neither the equator nor the ground.
    wall.GetTransform()->SetRotation(Quaternion::Euler({45, 0, 0}));
    EXPECT_THAT(Middle(), LooksLike(Grey(0.8f)));
    CustomGraphicsSettings::sceneQuality = eGradeSettingLevel::Low;
    EXPECT_THAT(Middle(), LooksLike(Grey(0.4f)));
}

TEST_F(LightingTest, FogCoversLitAndUnlitThingsByTheirDistance) {
    scene.fog = true;
    scene.fogMode = FogMode::Linear;
    scene.fogColor = Color::White();
    // The expected quarter fits a wall 100 units from the camera: 100 / 400 = 0.25 of white over
    // an unlit black wall.
    scene.fogEndDistance = 400;
    EXPECT_THAT(Middle(), LooksLike(Grey(0.25f)));

    Material& unlit = NewMaterial("scene/Unlit.shader");
    unlit.SetMainColor(Color::Red());
    wall.SetSharedMaterial(&unlit);
    // The same quarter of fog over red: three quarters of red plus a quarter of white gives (1,
    // 0.25, 0.25).
    EXPECT_THAT(Middle(), LooksLike(Color(1, 0.25f, 0.25f).Gamma()));
}

TEST_F(LightingTest, VertexFogRisesFromItsStartToItsCutOff) {
    // This fog is worked out at the corners, so a small wall keeps them at nearly the distance of
    // its middle.
    wall.GetTransform()->SetLocalScale({4, 4, 1});
    Shader::Globals().SetColor("_m_FogColor", Color::White());
    Shader::Globals().SetFloat("_m_FogStartDistance", 50);
    Shader::Globals().SetFloat("_m_FogCutoffDistance", 250);
    EXPECT_THAT(Middle(), LooksLike(Color::Black()));
    // The globals alone change nothing, as the black picture shows; the keyword turns the fog on.
    // At 100 units it is (100 - 50) / (250 - 50) = 0.25.
    Shader::EnableKeyword("_VERTEX_FOG");
    EXPECT_THAT(Middle(), LooksLike(Grey(0.25f)));
}

TEST_F(LightingTest, ADirectionTextureBrightensWhatFacesTheBakedLight) {
    scene.lightmaps = {{.lightmapColor = Strip({{0.4f, 0.4f, 0.4f}})}};
    wall.SetLightmapIndex(0);
    // The wall faces -z and has an albedo of a half. Facing the light it keeps all of it, across it a half and turned
    // away none; the weight in alpha divides it.
    const struct {
        Color direction;
        // Undirected, the baked light gives 0.4 * 0.5 = 0.2. The rows multiply that by 1, 0.5, 0
        // and, with a weight of a half, 1 / 0.5 = 2.
        float grey;
    } kCases[] = {
        {{0.5f, 0.5f, 0, 1}, 0.2f},
        {{1, 0.5f, 0.5f, 1}, 0.1f},
        {{0.5f, 0.5f, 1, 1}, 0},
        {{0.5f, 0.5f, 0, 0.5f}, 0.4f},
    };
    for (const auto& row : kCases) {
        scene.lightmaps[0].lightmapDir = Strip({row.direction});
        EXPECT_THAT(Middle(), LooksLike(Grey(row.grey))) << row.direction.b << " " << row.direction.a;
    }
    // Without the texture the light must be back at its undirected value.
    scene.lightmaps[0].lightmapDir = {};
    EXPECT_THAT(Middle(), LooksLike(Grey(0.2f)));
}

TEST_F(LightingTest, TheDayNightVariantBlendsTheMaskChannelsByPhaseAndStep) {
    AddSun(Vector3::Forward());
    scene.lightmaps = {{.lightmapColor = Strip({Color::Black()}), .shadowMask = Strip({{0.2f, 0.6f, 0.8f}})}};
    wall.SetLightmapIndex(0);
    EXPECT_THAT(Middle(), LooksLike(Grey(0.1f), kSheen)) << "without the variant the mask's red is the shadow";

    Shader::EnableKeyword("_DAYNIGHTLIGHTMAP");
    MaterialPropertyBlock& globals = Shader::Globals();
    const struct {
        Vector4 states;
        Vector4 step;
        float weight;
        // Each share is a blend of two shadow values halfway, with 1 for no shadow. The mask holds
        // 0.2, 0.6 and 0.8, so the dawn gives (1 + 0.2) / 2 = 0.6 and red to green (0.2 + 0.6) / 2
        // = 0.4. The lightmap is black, so the pixel is the share times the albedo.
        float sunShare;
    } kCases[] = {
        {{1, 0, 0, 0}, {}, 0.5f, 0.6f},            // the dawn, from no shadow to red
        {{0, 1, 0, 0}, {1, 0, 0, 0}, 0.5f, 0.4f},  // the first step of a slice, red to green
        {{0, 1, 0, 0}, {0, 1, 0, 0}, 0.5f, 0.7f},  // the second, green to blue
        {{0, 0, 1, 0}, {}, 0.5f, 0.9f},            // the evening, from blue to no shadow
        {{0, 0, 0, 1}, {}, 0.5f, 1},               // the night has none
    };
    for (const auto& row : kCases) {
        globals.SetVector("_ShadowStates", row.states);
        globals.SetVector("_ShadowStates1", row.step);
        globals.SetFloat("_ShadowLerpValue", row.weight);
        EXPECT_THAT(Middle(), LooksLike(Grey(0.5f * row.sunShare), kSheen)) << "a sun share of " << row.sunShare;
    }
    Shader::DisableKeyword("_DAYNIGHTLIGHTMAP");
}

TEST_F(LightingTest, ATerrainDrawsItsGridWithItsLightmap) {
    wall.SetEnabled(false);
    const Handle<TerrainData> data = CreateObject<TerrainData>();
    data->SetResolution(3, 3);
    // Three samples across 4 units make cells of 2. Heights are fractions of the y size, so 0.5
    // means 1 unit, and the last three values are the far row.
    data->size = {4, 2, 4};
    // The far row rises to 1 m.
    data->SetHeights({0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 0.5f});
    Terrain& terrain = *GameObject::Create("Ground")->AddComponent<Terrain>();
    terrain.terrainData = data;
    terrain.SetSharedMaterial(&paint);
    scene.lightmaps = {{.lightmapColor = Strip({{0.2f, 0.2f, 0.2f}, {0.6f, 0.6f, 0.6f}})}};
    terrain.SetLightmapIndex(0);
    LookAt({2, 6, -1}, {2, 0, 1.5f});
    RunFrame();
    Screenshot("terrain_lightmap");
    // At x = 1 the grid reads the left texel, 0.2 * 0.5 = 0.1, and at x = 3 the right one, 0.6 *
    // 0.5 = 0.3. Both points have z = 1, in front of the slope.
    EXPECT_THAT(PixelAt({1, 0, 1}), LooksLike(Grey(0.1f)));
    EXPECT_THAT(PixelAt({3, 0, 1}), LooksLike(Grey(0.3f)));
    EXPECT_THAT(terrain.GetBounds().Max().y, testing::FloatEq(1));

    // The scale and offset move the grid's lightmap coordinates: all of it into the right texel.
    terrain.SetLightmapScaleOffset({0.4f, 1, 0.55f, 0});
    RunFrame();
    EXPECT_THAT(PixelAt({1, 0, 1}), LooksLike(Grey(0.3f)));

    data->SetHeights(std::vector<float>(9, 0));
    RunFrame();
    EXPECT_THAT(terrain.GetBounds().Max().y, testing::FloatEq(0)) << "the grid is not made again after a change";
}

}  // namespace
