/*
 * Tests straight segments against the scene's colliders in play mode and reports a hit through
 * `SendEvent`. `RaycastPlugin` splits its points into pooled `RaycastData` records on the track's
 * first frame, then casts them in order with both ends moved from the caster's space to the world.
 * `FlyRaycastPlugin` follows the object it gets from `ComplexEffectsPlugin`, casting from its
 * position at the last update to the present one. Both keep state for one use, which `OnReset` has
 * to clear before the next.
 */
#include "skill/plugins/casts/RaycastPlugins.h"

#include "engine/device/Application.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/runtime/SkillEditorClassManager.h"
#include "skill/runtime/TimeData.h"

using namespace engine;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::SkillEditorClassManager;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

// The bounds check covers a record just reset, whose list is empty: it yields the zero vector. A
// negative index turns into a huge `size_t` and fails the check too.
Vector3 RaycastData::GetStart() const {
    const auto index = static_cast<size_t>(GetStartIndex());
    return index < Points.size() ? Points[index] : Vector3::Zero();
}

Vector3 RaycastData::GetEnd() const {
    const auto index = static_cast<size_t>(GetEndIndex());
    return index < Points.size() ? Points[index] : Vector3::Zero();
}

void RaycastData::OnReset() {
    Index = 0;
    Plugin = nullptr;
    Points.clear();
}

RaycastPlugin::RaycastPlugin() {
    m_plauginName = "射线插件";
}

void RaycastPlugin::InitRuntimeRaycastData() {
    // With 5 points `i` takes 0 and 2, giving records 0 and 1. Testing `i + 1` against the size,
    // not `i` against the size less one, keeps an empty list from wrapping round to a huge bound.
    for (size_t i = 0; i + 1 < Points.size(); i += 2) {
        const std::shared_ptr<RaycastData> record = SkillEditorClassManager::Get<RaycastData>();
        record->Plugin = this;
        record->Index = static_cast<int>(i / 2);
        // Each record holds the whole list, as its indices count from the list's start: record 1
        // reads entries 2 and 3.
        record->Points = Points;
        _raycastData.push_back(record);
    }
}

// Without a caster the point counts as a world position already; `GetLocalPosition` does the same
// the other way round.
Vector3 RaycastPlugin::GetWorldPosition(const Vector3& localPosition) {
    const Handle<Transform> caster = GetTargetTF(Common::TARGET_ACTION);
    return caster ? caster->TransformPoint(localPosition) : localPosition;
}

Vector3 RaycastPlugin::GetLocalPosition(const Vector3& worldPosition) {
    const Handle<Transform> caster = GetTargetTF(Common::TARGET_ACTION);
    return caster ? caster->InverseTransformPoint(worldPosition) : worldPosition;
}

void RaycastPlugin::Control(const TimeDataStr& data, int worldFrame) {
    if (!Application::IsPlaying() || worldFrame != data.startFrame) {
        return;
    }
    InitRuntimeRaycastData();
    for (size_t i = 0; i < _raycastData.size(); ++i) {
        const RaycastData& record = *_raycastData[i];
        RaycastHit hit;
        if (Physics::Linecast(GetWorldPosition(record.GetStart()), GetWorldPosition(record.GetEnd()), hit,
                              LayerMaskValue) &&
            OnlyOnce) {
            // Leaving here means one call raises at most one event, for the first segment in list
            // order that hits and not for the nearest hit.
            SendEvent(EventNameID, hit);
            return;
        }
    }
}

void RaycastPlugin::OnReset() {
    for (const std::shared_ptr<RaycastData>& record : _raycastData) {
        SkillEditorClassManager::Free(std::static_pointer_cast<Framework::IEditorClass>(record));
    }
    _raycastData.clear();
}

FlyRaycastPlugin::FlyRaycastPlugin() {
    m_plauginName = "飞行射线插件";
    m_openControlTime = true;
}

void FlyRaycastPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float) {
    if (!Application::IsPlaying() || _hasHit || worldFrame < data.startFrame || worldFrame > data.endFrame) {
        return;
    }
    // The enemy is asked for as absent-allowed: its absence is what this test is for.
    if (OnlyNoTarget && GetTarget(Common::TARGET_FOE, true)) {
        return;
    }
    // Tried again on each update until the effect has its object, so one that appears late is
    // still picked up.
    if (!_gameObject) {
        _effectsPlugin = GetComponent<ComplexEffectsPlugin>();
        _gameObject = _effectsPlugin ? _effectsPlugin->SceneGameObject() : Handle<GameObject>();
        if (!_gameObject) {
            return;
        }
        // The sweep starts where the object is when bound, so the first cast has no length and
        // later ones join up: positions 0, 3 and 5 give casts 0 to 0, 0 to 3 and 3 to 5.
        _prePosition = _gameObject->GetTransform()->Position();
    }
    const Vector3 position = _gameObject->GetTransform()->Position();
    RaycastHit hit;
    if (Physics::Linecast(_prePosition, position, hit, LayerMaskValue)) {
        SendEvent(EventNameID, hit);
        _hasHit = true;
    }
    _prePosition = position;
}

// `_prePosition` needs no clearing, as binding an object sets it before it is read.
void FlyRaycastPlugin::OnReset() {
    _hasHit = false;
    _effectsPlugin = nullptr;
    _gameObject = {};
}

void RaycastData::Describe(ClassBuilder<RaycastData>& type) {
    type.Field("Index", &RaycastData::Index, Scripted)
        .Field("Points", &RaycastData::Points, Scripted)
        .Method("GetStartIndex", &RaycastData::GetStartIndex, Scripted)
        .Method("GetEndIndex", &RaycastData::GetEndIndex, Scripted)
        .Method("GetStart", &RaycastData::GetStart, Scripted)
        .Method("GetEnd", &RaycastData::GetEnd, Scripted)
        .Method("OnReset", &RaycastData::OnReset, Scripted);
}

void RaycastPlugin::Describe(ClassBuilder<RaycastPlugin>& type) {
    type.Field("LayerMaskValue", &RaycastPlugin::LayerMaskValue, Saved | Scripted)
        .Field("CurrentControlID", &RaycastPlugin::CurrentControlID, Saved | Scripted)
        .Field("EventNameID", &RaycastPlugin::EventNameID, Saved | Scripted)
        .Field("OnlyOnce", &RaycastPlugin::OnlyOnce, Saved | Scripted)
        .Field("Points", &RaycastPlugin::Points, Saved | Scripted)
        .Method("InitRuntimeRaycastData", &RaycastPlugin::InitRuntimeRaycastData, Scripted)
        .Method("GetWorldPosition", &RaycastPlugin::GetWorldPosition, Scripted)
        .Method("GetLocalPosition", &RaycastPlugin::GetLocalPosition, Scripted)
        .Method("OnReset", &RaycastPlugin::OnReset, Scripted);
}

void FlyRaycastPlugin::Describe(ClassBuilder<FlyRaycastPlugin>& type) {
    type.Field("LayerMaskValue", &FlyRaycastPlugin::LayerMaskValue, Saved | Scripted)
        .Field("EventNameID", &FlyRaycastPlugin::EventNameID, Saved | Scripted)
        .Field("OnlyNoTarget", &FlyRaycastPlugin::OnlyNoTarget, Saved | Scripted)
        .Method("OnReset", &FlyRaycastPlugin::OnReset, Scripted);
}

}  // namespace SkillsEditor::Plugin
