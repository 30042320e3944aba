#include "engine/graphics/Texture2D.h"
#include "render/pipeline/passes/FarViewItem.h"
#include "render/pipeline/setups/HVUIRendererSetup.h"
#include "render/shadows/character/MWCharacterUniqueShadow.h"
#include "render/shadows/character/MWShadowCaster.h"
#include "render/shadows/projector/MWProjectorForSRP.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;
using BraskEngine::MWCopyTransparentSRP;
using BraskEngine::MWProjectorForSRP;
using BraskEngine::MWShadowCaster;
using test::LooksLike;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kUILayer = 5;
constexpr Vector3 kSunDirection = {1, -1, 0};
/// The view's depth at these ground points lies in each of the default cascades (3.6, 10, 24 and 50), then beyond.
constexpr float kDistances[] = {2, 7, 17, 36, 70};
/// Ground lit by the sun at 45 degrees.
const float kSunlit = Color(0.707f, 0, 0).Gamma().r;
/// The packed float format has five or six bits to a channel.
constexpr int kHdrSteps = 3;

/// Opaque green on the half u > 0.5 only.
Handle<Texture2D> LeafTexture() {
    const Handle<Texture2D> texture = CreateObject<Texture2D>(2, 1, TextureFormat::RGBA32, false, true);
    const std::vector<Color> texels = {Color::Clear(), Color::Green()};
    texture->SetPixels(texels);
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    return texture;
}

/// Everything at once, as the sample's pipeline asset has it, in a 1280x720 picture. The camera stands 2 high at the
/// origin and looks along z, down onto white ground that the sun lights from the left at 45 degrees.
/// - Slabs far above to the left, out of view, shadow the ground right of the middle at each distance of `kDistances`.
/// - A player at (-2, 0, 4) wears a brim at height 1.5 over the left half of its unit body, which shades the right half
///   of its top. A statue of the same shapes, in a scene shader, stands at (2, 0, 4).
/// - Leaves at height 1 over (-5..-3, 8..10) are cut out on their left half; their shadow falls 1 further right.
/// - A green spot lamp shines down on (4.5, 0, 9), water lies at (-2, 0, 2.6), a blue decal lands at (-1, 0, 11),
///   a red far item stands 5000 away, and a half transparent white panel covers the picture's bottom right corner.
class WholeSceneTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    WholeSceneTest() : PipelineStage(kWidth, kHeight) {
        HVPipelineAsset& asset = EditAsset();
        asset.supportHDR = asset.supportCameraDepthTexture = asset.supportSoftShadow = true;
        asset.shadowDistance = 0;
        AddUICamera();
        LookAt({0, 2, 0}, {0, 0.5f, 5});
        AddGround(Lit(Color::White())).SetShadowCastingMode(ShadowCastingMode::On);
        sun = &AddSun(kSunDirection, LightShadows::Soft);
        for (const float distance : kDistances) {
            const float side = 0.3f * distance;
            AddShape(PrimitiveType::Cube, Vector3(side / 2, 0, distance) - kSunDirection * 80,
                     {side, 0.01f, 1.4f * side}, Lit(Color::White()));
        }
        AddFigure({2, 0, 4}, Lit(Color::White()));
        AddPlayer();
        AddLeaves();
        AddSpotLamp();
        AddShape(PrimitiveType::Plane, {-2, 0.02f, 2.6f}, Vector3::One() * 0.12f, NewMaterial("scene/Water.shader"));
        AddDecal();
        AddFarItem();
    }

    void AddUICamera() {
        const Handle<GameObject> object = GameObject::Create("UI camera");
        object->SetTag("UICamera");
        Camera& camera = *object->AddComponent<Camera>();
        camera.CopyFrom(GetCamera());
        camera.SetDepth(1);
        camera.SetClearFlags(CameraClearFlags::Depth);
        camera.SetCullingMask(1 << kUILayer);
        object->AddComponent<HVUIRendererSetup>();
        GetCamera().SetCullingMask(~(1 << kUILayer));
        Material& panel = *CreateObject<Material>(Shader::Find("UI/Default"));
        panel.SetMainColor({1, 1, 1, 0.5f});
        AddQuad({kWidth - 100, 0, 100, 100}, panel, -50).GetGameObject()->SetLayer(kUILayer);
    }

    static GameObject& AddFigure(const Vector3& place, Material& material) {
        const Handle<GameObject> root = GameObject::Create("ModelRoot");
        root->GetTransform()->SetPosition(place);
        for (const auto& [position, scale] :
             {std::pair{Vector3(0, 0.5f, 0), Vector3::One()}, {Vector3(-0.25f, 1.5f, 0), Vector3(0.5f, 0.02f, 1.2f)}}) {
            AddShape(PrimitiveType::Cube, place + position, scale, material)
                .GetTransform()
                ->SetParent(root->GetTransform());
        }
        return *root;
    }

    void AddPlayer() {
        const Handle<GameObject> player = GameObject::Create("Player");
        player->GetTransform()->SetPosition({-2, 0, 4});
        AddFigure({-2, 0, 4}, NewMaterial("character/Cloth.shader")).GetTransform()->SetParent(player->GetTransform());
        const Handle<Behaviour> controller = player->AddComponent<MWCopyTransparentSRP>();
        const Handle<GameObject> object = GameObject::Create("ShadowCaster");
        object->SetActive(false);
        caster = object->AddComponent<MWShadowCaster>();
        caster->useOtherShadowMap = true;
        caster->Lit = sun;
        object->SetActive(true);
        MWShadowCaster::FirePlayerControllerStartedEvent(controller);
        caster->SetCasterEnable(true);
        caster->SetNeedUpdateCamePerFrame(true);
    }

    void AddLeaves() {
        Material& leaves = Lit(Color::White());
        leaves.SetTexture("_MainTex", LeafTexture());
        leaves.EnableKeyword("_ALPHATEST_ON");
        leaves.SetFloat("_Cutoff", 0.5f);
        leaves.SetRenderQueue(RenderQueue::kAlphaTest);
        AddShape(PrimitiveType::Plane, {-4, 1, 9}, Vector3::One() * 0.2f, leaves);
    }

    static void AddSpotLamp() {
        Light& lamp = *GameObject::Create("Lamp")->AddComponent<Light>();
        lamp.SetType(LightType::Spot);
        lamp.SetColor(Color::Green());
        lamp.SetRange(10);
        lamp.SetIntensity(5);
        lamp.SetSpotAngle(30);
        lamp.GetTransform()->SetPosition({4.5f, 3, 9});
        lamp.GetTransform()->SetRotation(Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
    }

    void AddDecal() {
        const Handle<GameObject> object = GameObject::Create("Projector");
        object->GetTransform()->SetPosition({-1, 5, 11});
        object->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
        object->SetActive(false);
        Projector& projector = *object->AddComponent<Projector>();
        projector.orthographic = true;
        projector.orthographicSize = 0.6f;
        projector.farClipPlane = 10;
        projector.material = &NewMaterial("scene/Projector.shader");
        projector.material->SetMainColor(Color::Blue());
        object->AddComponent<MWProjectorForSRP>();
        object->SetActive(true);
    }

    void AddFarItem() {
        Material& red = NewMaterial("scene/Unlit.shader");
        red.SetMainColor(Color::Red());
        GameObject& mountain = *AddShape(PrimitiveType::Cube, {0, 700, 5000}, {3000, 600, 1}, red).GetGameObject();
        mountain.SetLayer(kFarViewItem);
        mountain.AddComponent<FarViewItemCompnent>();
    }

    Color GroundAt(float x, float z) const { return PixelAt({x, 0, z}); }

    /// Of the samples across the edge of the brim's shadow on a figure's top, those neither lit nor dark.
    int BlurredSamplesOnTop(float middle) const {
        EXPECT_GT(PixelAt({middle - 0.3f, 1, 4}).r, 0.6f) << middle;
        EXPECT_LT(PixelAt({middle + 0.3f, 1, 4}).r, 0.05f) << middle;
        int blurred = 0;
        for (float x = middle - 0.2f; x < middle + 0.2f; x += 0.002f) {
            const float shade = PixelAt({x, 1, 4}).r;
            blurred += shade > 0.1f && shade < 0.6f ? 1 : 0;
        }
        return blurred;
    }

    Handle<Light> sun;
    Handle<MWShadowCaster> caster;
};

TEST_F(WholeSceneTest, EveryTechniqueShowsInOnePicture) {
    for (int frame = 0; frame < 2; ++frame) {
        RunFrame();
    }
    Screenshot("whole-scene");

    for (const float distance : kDistances) {
        SCOPED_TRACE(distance);
        const auto shade = [&](float across) { return GroundAt(across * distance, distance).r; };
        EXPECT_NEAR(shade(-0.05f), kSunlit, 0.03f);
        EXPECT_NEAR(shade(0.35f), kSunlit, 0.03f);
        const bool inCascades = distance < 50;
        EXPECT_EQ(shade(0.05f) < 0.05f && shade(0.25f) < 0.05f, inCascades);
    }

    const int cascades = BlurredSamplesOnTop(2);
    const int own = BlurredSamplesOnTop(-2);
    EXPECT_TRUE(caster->BindedUniqShadowCaster);
    EXPECT_GT(cascades, 8);
    EXPECT_LT(own * 3, cascades) << "the player's own map is sharper";

    EXPECT_THAT(PixelAt({-3.5f, 1, 9}).g, testing::Gt(0.5f)) << "the opaque half of the leaves";
    EXPECT_LT(PixelAt({-3.5f, 1, 9}).r, 0.2f);
    EXPECT_THAT(PixelAt({-4.5f, 1, 9}), LooksLike(Color(kSunlit, kSunlit, kSunlit), kHdrSteps)) << "the cut-out half";
    EXPECT_LT(GroundAt(-2.5f, 9).r, 0.05f) << "the leaves' shadow";
    EXPECT_NEAR(GroundAt(-3.5f, 9).r, kSunlit, 0.03f) << "no shadow from the cut-out half";

    const Color lamp = GroundAt(4.5f, 9);
    EXPECT_GT(lamp.g, lamp.r + 0.1f);
    EXPECT_NEAR(GroundAt(4.5f, 11).g, GroundAt(4.5f, 11).r, 0.02f) << "outside the cone";

    const Color water = GroundAt(-2, 2.6f);
    EXPECT_GT(water.b, water.r);
    EXPECT_LT(water.r, kSunlit - 0.05f);
    const Color decal = GroundAt(-1, 11);
    EXPECT_GT(decal.b, decal.r + 0.3f);
    EXPECT_NEAR(GroundAt(-0.2f, 11).r, kSunlit, 0.03f) << "beside the decal";
    EXPECT_THAT(PixelAt({0, 700, 5000}), LooksLike(Color::Red(), kHdrSteps));

    const float beside = Pixel(kWidth - 110, 50).r;
    EXPECT_NEAR(Pixel(kWidth - 50, 50).r, (beside + 1) / 2, 0.03f) << "the panel, blended in gamma";
}

}  // namespace
