/*
 * Checks the ways of drawing a mirror image: the plane reflection with its volumes, the render
 * texture for previews, the wet ground mirror and the two floor mirrors. Most tests share one
 * picture, a red box under a green slab above a black floor, and read pixels where the mirrored
 * boxes must appear. The fixtures build on each other, adding what a given manager needs, such as
 * a role or a local player. Several settings and hooks are static, so tests put them back when
 * done. The mathematics, sizes and choice of volumes are tested without pictures.
 */
#include "core/GameState.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "render/lighting/reflection/GetMirror.h"
#include "render/lighting/reflection/MWPlaneReflection.h"
#include "render/lighting/reflection/MWPlaneReflectionVolume.h"
#include "render/lighting/reflection/MWRenderTexture.h"
#include "render/lighting/reflection/MirrorManager.h"
#include "render/lighting/reflection/MirrorReflectionUtils.h"
#include "render/lighting/reflection/TAMirrorManagerSRP.h"
#include "render/lighting/reflection/TAMirrorManagerSRPonSinglePlane.h"
#include "render/lighting/reflection/TAMirrorReflectionPass.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/ShaderSwitches.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;

const Color kRed = {1, 0, 0, 1};
// The floor's own layer, which the plane reflections leave out: without an oblique near plane, the floor would hide
// what lies below it in the mirrored view.
constexpr int kFloorLayer = 9;
const Color kGreen = {0, 1, 0, 1};

// A red box of 1 m floats 1 to 2 m above the floor, with a green slab of 0.5 m on top of it; in the floor's reflection
// they are 1 to 2 m and 2 to 2.5 m deep. The camera looks down on them from the front, and sees the middles of their
// front faces.
constexpr Vector3 kRedCentre = {0, 1.5f, 2.5f};
constexpr Vector3 kGreenCentre = {0, 2.25f, 2.5f};

/// The middle of a box's front face in the floor's reflection, a little towards the camera.
Vector3 Mirrored(Vector3 centre) {
    // Negating y mirrors the point in the floor at height 0, and 0.51 is half the depth of a box
    // plus a centimetre. The red box gives (0, -1.5, 1.99), a point below the floor whose pixel
    // shows the floor's surface.
    return {centre.x, -centre.y, centre.z - 0.51f};
}

// The scene is the first base, so it is set up before the stage that fills it and torn down after
// it.
class ReflectionTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    ReflectionTest() : PipelineStage(256, 192) {
        LookAt({0, 4, -6}, {0, 0, 2});
        AddShape(PrimitiveType::Cube, kRedCentre, Vector3::One(), Unlit(kRed));
        AddShape(PrimitiveType::Cube, kGreenCentre, {1, 0.5f, 1}, Unlit(kGreen));
    }

    Material& Unlit(const Color& color) {
        Material& material = NewMaterial("scene/Unlit.shader");
        material.SetMainColor(color);
        return material;
    }

    /// A black floor at height 0 that shows its reflection alone.
    Material& Floor(std::string_view shader) {
        Material& material = NewMaterial(shader);
        material.SetMainColor(Color::Black());
        m_ground = &AddGround(material, 40);
        m_ground->GetGameObject()->SetLayer(kFloorLayer);
        return material;
    }

    Handle<MeshRenderer> m_ground;

    void ExpectUpsideDownCubes(std::string_view what) const {
        EXPECT_THAT(PixelAt(Mirrored(kRedCentre)), test::LooksLike(kRed, 8)) << what;
        // This sample is what proves the orientation: green lies above red in the scene, so in the
        // mirror it has to be the deeper of the two.
        EXPECT_THAT(PixelAt(Mirrored(kGreenCentre)), test::LooksLike(kGreen, 8)) << what;
        EXPECT_THAT(PixelAt({3, 0, 1}), test::LooksLike(Color::Black(), 8)) << what << ": beside the reflection";
    }

    static MWPlaneReflection& NewPlaneReflection(Handle<Transform> plane) {
        const Handle<GameObject> object = GameObject::Create("PlaneReflection");
        // The object is inactive while its fields are set, so the component is first enabled with
        // its plane and layers in place.
        object->SetActive(false);
        MWPlaneReflection& reflection = *object->AddComponent<MWPlaneReflection>();
        reflection.target = plane;
        reflection.m_Layer = ~Layers::Bit(kFloorLayer);
        object->SetActive(true);
        return reflection;
    }
};

TEST_F(ReflectionTest, ThePlaneReflectionShowsTheCubesUpsideDownInTheVolume) {
    Material& floor = Floor("scene/PlaneReflection.shader");
    MWPlaneReflection& reflection = NewPlaneReflection(GameObject::Create("Mirror plane")->GetTransform());

    RunFrame();
    EXPECT_FALSE(reflection.ReflectionCamera()) << "no volume, no camera";

    const Handle<GameObject> volumeObject = GameObject::Create("Volume");
    // This volume gets the floor's material through the renderer on its own object. Other tests
    // assign RenderMat directly instead.
    volumeObject->AddComponent<MeshRenderer>()->SetSharedMaterial(&floor);
    volumeObject->AddComponent<MWPlaneReflectionVolume>();
    RunFrame();
    RunFrame();
    Screenshot("plane-reflection");

    ASSERT_TRUE(reflection.ReflectionTexture());
    // The reflection is drawn at half the size of the 256 by 192 view.
    EXPECT_EQ(reflection.ReflectionTexture()->Width(), 128);
    EXPECT_EQ(reflection.ReflectionTexture()->Height(), 96);
    EXPECT_EQ(floor.GetTexture(MWPlaneReflection::SHADER_REF_TEXTURE_ID), reflection.ReflectionTexture());
    // A mirrored view reverses the winding of triangles, so it is drawn with culling inverted. The
    // flag is global, and leaving it set would turn later drawing inside out.
    EXPECT_FALSE(Graphics::invertCulling);
    ExpectUpsideDownCubes("plane reflection");

    reflection.SetEnabled(false);
    EXPECT_FALSE(reflection.ReflectionCamera());
    reflection.SetEnabled(true);
    // Disabling removes the camera, and enabling has to build the reflection again. The material
    // must then point to the new texture, not keep the former one.
    RunFrame();
    ASSERT_TRUE(reflection.ReflectionTexture()) << "made again";
    EXPECT_EQ(floor.GetTexture(MWPlaneReflection::SHADER_REF_TEXTURE_ID), reflection.ReflectionTexture());
}

TEST_F(ReflectionTest, ThePlaneFollowsTheChosenAxisAndOffset) {
    Material& floor = Floor("scene/PlaneReflection.shader");
    GameObject::Create("Volume")->AddComponent<MWPlaneReflectionVolume>()->RenderMat = &floor;
    const Handle<Transform> plane = GameObject::Create("Mirror plane")->GetTransform();
    // Its back is the world's up, 0.5 m lower than the plane's own place.
    plane->SetRotation(Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
    plane->SetPosition({0, 0.5f, 0});
    MWPlaneReflection& reflection = NewPlaneReflection(plane);
    reflection.m_NormalDir = ERefNormalDir::RND_Back;
    // The offset is taken along the world axes: 0.5 - 0.5 puts the mirror at the floor's height.
    // The plane's own y axis points to the world's forward here, so a local offset would slide it
    // along itself and leave it at 0.5.
    reflection.m_Offset = {0, -0.5f, 0};
    // The volume was registered at the start, when the last look was: the first look is half a second later.
    RunFrame();
    EXPECT_FALSE(reflection.ReflectionCamera());
    // At 60 frames a second the half second takes 30 frames, so 31 go past it.
    for (int frame = 0; frame < 31; ++frame) {
        RunFrame();
    }
    ExpectUpsideDownCubes("about the plane at 0 facing up");
}

TEST(PlaneReflectionVolumes, TheNearestWinsAndTheEarlierOnTies) {
    const test::FreshScene fresh;
    MWPlaneReflectionVolumeManager& volumes = MWPlaneReflectionVolumeManager::Instance();
    // The manager is shared by the whole program, so volumes left from elsewhere are removed
    // before anything is counted.
    volumes.Clear();
    EXPECT_FALSE(volumes.GetNearestVolume({}));
    const auto add = [](const Vector3& place) {
        const Handle<GameObject> object = GameObject::Create("Volume");
        object->GetTransform()->SetPosition(place);
        return object->AddComponent<MWPlaneReflectionVolume>();
    };
    const Handle<MWPlaneReflectionVolume> far = add({10, 0, 0});
    EXPECT_EQ(volumes.GetNearestVolume({-100, 0, 0}), far) << "the only one, however far";
    const Handle<MWPlaneReflectionVolume> left = add({-2, 0, 0});
    const Handle<MWPlaneReflectionVolume> right = add({2, 0, 0});
    // Both are 2 m away, and the one added first wins. From x = 1 the distances are 3 and 1, so
    // the later one is chosen.
    EXPECT_EQ(volumes.GetNearestVolume({0, 0, 0}), left);
    EXPECT_EQ(volumes.GetNearestVolume({1, 0, 0}), right);
    // Disabling takes a volume out of the search. From its own place the next nearest is `right`
    // at 4 m, ahead of `far` at 12 m.
    left->SetEnabled(false);
    EXPECT_EQ(volumes.GetNearestVolume({-2, 0, 0}), right);

    const float changed = volumes.mVolumeListUpdateTime;
    EXPECT_TRUE(volumes.ShouldUpdateVolume(changed - 0.1f, 10)) << "a change since the last look";
    // A change at the very moment of the last look does not count as new, so only the interval
    // could trigger an update, and no time has passed.
    EXPECT_FALSE(volumes.ShouldUpdateVolume(changed, 0.5f));
    EXPECT_TRUE(volumes.ShouldUpdateVolume(changed - 1, 0.5f)) << "half a second passed";
}

TEST(MirrorMaths, ReflectionsOfPointsAndDirections) {
    const test::FreshScene fresh;
    // A plane is its normal in xyz and a distance in w, such that the dot product of normal and
    // point plus w is 0 on the plane. The point at y = 5 is 3 above it and lands 3 below: 5 - 2 *
    // 3 = -1.
    const Vector4 floor = {0, 1, 0, -2};  // y = 2
    EXPECT_THAT(MirrorReflectionUtils::CalculateMirrorPos({1, 5, 3}, floor),
                engine::IsWithin(Vector3(1, -1, 3), 1e-4f));
    EXPECT_THAT(MirrorReflectionUtils::CalculateMirrorDir({1, -1, 0}, Vector3::Up()),
                engine::IsWithin(Vector3(1, 1, 0), 1e-4f));
    // A direction needs the normal alone, as the plane's distance has no effect on it. The length
    // of 5 is kept, so the result is not normalised.
    EXPECT_THAT(MirrorReflectionUtils::CalculateMirrorDir({0, 3, 4}, Vector3::Up()),
                engine::IsWithin(Vector3(0, -3, 4), 1e-4f));
    const Vector4 wall = {1, 0, 0, 0};
    EXPECT_THAT(MirrorReflectionUtils::CalculateMirrorPos({2, 1, 1}, wall), engine::IsWithin(Vector3(-2, 1, 1), 1e-4f));
}

TEST_F(ReflectionTest, ARenderTextureCameraDrivesItsOwnReflectionIntoTheImage) {
    Material& floor = Floor("scene/PlaneReflection.shader");
    // A frame passes before the volume is registered, so the registration is later than the start
    // and counts as a change at once, without the wait of half a second.
    RunFrame();
    GameObject::Create("Volume")->AddComponent<MWPlaneReflectionVolume>()->RenderMat = &floor;
    // The preview camera sees the same as the main one, into its texture.
    const Handle<GameObject> previewObject = GameObject::Create("Preview camera");
    Camera& preview = *previewObject->AddComponent<Camera>();
    preview.CopyFrom(GetCamera());
    // The preview camera is switched off as a camera of its own, since the render texture
    // component drives it. The copied view is what lets the main camera's projection locate pixels
    // in the preview.
    preview.SetEnabled(false);
    MWPlaneReflection& reflection = *previewObject->AddComponent<MWPlaneReflection>();
    reflection.target = GameObject::Create("Mirror plane")->GetTransform();
    reflection.m_Layer = ~Layers::Bit(kFloorLayer);
    // Only the preview shows the floor's reflection: the main camera's hook must not run it.
    MWRenderTexture& rt = *GetCamera().GetGameObject()->AddComponent<MWRenderTexture>();
    RawImage& image = *GameObject::Create("Raw image")->AddComponent<RawImage>();
    image.SetEnabled(false);

    rt.InitRenderTexture(256, 192, &preview);
    EXPECT_FALSE(reflection.IsEnabled()) << "driven from the render texture alone";
    ASSERT_TRUE(rt.Texture());
    EXPECT_EQ(rt.Texture()->Width(), 256);
    EXPECT_EQ(preview.TargetTexture(), rt.Texture());
    const Handle<RenderTexture> first = rt.Texture();
    // For a camera it already serves, the call ignores the new size: the texture stays at 256 by
    // 192, which the pixel reading below depends on.
    rt.InitRenderTexture(64, 48, &preview);
    EXPECT_EQ(rt.Texture(), first) << "the same camera keeps its texture";

    RunFrame();
    EXPECT_FALSE(image.IsEnabled()) << "no image assigned yet";
    // Assigning the image is not enough to show it: it is enabled and given the texture during the
    // next frame.
    rt.AssignTargetUIImage(&image);
    RunFrame();
    EXPECT_TRUE(image.IsEnabled());
    EXPECT_EQ(image.GetTexture(), rt.Texture());
    // The preview's picture, read where the main camera shows the reflected cubes.
    const Bitmap pixels = rt.Texture()->ReadPixels(0, 0, 256, 192);
    const auto at = [&](const Vector3& place) {
        // Viewport coordinates run from 0 to 1 and are scaled to the texture, so the middle of the
        // view is pixel (128, 96).
        const Vector3 screen = GetCamera().WorldToViewportPoint(place);
        return pixels.GetPixel(static_cast<int>(screen.x * 256), static_cast<int>(screen.y * 192));
    };
    EXPECT_THAT(at(Mirrored(kRedCentre)), test::LooksLike(kRed, 8));
    EXPECT_THAT(at(Mirrored(kGreenCentre)), test::LooksLike(kGreen, 8));

    // A camera without a reflection forgets the one before.
    Camera& plain = *GameObject::Create("Plain camera")->AddComponent<Camera>();
    plain.SetEnabled(false);
    rt.InitRenderTexture(64, 48, &plain);
    // The former camera must let go of the texture, or it would go on drawing into the picture of
    // the new one.
    EXPECT_FALSE(preview.TargetTexture());
    RunFrame();
    EXPECT_EQ(plain.TargetTexture(), rt.Texture());

    // Disabling the component drops the texture and detaches it from the camera.
    rt.SetEnabled(false);
    EXPECT_FALSE(rt.Texture());
    EXPECT_FALSE(plain.TargetTexture());
}

TEST(RenderTextureSizes, TheBoundHolds) {
    const test::FreshScene fresh;
    struct Case {
        int maxWidth, maxHeight, width, height, expectedWidth, expectedHeight;
    };
    // The results keep the proportions, and a request below the bound is not enlarged: 400 by 300
    // stays as it is. A maximum height of 0 puts the maximum width out of use too, so the last
    // case gives the same size as the first.
    for (const Case& c : {Case{0, 0, 3000, 1800, 1500, 900}, Case{800, 600, 1600, 1200, 800, 600},
                          Case{800, 600, 400, 300, 400, 300}, Case{800, 0, 3000, 1800, 1500, 900}}) {
        MWRenderTexture::mMaxWidth = c.maxWidth;
        MWRenderTexture::mMaxHeight = c.maxHeight;
        const Handle<GameObject> object = GameObject::Create("Render texture");
        MWRenderTexture& rt = *object->AddComponent<MWRenderTexture>();
        Camera& camera = *GameObject::Create("Camera")->AddComponent<Camera>();
        rt.InitRenderTexture(c.width, c.height, &camera);
        EXPECT_EQ(rt.Texture()->Width(), c.expectedWidth) << c.width;
        EXPECT_EQ(rt.Texture()->Height(), c.expectedHeight) << c.height;
    }
    // The bounds are static and would otherwise apply to render textures made by later tests.
    MWRenderTexture::mMaxWidth = 0;
    MWRenderTexture::mMaxHeight = 0;
}

class MirrorManagerTest : public ReflectionTest {
protected:
    MirrorManagerTest() {
        m_floor = &Floor("scene/TerrainWetMirror.shader");
        role = GameObject::Create("Role");
        manager = GameObject::Create("Mirror manager")->AddComponent<MirrorManager>();
        manager->role = role;
        MirrorManager::GetLOD2Material = {};
    }

    // The hook is static, and one test stores a function in it that refers to its own material.
    // Clearing it here keeps that function from being called after the material's test is over.
    ~MirrorManagerTest() override { MirrorManager::GetLOD2Material = {}; }

    Material* m_floor = nullptr;
    Handle<GameObject> role;
    Handle<MirrorManager> manager;
};

TEST_F(MirrorManagerTest, TheWetGroundShowsTheMirrorOnceGetMirrorBindsIt) {
    ASSERT_EQ(MirrorManager::Instance, manager);
    const Handle<GetMirror> binder = m_ground->GetGameObject()->AddComponent<GetMirror>();
    RunFrame();
    RunFrame();
    Screenshot("mirror-manager");
    ASSERT_TRUE(manager->m_ReflectionTexture);
    // Unlike the plane reflection, this mirror has the full width of the view.
    EXPECT_EQ(manager->m_ReflectionTexture->Width(), 256);
    EXPECT_EQ(m_floor->GetTexture("_RT"), manager->m_ReflectionTexture);
    // The binder switches itself off once the texture is set, so it does no work in later frames.
    EXPECT_FALSE(binder->IsEnabled()) << "bound once";
    EXPECT_FALSE(MirrorManager::s_InsideRendering);
    EXPECT_FALSE(Graphics::invertCulling);
    ExpectUpsideDownCubes("wet ground");
}

TEST_F(MirrorManagerTest, ABrokenRoleLogsAndTheMirrorRendersAgainOnceMended) {
    m_floor->SetTexture("_RT", nullptr);
    // The manager looks for the role's root two levels down. A role with a child that has no child
    // of its own is the broken case, and adding the grandchild mends it.
    const Handle<GameObject> child = GameObject::Create("Model");
    child->GetTransform()->SetParent(role->GetTransform(), false);
    {
        const test::LogCapture log;
        RunFrame();
        EXPECT_TRUE(log.Contains("without a child")) << log.Text();
    }
    // The failed attempt has to leave both flags down, since they are shared with the drawing that
    // follows and with the next frame's mirror.
    EXPECT_FALSE(MirrorManager::s_InsideRendering);
    EXPECT_FALSE(Graphics::invertCulling);
    EXPECT_THAT(PixelAt(kRedCentre), test::LooksLike(kRed, 8)) << "the frame is drawn with normal culling";

    const Handle<GameObject> grandchild = GameObject::Create("Root");
    grandchild->GetTransform()->SetParent(child->GetTransform(), false);
    Material& lod2 = Unlit(Color::White());
    MirrorManager::GetLOD2Material = [&lod2](GameObject&) { return Handle<Material>(&lod2); };
    // No GetMirror component exists in this test, so the texture is bound by hand.
    m_floor->SetTexture("_RT", manager->m_ReflectionTexture);
    RunFrame();
    EXPECT_EQ(manager->roleRoot, grandchild->GetTransform());
    // The material returned by the hook is written to by the manager, which sets its rim colour to
    // blue.
    EXPECT_EQ(lod2.GetColor("_RimXRayColor"), Color(0, 0, 1, 1));
    ExpectUpsideDownCubes("mended");
}

TEST_F(MirrorManagerTest, ALevelOrOrthographicMirrorDrawsNothing) {
    const Vector3 from = {0, 1.5f, -6};
    // Looking along the horizontal is the level case: the texture is created but the mirror is not
    // drawn.
    LookAt(from, from + Vector3::Forward());
    RunFrame();
    ASSERT_TRUE(manager->m_ReflectionTexture) << "made, but not drawn into";
    m_floor->SetTexture("_RT", manager->m_ReflectionTexture);
    LookAt({0, 4, -6}, {0, 0, 2});
    // The camera is tilted again, so the orthographic flag alone now holds the drawing back. One
    // black sample covers both cases, because either of them drawing would have left the cubes in
    // the texture.
    manager->IsOrthographic = true;
    RunFrame();
    EXPECT_THAT(PixelAt(Mirrored(kRedCentre)), test::LooksLike(Color::Black(), 8)) << "neither level nor orthographic";
    manager->IsOrthographic = false;
    // The same binding now shows the cubes, which proves that the black above came from skipped
    // drawing and not from a missing texture.
    RunFrame();
    ExpectUpsideDownCubes("tilted");
    EXPECT_EQ(manager->reflectionCamera->CullingMask() & MirrorManager::kNeverDrawnLayerBit, 0);
}

}  // namespace

namespace {

constexpr int kPlayerLayer = 10;

/// The cubes are the local player, on its layer, whose foot is on the floor.
class FloorMirrorTest : public ReflectionTest {
protected:
    FloorMirrorTest() {
        // The names are registered before a mirror manager is created, and the masks checked later
        // depend on these two numbers.
        Layers::SetLayerName(kPlayerLayer, "LocalPlayer");
        Layers::SetLayerName(5, "UI");
        Floor("scene/MirrorFloor.shader");
        player = GameObject::Create("Player");
        // Only the floor and the two cubes have renderers at this point, so everything but the
        // floor becomes part of the player. The floor has to be made first, or there would be no
        // `m_ground` to compare with.
        for (const Handle<MeshRenderer> renderer : FindObjectsOfType<MeshRenderer>()) {
            if (renderer != m_ground) {
                renderer->GetGameObject()->SetLayer(kPlayerLayer);
                // Keeping the world position leaves the cubes where the shared pixel checks expect
                // them.
                renderer->GetTransform()->SetParent(player->GetTransform(), true);
            }
        }
        const Handle<GameObject> centroid = GameObject::Create("centroid");
        centroid->GetTransform()->SetParent(player->GetTransform(), false);
        BraskClient::GameState::GetGameCamera = [this] { return Handle<Camera>(&GetCamera()); };
        BraskClient::GameState::GetLocalPlayer = [this] { return player->GetTransform(); };
        CustomGraphicsSettings::enableMirrorReflection = true;
    }

    ~FloorMirrorTest() override {
        // The hooks are static and their functions capture this fixture, so they are emptied
        // before it goes away.
        BraskClient::GameState::GetGameCamera = {};
        BraskClient::GameState::GetLocalPlayer = {};
        CustomGraphicsSettings::enableMirrorReflection = true;
    }

    static float MirrorSwitch() { return Shader::Globals().GetFloat(MirrorReflectionToggle::DisableMirrorReflection); }

    Handle<GameObject> player;
};

TEST_F(FloorMirrorTest, TheFollowerMirrorsThePlayerInTheFloor) {
    TAMirrorManagerSRP& manager = *GameObject::Create("Floor mirror")->AddComponent<TAMirrorManagerSRP>();
    // The camera exists as soon as the component is added, without a frame. The hooks for the game
    // camera and the player therefore have to be set earlier, as the fixture does.
    ASSERT_TRUE(manager.MirrorCamera());
    EXPECT_EQ(manager.RoleRoot, player);
    EXPECT_EQ(manager.MirrorCamera()->Depth(), -500);
    EXPECT_EQ(manager.MirrorCamera()->CullingMask(), Layers::Bit(kPlayerLayer));
    RunFrame();
    RunFrame();
    Screenshot("floor-mirror");
    EXPECT_EQ(MirrorSwitch(), MirrorReflectionToggle::ENABLE_VALUE);
    const Vector4 texel = Shader::Globals().GetVector(TAMirrorReflectionPass::_RefRtTexelSize);
    // The vector holds 1 / width, 1 / height, width and height of a texture half the size of the
    // view.
    EXPECT_EQ(texel, Vector4(1.0f / 128, 1.0f / 96, 128, 96));
    ExpectUpsideDownCubes("floor mirror");

    CustomGraphicsSettings::enableMirrorReflection = false;
    RunFrame();
    EXPECT_EQ(MirrorSwitch(), MirrorReflectionToggle::DISABLE_VALUE);
    EXPECT_THAT(PixelAt(Mirrored(kRedCentre)), test::LooksLike(Color::Black(), 8)) << "the switch is off";

    manager.SetEnabled(false);
    // Disabling only deactivates the camera's object. The camera is kept and can still be reached
    // through the manager.
    EXPECT_FALSE(manager.MirrorCamera()->GetGameObject()->ActiveSelf());
}

TEST_F(FloorMirrorTest, AFixedPlaneMirrorRendersWhateverTheSwitchSays) {
    // Activation waits until the camera, plane and layers are set, because the manager checks them
    // when it is enabled and turns itself off if one is missing.
    const Handle<GameObject> object = GameObject::Create("Plane mirror");
    object->SetActive(false);
    TAMirrorManagerSRPonSinglePlane& manager = *object->AddComponent<TAMirrorManagerSRPonSinglePlane>();
    manager.CurrentViewCamera = &GetCamera();
    manager.ReflectivePlane = GameObject::Create("Plane");
    manager.ReflectLayers = Layers::Bit(kPlayerLayer) | Layers::Bit(5);
    object->SetActive(true);
    // The switch that stops the follower has no effect on this manager, and the picture at the end
    // shows it.
    CustomGraphicsSettings::enableMirrorReflection = false;
    // The layer for UI is taken out even though ReflectLayers asks for it: bits 10 and 5 go in,
    // and bit 10 comes out.
    EXPECT_EQ(manager.MirrorCamera()->CullingMask(), Layers::Bit(kPlayerLayer)) << "never the UI";
    GetCamera().SetFieldOfView(50);
    manager.UpdateMirrorCamParams();
    EXPECT_EQ(manager.MirrorCamera()->FieldOfView(), 50);
    GetCamera().SetFieldOfView(60);
    // The view is set back and copied again before drawing. Mirror and main camera need the same
    // field of view for the reflection to line up with the sampled pixels.
    manager.UpdateMirrorCamParams();
    RunFrame();
    ExpectUpsideDownCubes("fixed plane");
}

TEST_F(FloorMirrorTest, AFixedPlaneMirrorWithoutItsCameraOrPlaneStaysOff) {
    struct Case {
        bool hasCamera;
        std::string_view error;
    };
    // The plane is not set in either case, so the first also shows that the camera is checked
    // before the plane.
    for (const Case& c : {Case{false, "!!!!!!!!! CurrentViewCamera can not be null"},
                          Case{true, "!!!!!!!!! Reflective Plane can not be null"}}) {
        // Each case has a capture of its own, started before activation, which is when the error
        // is logged. A message from the first case cannot satisfy the second.
        const test::LogCapture log;
        const Handle<GameObject> object = GameObject::Create("Plane mirror");
        object->SetActive(false);
        TAMirrorManagerSRPonSinglePlane& manager = *object->AddComponent<TAMirrorManagerSRPonSinglePlane>();
        manager.CurrentViewCamera = c.hasCamera ? &GetCamera() : nullptr;
        object->SetActive(true);
        EXPECT_TRUE(log.Contains(c.error)) << log.Text();
        EXPECT_FALSE(manager.IsEnabled());
    }
}

TEST(MirrorPass, TheTexelSizeOfAnEmptySideIsOneAndLogged) {
    const test::FreshScene fresh;
    const test::LogCapture log;
    // A side of 0 is replaced by 1 before the division, so the result stays finite: (0, 4) is
    // treated as (1, 4) and gives 1/1, 1/4, 1 and 4.
    EXPECT_EQ(TAMirrorReflectionPass::TexelSize(0, 4), Vector4(1, 0.25f, 1, 4));
    EXPECT_TRUE(log.Contains("SetMirrorReflectionParams() rtSize.x == 0 line:100"));
    EXPECT_EQ(TAMirrorReflectionPass::TexelSize(2, 0), Vector4(0.5f, 1, 2, 1));
    EXPECT_TRUE(log.Contains("SetMirrorReflectionParams() rtSize.y == 0 line:105"));
}

}  // namespace
