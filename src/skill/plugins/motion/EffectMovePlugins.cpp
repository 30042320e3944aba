/*
 * Places and turns the effect instance that the complex-effects plug-in holds. The slide captures
 * its time, origin and direction on its first frame and computes an absolute position from them,
 * so uneven or skipped updates add up no error. The pointer captures handles on the track's start
 * frame but reads live positions on each update. Both rely on an update for that first frame, and
 * OnReset drops the captured handles.
 */
#include "skill/plugins/motion/EffectMovePlugins.h"

#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/TimeData.h"

using namespace engine;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::PluginBase;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

namespace {

// Looks up the sibling plug-in, then its instance, then the transform; a gap at either of the
// first two steps gives an empty handle.
Handle<Transform> EffectOf(const PluginBase& plugin) {
    const std::shared_ptr<ComplexEffectsPlugin> effect = plugin.GetComponent<ComplexEffectsPlugin>();
    const Handle<GameObject> instance = effect ? effect->SceneGameObject() : Handle<GameObject>();
    return instance ? Handle<Transform>(instance->GetTransform()) : Handle<Transform>();
}

}  // namespace

EffectMovePlugin::EffectMovePlugin() {
    m_plauginName = "特效移动插件";
    m_openControlTime = true;
}

void EffectMovePlugin::ControlTime(const TimeDataStr& data, int worldFrame, float t) {
    if (data.isSkillOver) {
        return;
    }
    // The delays shrink the track from both sides: frames 10 to 40 with delays of 5 and 10 slide
    // from frame 15 to frame 30.
    const int first = data.startFrame + m_delayStart;
    const int last = data.endFrame - m_delayEnd;
    const bool playing = Application::IsPlaying();
    if (worldFrame == first) {
        startTime = t;
        if (GetComponent<ComplexEffectsPlugin>() || playing) {
            _effect = EffectOf(*this);
        }
        if (_effect) {
            position = _effect->Position();
        }
        // In play the caster and direction are taken once and kept until OnReset. Outside play
        // they are taken again on each pass over the first frame, so a caster turned in between
        // changes the slide.
        if (!skillPlayer || !playing) {
            skillPlayer = GetOneselfGameObject();
            if (skillPlayer) {
                // The turn multiplies from the left, so it goes around the world's vertical axis
                // and not the caster's own, possibly tilted, one.
                const Quaternion turn = Quaternion::AngleAxis(static_cast<float>(m_relativeAngle), Vector3::Down());
                forward = turn * skillPlayer->GetTransform()->Rotation() * Vector3::Forward();
            }
        }
    }
    if (worldFrame < first || worldFrame > last) {
        return;
    }
    if (!skillPlayer || !_effect) {
        Common::LogError("skillPlayer or effectPlugin is null");
        return;
    }
    const float span = GetFrameTime() * static_cast<float>(last - first);
    // A slide of no length is complete at once.
    const float share = span > 0 ? Mathf::Clamp01((t - startTime) / span) : 1;
    // With `m_distance` 6 and a span of 0.5, an update 0.25 after the start places the effect 3
    // from its origin. The clamp holds it at 6 if time runs past the span.
    _currentVal = m_distance * share;
    _effect->SetPosition(position + forward * _currentVal);
}

// Emptying `skillPlayer` is what makes the next use in play capture the direction again.
void EffectMovePlugin::OnReset() {
    _currentVal = 0;
    _lastVal = 0;
    _effect = {};
    skillPlayer = {};
}

EffectPointerPlugin::EffectPointerPlugin() {
    m_plauginName = "特效指向插件";
    m_openControlTime = true;
}

Handle<Transform> EffectPointerPlugin::GetUser() {
    return GetTargetTF(Common::TARGET_ACTION, true);
}

Handle<Transform> EffectPointerPlugin::GetTarget() {
    return GetTargetTF(Common::TARGET_FOE, true);
}

// Missing handles end the update without a log entry, and they are not looked up again until the
// next start frame.
void EffectPointerPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float) {
    if (worldFrame == data.startFrame) {
        _user = GetUser();
        _target = GetTarget();
        _effect = EffectOf(*this);
    }
    if (!_user || !_target || !_effect) {
        return;
    }
    if (FollowTarget) {
        _effect->SetPosition(_target->Position());
    }
    // The direction runs from the caster to the enemy, not from the effect, so an effect placed on
    // the enemy still has a defined heading. Dropping the height keeps it level: an offset of (3,
    // 2, 3) is used as (3, 0, 3).
    const Vector3 toEnemy = _target->Position() - _user->Position();
    _effect->SetEulerAngles(Quaternion::LookRotation(toEnemy.WithY(0), Vector3::Up()).EulerAngles());
}

void EffectPointerPlugin::OnReset() {
    _target = {};
    _effect = {};
    _user = {};
}

void EffectMovePlugin::Describe(ClassBuilder<EffectMovePlugin>& type) {
    type.Field("m_distance", &EffectMovePlugin::m_distance, Saved | Scripted)
        .Field("m_relativeAngle", &EffectMovePlugin::m_relativeAngle, Saved | Scripted)
        .Field("m_delayStart", &EffectMovePlugin::m_delayStart, Saved | Scripted)
        .Field("m_delayEnd", &EffectMovePlugin::m_delayEnd, Saved | Scripted);
}

void EffectPointerPlugin::Describe(ClassBuilder<EffectPointerPlugin>& type) {
    type.Field("FollowTarget", &EffectPointerPlugin::FollowTarget, Saved | Scripted)
        .Method("GetUser", &EffectPointerPlugin::GetUser, Scripted)
        .Method("GetTarget", &EffectPointerPlugin::GetTarget, Scripted);
}

}  // namespace SkillsEditor::Plugin
