/*
 * Feeds touches and drag events to the model viewer, the pinch zoom and the touch pad, and checks
 * the transforms, values and Lua calls that result. Controls are exposed to Lua under a name, and
 * noting functions record each callback with its arguments for Calls to return. Gestures go
 * through simulated touches where thresholds or clicks matter; elsewhere OnDrag is called directly
 * with a prepared event. Expected numbers follow from pixel distances and the frame time of 0.02
 * s.
 */
#include "camera/views/ModelRotation.h"
#include "camera/views/TouchUIGameObject.h"
#include "camera/views/TouchZoom.h"
#include "engine/canvas/RectTransform.h"
#include "engine/graphics/Texture2D.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/math/support/Near.h"
#include "tests/ui/support/UiFixture.h"

using namespace engine;
using namespace test;
using namespace BraskEngine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using ModelViewersTest = UiFixture;

/// A drag step of the event system, moved by `delta` pixels in the last frame.
PointerEventData Moved(Vector2 delta) {
    PointerEventData event;
    event.delta = delta;
    return event;
}

TEST_F(ModelViewersTest, DragsTurnTheModelAndTheTapAfterADragIsSwallowed) {
    ModelRotation& viewer = Expose("viewer", AddControl<ModelRotation>({0, 0, 100, 100}));
    const Handle<GameObject> model = GameObject::Create("Model");
    viewer.m_Target = model;
    lua.Run("viewer.luaTable = owner; viewer.onClickFunc = Noting('tapped')");
    RunFrame();
    Pull({20, 50}, {70, 50}, 5);  // 10 pixels a frame of 0.02 s
    TouchUp({70, 50});
    // Each step turns by -10 x 0.02 x 20 = -4 degrees about y; the drag begins with the first step past 10 pixels.
    EXPECT_NEAR(model->GetTransform()->LocalEulerAngles().y, 340, 1e-3);
    // Letting go after the drag must not count as a click; only the separate tap that follows
    // does.
    EXPECT_THAT(Calls(), IsEmpty());
    Tap({50, 50});
    EXPECT_THAT(Calls(), ElementsAre("tapped(viewer, owner)"));

    viewer.m_IsAutoRotate = true;
    model->GetTransform()->SetLocalEulerAngles(Vector3::Zero());
    RunFramesFor(0.1);  // 2.5 x 100 degrees a second
    // 250 degrees a second for 0.1 s is 25 degrees.
    EXPECT_NEAR(model->GetTransform()->LocalEulerAngles().y, 25, 1e-2);
}

TEST_F(ModelViewersTest, AnOrbitCameraKeepsItsPitchWithinSetLimits) {
    ModelRotation& viewer = Expose("viewer", AddControl<ModelRotation>({0, 0, 100, 100}));
    viewer.m_Target = GameObject::Create("Model");
    viewer.m_IsRotateCamera = true;
    const Handle<GameObject> camera = GameObject::Create("Camera");
    // The model stays at the origin, so this position sets the orbit's radius of 3, which each
    // case checks again.
    camera->GetTransform()->SetPosition({0, 0, -3});
    viewer.SetCameraObj(camera, nullptr);
    RunFrame();
    // One step of -50 pixels in y is +20 degrees of pitch (at m_Speed 1 and 0.02 s).
    for (const auto& [min, max, pitch] :
         {std::tuple(0.f, 360.f, 20.f), {10.f, 15.f, 15.f}, {Mathf::kNaN, 15.f, 20.f}}) {
        // Each case starts from pitch 0, so the result is one step of 20 degrees after clamping:
        // 20 fits into 0 to 360, and is cut to 15 by the second pair. A NaN minimum turns the
        // limits off altogether, so the maximum of 15 has no effect in the third.
        viewer.m_Rx = 0;
        viewer.m_RxMin = min;
        viewer.m_RxMax = max;
        PointerEventData event = Moved({0, -50});
        viewer.OnDrag(event);
        EXPECT_FLOAT_EQ(viewer.m_Rx, pitch) << min << " " << max;
        EXPECT_NEAR(Vector3::Distance(camera->GetTransform()->Position(), Vector3::Zero()), 3, 1e-4);
        // Looking along the negated position means that the camera faces the origin, and so the
        // model, after each turn.
        EXPECT_THAT(camera->GetTransform()->Forward(), IsNear(-camera->GetTransform()->Position().Normalized(), 1e-4f));
    }
}

TEST_F(ModelViewersTest, APinchStepsOnlyPastTheSensitivity) {
    TouchZoom& zoom = Expose("zoom", *GameObject::Create("Zoom")->AddComponent<TouchZoom>());
    lua.Run("zoom.m_sensitivity = 5; zoom.m_LuaTable = owner; zoom.m_OnLuaClickFunc = Noting('step')");
    std::vector<float> events;
    zoom.OnChenges += Bind(lua.Manager().lua(), [&events](float step) { events.push_back(step); });
    TouchDown({40, 50}, 0);
    // The fingers start 20 apart. The first move only records a distance to compare with, and
    // later moves are measured against the last recorded one, not against the previous frame.
    TouchDown({60, 50}, 1);
    TouchMove({62, 50}, 1);  // records 22
    TouchMove({65, 50}, 1);  // 25: within 5 of 22
    TouchMove({75, 50}, 1);  // 35: apart
    TouchMove({62, 50}, 1);  // 22: together
    // Spreading from 22 to 35 passes the sensitivity of 5 and gives a negative step; closing back
    // to 22 gives a positive one. The long digits are the float 0.03 widened to a double and
    // printed by Lua with 14 significant digits.
    EXPECT_THAT(Calls(), ElementsAre("step(-0.029999999329448, owner)", "step(0.029999999329448, owner)"));
    EXPECT_THAT(events, ElementsAre(-0.03f, 0.03f));
    TouchUp({62, 50}, 1);
    RunFrame();
    TouchDown({90, 50}, 1);
    // Finger 0 is still down at x = 40, so the distance is now 51. Compared with the old 22 it
    // would cause a step, hence lifting a finger has to drop the record.
    TouchMove({91, 50}, 1);  // starts afresh: no step from 22 to 51
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(ModelViewersTest, APadGivesPositionValueAndAngle) {
    TouchUIGameObject& pad = Expose("pad", AddControl<TouchUIGameObject>({0, 0, 40, 20}));
    pad.GetComponent<RectTransform>()->SetLocalScale({0.2f, 0.2f, 1});  // 200 by 100 units on 40 by 20 pixels
    pad.GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    RunFrame();
    const Vector2 centre = ScreenCentre(pad);
    TouchDown(centre);
    PointerEventData event;
    event.position = centre + Vector2(30, 0);  // 150 units right
    pad.OnDrag(event);
    // One pixel is 5 units here, so 30 pixels are 150 units, held at the half width of 100. Value
    // is the position divided by the half size, which makes this edge 1.
    EXPECT_THAT(pad.Position(), IsNear(Vector2(100, 0)));
    EXPECT_THAT(pad.Value(), IsNear(Vector2(1, 0)));
    EXPECT_EQ(pad.Angle(), 0);
    // Two pixels left and down are 10 units each. The angle runs counterclockwise from the right,
    // giving 225, and the downward move counts as a positive DragDeltaY.
    event.position = centre + Vector2(-2, -2);
    pad.OnDrag(event);
    EXPECT_EQ(pad.Angle(), 225);
    EXPECT_NEAR(pad.DragDeltaY(), 10, 1e-3);
    TouchUp(centre);
    EXPECT_FALSE(pad.IsDrag());

    // Angles outside the circle become 0 instead of wrapping: 400 does not turn into 40, nor -5
    // into 355.
    for (const auto& [written, read] : {std::pair(400, 0), {-5, 0}, {359, 359}}) {
        lua.Run("pad.Angle = " + ToText(written));
        EXPECT_EQ(lua.Eval<int>("pad.Angle"), read);
    }
    lua.Run("pad.Value = Engine.Vector2.New(0.5, -1)");
    // Half sizes of 100 and 50 turn the value (0.5, -1) into (50, -50).
    EXPECT_THAT(pad.Position(), IsNear(Vector2(50, -50)));
    // The second argument is in hundredths: 200 at 90 degrees is a vector of length 2 pointing up.
    for (const auto& [call, expected] :
         {std::pair("pad:GetAngleToPos(90, 200)", Vector2(0, 2)), {"pad:GetAngleToPos(180, 50)", Vector2(-0.5f, 0)}}) {
        EXPECT_THAT(lua.Eval<Vector2>(call), IsNear(expected)) << call;
    }
}

TEST_F(ModelViewersTest, TheTextureColourIsBlackOutsideTheTexture) {
    TouchUIGameObject& pad = AddControl<TouchUIGameObject>({0, 0, 40, 20});
    // No sprite is set yet, and the answer is opaque black rather than a failure.
    EXPECT_EQ(pad.GetTextureColor(0, 0), Color32(0, 0, 0, 255));
    pad.m_sprite = &MakeSprite({"rg", "bw"});
    // Pixel (0, 0) is the bottom left one, the "b" of the second row, and (1, 1) is the "g" at the
    // top right.
    EXPECT_EQ(pad.GetTextureColor(0, 0), Color32(0, 0, 255, 255));  // rows run from the top down
    EXPECT_EQ(pad.GetTextureColor(1, 1), Color32(0, 255, 0, 255));
    // The texture is 2 by 2, so 2 and -1 are the first coordinates outside it on either side.
    for (const auto& [x, y] : {std::pair(2, 0), {0, 2}, {-1, 0}, {0, -1}}) {
        EXPECT_EQ(pad.GetTextureColor(x, y), Color32(0, 0, 0, 255)) << x << ", " << y;
    }
}

}  // namespace
