/*
 * Drives the camera plug-ins of a skill frame by frame and checks both what they do to the view
 * and that they give everything back. The fixture builds one tagged main camera at a known pose.
 * `InView`, `RollOf` and `ExpectAtRest` read its view matrix, which tells a shake of the matrix
 * from a move of the transform. Many tests run several rows on that same camera, so a row has to
 * end with pose, field of view and track list as the next one expects them. Several run a track
 * once to its end and once cut short by `group.OnDestroy`, since both ways must restore the same
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/controller/PlayerCameraController.h"
#include "camera/controller/VirtualCamera.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Layers.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/plugins/camera/CameraControlPlugins.h"
#include "skill/plugins/camera/CameraShake.h"
#include "skill/plugins/camera/CameraShakePlugin.h"
#include "skill/plugins/camera/EffectsMagnifyPlugin.h"
#include "skill/plugins/camera/VirtualCameraPlugin.h"
#include "tests/core/support/GameLog.h"
#include "tests/skill/support/PluginTrack.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Plugin;
using BraskEngine::PlayerCameraController;
using BraskEngine::VirtualCamera;
using Framework::CameraShake;
using Framework::ShakeType;

namespace {

constexpr int kWall = 12;
constexpr int kHidden = 13;

/// The player camera 10 behind and 2 above the caster, looking along +z, with nothing for it to follow, so that only
/// the plug-ins move its view.
class Cameras : public test::PluginTrack {
protected:
    static constexpr Vector3 kCameraAt = {0, 2, -10};

    Cameras() {
        Layers::SetLayerName(kWall, "Wall");
        Layers::SetLayerName(kHidden, "Hidden");
        // Lives until the constructor returns, so it captures only what is logged while the rig is
        // built.
        const test::LogCapture quiet;
        rig = GameObject::Create("PlayerCamera");
        // The tag lets a plug-in find this camera when it has no target of its own.
        rig->SetTag("MainCamera");
        camera = rig->AddComponent<Camera>();
        camera->SetFieldOfView(60);
        controller = rig->AddComponent<PlayerCameraController>();
        rig->GetTransform()->SetPositionAndRotation(kCameraAt, Quaternion::Identity());
    }
    ~Cameras() override { DestroyImmediate(rig.Get()); }

    /// Where a world point lies in the camera's view space.
    Vector3 InView(const Vector3& point) const { return camera->WorldToCameraMatrix().MultiplyPoint(point); }

    /// The view follows the camera's transform, unshaken.
    void ExpectAtRest() const {
        // A single point off all three axes is enough to show a matrix that is still shifted or
        // rolled. The comparison is with a view matrix built afresh from the transform, so it says
        // that view and transform agree, not where the transform stands.
        const Vector3 probe(1, 3, 4);
        const Matrix4x4 own = Matrix4x4::View(rig->GetTransform()->Position(), rig->GetTransform()->Rotation());
        EXPECT_LT(Vector3::Distance(InView(probe), own.MultiplyPoint(probe)), 1e-5f);
    }

    Handle<GameObject> rig;
    Handle<Camera> camera;
    Handle<PlayerCameraController> controller;
};

/// The roll of the view, in degrees: the turn of the camera's right axis within the view plane.
float RollOf(const Camera& camera) {
    const Matrix4x4 view = camera.WorldToCameraMatrix();
    const Transform& transform = *camera.GetTransform();
    // Subtracting the two mapped points cancels the translation and leaves the direction alone. An
    // unrolled view gives (1, 0, 0) and so 0 degrees; a roll of 3 degrees gives (cos 3, sin 3, 0),
    // which atan2 turns back into 3.
    const Vector3 right =
        view.MultiplyPoint(transform.Position() + transform.Right()) - view.MultiplyPoint(transform.Position());
    return std::atan2(right.y, right.x) * Mathf::kRad2Deg;
}

TEST_F(Cameras, AShakeRollsAndOffsetsTheViewByItsOscillation) {
    struct Case {
        Vector3 shakeAmount;
        Vector3 rotationAmount;
        float distance;
    };
    const Case cases[] = {
        {{}, {0, 0, 0.12f}, 0},  // rolls only
        {{0, 0, 0.09f}, {}, 1},  // moves along the view's z only
    };
    for (const Case& row : cases) {
        CameraShake shake;
        shake.target = rig;
        shake.shakeAmount = row.shakeAmount;
        shake.rotationAmount = row.rotationAmount;
        shake.distance = row.distance;
        shake.speed = 15;
        const Vector3 probe(0.5f, 1, 6);
        const Vector3 rest = InView(probe);
        // The shake starts at time 2 and is updated at 2 + t, so the expected waves only fit if it
        // counts from its own start and not from zero.
        shake.ShakeStart(2);
        // The near plane is pushed out to 1 while the shake runs and has to be back at 0.1 after
        // `ShakeEnd`.
        EXPECT_FLOAT_EQ(camera->NearClipPlane(), 1);
        for (const float t : {0.0f, 0.05f, 0.13f, 0.3f}) {
            shake.ShakeUpdate(2 + t);
            // The roll follows a cosine and is largest at t = 0, while the offset below follows a
            // sine and starts from nothing. `mod3` is read from the shake after each update,
            // because it scales both waves.
            const float expectedRoll = 0.12f * std::cos(15 * t) * static_cast<float>(shake.mod3);
            if (row.distance == 0) {
                // The roll's sign is the view's handedness; its size and its course over time are the shake's.
                EXPECT_NEAR(std::abs(RollOf(*camera)), std::abs(expectedRoll), 1e-3) << t;
                // The product matches the square only if both rolls have the same sign. With 0.12
                // on both sides it is 0.0144, with opposite signs -0.0144, far beyond the
                // tolerance.
                EXPECT_NEAR(RollOf(*camera) * expectedRoll, expectedRoll * expectedRoll, 1e-4) << t;
                // The camera's own position still maps to the origin of view space, so the view
                // turns about the eye without shifting.
                EXPECT_LT(Vector3::Distance(InView(rig->GetTransform()->Position()), {}), 1e-4f) << "stays put";
            } else {
                const Vector3 moved = InView(probe);
                EXPECT_NEAR(moved.z - rest.z, -0.09f * std::sin(15 * t) * static_cast<float>(shake.mod3), 1e-5) << t;
                EXPECT_NEAR(moved.x, rest.x, 1e-5);
                EXPECT_NEAR(moved.y, rest.y, 1e-5);
            }
        }
        EXPECT_EQ(rig->GetTransform()->Position(), kCameraAt) << "the transform is never moved";
        shake.ShakeEnd();
        EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.1f);
        // Moving the transform after the end shows that the view follows it again. A matrix left
        // over from the last update would stay behind at the old place.
        rig->GetTransform()->SetPosition({1, 2, -9});
        ExpectAtRest();
        rig->GetTransform()->SetPosition(kCameraAt);
    }
}

TEST_F(Cameras, ASecondStartDropsTheFirstShake) {
    CameraShake shake;
    shake.target = rig;
    shake.rotationAmount = {0, 0, 3};
    shake.speed = 15;
    shake.ShakeStart(0);
    shake.ShakeUpdate(0.1f);
    // Starts again without a `ShakeEnd` in between. The first state has to be replaced and not
    // joined by a second, or two rolls would add up.
    shake.ShakeStart(5);
    ASSERT_EQ(shake.stateList.size(), 1u);
    shake.ShakeUpdate(5);
    // At the second start's own time 0 the roll is the full amplitude, as if the first had never run.
    EXPECT_NEAR(std::abs(RollOf(*camera)), 3, 1e-3);
}

TEST_F(Cameras, AShakeWithoutACameraIsRefused) {
    CameraShake shake;
    // Two ways to lack a camera: first no target at all, then a target that has no camera on it.
    EXPECT_THROW(shake.ShakeStart(0), std::exception);
    shake.target = caster;
    EXPECT_THROW(shake.ShakeStart(0), std::exception);
}

TEST_F(Cameras, TheShakePluginLeavesTheViewAtRestAtItsEndAndWhenCutShort) {
    struct Case {
        std::vector<std::string> shakeTypes;
        int selected;
        bool cutShort;
        ShakeType expected;
    };
    const Case cases[] = {
        {{"CameraMatrix"}, 0, false, ShakeType::CameraMatrix},
        {{"CameraMatrix"}, 0, true, ShakeType::CameraMatrix},
        {{"CameraMatrix", "LocalPosition"}, 3, false, ShakeType::CameraMatrix},  // outside the list
        {{"CameraMatrix", "LocalPosition"}, 1, false, ShakeType::LocalPosition},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.selected);
        const auto shake = Use<CameraShakePlugin>(2, 8);
        shake->m_rotationAmount = {2, 1, 3};
        shake->m_shakeAmount = {0.5f, 0.5f, 0.5f};
        shake->m_distance = 1;
        shake->shakeTypes = row.shakeTypes;
        shake->selectedIndexOfShakeTypes = row.selected;
        // An index beyond the list must not be used to read it: 3 in a list of two entries gives
        // `CameraMatrix`.
        EXPECT_EQ(shake->SelectedShakeType(), row.expected);
        // Frames 0 and 1 lie before the track's start at 2, so nothing may move yet.
        Step(0, 1);
        ExpectAtRest();
        Step(2, 5);
        // The two types shake different things. `CameraMatrix` alters only the view matrix and
        // leaves the transform alone; `LocalPosition` moves the transform itself, and the view
        // simply follows it, which is why `ExpectAtRest` holds in the middle of that shake.
        if (row.expected == ShakeType::CameraMatrix) {
            EXPECT_GT(std::abs(RollOf(*camera)), 0.01f) << "shaking";
            EXPECT_EQ(rig->GetTransform()->Position(), kCameraAt);
        } else {
            EXPECT_NE(rig->GetTransform()->LocalPosition(), kCameraAt) << "the local position shakes";
            ExpectAtRest();
        }
        if (row.cutShort) {
            // Frame 5 was the last one played, so the track's end frame 8 never comes and the
            // clean-up has to happen here.
            group.OnDestroy();
        } else {
            Step(6, 8);
        }
        ExpectAtRest();
        EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.1f);
        // Tracks of a finished row must leave the list, or `Step` would play their shake along
        // with the next row's.
        for (const auto& track : group.m_timeLineList) {
            track->OnReset();
        }
        group.m_timeLineList.clear();
        rig->GetTransform()->SetPositionAndRotation(kCameraAt, Quaternion::Identity());
    }
}

TEST_F(Cameras, AShakeWhoseCameraIsGoneShakesTheMainCamera) {
    // As the editor's file gives it back: the flag that a camera was found, without the camera.
    const auto shake = Use<CameraShakePlugin>(2, 8);
    shake->m_rotationAmount = {0, 0, 4};
    // Both flags claim that the set-up is done although `target` is empty. The plug-in has to look
    // at the target itself and take the main camera instead.
    shake->isInitTarget = true;
    shake->isCameraShakeInit = true;
    Step(2, 5);
    EXPECT_EQ(shake->target, rig);
    EXPECT_GT(std::abs(RollOf(*camera)), 0.01f) << "shaking";
    Step(6, 8);
    ExpectAtRest();
}

TEST_F(Cameras, TheDistancePluginTurnsTheFieldOfViewToItsValueAndTellsLua) {
    struct Case {
        int start, end;
        float fov;
        std::vector<std::pair<int, float>> seen;  ///< World frame, field of view after it.
    };
    const Case cases[] = {
        {0, 10, 40, {{0, 60}, {1, 58}, {5, 50}, {10, 40}, {12, 40}}},
        {0, 10, 80, {{1, 62}, {10, 80}}},
        {3, 3, 40, {{3, 40}, {4, 40}}},  // a track of one frame: no division by its zero length
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.end);
        // The row before left the camera at its own goal, and each expected course starts from 60.
        camera->SetFieldOfView(60);
        raised.clear();
        const auto plugin = Use<CameraDistancePlugin>(row.start, row.end);
        plugin->FOV = row.fov;
        plugin->Distance = 7;
        plugin->Speed = 2;
        plugin->ResetDelay = 0.5f;
        plugin->ResetSpeed = 3;
        int frame = 0;
        for (const auto& [at, fov] : row.seen) {
            Step(frame, at);
            // Goes on with the frame after the last one seen, so each frame is played exactly
            // once: 0, then 1, then 2 to 5, then 6 to 10, then 11 to 12.
            frame = at + 1;
            EXPECT_NEAR(camera->FieldOfView(), fov, 1e-4) << at;
        }
        // One event for the whole track, however many frames it lasts. Its four values are told
        // apart by position alone: distance, speed, reset delay, reset speed.
        ASSERT_EQ(Ids(), std::vector<int>{SkillConstEvent::SET_CAMERA_DISTANCE});
        const auto values = raised[0].data.As<std::vector<Value>>();
        ASSERT_EQ(values.size(), 4u);
        EXPECT_FLOAT_EQ(values[0].As<float>(), 7);
        EXPECT_FLOAT_EQ(values[1].As<float>(), 2);
        EXPECT_FLOAT_EQ(values[2].As<float>(), 0.5f);
        EXPECT_FLOAT_EQ(values[3].As<float>(), 3);
        group.m_timeLineList.clear();
    }
}

/// A wall on the "Wall" layer between the camera and the caster, with a child that hides with it.
Handle<GameObject> Wall(const Vector3& at) {
    const Handle<GameObject> wall = GameObject::Create("Wall");
    wall->GetTransform()->SetPosition(at);
    wall->AddComponent<BoxCollider>()->SetSize({4, 4, 0.2f});
    GameObject::Create("Brick")->GetTransform()->SetParent(wall->GetTransform(), false);
    // The layer is set after the brick is attached, so that the child starts on the wall's layer
    // too and its return to that layer can be checked.
    Framework::Common::SetLayerOnAll(wall, kWall);
    return wall;
}

TEST_F(Cameras, TheBarrierHidesWhatBlocksTheViewOnItsTestFramesUntilTheEndFrame) {
    struct Case {
        int checkFrame;
        int secondHiddenAt;  ///< A second wall comes after frame 1.
    };
    // With 5 the view is tested on frame 0 and again on frame 5, so a wall that comes in between
    // stays visible until then. With -1 and with 0 it is tested on every frame.
    for (const Case row : {Case{5, 5}, Case{-1, 1}, Case{0, 1}}) {
        SCOPED_TRACE(row.checkFrame);
        // The line from the camera at (0, 2, -10) to the caster passes z = -5 at height 1, well
        // inside this wall, which reaches from -0.5 to 3.5. The wall aside begins at x = 6, far
        // outside the radius of 0.3.
        const Handle<GameObject> first = Wall({0, 1.5f, -5});
        const Handle<GameObject> aside = Wall({8, 1.5f, -5});
        const auto barrier = Use<CameraBarrierPlugin>(0, 10);
        barrier->m_maskLayers = "Default,Wall";
        barrier->m_maskHidden = "Hidden";
        barrier->m_maskRadius = 0.3f;
        barrier->m_checkFrame = row.checkFrame;
        Step(0, 0);
        EXPECT_EQ(first->Layer(), kHidden);
        EXPECT_EQ(first->GetTransform()->GetChild(0)->GetGameObject()->Layer(), kHidden) << "children go with it";
        EXPECT_EQ(aside->Layer(), kWall) << "out of the view";
        EXPECT_EQ(caster->Layer(), 0) << "never the caster";
        // Made after frame 0 has been tested, so only a later test can find it.
        const Handle<GameObject> second = Wall({0, 1.5f, -3});
        for (int frame = 1; frame <= 9; ++frame) {
            Step(frame, frame);
            EXPECT_EQ(second->Layer(), frame >= row.secondHiddenAt ? kHidden : kWall) << frame;
        }
        first->GetTransform()->SetPosition({20, 0, 0});
        // Plays frame 9 a second time, now with the first wall out of the way. In the rows that
        // test every frame this would show a wall released too early.
        Step(9, 9);
        EXPECT_EQ(first->Layer(), kHidden) << "hidden until the end frame, also when out of the view";
        Step(10, 10);
        for (const Handle<GameObject>& wall : {first, second}) {
            EXPECT_EQ(wall->Layer(), kWall);
            EXPECT_EQ(wall->GetTransform()->GetChild(0)->GetGameObject()->Layer(), kWall);
        }
        // An interval of 0 is raised to 1 in the field itself; -1 and 5 are left as they were set.
        EXPECT_EQ(barrier->m_checkFrame, row.checkFrame == 0 ? 1 : row.checkFrame);
        // All three walls go, including the one never hidden, so the next row's view is blocked
        // only by its own.
        for (const Handle<GameObject>& wall : {first, aside, second}) {
            DestroyImmediate(wall.Get());
        }
        group.m_timeLineList.clear();
    }
}

TEST_F(Cameras, TheBarrierPutsEverythingBackWhenTheSkillEnds) {
    const Handle<GameObject> wall = Wall({0, 1.5f, -5});
    const auto barrier = Use<CameraBarrierPlugin>(0, 10);
    barrier->m_maskLayers = "Wall";
    barrier->m_maskHidden = "Hidden";
    Step(0, 3);
    EXPECT_EQ(wall->Layer(), kHidden);
    // Cut short after frame 3, long before the end frame that would normally put the layers back.
    group.OnDestroy();
    EXPECT_EQ(wall->Layer(), kWall);
    DestroyImmediate(wall.Get());
    group.m_timeLineList.clear();
}

TEST_F(Cameras, ABarrierWithoutItsHiddenLayerSaysSoAndMovesNothing) {
    const Handle<GameObject> wall = Wall({0, 1.5f, -5});
    const auto barrier = Use<CameraBarrierPlugin>(0, 10);
    barrier->m_maskLayers = "Wall";
    barrier->m_maskHidden = "NoSuchLayer";
    const test::GameLog log;
    Step(0, 0);
    EXPECT_TRUE(log.Contains("NoSuchLayer")) << log.Text();
    EXPECT_EQ(wall->Layer(), kWall);
    DestroyImmediate(wall.Get());
    group.m_timeLineList.clear();
}

class VirtualCameras : public Cameras {
protected:
    /// A rig whose child holds the virtual camera, 3 up and 4 back from the rig's root.
    std::shared_ptr<VirtualCameraPlugin> Span(int start, int end) {
        const Handle<GameObject> made = Template("Rig");
        // The template can come back with its lens from an earlier call, and a second lens would
        // put two virtual cameras in one rig.
        if (made->GetTransform()->ChildCount() == 0) {
            const Handle<GameObject> lens = GameObject::Create("Lens");
            lens->GetTransform()->SetParent(made->GetTransform(), false);
            lens->GetTransform()->SetLocalPosition({0, 3, -4});
            lens->AddComponent<VirtualCamera>();
        }
        auto plugin = Use<VirtualCameraPlugin>(start, end);
        plugin->m_GameObject = made;
        plugin->isLookAt = true;
        return plugin;
    }
};

TEST_F(VirtualCameras, ASpanTiesTheRigToTheCasterAndGivesTheCameraBackOnce) {
    for (const bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort);
        raised.clear();
        caster->GetTransform()->SetPosition({2, 0, 1});
        const auto plugin = Span(2, 8);
        // The instance exists before the span starts, but inactive. The camera's pose to return to
        // is noted at this point, while it still stands at `kCameraAt`.
        Step(0, 1);
        const Handle<GameObject> instance = plugin->_sceneGameObject;
        ASSERT_TRUE(instance);
        EXPECT_FALSE(instance->ActiveSelf()) << "hidden before the span";
        EXPECT_TRUE(Ids().empty());
        Step(2, 4);
        EXPECT_TRUE(instance->ActiveInHierarchy());
        EXPECT_EQ(instance->GetTransform()->Parent(), caster->GetTransform());
        const Handle<VirtualCamera> lens = VirtualCamera::Live();
        ASSERT_TRUE(lens);
        EXPECT_EQ(lens->LookAt, caster->GetTransform());
        // The caster at (2, 0, 1) plus the lens offset (0, 3, -4) gives (2, 3, -3).
        EXPECT_EQ(lens->GetTransform()->Position(), Vector3(2, 3, -3)) << "placed from the caster";
        // The controllers own the pose during the frame; the rig's view is lent to the camera after their late step.
        rig->GetTransform()->SetPosition({5, 5, 5});
        if (cutShort) {
            group.OnDestroy();
        } else {
            Step(5, 10);
        }
        // Comparing the whole list shows that start and end each come once, both after a normal
        // end with frames still played behind it and after a cut.
        EXPECT_EQ(Ids(), (std::vector<int>{SkillConstEvent::VIRTUAL_CAMERA_START_EVENT,
                                           SkillConstEvent::VIRTUAL_CAMERA_END_EVENT}));
        EXPECT_FALSE(VirtualCamera::Live());
        EXPECT_EQ(rig->GetTransform()->Position(), kCameraAt) << "back where it was when the rig was made";
        ExpectAtRest();
        for (const auto& track : group.m_timeLineList) {
            track->OnDestroy();
            track->OnReset();
        }
        // The next pass makes a new span, and its start and end events would be doubled by an old
        // track still in the list.
        group.m_timeLineList.clear();
    }
}

TEST_F(VirtualCameras, NoSpanWithoutARig) {
    const auto plugin = Use<VirtualCameraPlugin>(0, 5);
    // The two complaints go to different logs, so each has its own capture.
    const test::LogCapture engineLog;
    const test::GameLog log;
    Step(0, 6);
    EXPECT_TRUE(engineLog.Contains("（虚拟镜头插件）粒子GameObject未设置！")) << engineLog.Text();
    EXPECT_TRUE(log.Contains("made no camera rig")) << log.Text();
    // The whole span from 0 to 5 has been played, yet neither the start nor the end event may be
    // raised without a rig.
    EXPECT_TRUE(Ids().empty());
}

TEST_F(Cameras, TheScopeNarrowsTheLimitsAndGivesThePlayersOwnBackAlsoWhenCutShort) {
    // Set once, before the loop. The second pass therefore starts from whatever limits the first
    // one gave back, and its check on frame 0 depends on them.
    controller->SetLimitAngle(-10, 70, -180, 180, false, false);
    for (const bool cutShort : {true, false}) {
        SCOPED_TRACE(cutShort);
        const auto scope = Use<TRCameraScopePlugin>(1, 6);
        scope->XRotationMin = 5;
        scope->XRotationMax = 30;
        scope->YRotationMin = -20;
        scope->YRotationMax = 20;
        Step(0, 0);
        EXPECT_FLOAT_EQ(controller->min_rx, -10);
        Step(1, 3);
        EXPECT_FLOAT_EQ(controller->min_rx, 5);
        EXPECT_FLOAT_EQ(controller->max_ry, 20);
        if (cutShort) {
            group.OnDestroy();
        } else {
            Step(4, 6);
        }
        EXPECT_FLOAT_EQ(controller->min_rx, -10);
        EXPECT_FLOAT_EQ(controller->max_rx, 70);
        EXPECT_FLOAT_EQ(controller->min_ry, -180);
        EXPECT_FLOAT_EQ(controller->max_ry, 180);
        group.m_timeLineList.clear();
    }
}

TEST_F(Cameras, TheMagnifierScalesTheEffectByTheServersPercentFromTheSecondFrame) {
    auto track = std::make_shared<Framework::TimeData>();
    track->m_startFrame = 2;
    track->m_endFrame = 8;
    const auto effect = std::make_shared<ComplexEffectsPlugin>();
    effect->SetPlauingIndex("effect");
    effect->m_GameObject = Template("Spark");
    const auto magnify = std::make_shared<EffectsMagnifyPlugin>();
    magnify->SetPlauingIndex("magnify");
    // Both plug-ins sit on the same track, where the magnifier acts on the effect's instance.
    track->AddPlugin(effect);
    track->AddPlugin(magnify);
    group.AddTimeData(track);
    // A percentage: 150 becomes a scale of 1.5.
    group.m_serverData[ServerDataKey::EFFECTS_MAGNIFY_SCALE] = Value(150);

    Step(0, 2);
    const Handle<GameObject> instance = effect->SceneGameObject();
    ASSERT_TRUE(instance);
    const Vector3 own = instance->GetTransform()->LocalScale();
    EXPECT_EQ(own, Vector3::One()) << "not on the track's first frame";
    Step(3, 3);
    EXPECT_EQ(instance->GetTransform()->LocalScale(), own * 1.5f);
    Step(4, 8);
    // The factor is applied to the effect's own scale and does not build up. Multiplying the
    // scaled size again would already give 2.25 on frame 4.
    EXPECT_EQ(instance->GetTransform()->LocalScale(), own * 1.5f);
    Step(9, 9);
    EXPECT_EQ(instance->GetTransform()->LocalScale(), own) << "its own size outside the track";
    EXPECT_FLOAT_EQ(magnify->_scale, 1);
}

}  // namespace
