/*
 * Shows an instance of m_gameObject while its track is active and drives the instance's timeline.
 * ControlTime first has _GameObjectToScene make or place the instance, then hides it or hands it
 * to TimeLineRuntime with the track's time. Group messages pause, resume, relayer or retag that
 * same instance. OnDestroy gives it back to GameObjectCacheManager, and OnReset clears the
 * references afterwards.
 */
#include "skill/plugins/sound/TimelinePlugin.h"

#include "core/Debugger.h"
#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/sound/TimeLineRuntime.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;
using SkillsEditor::TimeGroupMessagesCounstCmd;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::GameObjectCacheManager;
using SkillsEditor::Framework::TimeDataStr;
using SkillsEditor::Framework::TimeLineRuntime;

namespace SkillsEditor::Plugin {

TimelinePlugin::TimelinePlugin() {
    m_plauginName = "时间线插件";
    m_openControlTime = true;
}

// Needs m_gameObject to be set; _GameObjectToScene checks that before calling.
std::string TimelinePlugin::InstanceName() const {
    return TimeLineRuntime::TEMP_MARK + m_gameObject->Name();
}

void TimelinePlugin::ControlTime(const TimeDataStr& data, int worldFrame, float t) {
    const Framework::TimeGroup* group = GetTimeGroup();
    // A group marked as having no effects gets no instance at all.
    if (group && group->m_isNotEffect) {
        return;
    }
    const Handle<GameObject> instance = _GameObjectToScene();
    if (!instance) {
        Debugger::LogError(" TimelinePlugin   ControlTime _GameObjectToScene return null ");
        return;
    }
    const int frame = Common::GetPluginFrame(data, worldFrame);
    // The instance has been fetched by now, so it also exists outside the track, but inactive.
    if (frame == -1) {
        if (instance->ActiveSelf()) {
            instance->SetActive(false);
        }
        return;
    }
    if (!instance->ActiveSelf()) {
        instance->SetActive(true);
    }
    // The first frame of a play lets the director start on its own; from then on the track's time drives it.
    const bool isManual = !(frame == 0 && Application::IsPlaying());
    // While playing, frame 0 passes false and frame 1 passes true. Outside play, frame 0 is set by
    // hand too, so scrubbing shows the right pose.
    TimeLineRuntime::instance().play(instance, t, isManual);
}

Handle<GameObject> TimelinePlugin::_GameObjectToScene() {
    if (!m_gameObject) {
        Log::Error("[Skill Editor]（" + m_plauginName + "）粒子GameObject未设置！");
        return {};
    }
    const std::string name = InstanceName();
    // The name tells which template the instance was made from. When m_gameObject now has another
    // name, the old instance is removed and the next block makes a new one.
    if (_sceneGameObject && _sceneGameObject->Name() != name) {
        DestroyImmediate(_sceneGameObject.Get());
        _sceneGameObject = {};
    }
    if (!_sceneGameObject) {
        _sceneGameObject = InstantiateGameObject(m_gameObject, true);
        if (!_sceneGameObject) {
            return {};
        }
        _sceneGameObject->SetName(name);
        // Layer and tag come from the group at creation; later changes arrive through
        // OnTimeGroupMessage.
        if (const Framework::TimeGroup* group = GetTimeGroup()) {
            Common::SetLayerOnAll(_sceneGameObject, group->m_gameObjectLayer);
            Common::SetTagOnAll(_sceneGameObject, group->m_gameObjectTag);
        }
        // Must be read before the placement below, which may overwrite it with the target's
        // rotation.
        _originalQrientation = _sceneGameObject->GetTransform()->Rotation();
    } else if (!m_isFollowTarget) {
        // An instance that does not follow keeps the place and rotation it got when made, so
        // m_isOrientationFollow goes on acting after that only together with m_isFollowTarget.
        return _sceneGameObject;
    }
    Quaternion rotation = _originalQrientation;
    if (m_isOrientationFollow) {
        // Without a target transform the instance keeps its original rotation.
        if (const Handle<Transform> target = GetTargetTF(m_target, false)) {
            rotation = target->Rotation();
        }
    }
    _sceneGameObject->GetTransform()->SetPositionAndRotation(GetPositonWorld(), rotation);
    return _sceneGameObject;
}

void TimelinePlugin::OnTimeGroupMessage(const TimeDataStr& data, int worldFrame, std::string_view cmd,
                                        const Value& messageData) {
    // Messages count only while the track is active and the instance exists; others are dropped,
    // not stored for later.
    if (Common::GetPluginFrame(data, worldFrame) < 0 || !_sceneGameObject) {
        return;
    }
    if (cmd == TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE) {
        TimeLineRuntime::instance().Pause(_sceneGameObject);
    } else if (cmd == TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE_START) {
        TimeLineRuntime::instance().Start(_sceneGameObject);
    } else if (cmd == TimeGroupMessagesCounstCmd::MESSAGE_CMD_GAMEOBJECT_LAYER_CHANGE) {
        _sceneGameObject->SetLayer(messageData.As<int>());
    } else if (cmd == TimeGroupMessagesCounstCmd::MESSAGE_CMD_GAMEOBJECT_TAG_CHANGE) {
        _sceneGameObject->SetTag(messageData.As<std::string>());
    }
}

Vector3 TimelinePlugin::GetPositonWorld() {
    return GetTargetPositon(m_target) + m_position;
}

void TimelinePlugin::OnDestroy() {
    if (!_sceneGameObject) {
        return;
    }
    // The pool knows its instances by the template's id and name, not by the name they play under.
    if (m_gameObject) {
        // The name has to be restored before Free, which files the instance away.
        _sceneGameObject->SetName(m_gameObject->Name());
        GameObjectCacheManager::instance().Free(_sceneGameObject, m_gameObject->InstanceId());
    } else {
        GameObjectCacheManager::instance().Free(_sceneGameObject);
    }
    // With the handle cleared, a second call finds nothing and cannot free the instance twice.
    _sceneGameObject = {};
}

// Drops the instance without freeing it, so OnDestroy has to come first for it to reach the pool.
// AssetRemoveNum needs m_gameObject and therefore runs before that is cleared.
void TimelinePlugin::OnReset() {
    _sceneGameObject = {};
    AssetRemoveNum(m_gameObject);
    m_gameObject = {};
}

void TimelinePlugin::Describe(ClassBuilder<TimelinePlugin>& type) {
    type.Field("m_gameObject", &TimelinePlugin::m_gameObject, Saved | Scripted)
        .Field("m_isFollowTarget", &TimelinePlugin::m_isFollowTarget, Saved | Scripted)
        .Field("m_isOrientationFollow", &TimelinePlugin::m_isOrientationFollow, Saved | Scripted)
        .Field("m_target", &TimelinePlugin::m_target, Saved | Scripted)
        .Field("m_position", &TimelinePlugin::m_position, Saved | Scripted)
        .Property("_sceneGameObject", &TimelinePlugin::SceneGameObject, Scripted)
        .Method("_GameObjectToScene", &TimelinePlugin::_GameObjectToScene, Scripted)
        .Method("GetPositonWorld", &TimelinePlugin::GetPositonWorld, Scripted)
        .Method("OnReset", &TimelinePlugin::OnReset, Scripted);
}

}  // namespace SkillsEditor::Plugin
