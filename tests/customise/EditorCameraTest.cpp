/*
 * Drives CameraControl through whole frames and touch events and checks where the view ends up.
 * The fixture builds a rig, a camera node under it and a model with four marker bones, then calls
 * Init, which fills the focus positions in the class-wide cameraState. A view has several parts:
 * the rig stands on the focus, the node keeps a local offset from it, the camera has its field of
 * view, and the model hangs under the pivot of the focus. The selection view that Init leaves
 * behind ignores drags, so the later tests call SetCameraToHeadImmediate first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "customise/editor/CameraControl.h"
#include "engine/device/Input.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/canvas/support/ControlFixture.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;

// Fifty frames a second. The length also enters the pivot speed that the first test expects, 10 x
// 0.02 = 0.2.
constexpr double kFrame = 0.02;
constexpr Vector3 kMorphRoot{0, 1.6f, 0.1f};
constexpr Vector3 kRightEye{-0.03f, 1.65f, 0.15f};
constexpr Vector3 kNose{0, 1.6f, 0.18f};
constexpr Vector3 kMouth{0, 1.55f, 0.16f};

MATCHER_P(Near, expected, "") {
    return Vector3::Distance(arg, expected) < 1e-3f;
}

// A flight stops half a second after its first step, some way short of its target.
MATCHER_P(Close, expected, "") {
    return Vector3::Distance(arg, expected) < 0.03f;
}

class EditorCamera : public test::ControlFixture {
protected:
    EditorCamera() {
        // The camera node is class-wide and kept while it lives; the rigs of earlier tests still do.
        CameraControl::_cameraTransform = {};
        // The camera sits on a child of the rig, so the rig can be moved and tilted while the
        // child keeps its own offset.
        Transform* rig = GameObject::Create("CameraControl")->GetTransform();
        Transform* node = GameObject::Create("Camera")->GetTransform();
        node->SetParent(rig, false);
        camera = node->GetGameObject()->AddComponent<Camera>();
        control = rig->GetGameObject()->AddComponent<CameraControl>();
        model = GameObject::Create("ModelRoot")->GetTransform();
        control->head = model;
        control->morphRoot = Bone("Morphs_All_Core", kMorphRoot);
        control->rightEye = Bone("Jnt_Eye_R", kRightEye);
        control->nose = Bone("Morphs_Nose_Core", kNose);
        control->mouth = Bone("Morphs_UpLip_Mid", kMouth);
        // The bones are assigned before Init runs, because Init derives the focus positions from
        // where they stand.
        RunFrame();
        control->Init();
    }

    // The pivots are reached through control, so they have to go before the rig that carries it.
    // An empty handle is skipped.
    ~EditorCamera() override {
        // One editor at a time: the rig's class-wide state is shared.
        for (const Handle<Transform>& pivot : {control->facePivot, control->headPivot, control->bodyPivot,
                                               control->rightEyePivot, control->nosePivot, control->mouthPivot}) {
            if (pivot) {
                DestroyImmediate(pivot->GetGameObject());
            }
        }
        DestroyImmediate(control->GetGameObject());
    }

    // The position is set after the parent, so it is the bone's place in the world wherever the
    // model stands. The tests can then build their expected positions from the same constants.
    Handle<Transform> Bone(const char* name, Vector3 position) const {
        Transform* bone = GameObject::Create(name)->GetTransform();
        bone->SetParent(model, false);
        bone->SetPosition(position);
        return bone;
    }

    // Runs frames until the time is used up, so 1.2 seconds take about 60 frames. Rounding adds up
    // in t and can shift the count by a frame, so no test should rely on an exact number of
    // frames.
    static void RunFor(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            FrameLoop::RunFrame(kFrame);
        }
    }

    /// Flies to the body focus and lets the flight end.
    void RestAtBody() {
        CameraControl::ChangeToBody();
        // This is well over the half second that a flight lasts, so the gestures that follow start
        // from a camera at rest.
        RunFor(1.2);
    }

    // The rig is read in world space, as the focus positions are, but the node in the rig's own
    // space.
    Vector3 RigPosition() const { return control->GetTransform()->Position(); }
    Vector3 NodePosition() const { return CameraControl::cameraTransform()->LocalPosition(); }

    Handle<Camera> camera;
    Handle<CameraControl> control;
    Handle<Transform> model;
};

// The focus positions are marker bones plus small offsets. For the face that is (0, 1.6, 0.1) +
// (0.016, 0.025, 0.05) = (0.016, 1.625, 0.15). The body shares x and z with the head but stands at
// a height of 0.9.
TEST_F(EditorCamera, InitPlacesThePivotsOnTheFaceAndTakesTheSelectionView) {
    const CameraStateData& state = CameraControl::cameraState;
    EXPECT_THAT(state.facePos, Near(kMorphRoot + Vector3(0.016f, 0.025f, 0.05f)));
    EXPECT_THAT(state.headPos, Near(kMorphRoot + Vector3(0.016f, 0.025f, 0)));
    EXPECT_THAT(state.bodyPos, Near(Vector3(0.016f, 0.9f, 0.1f)));
    EXPECT_THAT(state.eyePos, Near(kRightEye + Vector3(0.016f, -0.025f, 0)));
    EXPECT_THAT(state.nosePos, Near(kNose + Vector3(0.016f, -0.025f, 0)));
    EXPECT_THAT(state.mouthPos, Near(kMouth + Vector3(0.016f, -0.025f, -0.02f)));
    EXPECT_EQ(control->nosePivot->Name(), "nosePivot");
    EXPECT_FLOAT_EQ(control->_changePivotSpeed, 10 * kFrame);

    EXPECT_TRUE(control->_isInSelectCharacter);
    EXPECT_EQ(model->Parent(), control->bodyPivot);
    EXPECT_THAT(RigPosition(), Near(state.bodyPos));
    EXPECT_THAT(NodePosition(), Near(Vector3(0, 0, 6)));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 20);
    // Euler angles are read back between 0 and 360, so 355 is a tilt of -5 degrees.
    EXPECT_NEAR(control->GetTransform()->LocalEulerAngles().x, 355, 1e-3);
    // No user control on the selection screen.
    test::Drag({50, 50}, {80, 90});
    EXPECT_EQ(control->bodyPivot->Rotation(), Quaternion::Identity());
}

// The rows are built before any fixture exists, when neither the focus positions nor the pivots
// have been made. They therefore hold pointers to members, which the running test applies to
// cameraState and to its own control.
struct FlightCase {
    void (*request)();
    Vector3 CameraStateData::* target;
    float fov;
    Vector3 node;
    Handle<Transform> CameraControl::* pivot;
};

class EditorCameraFlight : public EditorCamera, public testing::WithParamInterface<FlightCase> {};

TEST_P(EditorCameraFlight, AFlightEndsOnItsFocusWithTheModelUnderItsPivot) {
    const FlightCase& row = GetParam();
    // This leaves the selection view and gives all rows the same start. The head row thus asks for
    // the focus that it already has.
    control->SetCameraToHeadImmediate();
    EXPECT_FALSE(control->_isInSelectCharacter);
    EXPECT_EQ(model->Parent(), control->headPivot);
    row.request();
    RunFor(1.2);
    EXPECT_THAT(RigPosition(), Close(CameraControl::cameraState.*row.target));
    EXPECT_NEAR(camera->FieldOfView(), row.fov, 0.1);
    EXPECT_THAT(NodePosition(), Close(row.node));
    // The field of view is compared exactly after another 0.3 seconds, since a flight that was
    // only slowing down would still change it a little.
    const float fov = camera->FieldOfView();
    RunFor(0.3);
    EXPECT_EQ(camera->FieldOfView(), fov);
    EXPECT_EQ(model->Parent(), (*control).*row.pivot);
    EXPECT_FALSE(CameraControl::_changeToFace || CameraControl::_changeToEye || CameraControl::_changeToNose ||
                 CameraControl::_changeToMouth || CameraControl::_changeToHead || CameraControl::_changeToBody);
}

// Head and body share a field of view of 20 and differ in the node, which is 1 unit out for the
// head and 6 for the body. The closer focuses leave the node at 1 and narrow the view to 10, 7 or
// 5.
INSTANTIATE_TEST_SUITE_P(
    Focuses, EditorCameraFlight,
    testing::Values(
        FlightCase{&CameraControl::ChangeToFace, &CameraStateData::facePos, 10, {0, 0, 1}, &CameraControl::facePivot},
        FlightCase{
            &CameraControl::ChangeToRightEye, &CameraStateData::eyePos, 5, {0, 0, 1}, &CameraControl::rightEyePivot},
        FlightCase{&CameraControl::ChangeToNose, &CameraStateData::nosePos, 5, {0, 0, 1}, &CameraControl::nosePivot},
        FlightCase{&CameraControl::ChangeToMouth, &CameraStateData::mouthPos, 7, {0, 0, 1}, &CameraControl::mouthPivot},
        FlightCase{&CameraControl::ChangeToHead, &CameraStateData::headPos, 20, {0, 0, 1}, &CameraControl::headPivot},
        FlightCase{&CameraControl::ChangeToBody, &CameraStateData::bodyPos, 20, {0, 0, 6}, &CameraControl::bodyPivot}));

// The nose is requested 0.2 seconds into the flight to the eye, before that flight would have
// ended. The end of the first flight must not take the model back to the eye's pivot: the last
// request decides.
TEST_F(EditorCamera, TheEyeAndWithinHalfASecondTheNoseLeaveTheModelUnderTheNose) {
    control->SetCameraToHeadImmediate();
    CameraControl::ChangeToRightEye();
    RunFor(0.2);
    CameraControl::ChangeToNose();
    RunFor(1.2);
    EXPECT_EQ(model->Parent(), control->nosePivot);
}

TEST_F(EditorCamera, OneFingerTurnsTheModelAndTiltsTheRigWithinTenDegrees) {
    control->SetCameraToHeadImmediate();
    RestAtBody();
    // The tilt is zeroed so that the angles below count from a known start.
    control->GetTransform()->SetLocalRotation(Quaternion::Identity());
    test::TouchDown({50, 20});
    test::TouchMove({70, 20});
    // A turn of 20 x 0.5 degrees about the downward axis.
    EXPECT_NEAR(control->bodyPivot->EulerAngles().y, 350, 1e-2);
    // Ten pixels up tilt the rig by 1 degree, or 0.1 per pixel. The next 150 pixels would bring it
    // to 16 and are held at 10; the 380 pixels down after that would bring it to -28 and are held
    // at -10, read back as 350.
    test::TouchMove({70, 30});
    EXPECT_NEAR(control->GetTransform()->LocalEulerAngles().x, 1, 1e-2);
    test::TouchMove({70, 180});
    EXPECT_NEAR(control->GetTransform()->LocalEulerAngles().x, 10, 1e-2);
    test::TouchMove({70, -200});
    EXPECT_NEAR(control->GetTransform()->LocalEulerAngles().x, 350, 1e-2);
    test::TouchUp({70, -200});
}

// A press is judged by where it goes down. The first one starts at (15, 15) on the 30-unit button,
// so moving off the button to (60, 60) still turns nothing. The second starts at (60, 60), clear
// of the button, and turns the model.
TEST_F(EditorCamera, APressThatStartsOnTheUIDoesNotTurnTheModel) {
    Image& button = AddImage({0, 0, 30, 30}, Color::Blue());
    button.GetGameObject()->SetLayer(5);
    control->SetCameraToHeadImmediate();
    RestAtBody();
    const Quaternion before = control->bodyPivot->Rotation();
    test::TouchDown({15, 15});
    EXPECT_TRUE(control->_isClikUI);
    test::TouchMove({60, 60});
    test::TouchMove({90, 90});
    test::TouchUp({90, 90});
    EXPECT_EQ(control->bodyPivot->Rotation(), before);
    test::TouchDown({60, 60});
    EXPECT_FALSE(control->_isClikUI);
    test::TouchMove({80, 60});
    EXPECT_NE(control->bodyPivot->Rotation(), before);
    test::TouchUp({80, 60});
    DestroyImmediate(button.GetGameObject());
}

TEST_F(EditorCamera, TwoFingersZoomBetweenTheFocusLimitsAndPlaceTheRigOnTheBlend) {
    control->SetCameraToHeadImmediate();
    RestAtBody();
    const CameraStateData& state = CameraControl::cameraState;
    ASSERT_FLOAT_EQ(camera->FieldOfView(), 20);
    // The left finger rests; the right one moves right and up, 30 + 30 pixels: the view narrows by 3 degrees.
    test::TouchDown({20, 20}, 0);
    test::TouchDown({60, 60}, 1);
    test::TouchMove({90, 90}, 1);
    // 60 pixels x 0.05 = 3 degrees, and 20 - 3 = 17. The rig's place follows from the view: 17 is
    // 14 above the lower limit of 3, so the rig stands 14 x 0.0526 = 0.736 of the way from face to
    // body. The factor is about 1/19, for the 19 degrees between 3 and 22.
    EXPECT_NEAR(camera->FieldOfView(), 17, 1e-3);
    EXPECT_THAT(RigPosition(), Near(Vector3::Lerp(state.facePos, state.bodyPos, 14 * 0.0526f)));
    // These 400 pixels would take off 20 degrees and reach -3, so the view is held at 3, where the
    // blend is 0.
    test::TouchMove({290, 290}, 1);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 3);
    EXPECT_THAT(RigPosition(), Near(state.facePos));
    // Pinching back the other way stops at the widest view, close to the body's place.
    test::TouchMove({100, 100}, 1);
    // 380 pixels back are worth 19 degrees, from 3 to 22. The blend is then 19 x 0.0526 = 0.9994,
    // just short of 1.
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 22);
    EXPECT_THAT(RigPosition(), Near(Vector3::Lerp(state.facePos, state.bodyPos, 19 * 0.0526f)));
    test::TouchUp({100, 100}, 1);
    test::TouchUp({20, 20}, 0);
}

TEST_F(EditorCamera, TheSavedViewShowsTheWholeBodyUntilHalfASecondAfterItsLastStep) {
    control->SetCameraToHeadImmediate();
    CameraControl::ChangeToFace();
    RunFor(1.2);
    // The model is turned first so that its return to the identity can be seen.
    model->SetRotation(Quaternion::Euler(0, 30, 0));
    CameraControl::SaveState();
    EXPECT_FALSE(CameraControl::_changeToFace);
    // One frame is enough because the saved view is jumped to and not flown to, hence the strict
    // Near below.
    FrameLoop::RunFrame(kFrame);
    EXPECT_THAT(RigPosition(), Near(CameraControl::cameraState.bodyPos));
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 22);
    EXPECT_THAT(NodePosition(), Near(Vector3(0, 0, 6)));
    EXPECT_EQ(model->Rotation(), Quaternion::Identity());
    EXPECT_TRUE(CameraControl::_isSave);
    RunFor(0.6);
    EXPECT_FALSE(CameraControl::_isSave);
}

}  // namespace
