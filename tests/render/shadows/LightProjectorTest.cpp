/*
 * Checks the projector that throws a picture onto receivers: the clip planes it hands out, where
 * its edges meet a plane, the camera it picks for itself and what its receivers put on screen. The
 * last test covers a quad that follows a player over terrain. The geometry tests share one camera,
 * which the fixture poses afresh, and query the projector directly without running a frame. The
 * later tests read their results after RunFrame, because binding, drawing, following and clean-up
 * happen there. Expected numbers are worked out by hand from the camera's size, aspect and planes,
 * with probe points close to the limits.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Layers.h"
#include "render/pipeline/HVPipeline.h"
#include "render/shadows/projector/MiniShadowReceiver.h"
#include "render/shadows/projector/TRLightProjector.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace Halvar::SRP;
using BraskEngine::MiniShadowReceiver;

constexpr float kTolerance = 1e-4f;

/// Expects no motion at all.
class StillPredictor : public ITransformPredictor {
public:
    // Centre and size are both zero, so the predicted place is exactly the present one, with no
    // leeway to either side.
    Bounds PredictNextFramePositionChanges() const override { return {}; }
    Bounds PredictNextFrameEulerAngleChanges() const override { return {}; }
};

/// Expects the boxes it is given, of centre and size.
class FixedPredictor : public ITransformPredictor {
public:
    FixedPredictor(const Bounds& moves, const Bounds& turns) : m_moves(moves), m_turns(turns) {}

    Bounds PredictNextFramePositionChanges() const override { return m_moves; }
    Bounds PredictNextFrameEulerAngleChanges() const override { return m_turns; }

private:
    // The centre is the expected change and half the size is the leeway to either side: a centre z
    // of 1 with a size z of 2 stands for a move of 0 to 2 along z.
    Bounds m_moves;
    // In degrees about each axis, so a y size of 20 lets the view turn 10 either way.
    Bounds m_turns;
};

// The scene base is listed first, so it is built before the stage and torn down after it.
class LightProjectorTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    LightProjectorTest() : PipelineStage(64, 64) {}

    // The projector comes back without a camera. A test either sets one or runs frames until the
    // projector binds to the main camera.
    TRLightProjector& NewProjector() const {
        return *GameObject::Create("LightProjector")->AddComponent<TRLightProjector>();
    }

    /// A camera at the origin looking along z.
    Camera& Eye(bool orthographic) const {
        // Every call returns the same camera, so calling this again also changes the view of a
        // projector that already holds it.
        Camera& camera = GetCamera();
        // Puts back the pose as well, since some tests move or turn the camera after they get it.
        camera.GetTransform()->SetLocalPose({}, {}, Vector3::One());
        camera.SetOrthographic(orthographic);
        // Half the height of the view. With the aspect of 1.5 the orthographic box reaches 2 up
        // and down and 3 to each side.
        camera.SetOrthographicSize(2);
        camera.SetAspect(1.5f);
        // At 90 degrees the top edge rises by 1 for each unit of depth, and the sides open by 1.5.
        camera.SetFieldOfView(90);
        camera.SetNearClipPlane(0.5f);
        return camera;
    }
};

TEST_F(LightProjectorTest, AnOrthographicCameraGivesAnOpenBox) {
    TRLightProjector& projector = NewProjector();
    projector.SetProjectorCamera(&Eye(true));
    projector.SetFarClipPlane(10);
    ClipPlanes planes;
    projector.GetClipPlanes(planes, nullptr);
    // Three planes are enough for a box because each one bounds two opposite sides: a point must
    // lie in front of the plane, yet no further from it than the matching maxDistance.
    EXPECT_EQ(planes.clipPlaneCount(), 3);
    EXPECT_EQ(planes.scissorPlaneCount, 2);
    EXPECT_TRUE(planes.twoSideClipping);
    // The full extents: 2 * 3 across, 2 * 2 up, and 10 - 0.5 from the near plane to the far one.
    EXPECT_THAT(planes.maxDistance, testing::ElementsAre(6, 4, 9.5f));
    // The limits are 3 across, 2 up, and 0.5 to 10 in depth, so each rejected point breaks just
    // one of them.
    for (const auto& [point, inside] : {std::pair{Vector3(2.9f, 1.9f, 0.6f), true},
                                        {Vector3(-2.9f, -1.9f, 9.9f), true},
                                        {Vector3(3.1f, 0, 5), false},
                                        {Vector3(0, -2.1f, 5), false},
                                        {Vector3(0, 0, 0.4f), false},
                                        {Vector3(0, 0, 10.1f), false}}) {
        EXPECT_EQ(planes.Contains(point), inside) << point.x << ", " << point.y << ", " << point.z;
    }
}

TEST_F(LightProjectorTest, APerspectiveCameraGivesItsFrustumToTheFarDistance) {
    TRLightProjector& projector = NewProjector();
    projector.SetProjectorCamera(&Eye(false));
    projector.SetFarClipPlane(10);
    ClipPlanes planes;
    projector.GetClipPlanes(planes, nullptr);
    // A frustum's sides are not parallel, so they cannot share planes as the box's do. Four planes
    // bound the sides, and one more cuts the depth at 10.
    EXPECT_EQ(planes.clipPlaneCount(), 5);
    EXPECT_EQ(planes.scissorPlaneCount, 4);
    EXPECT_FALSE(planes.twoSideClipping);
    // At a depth of 5 the view reaches 5 * 1.5 = 7.5 across and 5 up. The last point lies on the
    // axis, inside all four sides, so only the far limit can reject it.
    for (const auto& [point, inside] : {std::pair{Vector3(0, 0, 5), true},
                                        {Vector3(7.4f, 4.9f, 5), true},
                                        {Vector3(7.6f, 0, 5), false},
                                        {Vector3(0, 5.1f, 5), false},
                                        {Vector3(0, 0, 10.1f), false}}) {
        EXPECT_EQ(planes.Contains(point), inside) << point.x << ", " << point.y << ", " << point.z;
    }

    // With a receiver given, the planes are expressed in its local space. The receiver stands at x
    // = 10, so the world point (0, 0, 5) on the view's axis becomes (-10, 0, 5) there, while its
    // own (0, 0, 5) is the world's (10, 0, 5), beyond the 7.5 that the view reaches.
    const Handle<GameObject> receiver = GameObject::Create("Receiver");
    receiver->GetTransform()->SetPosition({10, 0, 0});
    projector.GetClipPlanes(planes, receiver->GetTransform());
    EXPECT_TRUE(planes.Contains({-10, 0, 5})) << "in the receiver's own space";
    EXPECT_FALSE(planes.Contains({0, 0, 5}));
}

TEST_F(LightProjectorTest, AStillPredictorChangesNoPlane) {
    TRLightProjector& projector = NewProjector();
    const StillPredictor still;
    for (const bool orthographic : {true, false}) {
        projector.SetProjectorCamera(&Eye(orthographic));
        // Has to follow Eye, which resets the pose. Moving and turning the camera on all axes
        // keeps errors from hiding behind zeros, as they could at the origin.
        GetCamera().GetTransform()->SetLocalPose({1, 2, 3}, Quaternion::Euler(10, 20, 30), Vector3::One());
        ClipPlanes plain;
        ClipPlanes predicted;
        projector.GetClipPlanes(plain, nullptr);
        projector.GetClipPlanes(predicted, nullptr, &still);
        // Stops the test on a mismatch, since the loop below indexes both sets by the count of the
        // first.
        ASSERT_EQ(plain.clipPlaneCount(), predicted.clipPlaneCount());
        for (int index = 0; index < plain.clipPlaneCount(); ++index) {
            EXPECT_THAT(predicted.clipPlanes[index].normal, IsNear(plain.clipPlanes[index].normal, kTolerance));
            EXPECT_NEAR(predicted.clipPlanes[index].distance, plain.clipPlanes[index].distance, kTolerance);
            EXPECT_NEAR(predicted.maxDistance[index], plain.maxDistance[index], kTolerance);
        }
    }
}

TEST_F(LightProjectorTest, APredictedMotionWidensTheVolume) {
    TRLightProjector& projector = NewProjector();
    projector.SetFarClipPlane(10);
    // The orthographic view, 3 by 2 to each side, moves 1 ahead, give or take 0.5 across, 0.25 up and 1 along.
    projector.SetProjectorCamera(&Eye(true));
    // The second box is empty, so the view moves but does not turn.
    const FixedPredictor moving({{0, 0, 1}, {1, 0.5f, 2}}, {});
    ClipPlanes planes;
    projector.GetClipPlanes(planes, nullptr, &moving);
    // Each extent grows by the whole size of the predicted box, half of it at either end: 6 + 1, 4
    // + 0.5 and 9.5 + 2. The move of 1 ahead shifts the volume without adding to its length.
    EXPECT_THAT(planes.maxDistance, testing::Pointwise(testing::FloatNear(kTolerance), {7.0f, 4.5f, 11.5f}));
    // The near plane, at 0.5 from the camera's next place, comes 1 nearer, and the far end lies 11.5 beyond it.
    for (const auto& [point, inside] : {std::pair{Vector3(3.4f, 2.2f, 0.55f), true},
                                        {Vector3(-3.4f, -2.2f, 11.9f), true},
                                        {Vector3(3.6f, 0, 5), false},
                                        {Vector3(0, 2.3f, 5), false},
                                        {Vector3(0, 0, 0.45f), false},
                                        {Vector3(0, 0, 12.1f), false}}) {
        EXPECT_EQ(planes.Contains(point), inside) << point.x << ", " << point.y << ", " << point.z;
    }

    // The perspective view, 90 degrees high and 1.5 times as wide, may turn 10 degrees about its up axis: its sides
    // open to a slope of (1.5 + tan 10) / (1 - 1.5 tan 10) = 2.27914, while its top keeps the slope 1.
    projector.SetProjectorCamera(&Eye(false));
    // No move this time, and a turn about y alone. The far distance stays at 10, as the last two
    // points show.
    const FixedPredictor turning({}, {{}, {0, 20, 0}});
    projector.GetClipPlanes(planes, nullptr, &turning);
    // At a depth of 5 the widened side lies at 2.27914 * 5 = 11.3957, and the points stand 0.02 to
    // either side of it. The first point also sits just under the top, which is still at 5.
    for (const auto& [point, inside] : {std::pair{Vector3(2.27914f * 5 - 0.02f, 4.98f, 5), true},
                                        {Vector3(2.27914f * 5 + 0.02f, 0, 5), false},
                                        {Vector3(0, 5.02f, 5), false},
                                        {Vector3(0, 0, 9.99f), true},
                                        {Vector3(0, 0, 10.01f), false}}) {
        EXPECT_EQ(planes.Contains(point), inside) << point.x << ", " << point.y << ", " << point.z;
    }
}

TEST_F(LightProjectorTest, TheEdgesMeetAPlaneAtTheViewsCorners) {
    TRLightProjector& projector = NewProjector();
    Camera& camera = Eye(true);
    camera.SetAspect(1);
    // Looking straight down, the view direction is parallel to the usual up axis, so world forward
    // serves as up.
    camera.GetTransform()->SetLocalPose({0, 10, 0}, Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()),
                                        Vector3::One());
    std::vector<Vector3> corners;
    projector.GetPlaneIntersection(corners, Plane(Vector3::Up(), 0));
    EXPECT_TRUE(corners.empty()) << "without a camera nothing is written";
    projector.SetProjectorCamera(&camera);
    projector.GetPlaneIntersection(corners, Plane(Vector3::Up(), 0));
    ASSERT_EQ(corners.size(), 4u);
    // The camera's size of 2 and aspect of 1 make a square of 2 to each side. Taking absolute
    // values leaves the order of the corners open.
    for (const Vector3& corner : corners) {
        EXPECT_NEAR(corner.y, 0, kTolerance);
        EXPECT_NEAR(std::abs(corner.x), 2, kTolerance);
        EXPECT_NEAR(std::abs(corner.z), 2, kTolerance);
    }
    // The same plane with its normal turned over, which puts the camera at y = 10 on its back
    // side.
    projector.GetPlaneIntersection(corners, Plane(Vector3::Down(), 0));
    EXPECT_THAT(corners, testing::Each(Vector3::Zero())) << "the camera lies behind the plane";
}

TEST_F(LightProjectorTest, ItBindsToTheMainCameraOnceThereIsOneAndCapsItsDistance) {
    // Without the tag no camera counts as the main one, so the projector stays unbound through the
    // frames below and its projection stays at identity.
    GetCamera().GetGameObject()->SetTag("Untagged");
    TRLightProjector& projector = NewProjector();
    EXPECT_EQ(projector.uvProjectionMatrix(), Matrix4x4::Identity());
    RunFrame();
    RunFrame();
    EXPECT_FALSE(projector.projectorCamera());
    EXPECT_EQ(projector.farClipPlane(), 50);

    GetCamera().GetGameObject()->SetTag("MainCamera");
    RunFrame();
    EXPECT_EQ(projector.projectorCamera(), &GetCamera());
    EXPECT_EQ(projector.farClipPlane(), 50) << "the asset's distance";

    EditAsset().shadowDistance = 0;
    HVPipeline::SetShadowDistance(20);
    // Fired after both distances have changed, and two frames run before the new cap is read.
    TRLightProjector::FireCameraChange();
    RunFrame();
    RunFrame();
    EXPECT_EQ(projector.farClipPlane(), 20);
}

TEST_F(LightProjectorTest, ReceiversDrawWhatLiesInTheView) {
    // Slightly off the vertical, so that the view direction is not parallel to the y axis.
    LookAt({0, 10, -0.01f}, {});
    AddSun({0, -1, 0.001f});
    AddGround(Lit(Color::White()), 4).GetGameObject()->AddComponent<MeshShadowReceiver>();
    TRLightProjector& projector = NewProjector();
    projector.projectorMaterial = &NewMaterial("scene/Projector.shader");
    projector.projectorMaterial->SetMainColor(Color::Red());
    // The receiver was added to the ground a few lines above, and the ground's object goes by the
    // name Cube. The lookup happens while it is the only shape the test has added.
    GameObject::Find("Cube")->GetComponent<MeshShadowReceiver>()->projector = &projector;
    // Nothing here gives the projector a camera, so it has to bind to the main one during these
    // frames before the receiver can draw its view.
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame();
    }
    EXPECT_THAT(PixelAt({0, 0, 0}), test::LooksLike(Color::Red()));
    EXPECT_THAT(PixelAt({2.5f, 0, 0}), test::LooksLike(Color::Black())) << "beyond the ground";

    // Scenes carry this one switched off, until something switches it on.
    MeshRenderer& beyond =
        AddShape(PrimitiveType::Plane, {2.5f, 0.01f, 0}, Vector3::One() * 0.05f, Lit(Color::White()));
    // The component switches its own object off in the first frame, so the small plane does not
    // appear, not even in its own white. Once the object is switched on again it stays on and
    // shows the projector's red.
    TRMeshShadowReceiver& later = *beyond.GetGameObject()->AddComponent<TRMeshShadowReceiver>();
    later.projector = &projector;
    RunFrame();
    EXPECT_FALSE(beyond.GetGameObject()->ActiveSelf());
    EXPECT_THAT(PixelAt({2.5f, 0, 0}), test::LooksLike(Color::Black()));
    beyond.GetGameObject()->SetActive(true);
    RunFrame();
    EXPECT_THAT(PixelAt({2.5f, 0, 0}), test::LooksLike(Color::Red()));
}

TEST_F(LightProjectorTest, TheMiniQuadDropsOntoTheTerrainAndGrowsWithHeight) {
    // The quad looks for ground on the layer of this name, so the mask checked below must come out
    // as bit 12 alone.
    Layers::SetLayerName(12, "Terrain");
    const Handle<GameObject> terrain = GameObject::Create("Terrain");
    terrain->SetLayer(12);
    BoxCollider& box = *terrain->AddComponent<BoxCollider>();
    box.SetSize({100, 1, 100});
    // Half the box's height below zero, which puts its top face exactly at y = 0.
    box.SetCenter({0, -0.5f, 0});
    const Handle<GameObject> light = GameObject::Create("Directional_player");
    light->AddComponent<Light>()->SetType(LightType::Directional);
    light->GetTransform()->SetRotation(Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()));
    const Handle<GameObject> player = GameObject::Create("Player");

    const Handle<GameObject> quad = GameObject::Create("MiniShadowReceiver");
    // Off while the component is added, so that it starts with its parent already set.
    quad->SetActive(false);
    MiniShadowReceiver& mini = *quad->AddComponent<MiniShadowReceiver>();
    mini.parentGo = player;
    quad->SetActive(true);
    EXPECT_EQ(MiniShadowReceiver::Instance(), &mini);
    EXPECT_EQ(MiniShadowReceiver::TerrainMask, Layers::Bit(12));

    // The probe stands 0.6 above the player: 0.1 more than the quad's least size allows.
    for (const auto& [height, scale] :
         {std::pair{0.0f, Vector3(4 + 2.5f / 30, 4 + 5.0f / 30, 1)}, {5.0f, Vector3(6.5f, 9, 1)}}) {
        player->GetTransform()->SetPosition({3, height, 1});
        RunFrame();
        EXPECT_THAT(quad->GetTransform()->Position(), IsNear(Vector3(3, 0.3f, 1), kTolerance)) << height;
        EXPECT_THAT(quad->GetTransform()->LocalScale(), IsNear(scale, kTolerance)) << height;
    }
    // The test never assigns this light: the receiver finds it by itself.
    EXPECT_EQ(mini.dirLight, light->GetComponent<Light>());
    EXPECT_NEAR(mini.extend, 5.3f, kTolerance);

    player->GetTransform()->SetPosition({3.002f, 5, 1.002f});
    // Moved away by hand, so that a quad still at the origin after the frame proves the update was
    // skipped. The player moved by 0.002 on each of two axes.
    quad->GetTransform()->SetPosition({});
    RunFrame();
    EXPECT_THAT(quad->GetTransform()->Position(), IsNear(Vector3::Zero())) << "a move of 0.004 is too small";

    // The quad does not outlive the player it follows: within two frames its own object is gone
    // too, and the handle reads as empty.
    Destroy(player);
    RunFrame();
    RunFrame();
    EXPECT_FALSE(quad);
}

}  // namespace
