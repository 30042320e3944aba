/*
 * Casts the aim point first against the UI and then, if nothing there blocks it, against the
 * physics layers, and hands the ids of the characters hit to a script function. `Start` fetches
 * the event system and builds the layer mask; without an event system the component switches
 * itself off. `_tempVec` carries the aim point from `Update` to both casts, and `_idList` carries
 * the ids from the ray to `Report`.
 */
#include "camera/input/TargetSelecter.h"

#include <algorithm>

#include "camera/input/InputLua.h"
#include "character/Character.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"

using namespace engine;

namespace {

constexpr float kAimRayLength = 20;

}  // namespace

void TargetSelecter::Start() {
    mES = EventSystem::Current();
    if (!mES) {
        Log::Error("InputManager Init Failed");
        SetEnabled(false);
        return;
    }
    _idList.clear();
    eventData = std::make_shared<PointerEventData>();
    _tempVec = Vector3::Zero();
    LayerMaskCount = Layers::GetMask(layerMask);
}

void TargetSelecter::Update() {
    // Halves in whole pixels: an odd size drops its last half pixel.
    _tempVec = Vector3(offsetX + static_cast<float>(Screen::Width() / 2),
                       offsetY + static_cast<float>(Screen::Height() / 2), 0);
    // A blocked frame skips `Report` as well, so the script keeps what it was last told. A ray
    // that meets no character does call it, without an argument.
    if (CheckGuiRaycastObjects()) {
        return;
    }
    RaycastCheck();
}

bool TargetSelecter::CheckGuiRaycastObjects() {
    if (!eventData || !mES) {
        return false;
    }
    eventData->pressPosition = _tempVec.XY();
    eventData->position = _tempVec.XY();
    list.clear();
    mES->RaycastAll(*eventData, list);
    // One hit with another name is enough to block: "Img_ZoomScene" alone lets the aim through,
    // but "Img_ZoomScene" with a button over it does not.
    return std::ranges::any_of(list, [this](const RaycastResult& hit) {
        return hit.gameObject && hit.gameObject->Name() != IgnoreObjectName;
    });
}

void TargetSelecter::RaycastCheck() {
    const Handle<Camera> camera = Camera::Main();
    if (LayerMaskCount == 0 || !camera) {
        return;
    }
    for (const RaycastHit& hit :
         Physics::RaycastAll(camera->ScreenPointToRay(_tempVec), kAimRayLength, LayerMaskCount)) {
        if (!hit.collider) {
            continue;
        }
        // Several colliders of one character lead to the same parent, so an id already listed is
        // passed over. An id of 0 is not reported.
        for (const Handle<Character> character : hit.collider->GetComponentsInParent<Character>()) {
            if (character && character->IsActiveRender && character->Uid != 0 &&
                std::ranges::find(_idList, character->Uid) == _idList.end()) {
                _idList.push_back(character->Uid);
            }
        }
    }
    Report();
}

void TargetSelecter::Report() {
    // The function is looked up on first use and kept; while it is not found, the next report
    // looks again.
    if (!m_luaFunc) {
        m_luaFunc = BraskEngine::FindInputLuaManager(m_inputLuaManager).GetFunction("onTargetUpdate");
    }
    if (!m_luaFunc) {
        return;
    }
    if (_idList.empty()) {
        m_luaFunc.Call();
        return;
    }
    std::string ids;
    for (const uint64_t id : _idList) {
        if (!ids.empty()) {
            ids += ',';
        }
        ids += ToText(id);
    }
    // Emptied before the call, so that the next frame starts afresh even if the script fails.
    _idList.clear();
    m_luaFunc.Call(ids);
}

void TargetSelecter::Describe(ClassBuilder<TargetSelecter>& type) {
    using Self = TargetSelecter;
    type.Field("LayerMaskCount", &Self::LayerMaskCount, Scripted)
        .Field("mES", &Self::mES, ByName)
        .Field("IgnoreObjectName", &Self::IgnoreObjectName, Saved | Scripted)
        .Field("layerMask", &Self::layerMask, Saved | Scripted)
        .Field("m_luaFunc", &Self::m_luaFunc, ByName)
        .Field("m_inputLuaManager", &Self::m_inputLuaManager, ByName)
        .Field("offsetX", &Self::offsetX, Saved | Scripted)
        .Field("offsetY", &Self::offsetY, Saved | Scripted)
        .Field("_tempVec", &Self::_tempVec, ByName)
        .Field("_idList", &Self::_idList, ByName);
}
