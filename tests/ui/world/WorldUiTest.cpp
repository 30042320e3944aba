/*
 * Checks the components that place or reshape things in the world and on a canvas: plates and
 * labels that follow a target, the manager that orders plates, a glow frame, and effects on images
 * and text. The world tests move a transform or camera, step the component or run frames, and
 * compare transforms, fields or pixels. The canvas tests build controls through UiFixture and read
 * pixels, material values or vertex streams. Following depends on the static camera hooks of
 * GameState, so a test that sets one has to empty it again.
 */
#include <gmock/gmock.h>

#include "core/GameState.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/graphics/VertexHelper.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/text/Font.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/hud/textTrace.h"
#include "ui/world/CamerFacingBillBoard.h"
#include "ui/world/CreateUIMesh.h"
#include "ui/world/LootFollowTarget.h"
#include "ui/world/PosAutoFollow.h"
#include "ui/world/UIFollowTarget.h"
#include "ui/world/UIHuanRaoGuangCtrllor.h"
#include "ui/world/UIRIKeyFrameDissolve.h"
#include "ui/world/UITopInfoManager.h"

using namespace engine;
using namespace test;
using BraskClient::GameState;

namespace {

/// A perspective camera of 60 degrees at the origin, looking along +z, and a plate that follows a target.
class FollowTest : public test::FreshSceneTest {
protected:
    // The members below are initialised before this body runs, so the camera and the follower
    // already exist here. The hook keeps its own handle to the camera, because the component asks
    // GameState for it at each step.
    FollowTest() {
        camera->SetOrthographic(false);
        camera->SetFieldOfView(60);
        camera->GetTransform()->SetPosition({});
        GameState::GetGameCamera = [held = camera] { return held; };
        follower->SetTarget(target->GetTransform(), 0);
    }
    // The hook is static and would outlast the fixture. This body runs before the members are
    // destroyed, so the closure lets go of the camera while the stage still exists.
    ~FollowTest() override { GameState::GetGameCamera = {}; }

    // Has to stay declared ahead of the camera, whose handle is taken from it.
    Stage stage;
    Handle<Camera> camera = &stage.GetCamera();
    Handle<GameObject> target = GameObject::Create("Target");
    Handle<UIFollowTarget> follower = GameObject::Create("Plate")->AddComponent<UIFollowTarget>();
};

// Two distances are tried: one where scale and sinking follow the view's height, and one where
// both have reached their limits.
TEST_F(FollowTest, APlateKeepsItsApparentSizeAndSinksWithDistance) {
    target->GetTransform()->SetPosition({0, 0, 10});
    follower->LateStep();
    // The height of the view at distance 10: 2 * 10 * tan(30°) is about 11.55. A tenth of it,
    // 1.155, is the scale, which grows with distance and so cancels the perspective. The plate
    // sinks by 0.5 * (11.55 - 3) * 0.125, about 0.53.
    const float f = 2 * 10 * std::tan(30 * 3.14159265f / 180);
    EXPECT_NEAR(follower->GetTransform()->LocalScale().x, f / 10, 1e-4);
    EXPECT_THAT(follower->GetTransform()->Position(), IsNear(Vector3(0, -0.5f * (f - 3) * 0.125f, 10), 1e-3));
    EXPECT_NEAR(follower->dis, 10, 1e-5);

    // At depth 100 the view is about 115.5 high, so the formulas alone would give a scale of 11.5
    // and a drop of 7. The expected 3 and -2 are separate limits: a height of 30, where the scale
    // reaches 3, makes a drop of only 1.69.
    target->GetTransform()->SetPosition({3, 0, 100});
    follower->LateStep();
    EXPECT_NEAR(follower->GetTransform()->LocalScale().x, 3, 1e-5);
    EXPECT_NEAR(follower->GetTransform()->Position().y, -2, 1e-4);
}

TEST_F(FollowTest, ATargetBehindTheCameraParksThePlateAndWithoutACameraNothingMoves) {
    // A point behind the camera would still project onto the screen, mirrored, so the plate is
    // moved far away instead of being placed.
    target->GetTransform()->SetPosition({0, 0, -5});
    follower->LateStep();
    EXPECT_THAT(follower->GetTransform()->Position(), IsNear(Vector3(-1000, 2000, 0)));
    // The distance is checked as a range, well beyond the targets used here. A large value also
    // ranks a parked plate among the farthest when UITopInfoManager sorts by it.
    EXPECT_GE(follower->dis, 1000);
    EXPECT_LT(follower->dis, 3000);

    target->GetTransform()->SetPosition({5, 0, 0});  // Beside the camera counts as in front.
    follower->LateStep();
    EXPECT_NEAR(follower->GetTransform()->Position().x, 5, 1e-4);

    // The target moves back to x = 0 while the plate is still expected at x = 5, which shows that
    // the step left it alone rather than placing it by an older camera.
    GameState::GetGameCamera = {};
    target->GetTransform()->SetPosition({0, 0, 10});
    follower->LateStep();
    EXPECT_NEAR(follower->GetTransform()->Position().x, 5, 1e-4);
}

TEST_F(FollowTest, ThePlayersPlateStepsBackWhenTheCameraLooksDown) {
    // The controller turns a rig, whose child the camera is.
    const Handle<GameObject> rig = GameObject::Create("CameraRig");
    camera->GetTransform()->SetParent(rig->GetTransform(), false);
    // Parenting with false keeps the local values, so the position is cleared explicitly. The
    // camera then stays at the origin however the rig turns, and the target can be given as
    // forward * 10.
    camera->GetTransform()->SetLocalPosition({});
    rig->GetTransform()->SetEulerAngles({30, 0, 0});
    // The pitch of 30 degrees is on the rig, and this second hook hands the rig's transform to the
    // follower.
    GameState::GetGameCameraController = [held = rig->GetTransform()] { return held; };
    const Vector3 forward = camera->GetTransform()->Forward();
    target->GetTransform()->SetPosition(forward * 10);
    // Replaces the target given by the fixture. The last argument, true here, is what turns on the
    // step towards the camera.
    follower->SetTarget(target->GetTransform(), 0, false, true);
    follower->LateStep();
    const Vector3 anchor = forward * 10;
    const float f = 2 * 10 * std::tan(30 * 3.14159265f / 180);
    const Vector3 lowered = anchor + Vector3(0, -0.5f * (f - 3) * 0.125f, 0);
    // The usual sinking comes first, along the world's y, and then one unit back along the view
    // direction.
    EXPECT_THAT(follower->GetTransform()->Position(), IsNear(lowered - forward * 1, 2e-3));
    // The scale follows the distance after the step: the view's height shrinks by (dis - 1) / dis.
    // With dis near 10 that is about 0.9 * 1.155, or 1.04.
    EXPECT_NEAR(follower->GetTransform()->LocalScale().x, (follower->dis - 1) * f / follower->dis / 10, 1e-3);
    // The fixture's destructor empties only the camera hook, so the controller hook has to be
    // emptied here.
    GameState::GetGameCameraController = {};
}

TEST_F(FollowTest, LootLabelsArePlacedAtTheTargetWithoutSinking) {
    LootFollowTarget& loot = *GameObject::Create("Loot")->AddComponent<LootFollowTarget>();
    // The second argument raises the labels above the target: with 1, a target at y = 0 gives a
    // label at y = 1.
    loot.SetTarget(target->GetTransform(), 1, false, false, true);
    const Handle<GameObject> label = GameObject::Create("Label");
    loot.AddChild(label->GetTransform());
    target->GetTransform()->SetPosition({1, 0, 50});
    loot.LateStep();
    // A plate at this depth would have sunk by the full 2 units, to y = -1. The label stands
    // exactly at the raised target.
    EXPECT_THAT(label->GetTransform()->Position(), IsNear(Vector3(1, 1, 50)));
    // The children are moved one by one and the component's own object stays at the origin. Moving
    // both would shift the labels twice.
    EXPECT_THAT(loot.GetTransform()->Position(), IsNear(Vector3()));
}

TEST_F(FollowTest, ABillboardTurnsToTheMainCamera) {
    camera->GetGameObject()->SetTag("MainCamera");
    CamerFacingBillBoard& board = *GameObject::Create("Board")->AddComponent<CamerFacingBillBoard>();
    board.GetTransform()->SetPosition({10, 0, 10});
    Stage::RunFrame();
    // The camera is at the origin, so from (10, 0, 10) the board's forward axis has to point at
    // it, along (-0.71, 0, -0.71), and not away from it.
    EXPECT_THAT(board.GetTransform()->Forward(), IsNear(Vector3(-1, 0, -1).Normalized()));
}

// The manager and its root have to exist before the plates, which enter themselves in the list and
// move under the root as they are created.
TEST(UITopInfoManager, OrdersPlatesFarthestFirstEveryNinetyFirstFrame) {
    const test::FreshScene fresh;
    Stage stage;
    const Handle<GameObject> root = GameObject::Create("TextRoot");
    UITopInfoManager& manager = *GameObject::Create("Manager")->AddComponent<UITopInfoManager>();
    manager.TextRootTransform = root->GetTransform();
    Stage::RunFrame();  // Without a camera the plates keep the distances given here.
    std::vector<Handle<UIFollowTarget>> plates;
    for (const float distance : {5.0f, 20.0f, 10.0f}) {
        plates.push_back(GameObject::Create("Plate")->AddComponent<UIFollowTarget>());
        plates.back()->dis = distance;
    }
    EXPECT_EQ(plates[0]->GetTransform()->Parent(), root->GetTransform());
    EXPECT_EQ(manager.UIlist.size(), 3u);
    const auto order = [&] {
        std::string text;
        for (const Handle<UIFollowTarget>& plate : plates) {
            text += std::to_string(plate->GetTransform()->GetSiblingIndex());
        }
        return text;
    };
    // The start value is read from the manager because the frame run above may already have
    // advanced its counter. The loop stops at 90, one frame short of the sort.
    for (int frame = manager.framIndex; frame < 90; ++frame) {
        Stage::RunFrame();
    }
    EXPECT_EQ(order(), "012");
    Stage::RunFrame();
    // Each digit is the sibling index of a plate in order of creation. The distances 5, 20 and 10
    // sort to 20, 10, 5, so the first plate gets index 2, the second 0 and the third 1.
    EXPECT_EQ(order(), "201");
    EXPECT_EQ(plates[1]->index, 0);

    // Deactivating moves the plate from the active list to the recycle list and resets its index
    // to -1. Destroying it has to take it out of the recycle list too, or a dead handle would stay
    // there.
    plates[2]->GetGameObject()->SetActive(false);
    EXPECT_EQ(manager.UIlist.size(), 2u);
    EXPECT_EQ(manager.reyclelist.size(), 1u);
    EXPECT_EQ(plates[2]->index, -1);
    DestroyImmediate(plates[2]->GetGameObject());
    EXPECT_TRUE(manager.reyclelist.empty());
}

// ModifyScale takes the growth in width and in height. The parts get their new scale and place
// from their original values, not from those of the previous call.
TEST(GlowFrame, StretchesItsBarsAndPlaneAndWidensItsEmitters) {
    const test::FreshScene fresh;
    Stage stage;
    const Handle<GameObject> frame = GameObject::Create("Frame");
    const auto part = [&](const char* name, const Vector3& position) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->GetTransform()->SetParent(frame->GetTransform(), false);
        object->GetTransform()->SetLocalPosition(position);
        return object;
    };
    UIHuanRaoGuangCtrllor& glow = *frame->AddComponent<UIHuanRaoGuangCtrllor>();
    glow.upObj = part("Up", {0, 0, 0.24f});
    glow.downObj = part("Down", {0, 0, -0.24f});
    glow.leftObj = part("Left", {-1.05f, 0, 0});
    glow.rightObj = part("Right", {1.05f, 0, 0});
    glow.planeGlow = part("Plane", {});
    const Handle<GameObject> holder = part("Holder", {});
    // This emitter sits one level deeper than the other parts, under a holder, while the lower one
    // is a direct child of the frame.
    glow.liziUp = GameObject::Create("TopSparks");
    glow.liziUp->GetTransform()->SetParent(holder->GetTransform(), false);
    glow.liziUp->AddComponent<ParticleSystem>();
    glow.liziDown = part("BottomSparks", {0, 0, -0.1f});
    glow.liziDown->AddComponent<ParticleSystem>();
    stage.RunFrame();

    glow.ModifyScale(1.05f, 0);
    EXPECT_THAT(glow.upObj->GetTransform()->LocalScale(), IsNear(Vector3(2, 1, 1)));
    EXPECT_THAT(glow.planeGlow->GetTransform()->LocalScale(), IsNear(Vector3(2, 1, 1)));
    EXPECT_THAT(glow.leftObj->GetTransform()->LocalPosition(), IsNear(Vector3(0, 0, 0)));
    EXPECT_THAT(glow.rightObj->GetTransform()->LocalPosition(), IsNear(Vector3(0, 0, 0)));
    // The emitter is widened through the scale of its shape, so the area that particles start from
    // grows.
    EXPECT_THAT(glow.liziDown->GetComponent<ParticleSystem>()->settings.shape.scale, IsNear(Vector3(2, 1, 1)));

    // The upper bar moves from 0.24 by 0.239 to 0.479. The side bars stretch by 1 + 2 * 0.239 /
    // 0.478, which is 2.
    glow.ModifyScale(0, 0.239f);
    EXPECT_THAT(glow.upObj->GetTransform()->LocalPosition(), IsNear(Vector3(0, 0, 0.479f)));
    EXPECT_THAT(glow.leftObj->GetTransform()->LocalScale(), IsNear(Vector3(1, 2, 1)));

    // A height of zero would be a zero divisor, so the call has to put 0.478 back first. The side
    // bar again has a scale of 2, not 3 or 4: repeated calls do not add up.
    glow.originHeight = 0;
    glow.ModifyScale(0, 0.239f);
    EXPECT_EQ(glow.originHeight, 0.478f);
    EXPECT_THAT(glow.leftObj->GetTransform()->LocalScale(), IsNear(Vector3(1, 2, 1)));
}

TEST(GlowFrame, ItsGlowFadesTowardsTheEdges) {
    const test::FreshScene fresh;
    PipelineStage stage;
    Material& glow = stage.NewMaterial("ui/GlowFrame.shader");
    // The quad covers x from 12 to 52 and y from 22 to 42. Pixel 14 is therefore just inside the
    // left edge, and pixel 6 is outside, where the background shows.
    PipelineStage::AddShape(PrimitiveType::Quad, {32, 32, 0}, {40, 20, 1}, glow);
    Stage::RunFrame();
    Stage::Screenshot("glow_frame");
    const float middle = Stage::Pixel(32, 32).r;
    EXPECT_GT(middle, 0.6f);
    EXPECT_LT(Stage::Pixel(14, 32).r, middle * 0.6f);
    EXPECT_LT(Stage::Pixel(6, 32).r, 0.02f);
}

class MeshImageTest : public UiFixture {};

TEST_F(MeshImageTest, TakesItsOutlineFromTheMeshAndItsRatesFromTheSprite) {
    UiMaterial("SideFlowLight.shader");
    const Handle<Texture2D> atlas = CreateObject<Texture2D>(1024, 512, TextureFormat::RGBA32, false);
    atlas->SetPixels(std::vector<Color>(1024 * 512, Color::White()));
    atlas->Apply();
    // Asleep until its fields are set, as an instance of a template is: waking builds it, before any frame.
    GameObject& object = *AddRect({0, 0, 40, 20}).GetGameObject();
    object.SetActive(false);
    CreateUIMesh& image = *object.AddComponent<CreateUIMesh>();
    // The rates are the sprite's rectangle as fractions of the atlas: 128 / 1024 = 0.125 wide, 128
    // / 512 = 0.25 high, starting at 256 / 1024 = 0.25 and 128 / 512 = 0.25.
    image.SetSprite(Sprite::Create(*atlas, {256, 128, 128, 128}));
    image.m_MoveDir = UVMoveDir::MoveY;
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{-50, -50, 3}, {50, -50, 3}, {50, 50, 3}});
    mesh->SetUVs(0, std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}});
    mesh->SetTriangles(std::vector<int>{0, 2, 1});
    image.m_MeshFilter = image.GetGameObject()->AddComponent<MeshFilter>();
    image.m_MeshFilter->SetSharedMesh(mesh);
    // Vertices are divided by this size before they are scaled to the rect, so with 100 the
    // corners at -50 and 50 land on the edges of the 40 by 20 rect.
    image.m_MeshSize = 100;
    object.SetActive(true);

    EXPECT_EQ(image.widthRate, 0.125f);
    EXPECT_EQ(image.heightRate, 0.25f);
    EXPECT_EQ(image.xOffsetRate, 0.25f);
    EXPECT_EQ(image.yOffsetRate, 0.25f);
    const Handle<Material> material = image.GetMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->GetFloat("_Move"), 1);
    EXPECT_EQ(material->GetFloat("_MoveDir"), 1);

    Stage::RunFrame();
    // The triangle fills the half below the rising diagonal. Pixel (35, 3) is at 0.88 across and
    // 0.15 up, inside it; pixel (5, 17), at 0.13 across and 0.85 up, is outside.
    EXPECT_GT(Stage::Pixel(35, 3).g, 0.9f);  // Inside the triangle, which the mesh scaled to the rect gives.
    EXPECT_LT(Stage::Pixel(5, 17).g, 0.1f);
    // A size of zero leaves nothing to divide by, and the image then draws nothing. The geometry
    // has to be marked dirty for the new value to be taken up.
    image.m_MeshSize = 0;
    image.SetVerticesDirty();
    Stage::RunFrame();
    EXPECT_LT(Stage::Pixel(35, 3).g, 0.1f);
}

TEST_F(MeshImageTest, ABandOfLightSweepsAlongTheChosenAxis) {
    UiMaterial("SideFlowLight.shader");
    const Handle<Texture2D> grey = CreateObject<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    grey->SetPixels(std::vector<Color>(16, Color(0.3f, 0.3f, 0.3f, 1)));
    grey->Apply();
    CreateUIMesh& image = Add<CreateUIMesh>({0, 40, 100, 20});
    image.m_Texture = grey;
    image.m_MoveDir = UVMoveDir::MoveX;
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}});
    mesh->SetUVs(0, std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles(std::vector<int>{0, 3, 2, 2, 1, 0});
    image.mMesh = mesh;
    image.m_MeshSize = 100;
    // Add returns a component that is already awake, so the mesh set afterwards has to be taken in
    // by an explicit call.
    image.InitMesh();

    // The band's centre runs from -0.3 to 1.3 across the image, at half a cycle a second.
    float centre = -1;
    // Waits for the band to be between 0.1 and 0.4, so that the comparison pixel 50 further right
    // is still within the image. At 0.6 seconds, for example, the phase is 0.3 and the centre
    // 0.18: pixel 18 is lit and 68 is not. The start value of -1 forces at least one frame, and
    // the count bounds the wait.
    for (int frame = 0; frame < 200 && (centre < 0.1f || centre > 0.4f); ++frame) {
        RunFrame();
        const float time = Time::TimeSinceLevelLoad();
        centre = (time * 0.5f - std::floor(time * 0.5f)) * 1.6f - 0.3f;
    }
    Stage::Screenshot("flow_light");
    const int lit = static_cast<int>(centre * 100);
    EXPECT_GT(Stage::Pixel(lit, 50).r, Stage::Pixel(lit + 50, 50).r + 0.2f);
    // Two points away from the band have the same brightness, so the light is a band and not a
    // gradient over the whole image.
    EXPECT_NEAR(Stage::Pixel(lit + 50, 50).r, Stage::Pixel(lit + 45, 50).r, 0.01f);
}

class WorldEffectsTest : public UiFixture {};

TEST_F(WorldEffectsTest, TheDissolveCopiesItsFieldsToTheMaterialEveryFrame) {
    RawImage& image = Add<RawImage>({0, 0, 100, 100});
    UIRIKeyFrameDissolve& dissolve = Attach<UIRIKeyFrameDissolve>(image);
    // The image receives the material when the component is enabled, so it is switched off while
    // the field is filled and then on again.
    dissolve.SetEnabled(false);
    dissolve.riMat = &UiMaterial("Dissolve.shader");
    dissolve.SetEnabled(true);
    EXPECT_EQ(image.GetMaterial(), dissolve.riMat);
    // The threshold is tried beyond both ends first: at -1 the whole picture is kept, and at 2 it
    // is all gone.
    dissolve.Threshold = -1;
    EXPECT_EQ(Look({{20, 20}, {80, 70}}), "ww");
    // The test has not set DirX yet, so this is the field's default arriving in the material.
    EXPECT_EQ(dissolve.riMat->GetFloat("_DirX"), 0.6f);
    dissolve.Threshold = 2;
    EXPECT_EQ(Look({{20, 20}, {80, 70}}), "kk");
    // Along x, with little noise: half is eaten, and the other half when it runs the other way.
    dissolve.EdgeShape = 1000;
    dissolve.DirX = 1;
    dissolve.DirY = 0;
    dissolve.Threshold = 0.5f;
    EXPECT_EQ(Look({{20, 50}, {80, 50}}), "kw");
    dissolve.IfDisappear = 1;
    EXPECT_EQ(Look({{20, 50}, {80, 50}}), "wk");
}

TEST_F(WorldEffectsTest, TheLensFollowsItsMarkerOverTheRawImage) {
    RawImage& picture = Add<RawImage>({0, 0, 100, 50});
    // The lens spans x 70 to 80 and y 20 to 30, so its centre is (75, 25). Over a picture of 100
    // by 50 that gives the fractions 0.75 and 0.5.
    RectTransform& lens = AddRect({70, 20, 10, 10}, &picture);
    PosAutoFollow& follow = Attach<PosAutoFollow>(picture);
    follow._mRawImg = picture.GetRectTransform();
    follow._mLensImg = &lens;
    follow._mView = Add<ScrollRect>({0, 0, 10, 10}).GetComponent<ScrollRect>();
    follow._mMaterial = &UiMaterial("ScrollLens.shader");
    RunFrame();
    EXPECT_NEAR(follow._mPosX, 0.75f, 1e-4);
    EXPECT_NEAR(follow._mPosY, 0.5f, 1e-4);
    EXPECT_EQ(follow._mMaterial->GetFloat("_PosX"), follow._mPosX);
    EXPECT_NEAR(follow._mOffsetX, 0.5f, 1e-4);  // The picture is as wide as the screen.

    // Through the lens the picture is whole; round it, dimmed.
    picture.SetTexture(MakeSprite({"w"}).GetTexture());
    picture.SetMaterial(follow._mMaterial);
    RunFrame();
    Stage::Screenshot("scroll_lens");
    EXPECT_GT(Stage::Pixel(75, 25).r, 0.95f);
    EXPECT_LT(Stage::Pixel(20, 25).r, 0.9f);
    EXPECT_GT(Stage::Pixel(20, 25).r, 0.5f);
}

/// The text's triangle stream as its generator gives it, and after the trace.
std::vector<UIVertex> StreamOf(TextGraphic& text, textTrace& trace, bool traced) {
    // A disabled trace passes the stream through unchanged, which gives the plain positions to
    // compare with. The component keeps the state set by the last call.
    trace.SetEnabled(traced);
    std::vector<UIVertex> triangles;
    const auto quads = text.CachedTextGenerator().Vertices();
    // Each character is a quad of four vertices that becomes two triangles, 0-1-2 and 2-3-0, so
    // six vertices. An incomplete quad at the end is left out. The text has to have run a frame
    // first, or the generator holds nothing.
    for (size_t quad = 0; quad + 3 < quads.size(); quad += 4) {
        for (const size_t corner : {0, 1, 2, 2, 3, 0}) {
            triangles.push_back(quads[quad + corner]);
        }
    }
    VertexHelper stream;
    stream.AddUIVertexTriangleStream(triangles);
    trace.ModifyMesh(stream);
    std::vector<UIVertex> result;
    stream.GetUIVertexStream(result);
    return result;
}

Vector3 CornerOf(const std::vector<UIVertex>& vertices, int character) {
    // The first of a character's six vertices: character 4 starts at vertex 24. A missing
    // character throws instead of reading past the end.
    return vertices.at(static_cast<size_t>(6 * character)).position;
}

TEST_F(WorldEffectsTest, AClosingCommaTakesThePreviousCharacterToItsLine) {
    // With characters of size 10 in a width of 40, four fit on a line and the comma, at index 4,
    // starts the second.
    TextGraphic& text = Add<TextGraphic>({0, 0, 40, 40});
    text.SetFont(&Font::Default());
    text.SetFontSize(10);
    text.SetText("一二三四，五");
    textTrace& trace = Attach<textTrace>(text);
    RunFrame();
    const std::vector<UIVertex> plain = StreamOf(text, trace, false);
    const std::vector<UIVertex> traced = StreamOf(text, trace, true);
    ASSERT_EQ(text.CachedTextGenerator().Lines().size(), 2u);
    // "四" comes down to where "，" began the second line, and "，" moves right by its width.
    const auto cursors = text.CachedTextGenerator().Characters();
    const Vector2 down = cursors[4].cursorPos - cursors[3].cursorPos;
    EXPECT_THAT(CornerOf(traced, 3), IsNear(CornerOf(plain, 3) + Vector3(down.x, down.y, 0)));
    EXPECT_THAT(CornerOf(traced, 4), IsNear(CornerOf(plain, 4) + Vector3(cursors[3].charWidth, 0, 0)));
    EXPECT_THAT(CornerOf(traced, 0), IsNear(CornerOf(plain, 0)));

    // One quad of a text with six characters: the trace must cope with a stream shorter than the
    // generator's character list, and must not add vertices.
    VertexHelper shortStream;
    shortStream.AddUIVertexTriangleStream(std::span(plain).first(6));
    trace.ModifyMesh(shortStream);
    EXPECT_EQ(shortStream.VertexCount(), 6);
}

TEST_F(WorldEffectsTest, ACharacterPastTheRightEdgeGoesToTheNextLine) {
    TextGraphic& text = Add<TextGraphic>({0, 0, 40, 40});
    text.SetFont(&Font::Default());
    text.SetFontSize(10);
    // Overflow switches wrapping off, so the five characters run past the width of 40 and the line
    // break in the text is what makes the second line.
    text.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text.SetText("一二三四五\n六");
    textTrace& trace = Attach<textTrace>(text);
    RunFrame();
    const std::vector<UIVertex> plain = StreamOf(text, trace, false);
    const std::vector<UIVertex> traced = StreamOf(text, trace, true);
    ASSERT_EQ(text.CachedTextGenerator().Lines().size(), 2u);
    const auto cursors = text.CachedTextGenerator().Characters();
    // The index is read from the generator, so the test does not depend on how the line break is
    // counted.
    const int next = text.CachedTextGenerator().Lines()[1].startCharIdx;
    const Vector2 down =
        cursors[next].cursorPos - Vector2(cursors[next - 1].charWidth, 0) - cursors[next - 1].cursorPos;
    // For the moved character the width is subtracted in one term and added in the other, so it
    // lands where the next line's first character began. That character makes room by moving right
    // by the same width.
    const Vector3 shift(cursors[next - 1].charWidth, 0, 0);
    EXPECT_THAT(CornerOf(traced, next - 1), IsNear(CornerOf(plain, next - 1) + Vector3(down.x, down.y, 0) + shift));
    EXPECT_THAT(CornerOf(traced, next), IsNear(CornerOf(plain, next) + shift));
    EXPECT_THAT(CornerOf(traced, 0), IsNear(CornerOf(plain, 0)));
}

}  // namespace
