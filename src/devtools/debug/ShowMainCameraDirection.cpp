/*
 * Holds two helpers for looking at the view and the UI. One polls the player camera at a fixed
 * interval and copies its heading into the object's own rotation, finding the camera by itself
 * when none is assigned. The other walks the UI graphics below its object and sends their outlines
 * to the debug lines, as long as editor drawing is on.
 */
#include "devtools/debug/ShowMainCameraDirection.h"

#include "camera/controller/PlayerCameraController.h"
#include "devtools/debug/EditorDrawing.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr float kIntervalSeconds = 0.2f;

}  // namespace

void ShowMainCameraDirection::Awake() {
    // Keeps the starting x and y angles, which Update writes back unchanged while it replaces z.
    m_LocalEulerAngles = GetTransform()->LocalEulerAngles();
}

void ShowMainCameraDirection::Update() {
    // The countdown starts at zero, so the first update already turns the needle. It restarts from
    // the full interval without carrying over the excess: at 0.03 seconds a frame it fires every
    // seventh frame, after 0.21 seconds.
    m_IntervalTime -= Time::DeltaTime();
    if (m_IntervalTime > 0) {
        return;
    }
    m_IntervalTime = kIntervalSeconds;
    // The search runs only while there is no target, and is tried again at each interval until the
    // controller exists.
    if (!m_TargetTrans) {
        if (const Handle<GameObject> program = GameObject::Find("Program")) {
            if (const auto controller = program->GetComponentInChildren<BraskEngine::PlayerCameraController>()) {
                m_TargetTrans = controller->GetTransform();
            }
        }
    }
    if (m_TargetTrans) {
        m_LocalEulerAngles.z = m_TargetTrans->LocalEulerAngles().y;
        GetTransform()->SetLocalEulerAngles(m_LocalEulerAngles);
    }
}

void ShowMainCameraDirection::Describe(ClassBuilder<ShowMainCameraDirection>& type) {
    type.Field("m_TargetTrans", &ShowMainCameraDirection::m_TargetTrans, Saved | Scripted)
        .Field("m_IntervalTime", &ShowMainCameraDirection::m_IntervalTime, Saved | Scripted)
        .Field("m_LocalEulerAngles", &ShowMainCameraDirection::m_LocalEulerAngles, Saved | Scripted);
}

void ShowRaycastUI::LateUpdate() {
    if (IsEditorDrawing()) {
        DrawGizmos();
    }
}

void ShowRaycastUI::DrawGizmos() {
    for (const auto& graphic : GetGameObject()->GetComponentsInChildren<Graphic>()) {
        if (!graphic->IsRaycastTarget()) {
            continue;
        }
        const auto rect = graphic->GetGameObject()->GetComponent<RectTransform>();
        if (!rect) {
            continue;
        }
        // The array is static, so it holds the corners of the last graphic outlined, by whichever
        // component drew it.
        UIFourCorners = rect->WorldCorners();
        // The modulo joins the last corner back to the first, closing the outline.
        for (size_t corner = 0; corner < UIFourCorners.size(); ++corner) {
            DebugLines::Add(UIFourCorners[corner], UIFourCorners[(corner + 1) % UIFourCorners.size()], Color::Green());
        }
    }
}

void ShowRaycastUI::Describe(ClassBuilder<ShowRaycastUI>& type) {
    type.Method("DrawGizmos", &ShowRaycastUI::DrawGizmos, Scripted);
}

}  // namespace BraskClient
