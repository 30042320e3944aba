/*
 * Drives a skill's indicator from the track time: shows or hides it, fills it and keeps it at the
 * target. ControlTime runs the flow. It gets the instance through GetIndicator, which creates and
 * sets one up on first need, then sets the fill and calls UpdatePosition and UpdateRotation. Those
 * two read _isFirstFrame, so ControlTime sets it before anything else touches the indicator.
 * OnDestroy hands the instance back under the prefab's id and therefore has to come before
 * OnReset, which drops the prefab.
 */
#include "skill/plugins/indicators/IndicatorPlugins.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;
using Assets::Scripts::Indicators::IndicatorBase;
using Assets::Scripts::Indicators::IndicatorSector;
using Assets::Scripts::Indicators::Scaling;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::GameObjectCacheManager;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

template <class T>
IndicatorPlugin<T>::IndicatorPlugin() {
    m_plauginName = "指示器插件";
    m_openControlTime = true;
}

template <class T>
void IndicatorPlugin<T>::ControlTime(const TimeDataStr& data, int worldFrame, float) {
    const Framework::TimeGroup* group = GetTimeGroup();
    if (group && group->m_isNotEffect) {
        return;
    }
    const int frame = Common::GetPluginFrame(data, worldFrame);
    // Set before GetIndicator, because that call already places and turns the indicator and reads
    // this flag.
    _isFirstFrame = frame == 0;
    const Handle<T> indicator = GetIndicator();
    if (!indicator) {
        return;
    }
    GameObject& object = *indicator->GetGameObject();
    // GetIndicator has run by now, so the instance is created even while the frame is negative and
    // is merely kept hidden until frame 0.
    if (frame < 0) {
        if (object.ActiveSelf()) {
            object.SetActive(false);
        }
        return;
    }
    if (!object.ActiveSelf()) {
        object.SetActive(true);
    }
    // A track of no length is full from its only frame.
    const int length = data.endFrame - data.startFrame;
    // The fill is the share of the track already played: with startFrame 10 and endFrame 30 the
    // length is 20, so frame 5 gives 0.25.
    indicator->SetProgress(length > 0 ? static_cast<float>(frame) / static_cast<float>(length) : 1);
    UpdatePosition();
    UpdateRotation();
}

// Returns the current indicator, creating it on first need. An empty result means that the prefab
// is unset, the instance could not be made or it lacks the component T; Indicator then stays empty
// and the next call tries again.
template <class T>
Handle<T> IndicatorPlugin<T>::GetIndicator() {
    if (!Prefab) {
        Log::Error("[Skill Editor](" + m_plauginName + ")指示器未设置！");
        return {};
    }
    if (!Indicator) {
        const Handle<GameObject> instance = InstantiateGameObject(Prefab, true);
        if (!instance) {
            Log::Error(
                Format("IndicatorLinePlugin.InstantiateGameObject({0})，返回的GameObject为null", Prefab->Name()));
            return {};
        }
        Indicator = instance->GetComponent<T>();
        if (!Indicator) {
            Log::Error("该指示器上缺少IndicatorBase脚本！");
            // The instance goes back under the prefab's id, since Indicator is still empty and
            // OnDestroy would not find it.
            GameObjectCacheManager::instance().Free(instance, Prefab->InstanceId());
            return {};
        }
        Indicator->SetProgress(0);
        // A virtual call that dereferences Indicator, so it has to follow the assignment above.
        // For a sector it also sets the angle.
        UpdateValue();
        if (const Framework::TimeGroup* group = GetTimeGroup()) {
            Common::SetLayerOnAll(instance, group->m_gameObjectLayer);
            Common::SetTagOnAll(instance, group->m_gameObjectTag);
        }
    }
    UpdatePosition();
    UpdateRotation();
    return Indicator;
}

template <class T>
void IndicatorPlugin<T>::UpdateValue() {
    Indicator->ScalingType = ScalingType;
    Indicator->SetScale(Scale);
    // Outside LengthOnly the width follows the scale and the Width field itself is overwritten:
    // Scale 7 and Width 0 give a width of 7. With LengthOnly the configured Width is kept.
    if (ScalingType != Scaling::LengthOnly) {
        Width = Scale;
    }
    Indicator->SetWidth(Width);
}

template <class T>
void IndicatorPlugin<T>::UpdatePosition() {
    // Without IsFollowPosition the indicator is placed on frame 0 and then stays where it is, even
    // if the target moves on.
    if (Indicator && (_isFirstFrame || IsFollowPosition)) {
        Indicator->GetTransform()->SetPosition(GetPosition());
    }
}

template <class T>
void IndicatorPlugin<T>::UpdateRotation() {
    // Rotation obeys the same IsFollowPosition flag as position; there is no separate switch for
    // turning.
    if (Indicator && (_isFirstFrame || IsFollowPosition)) {
        Indicator->GetTransform()->SetRotation(GetRotation());
    }
}

template <class T>
Vector3 IndicatorPlugin<T>::GetPosition() {
    // A point in the server data wins and is used as it stands, without the Position offset.
    const Value client = GetServerData(ServerDataKey::TARGET_CLIENT_POINT);
    if (!client.IsEmpty()) {
        return client.As<Vector3>();
    }
    if (const Handle<Transform> target = GetTargetTrans()) {
        // Position is an offset in the target's own axes. For a target at (10, 0, 0) turned half
        // round about y, an offset of (0, 0, 2) gives (10, 0, -2).
        return target->Position() + target->Rotation() * Position;
    }
    return Vector3::Zero();
}

template <class T>
Quaternion IndicatorPlugin<T>::GetRotation() {
    const Value client = GetServerData(ServerDataKey::TARGET_CLIENT_ROTATION);
    // The y of the server's rotation replaces RelativeAngle; it does not replace the target's own
    // rotation, which is still applied below. Without a target the result is the identity,
    // whatever the angle.
    const float angle = client.IsEmpty() ? static_cast<float>(RelativeAngle) : client.As<Vector3>().y;
    const Handle<Transform> target = GetTargetTrans();
    if (!target) {
        return Quaternion::Identity();
    }
    // The axis points down, so an angle of 30 turns the same way as -30 about the up axis.
    return target->Rotation() * Quaternion::AngleAxis(angle, Vector3::Down());
}

template <class T>
Handle<Transform> IndicatorPlugin<T>::GetTargetTrans() {
    const Handle<GameObject> target = GetTarget(Target);
    // Uses the top of the target's hierarchy, so a target that is a child object counts with its
    // root's position and rotation.
    return target ? target->GetTransform()->Root() : Handle<Transform>();
}

template <class T>
void IndicatorPlugin<T>::OnDestroy() {
    if (!Indicator) {
        return;
    }
    const Handle<GameObject> instance = Indicator->GetGameObject();
    if (Prefab) {
        GameObjectCacheManager::instance().Free(instance, Prefab->InstanceId());
    } else {
        GameObjectCacheManager::instance().Free(instance);
    }
    // Emptying the handle makes a second call do nothing and lets GetIndicator create a new
    // instance later.
    Indicator = {};
}

template <class T>
void IndicatorPlugin<T>::OnReset() {
    _isFirstFrame = false;
    // Must run while Prefab is still set, as the handle is its argument.
    AssetRemoveNum(Prefab);
    Prefab = {};
}

template <class T>
template <class Kind>
void IndicatorPlugin<T>::DescribeIndicator(ClassBuilder<Kind>& type) {
    // Indicator is a runtime handle and so is not marked Saved, unlike the settings around it.
    type.Field("Prefab", &Kind::Prefab, Saved | Scripted)
        .Field("Progress", &Kind::Progress, Saved | Scripted)
        .Field("ScalingType", &Kind::ScalingType, Saved | Scripted)
        .Field("Scale", &Kind::Scale, Saved | Scripted)
        .Field("Width", &Kind::Width, Saved | Scripted)
        .Field("Position", &Kind::Position, Saved | Scripted)
        .Field("IsFollowPosition", &Kind::IsFollowPosition, Saved | Scripted)
        .Field("RelativeAngle", &Kind::RelativeAngle, Saved | Scripted)
        .Field("Target", &Kind::Target, Saved | Scripted)
        .Field("Indicator", &Kind::Indicator, Scripted)
        .Mark("NoSaveAttribute")
        .Method("GetIndicator", &Kind::GetIndicator, Scripted)
        .Method("UpdateValue", &Kind::UpdateValue, Scripted)
        .Method("UpdatePosition", &Kind::UpdatePosition, Scripted)
        .Method("UpdateRotation", &Kind::UpdateRotation, Scripted)
        .Method("GetPosition", &Kind::GetPosition, Scripted)
        .Method("GetRotation", &Kind::GetRotation, Scripted)
        .Method("GetTargetTrans", &Kind::GetTargetTrans, Scripted)
        .Method("OnReset", &Kind::OnReset, Scripted);
}

// The member definitions live in this source file, so each T in use needs an instantiation here.
// DescribeIndicator is a template of its own and is instantiated by the Describe functions below.
template class IndicatorPlugin<IndicatorBase>;
template class IndicatorPlugin<IndicatorSector>;

// The base constructor has already set a general name; the kinds replace it, and GetIndicator
// prints the result in its error for an unset prefab.
IndicatorCirclePlugin::IndicatorCirclePlugin() {
    m_plauginName = "圆形指示器插件";
    m_isPlguinEditor = true;
    m_openControlTime = true;
}

IndicatorLinePlugin::IndicatorLinePlugin() {
    m_plauginName = "直线指示器插件";
    m_isPlguinEditor = true;
    m_openControlTime = true;
}

IndicatorSectorPlugin::IndicatorSectorPlugin() {
    m_plauginName = "扇形指示器插件";
    m_isPlguinEditor = true;
    m_openControlTime = true;
}

void IndicatorSectorPlugin::UpdateValue() {
    // The base call handles scale and width; leaving it out would lose both for sectors.
    IndicatorPlugin<IndicatorSector>::UpdateValue();
    Indicator->SetAngleValue(Angle);
}

void IndicatorCirclePlugin::Describe(ClassBuilder<IndicatorCirclePlugin>& type) {
    DescribeIndicator(type);
}

void IndicatorLinePlugin::Describe(ClassBuilder<IndicatorLinePlugin>& type) {
    DescribeIndicator(type);
}

void IndicatorSectorPlugin::Describe(ClassBuilder<IndicatorSectorPlugin>& type) {
    DescribeIndicator(type);
    type.Field("Angle", &IndicatorSectorPlugin::Angle, Saved | Scripted);
}

}  // namespace SkillsEditor::Plugin
