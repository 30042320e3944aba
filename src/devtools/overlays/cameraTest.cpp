/*
 * Measures the turn from a neck to the camera as two angles, on each frame that both handles are
 * set. The angles stay in angleX and angleY, where OnGUI prints them; with trigger on, Update also
 * passes them to the ActionCameraFollow on the same object.
 */
#include "devtools/overlays/cameraTest.h"

#include "camera/views/SmallCameras.h"
#include "engine/base/Format.h"
#include "engine/graphics/Camera.h"
#include "engine/gui/Gui.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr float kSideLength = 10;

}  // namespace

void cameraTest::Update() {
    if (!m_camera || !m_AvatarNeck) {
        return;
    }
    const Vector3 head = m_AvatarNeck->Position() + Vector3(0, offsetY, 0);
    const Vector3 toCamera = m_camera->GetTransform()->Position() - head;
    const Vector3 flat = Vector3(toCamera.x, 0, toCamera.z).Normalized();
    // The horizontal part of toCamera turned a quarter about the vertical: (3, 4, 0) gives (0, 0,
    // -3). It is at right angles to both toCamera and flat, which makes it the axis for the
    // vertical angle below.
    const Vector3 side(toCamera.z, 0, -toCamera.x);
    DebugLines::Add(head, head + side * kSideLength, Color::Blue());
    DebugLines::Add(head, head + flat, Color::Yellow());
    DebugLines::Add(head, head + toCamera, Color::Red());

    // The angle is measured from the camera's direction to the neck's forward, so the minus sign
    // makes it the turn that the neck has to make.
    angleX = -Vector3::SignedAngle(flat, m_AvatarNeck->Forward(), m_AvatarNeck->Up());
    angleY = Vector3::SignedAngle(toCamera, flat, side);
    if (!trigger) {
        return;
    }
    if (const Handle<ActionCameraFollow> follow = GetGameObject()->GetComponent<ActionCameraFollow>()) {
        m_lookFollow = !m_lookFollow;
        follow->AvaterLookFollow(1, angleX, angleY);
    }
}

void cameraTest::OnGUI() {
    Gui::Label({20, 20, 300, 20}, Format("DIR {0:F2}, Y {1:F2}", angleX, angleY));
}

void cameraTest::Describe(ClassBuilder<cameraTest>& type) {
    type.Field("m_camera", &cameraTest::m_camera, Saved | Scripted)
        .Field("m_AvatarNeck", &cameraTest::m_AvatarNeck, Saved | Scripted)
        .Field("trigger", &cameraTest::trigger, Saved | Scripted)
        .Field("m_lookFollow", &cameraTest::m_lookFollow, Saved | Scripted)
        .Field("offsetY", &cameraTest::offsetY, Saved | Scripted)
        .Field("angleX", &cameraTest::angleX, Saved | Scripted)
        .Field("angleY", &cameraTest::angleY, Saved | Scripted);
}

}  // namespace BraskClient
