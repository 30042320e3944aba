/*
 * Routes pointer events from a guide screen to the control that the step is about, and calls
 * shared Lua functions around them. Init fetches those functions from the Lua table GuideManager,
 * and SetTarget picks the receiver, a JoystickView or else the camera's zoom component. A joystick
 * step completes in OnEndDrag; a zoom step completes in OnPointerUp, since the drag handlers pass
 * nothing to the zoom component.
 */
#include "ui/guide/GuideDrag.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/script/LuaState.h"
#include "lua/LuaScriptMgr.h"
#include "ui/joystick/JoystickView.h"

using namespace engine;
using BraskClient::LuaScriptMgr;

namespace {

constexpr float kRetrySeconds = 0.5f;
/// The camera folder lies above this one, so its zoom area is known by name.
constexpr std::string_view kCameraZoom = "BraskEngine.CameraZoom";

// m_CameraZ is held as a plain Component, so each press asks it for the handler interface; an
// empty handle gives null, and the caller then skips the event.
template <class Handler>
Handler* HandlerOf(const Handle<Component>& component) {
    return component ? component->As<Handler>() : nullptr;
}

}  // namespace

void GuideDrag::Init() {
    // The functions are static, so once one instance has found them the others stop here.
    if (GuideComplete) {
        return;
    }
    const LuaScriptMgr* host = LuaScriptMgr::Instance();
    if (!host || !host->lua()) {
        // Only a missing Lua host schedules another try; the string must follow any rename of the
        // method.
        Invoke("Init", kRetrySeconds);
        Log::Error("GameManager.Instance.m_ScriptMgr is null");
        return;
    }
    const LuaTable globals = host->lua()->Globals();
    if (!globals) {
        Log::Error("GuideDrag _G  is null");
        return;
    }
    const LuaTable guide = globals.GetTable("GuideManager");
    GuideComplete = guide.GetFunction("guideComplete");
    BanMove = guide.GetFunction("forbiddenMove");
    RemoveEffect = guide.GetFunction("guideRemoveEffect");
}

void GuideDrag::SetTarget(Handle<GameObject> targetObj) {
    // An empty handle keeps the previous target.
    if (!targetObj) {
        return;
    }
    m_targetD = targetObj->GetComponent<JoystickView>();
    if (!m_targetD) {
        m_targetD = targetObj->GetComponentInChildren<JoystickView>();
    }
    if (!m_targetD) {
        const Class* zoom = Class::Find(kCameraZoom);
        m_CameraZ = zoom ? targetObj->FindComponent(*zoom) : nullptr;
    }
}

void GuideDrag::OnBeginDrag(PointerEventData& event) {
    if (!m_targetD) {
        return;
    }
    BanMove.Call(false);
    RemoveEffect.Call();
    m_targetD->OnBeginDrag(event);
}

void GuideDrag::OnDrag(PointerEventData& event) {
    if (m_targetD) {
        m_targetD->OnDrag(event);
    }
}

void GuideDrag::OnEndDrag(PointerEventData& event) {
    if (!m_targetD) {
        return;
    }
    // The joystick goes first, so guideComplete runs with the end of the drag already handled.
    m_targetD->OnEndDrag(event);
    GuideComplete.Call();
}

void GuideDrag::OnPointerDown(PointerEventData& event) {
    if (m_targetD) {
        m_targetD->OnPointerDown(event);
    }
    if (auto* zoom = HandlerOf<IPointerDownHandler>(m_CameraZ)) {
        zoom->OnPointerDown(event);
    }
}

void GuideDrag::OnPointerUp(PointerEventData& event) {
    if (m_targetD) {
        m_targetD->OnPointerUp(event);
    }
    if (auto* zoom = HandlerOf<IPointerUpHandler>(m_CameraZ)) {
        zoom->OnPointerUp(event);
        RemoveEffect.Call();
        GuideComplete.Call();
    }
}

void GuideDrag::Describe(ClassBuilder<GuideDrag>& type) {
    using Self = GuideDrag;
    type.Field("m_targetD", &Self::m_targetD, Saved)
        .Method("Init", &Self::Init, Scripted)
        .Method("SetTarget", &Self::SetTarget, Scripted)
        .Method("OnBeginDrag", &Self::OnBeginDrag, Scripted)
        .Method("OnDrag", &Self::OnDrag, Scripted)
        .Method("OnEndDrag", &Self::OnEndDrag, Scripted);
}
