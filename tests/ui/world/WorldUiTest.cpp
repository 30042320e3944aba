#include <gmock/gmock.h>

#include "core/GameState.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/VertexHelper.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Texture2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/math/support/Near.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/world/CreateUIMesh.h"
#include "ui/world/UIFollowTarget.h"
#include "ui/world/UIHuanRaoGuangCtrllor.h"

using namespace engine;
using namespace test;
using BraskClient::GameState;

namespace {

/// A perspective camera of 60 degrees at the origin, looking along +z, and a plate that follows a target.
class FollowTest : public testing::Test {
protected:
    FollowTest() {
        camera->SetOrthographic(false);
        camera->SetFieldOfView(60);
        camera->GetTransform()->SetPosition({});
        GameState::GetGameCamera = [held = camera] { return held; };
        follower->SetTarget(target->GetTransform(), 0);
    }
    ~FollowTest() override { GameState::GetGameCamera = {}; }

    Stage stage;
    Handle<Camera> camera = &stage.GetCamera();
    Handle<GameObject> target = GameObject::Create("Target");
    Handle<UIFollowTarget> follower = GameObject::Create("Plate")->AddComponent<UIFollowTarget>();
};

TEST_F(FollowTest, APlateKeepsItsApparentSizeAndSinksWithDistance) {
    target->GetTransform()->SetPosition({0, 0, 10});
    follower->LateStep();
    const float f = 2 * 10 * std::tan(30 * 3.14159265f / 180);
    EXPECT_NEAR(follower->GetTransform()->LocalScale().x, f / 10, 1e-4);
    EXPECT_THAT(follower->GetTransform()->Position(), IsNear(Vector3(0, -0.5f * (f - 3) * 0.125f, 10), 1e-3));
    EXPECT_NEAR(follower->dis, 10, 1e-5);

    target->GetTransform()->SetPosition({3, 0, 100});
    follower->LateStep();
    EXPECT_NEAR(follower->GetTransform()->LocalScale().x, 3, 1e-5);
    EXPECT_NEAR(follower->GetTransform()->Position().y, -2, 1e-4);
}

TEST_F(FollowTest, ATargetBehindTheCameraParksThePlateAndWithoutACameraNothingMoves) {
    target->GetTransform()->SetPosition({0, 0, -5});
    follower->LateStep();
    EXPECT_THAT(follower->GetTransform()->Position(), IsNear(Vector3(-1000, 2000, 0)));
    EXPECT_GE(follower->dis, 1000);
    EXPECT_LT(follower->dis, 3000);

    target->GetTransform()->SetPosition({5, 0, 0});  // Beside the camera counts as in front.
    follower->LateStep();
    EXPECT_NEAR(follower->GetTransform()->Position().x, 5, 1e-4);

    GameState::GetGameCamera = {};
    target->GetTransform()->SetPosition({0, 0, 10});
    follower->LateStep();
    EXPECT_NEAR(follower->GetTransform()->Position().x, 5, 1e-4);
}

TEST(GlowFrame, StretchesItsBarsAndPlaneAndWidensItsEmitters) {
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
    EXPECT_THAT(glow.liziDown->GetComponent<ParticleSystem>()->settings.shape.scale, IsNear(Vector3(2, 1, 1)));

    glow.ModifyScale(0, 0.239f);
    EXPECT_THAT(glow.upObj->GetTransform()->LocalPosition(), IsNear(Vector3(0, 0, 0.479f)));
    EXPECT_THAT(glow.leftObj->GetTransform()->LocalScale(), IsNear(Vector3(1, 2, 1)));

    glow.originHeight = 0;
    glow.ModifyScale(0, 0.239f);
    EXPECT_EQ(glow.originHeight, 0.478f);
    EXPECT_THAT(glow.leftObj->GetTransform()->LocalScale(), IsNear(Vector3(1, 2, 1)));
}

class MeshImageTest : public UiFixture {};

TEST_F(MeshImageTest, TakesItsOutlineFromTheMeshAndItsRatesFromTheSprite) {
    UiMaterial("SideFlowLight.shader");
    const Handle<Texture2D> atlas = CreateObject<Texture2D>(1024, 512, TextureFormat::RGBA32, false);
    atlas->SetPixels(std::vector<Color>(1024 * 512, Color::White()));
    atlas->Apply();
    CreateUIMesh& image = Add<CreateUIMesh>({0, 0, 40, 20});
    image.SetSprite(Sprite::Create(*atlas, {256, 128, 128, 128}));
    image.m_MoveDir = UVMoveDir::MoveY;
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{-50, -50, 3}, {50, -50, 3}, {50, 50, 3}});
    mesh->SetUVs(0, std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}});
    mesh->SetTriangles(std::vector<int>{0, 2, 1});
    image.m_MeshFilter = image.GetGameObject()->AddComponent<MeshFilter>();
    image.m_MeshFilter->SetSharedMesh(mesh);
    image.m_MeshSize = 100;
    image.InitMesh();

    EXPECT_EQ(image.widthRate, 0.125f);
    EXPECT_EQ(image.heightRate, 0.25f);
    EXPECT_EQ(image.xOffsetRate, 0.25f);
    EXPECT_EQ(image.yOffsetRate, 0.25f);
    const Handle<Material> material = image.GetMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->GetFloat("_Move"), 1);
    EXPECT_EQ(material->GetFloat("_MoveDir"), 1);

    Stage::RunFrame();
    EXPECT_GT(Stage::Pixel(35, 3).g, 0.9f);  // Inside the triangle, which the mesh scaled to the rect gives.
    EXPECT_LT(Stage::Pixel(5, 17).g, 0.1f);
    image.m_MeshSize = 0;
    image.SetVerticesDirty();
    Stage::RunFrame();
    EXPECT_LT(Stage::Pixel(35, 3).g, 0.1f);
}

}  // namespace
