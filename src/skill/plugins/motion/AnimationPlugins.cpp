/*
 * Drives the caster's animation from skill tracks: one plug-in starts a state, one raises a
 * boolean animator parameter and one reports root motion. The state plug-in resumes a pending
 * base-layer state first, then starts its own state on the track's first frame, either through the
 * game's hook or through the animator runtime. Where a clip fails its check, the play call moves
 * into the callback of a preload. The state and root-motion plug-ins keep the handles they look up
 * until OnReset, so an instance must be reset before it serves another caster.
 */
#include "skill/plugins/motion/AnimationPlugins.h"

#include "character/PerfTuner.h"
#include "character/animator/AnimatorCompanions.h"
#include "character/animator/AnimatorHash.h"
#include "character/mounts/Weapon.h"
#include "engine/animation/Animator.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/plugins/Runtimes.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/GameObjectValueManager.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;
using SkillsEditor::Framework::AnimatorRuntime;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::GameObjectValueManager;
using SkillsEditor::Framework::TimeDataStr;
using SkillsEditor::Framework::TimeGroup;

namespace SkillsEditor::Plugin {

namespace {

/// The base-layer value counts thousandths of the state's length.
constexpr float kFadeUnits = 1000;
constexpr float kRuntimeCrossFadeTime = 0.3f;
/// The per-object values of a pooled effect instance lie under this index.
constexpr uint32_t kInstanceIndex = 1;

// Accepts a null object, so callers have a single case to test: an empty handle means there is no
// object or no animator on it.
Handle<Animator> AnimatorOf(const Handle<GameObject>& object) {
    return object ? object->GetComponent<Animator>() : Handle<Animator>();
}

}  // namespace

AnimotorPlugin::AnimotorPlugin() {
    m_plauginName = "动作播放";
}

// The resume runs before the range test, so a pending fade value is used up even on a frame
// outside the track. The state itself starts on the first frame only; later frames just update the
// bookkeeping, so a start frame that is never delivered means no start. The server's over flag
// suppresses all of this, the resume included.
void AnimotorPlugin::Control(const TimeDataStr& data, int worldFrame) {
    if (GetServerDataBool(ServerDataKey::ANIMOTOR_OVER_DATA)) {
        return;
    }
    ResumeBaseLayer();
    if (worldFrame < data.startFrame || worldFrame > data.endFrame) {
        return;
    }
    if (worldFrame == data.startFrame) {
        _playStart();
    } else {
        if (!_animator) {
            _animator = AnimatorOf(GetOneselfGameObject());
        }
        if (!_animator) {
            return;
        }
        // Time since the track's start: with a start frame of 10, world frame 16 gives six frame
        // times.
        _sceneGameObjectTime = GetFrameTime() * static_cast<float>(worldFrame - data.startFrame);
    }
    _sceneGameObjectFrame = worldFrame;
    _stateName = m_actionName;
}

// Turns the server's value into a share of the state's length: 250 becomes 0.25. The ends are
// excluded, so 0 means nothing is pending and 1000 or more is ignored; writing the test as a
// negation also rejects NaN. A rejected value returns before the store below and is left as it
// was.
void AnimotorPlugin::ResumeBaseLayer() {
    const float share = static_cast<float>(GetServerDataDouble(ServerDataKey::BASE_LAYER_FADE_VALUE)) / kFadeUnits;
    if (!(share > 0 && share < 1)) {
        return;
    }
    if (const Handle<Animator> animator = AnimatorOf(GetOneselfGameObject())) {
        const float speed = GetSpeed() * m_speed;
        if (PerfTuner::CheckAnimationClip(animator, m_actionName)) {
            PerfTuner::PlayAnim(animator, m_actionName, share, speed, 0);
        } else {
            // The callback captures copies and not `this`, so it does not depend on the plug-in
            // still existing or keeping its settings. The share is the one read at the request,
            // however long the load takes.
            PerfTuner::PreloadAnimationClipWithCallback(animator, m_actionName, {},
                                                        [animator, state = m_actionName, share, speed] {
                                                            PerfTuner::PlayAnim(animator, state, share, speed, 0);
                                                        });
        }
    }
    // Once only, whether or not there was an animator to resume.
    if (TimeGroup* group = GetTimeGroup()) {
        group->SetServerData(ServerDataKey::BASE_LAYER_FADE_VALUE, 0.0);
    }
}

// Two routes. The trigger route needs play mode and fires once per use, guarded by `_isTrigger`
// until OnReset; a further call on the start frame only zeroes the time. The runtime route has no
// such guard and issues Speed and Play on each call.
void AnimotorPlugin::_playStart() {
    const Handle<GameObject> caster = GetOneselfGameObject();
    if (m_isPlayTrigger && Application::IsPlaying()) {
        if (_isTrigger) {
            _sceneGameObjectTime = 0;
            return;
        }
        const float speed = GetSpeed() * m_speed;
        Difference::Difference::AnimotorPluginSetTrigger(static_cast<int>(GetTimeGroupIndex()), m_actionName, caster,
                                                         speed, GetServerDataBool(ServerDataKey::IS_MOVING),
                                                         GetServerDataBool(ServerDataKey::PLAY_UPPER_ANI));
        // The caster must be tested here, because PlayOnWeapons dereferences it without a test of
        // its own.
        if (PlayWeapon && caster) {
            PlayOnWeapons(speed);
        }
        _isTrigger = true;
        _sceneGameObjectTime = 0;
        return;
    }
    // Preview leaves out the group's speed: with a group speed of 1.5 and `m_speed` 2, the state
    // runs at 3 in play and at 2 in the editor.
    const float speed = Application::IsPlaying() ? GetSpeed() * m_speed : m_speed;
    AnimatorRuntime& runtime = AnimatorRuntime::instance();
    runtime.Speed(GetTimeGroupIndex(), caster, speed);
    runtime.Play(GetTimeGroupIndex(), m_actionName, 0, caster, m_layer, false, kRuntimeCrossFadeTime, false);
    _sceneGameObjectTime = 0;
}

// The clip check and preload take the state's name while the cross-fade takes its hash, so both
// are kept. Weapons without an animator are skipped, and each callback holds its own weapon's
// animator, so loads may finish in any order.
void AnimotorPlugin::PlayOnWeapons(float speed) {
    const int hash = AnimatorHash::GetHash(m_actionName);
    for (const Handle<Weapon>& weapon : GetOneselfGameObject()->GetComponentsInChildren<Weapon>()) {
        const Handle<Animator> animator = weapon->GetGameObject()->GetComponent<Animator>();
        if (!animator) {
            continue;
        }
        if (PerfTuner::CheckAnimationClip(animator, m_actionName)) {
            PerfTuner::CrossFade(animator, hash, speed, 0, 0);
        } else {
            PerfTuner::PreloadAnimationClipWithCallback(animator, m_actionName, {}, [animator, hash, speed] {
                PerfTuner::CrossFade(animator, hash, speed, 0, 0);
            });
        }
    }
}

// Messages that arrive outside the track's frames are dropped. Pause and start address the runtime
// by group index and caster, the same pair that `_playStart` passes to Play.
void AnimotorPlugin::OnTimeGroupMessage(const TimeDataStr& data, int worldFrame, std::string_view command,
                                        const Value&) {
    if (Common::GetPluginFrame(data, worldFrame) == -1) {
        return;
    }
    if (command == TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE) {
        AnimatorRuntime::instance().Pause(GetTimeGroupIndex(), GetOneselfGameObject());
    } else if (command == TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE_START) {
        AnimatorRuntime::instance().Start(GetTimeGroupIndex(), GetOneselfGameObject());
    }
}

// Clearing `_isTrigger` lets the next use fire its trigger again, and emptying `_animator` forces
// a fresh lookup on the next caster.
void AnimotorPlugin::OnReset() {
    _sceneGameObjectFrame = 0;
    _sceneGameObjectTime = 0;
    _stateName.clear();
    _animator = {};
    _isTrigger = false;
}

AnimatorParametersBoolPlugin::AnimatorParametersBoolPlugin() {
    m_plauginName = "Animator参数控制插件";
}

// Acts on a single frame of the track: with a start frame of 20 and `m_Frame` 3, that is world
// frame 23. A missing effect, instance, child list or animator ends the call silently, and no
// later frame tries again.
void AnimatorParametersBoolPlugin::Control(const TimeDataStr& data, int worldFrame) {
    if (!Application::IsPlaying() || Common::GetPluginFrame(data, worldFrame) != m_Frame) {
        return;
    }
    const std::shared_ptr<ComplexEffectsPlugin> effect = GetComponent<ComplexEffectsPlugin>();
    const Handle<GameObject> instance = effect ? effect->SceneGameObject() : Handle<GameObject>();
    if (!instance) {
        return;
    }
    const Value saved = GameObjectValueManager::GetValue(kInstanceIndex, *instance, "GameObject_child_Animator");
    // GetIf yields null when the stored value is not a list of object handles, so the type and
    // emptiness tests must both come before `front()`.
    const auto* children = saved.GetIf<std::vector<Handle<GameObject>>>();
    if (!children || children->empty()) {
        return;
    }
    if (const Handle<Animator> animator = AnimatorOf(children->front())) {
        animator->SetBool(ParametersName, true);
    }
}

RootMotionPlugin::RootMotionPlugin() {
    m_plauginName = "动画位移输出";
    // Set by the plug-in here that overrides ControlTime; the two that override Control leave it
    // alone.
    m_openControlTime = true;
}

// The animator is looked up before the range test, so updates outside the track can already find
// it. The RootMotion component is needed only inside the track, where an existing one is reused
// before one is added; OnReset drops the handle but leaves the component on the object, so the
// next use finds it there.
void RootMotionPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float) {
    if (!_animator) {
        _animator = AnimatorOf(GetOneselfGameObject());
    }
    if (!_animator || Common::GetPluginFrame(data, worldFrame) == -1) {
        return;
    }
    if (!_rootMotion) {
        GameObject& object = *_animator->GetGameObject();
        _rootMotion = object.GetComponent<RootMotion>();
        if (!_rootMotion) {
            _rootMotion = object.AddComponent<RootMotion>();
        }
    }
    SendEvent(SkillConstEvent::ANIMATOR_MOVE_EVENT, _rootMotion->Position());
}

Vector3 RootMotionPlugin::_AnimatorPosListCount() const {
    Vector3 sum;
    // The bound is inclusive: with `_frame` 2 and four entries, entries 0, 1 and 2 are added. The
    // cast keeps the comparison signed; otherwise a negative `_frame` would turn into a huge
    // unsigned number and let the whole list through.
    for (size_t i = 0; i < _animatorPosList.size() && static_cast<int>(i) <= _frame; ++i) {
        sum = sum + _animatorPosList[i];
    }
    return sum;
}

void RootMotionPlugin::OnReset() {
    _animator = {};
    _frame = 0;
    _rootMotion = {};
}

// The registered names are plain strings, separate from the members, so renaming a member does not
// rename its registered field. Run-time state such as `_isTrigger` is not registered.
void AnimotorPlugin::Describe(ClassBuilder<AnimotorPlugin>& type) {
    type.Field("m_actionName", &AnimotorPlugin::m_actionName, Saved | Scripted)
        .Field("m_speed", &AnimotorPlugin::m_speed, Saved | Scripted)
        .Field("m_layer", &AnimotorPlugin::m_layer, Saved | Scripted)
        .Field("m_isCrossFade", &AnimotorPlugin::m_isCrossFade, Saved | Scripted)
        .Field("m_CrossFadeTime", &AnimotorPlugin::m_CrossFadeTime, Saved | Scripted)
        .Field("m_isPlayTrigger", &AnimotorPlugin::m_isPlayTrigger, Saved | Scripted)
        .Field("PlayWeapon", &AnimotorPlugin::PlayWeapon, Saved | Scripted);
}

void AnimatorParametersBoolPlugin::Describe(ClassBuilder<AnimatorParametersBoolPlugin>& type) {
    type.Field("m_Frame", &AnimatorParametersBoolPlugin::m_Frame, Saved | Scripted)
        .Field("ParametersName", &AnimatorParametersBoolPlugin::ParametersName, Saved | Scripted);
}

void RootMotionPlugin::Describe(ClassBuilder<RootMotionPlugin>& type) {
    type.Field("m_isLockY", &RootMotionPlugin::m_isLockY, Saved | Scripted)
        .Method("_AnimatorPosListCount", &RootMotionPlugin::_AnimatorPosListCount, Scripted);
}

}  // namespace SkillsEditor::Plugin
