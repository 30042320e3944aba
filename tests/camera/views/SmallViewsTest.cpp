/*
 * Runs small camera, rotation and pose components for a few frames of fixed length and compares
 * the result with values worked out by hand. The tests build objects through Make, set public
 * fields on the component and step time through Frames, so a rate times the elapsed time gives the
 * expected turn or move. Calls that act at once, such as MapBezierPath::Excute or a toggle's
 * change, are checked without running a frame. The cross-fade test steps its animator by hand with
 * Evaluate, since a requested state shows only after such a step.
 */
#include "camera/views/MapBezierPath.h"
#include "camera/views/Rotators.h"
#include "camera/views/SmallCameras.h"
#include "character/PerfTuner.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

class SmallViewsTest : public test::FreshSceneTest {
protected:
    static Handle<GameObject> Make(const char* name, const Vector3& position = {}) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        return object;
    }

    // A frame lasts 0.02 s, so Frames(5) is a tenth of a second. The angles and distances expected
    // below are worked out from this step and change with it.
    static void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            FrameLoop::RunFrame(0.02);
        }
    }

    // Built after the base class part of the fixture and destroyed before it.
    LuaHost lua;
};

TEST_F(SmallViewsTest, TheFieldOfViewFollowsDepthWithinItsRange) {
    const Handle<GameObject> main = Make("Main");
    // ChangeFOV is handed no camera, so the tag is what marks this one as the camera to change.
    main->SetTag("MainCamera");
    const Handle<Camera> camera = main->AddComponent<Camera>();
    const Handle<GameObject> object = Make("Zoomed");
    object->AddComponent<ChangeFOV>();
    // The outer depths give the ends of the range, 10 and 30 degrees, and a depth of 4 falls
    // between them. One object is moved through all three, so the angle must follow the current
    // depth and not the first one seen.
    for (const auto& [z, fov] : {std::pair(-1.f, 10.f), {4.f, 20.f}, {10.f, 30.f}}) {
        object->GetTransform()->SetPosition({0, 0, z});
        Frames(1);
        EXPECT_FLOAT_EQ(camera->FieldOfView(), fov) << z;
    }
}

TEST_F(SmallViewsTest, TheAvatarLookIsClampedAndBlended) {
    ActionCameraFollow& look = *Make("Avatar")->AddComponent<ActionCameraFollow>();
    look.AvaterLookFollow(1, 80, 0);
    EXPECT_FLOAT_EQ(look.m_cameraAngleX, 70);
    EXPECT_FLOAT_EQ(look.m_cameraH, 1);
    EXPECT_FLOAT_EQ(look.m_cameraV, 0.5f);
    look.AvaterLookFollow(0, 80, 15);
    EXPECT_FLOAT_EQ(look.m_cameraAngleX, 20);
    EXPECT_FLOAT_EQ(look.m_cameraAngleY, 0);
    EXPECT_FLOAT_EQ(look.m_cameraH, 0.5f);
    look.Init(10, 0, 5, 1);  // a minimum above its maximum
    // The maximum stays at 70, the limit that held the first look's 80, instead of dropping to the
    // 0 passed in.
    EXPECT_FLOAT_EQ(look.m_angleX_Max, 70);
}

TEST_F(SmallViewsTest, DotsLieAlongTheCurveWithoutItsEnd) {
    MapBezierPath& path = *Make("Path")->AddComponent<MapBezierPath>();
    path.cloneTrans = Make("Dot")->GetTransform();
    path.parentTrans = Make("Dots")->GetTransform();
    for (const Vector3& point : {Vector3(0, 0, 0), Vector3(4, 4, 0), Vector3(8, 0, 0)}) {
        path.pointList.push_back(Make("Point", point)->GetTransform());
    }
    path.count = 4;
    // A dot left from an earlier run. Excute has to take it out of the parent at once, because the
    // children are read straight afterwards and must be the four new dots alone.
    Make("Old")->GetTransform()->SetParent(path.parentTrans);
    path.Excute();
    std::vector<Vector3> placed;
    for (Transform* dot : path.parentTrans->Children()) {
        placed.push_back(dot->LocalPosition());
    }
    // t = 0, 0.25, 0.5, 0.75 of (1-t)^2 P0 + 2t(1-t) P1 + t^2 P2.
    EXPECT_THAT(placed, ElementsAre(IsNear(Vector3(0, 0, 0)), IsNear(Vector3(2, 1.5f, 0)), IsNear(Vector3(4, 2, 0)),
                                    IsNear(Vector3(6, 1.5f, 0))));

    // Five points fit none of the supported curves. The call must report this and return before it
    // clears the parent, so the four dots of the last run are still there.
    path.pointList.resize(5, path.pointList.front());
    const LogCapture log;
    path.Excute();
    EXPECT_TRUE(log.Contains("pointList 的数量只能为2，3，4"));
    EXPECT_EQ(path.parentTrans->ChildCount(), 4);
    // The list still holds five points, so this message also shows that a bad count does not keep
    // the parent check from being reached.
    path.parentTrans = path.GetTransform();
    path.Excute();
    EXPECT_TRUE(log.Contains("parentTrans 不能为自身"));
}

TEST_F(SmallViewsTest, SpinnersTurnAtTheirPace) {
    const Handle<GameObject> model = Make("Model");
    model->GetTransform()->SetLocalEulerAngles({10, 350, 0});
    lua.SetGlobal("model", model);
    lua.Run("PerfTuner.AutoLocalRotate(model, 250)");
    Frames(5);  // 250 degrees a second for 0.1 s of unscaled time, across the turn
    // 350 plus 25 is 375, which reads back as 15. The tilt of 10 about x must come through
    // unchanged.
    EXPECT_THAT(model->GetTransform()->LocalEulerAngles(), IsNear(Vector3(10, 15, 0), 1e-3f));

    const Handle<GameObject> turner = Make("Turner");
    turner->AddComponent<AutoRotate>();
    const Handle<GameObject> slider = Make("Slider");
    slider->AddComponent<AutoMove>()->Speed = 2;
    Frames(5);
    EXPECT_NEAR(turner->GetTransform()->EulerAngles().y, 1.5f, 1e-3);  // 15 degrees a second
    // Two units a second for 0.1 s is 0.2 along z.
    EXPECT_THAT(slider->GetTransform()->LocalPosition(), IsNear(Vector3(0, 0, 0.2f)));

    const Handle<GameObject> spinner = Make("Spinner");
    spinner->AddComponent<imageAutoRotate>();
    Frames(12);
    EXPECT_THAT(spinner->GetTransform()->LocalEulerAngles(), IsNear(Vector3(0, 0, 350), 1e-3f));

    const Handle<GameObject> car = Make("Car");
    const Handle<GameObject> wheel = Make("lun_front");
    const Handle<GameObject> door = Make("door");
    // The children have to be in place before Excute, which gathers the wheels from under the car.
    // The door is there to show that not every child is taken.
    wheel->GetTransform()->SetParent(car->GetTransform());
    door->GetTransform()->SetParent(car->GetTransform());
    WheelRotation& wheels = *car->AddComponent<WheelRotation>();
    wheels.m_Speed = 100;
    wheels.m_IntervalFrame = 0;
    wheels.Excute();
    EXPECT_THAT(wheels.m_TransList, ElementsAre(wheel->GetTransform()));
    wheels.StartRotation();
    Frames(4);
    wheels.StopRotation();
    Frames(2);
    // A step is 100 * 0.02 = 2 degrees, and there is one step more than the four frames between
    // start and stop. A wheel that kept turning through the last two frames would end beyond 10.
    EXPECT_NEAR(wheel->GetTransform()->LocalEulerAngles().x, 10, 1e-3);  // five steps of 2 degrees
    EXPECT_THAT(door->GetTransform()->LocalEulerAngles(), IsNear(Vector3::Zero()));
}

TEST_F(SmallViewsTest, TheMouseCameraLiftsItsPointAndZooms) {
    // Set before the component is added, so the camera runs as on a Windows desktop from its first
    // frame.
    const TestApplication desktop(RuntimePlatform::WindowsPlayer);
    const Handle<GameObject> holder = Make("Orbit");
    MoveCamera& orbit = *holder->AddComponent<MoveCamera>();
    orbit.SetTarget(Vector3(0, 1, 0));
    Frames(1);
    EXPECT_THAT(holder->GetTransform()->Position(), IsNear(Vector3(0, 1, -3)));
    // The pointer's place and the pressed button are taken in by a frame of their own. The next
    // move is then a drag of 40 pixels, not a jump from wherever the pointer was before.
    Input::Post(MouseMoveEvent{{50, 50}});
    Input::Post(KeyEvent{KeyCode::Mouse2, true});
    Frames(1);
    Input::Post(MouseMoveEvent{{50, 90}});
    Frames(1);
    EXPECT_LT(holder->GetTransform()->Position().y, 1);  // dragged up, the point goes down
    Input::Post(KeyEvent{KeyCode::Mouse2, false});
    Input::Post(WheelEvent{{0, -1}});
    Frames(1);
    EXPECT_GT(orbit.distance, 3);
    // Whole turns come off before the limits apply: 400 becomes 40, which is in range, where
    // clamping alone would give 90.
    EXPECT_FLOAT_EQ(MoveCamera::ClampAngle(400, -90, 90), 40);
    EXPECT_FLOAT_EQ(MoveCamera::ClampAngle(-100, -90, 90), -90);
}

TEST_F(SmallViewsTest, FollowersChaseOrWatch) {
    const Handle<GameObject> target = Make("Target", {0, 0, 100});
    CameraFollow& spectator = *Make("Spectator")->AddComponent<CameraFollow>();
    spectator.target = target->GetTransform();
    spectator.distance = 10;
    Frames(10);
    // The spectator starts at the origin, so a positive z means that it has set off towards the
    // target. The exact place is left open.
    EXPECT_GT(spectator.GetTransform()->Position().z, 0);
    EXPECT_GT(Vector3::Dot(spectator.GetTransform()->Forward(), Vector3::Forward()), 0.99f);

    Make("Locked")->AddComponent<LockRotate>()->mLockRot = 90;
    const Handle<GameObject> parent = Make("Turning");
    parent->GetTransform()->SetEulerAngles({0, 45, 0});
    const Handle<GameObject> locked = GameObject::Find("Locked");
    locked->GetTransform()->SetParent(parent->GetTransform());
    Frames(1);
    // The world angle is checked, not the local one: the lock has to make up for the parent's 45
    // degrees.
    EXPECT_NEAR(locked->GetTransform()->EulerAngles().y, 90, 1e-3);
}

TEST_F(SmallViewsTest, AToggleSwitchesBetweenTwoPoses) {
    const Handle<GameObject> holder = Make("Switch");
    const Handle<Toggle> toggle = holder->AddComponent<Toggle>();
    // It is given no reference to the toggle and has to find the one on its own object.
    ToggleRotation& turn = *holder->AddComponent<ToggleRotation>();
    turn.Transform = Make("Arrow")->GetTransform();
    turn.AngleOn = {0, 0, 90};
    toggle->SetIsOn(true);
    EXPECT_THAT(turn.Transform->LocalEulerAngles(), IsNear(Vector3(0, 0, 90)));
    toggle->SetIsOn(false);
    EXPECT_THAT(turn.Transform->LocalEulerAngles(), IsNear(Vector3::Zero()));
}

TEST_F(SmallViewsTest, TheFacadeResetsPosesAndHidesRenderers) {
    const Handle<GameObject> model = Make("Model", {1, 2, 3});
    model->GetTransform()->SetLocalScale({2, 2, 2});
    model->GetTransform()->SetLocalEulerAngles({0, 30, 0});
    const Handle<GameObject> body = Make("Body");
    body->GetTransform()->SetParent(model->GetTransform());
    body->AddComponent<MeshRenderer>();
    // Hidden beforehand, so showing it again requires a search that includes inactive children.
    body->SetActive(false);
    lua.SetGlobal("model", model);
    lua.Run("PerfTuner.ResetGO(model); PerfTuner.SetLODObjActive(model, true)");
    EXPECT_THAT(model->GetTransform()->LocalPosition(), IsNear(Vector3::Zero()));
    EXPECT_THAT(model->GetTransform()->LocalScale(), IsNear(Vector3::One()));
    EXPECT_THAT(model->GetTransform()->LocalEulerAngles(), IsNear(Vector3::Zero()));
    EXPECT_TRUE(body->ActiveSelf());
    lua.Run("PerfTuner.SetLODObjActive(model, false)");
    // The child with the renderer is switched off while the model itself stays active. Switching
    // off the root would hide the child as well, but ActiveSelf on the body would then still be
    // true.
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_TRUE(model->ActiveSelf());
}

TEST_F(SmallViewsTest, ACrossFadeFadesOnlyOutsideATransition) {
    PackedContent content;
    content.Add("Still.anim", R"({"duration": 1, "bones": {}})").Add("Body.controller", R"({"layers": [
            {"states": [{"name": "Idle", "clip": "Still.anim"}, {"name": "Run", "clip": "Still.anim"},
                        {"name": "Jump", "clip": "Still.anim"}]},
            {"states": [{"name": "None", "clip": "Still.anim"}, {"name": "Wave", "clip": "Still.anim"}]}]})");
    Animator& animator = *Make("Body")->AddComponent<Animator>();
    animator.SetController(&content.Load<AnimatorController>("Body.controller"));
    // A first step puts the layers into their starting states, so that the fades below have
    // something to start from.
    animator.Evaluate(0.1f);
    const auto hash = [](const char* state) { return Animator::StringToHash(state); };

    PerfTuner::CrossFade(&animator, hash("Run"), 1.5f, -1, 0.25f);
    animator.Evaluate(0.01f);  // the switch takes effect in the animator's step
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Run"));
    EXPECT_FLOAT_EQ(animator.Speed(), 1.5f);

    PerfTuner::CrossFade(&animator, hash("Jump"), 1.5f, 0, 0.25f);  // in a transition: no fade
    animator.Evaluate(0.01f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));

    // NaN as the duration asks for the transition stored for the pair of states. This body has no
    // AnimatorTransition, so the switch is immediate.
    PerfTuner::CrossFade(&animator, hash("Idle"), 1, 0, Mathf::kNaN);  // no stored transition: no fade
    animator.Evaluate(0.01f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    PerfTuner::CrossFade(&animator, hash("Wave"), 2, -1, 0.1f);  // the first layer that has it
    animator.Evaluate(0.01f);
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(1).IsName("Wave"));
    // No layer has this state, so the whole call is dropped: the speed stays at the 2 of the last
    // successful call instead of becoming 3.
    PerfTuner::CrossFade(&animator, hash("Fly"), 3, -1, 0.1f);
    animator.Evaluate(0.01f);
    EXPECT_FLOAT_EQ(animator.Speed(), 2);
}

}  // namespace
