/*
 * Shows one effect object in step with a skill's frames and hands it back at the end. ControlTime
 * drives it: it works out the plug-in's frame, lets _GameObjectToScene create and place the
 * instance, then hides it or samples it through ComplexEffectsRuntime. Place finds the target once
 * and derives position and rotation from it, helped by small caches that keep the last result per
 * thread. OnDestroy restores scale and speed and frees the instance; OnReset does that too and
 * clears the state of the play, which must happen before the plug-in can create an instance for
 * another play.
 */
#include "skill/plugins/ComplexEffectsPlugin.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include "audio/components/EmitterSound.h"

#include "core/Debugger.h"
#include "core/log/WriterLog.h"
#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/format/ConfigDataToConfig.h"
#include "skill/plugins/EffectControl.h"
#include "skill/plugins/Runtimes.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/GameObjectValueManager.h"
#include "skill/runtime/SkillSystemGlobal.h"
#include "skill/runtime/TimeGroup.h"
#include "world/streaming/lod/FXLODGroup.h"

using namespace engine;
using SkillsEditor::SkillSystemGlobal;
using SkillsEditor::TimeGroupMessagesCounstCmd;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::ComplexEffectsRuntime;
using SkillsEditor::Framework::GameObjectCacheManager;
using SkillsEditor::Framework::GameObjectValueManager;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

namespace {

/// The yaw of Euler angles of `rotation`, from its axes alone.
float YawOfRotation(const Quaternion& rotation) {
    constexpr float kVertical = 1e-5f;
    // Yaw is the direction of the turned forward axis on the ground plane: a forward of (1, 0, 0)
    // gives atan2(1, 0), which is 90 degrees.
    const Vector3 forward = rotation * Vector3::Forward();
    // A forward axis that points almost straight up or down has too short a ground part to show a
    // direction, so the right axis is asked instead. At a yaw of 90 it lies at (0, 0, -1), and
    // atan2(1, 0) is 90 again.
    if (std::hypot(forward.x, forward.z) < kVertical) {
        const Vector3 right = rotation * Vector3::Right();
        return std::atan2(-right.z, right.x) * Mathf::kRad2Deg;
    }
    return std::atan2(forward.x, forward.z) * Mathf::kRad2Deg;
}

/// The bits in which two values differ, so that a signed zero or a NaN is told apart. Taken a float at a time, as
/// the values were just written, without a branch between them.
uint32_t BitsApart(float a, float b) {
    return std::bit_cast<uint32_t>(a) ^ std::bit_cast<uint32_t>(b);
}
uint32_t BitsApart(const Vector3& a, const Vector3& b) {
    // The combined bits are zero only when each component's are, so one test against zero covers
    // the whole value.
    return BitsApart(a.x, b.x) | BitsApart(a.y, b.y) | BitsApart(a.z, b.z);
}
uint32_t BitsApart(const Quaternion& a, const Quaternion& b) {
    return BitsApart(a.x, b.x) | BitsApart(a.y, b.y) | BitsApart(a.z, b.z) | BitsApart(a.w, b.w);
}

/// The rotation of an offset about a point.
struct Turn {
    Quaternion rotation;
    Vector3 offset;
};
uint32_t BitsApart(const Turn& a, const Turn& b) {
    return BitsApart(a.rotation, b.rotation) | BitsApart(a.offset, b.offset);
}

/// A turn about the vertical after a tilt.
struct TiltedTurn {
    float yaw = 0;
    Quaternion tilt;
};
uint32_t BitsApart(const TiltedTurn& a, const TiltedTurn& b) {
    return BitsApart(a.yaw, b.yaw) | BitsApart(a.tilt, b.tilt);
}

/// The last answer of a function of one value, compared bit for bit.
template <class In, class Out>
struct LastAnswer {
    // Without `isSet`, the zeroed initial input would match a first question whose bits are all
    // zero, such as a yaw of 0, and return an answer that was never computed.
    bool Holds(const In& in) const { return isSet && BitsApart(in, input) == 0; }

    In input{};
    Out output{};
    bool isSet = false;
};

/// The yaw of the transform's Euler angles. Effects that follow one character ask for it one after another in an
/// update, so the last answer is kept.
float YawOf(const Transform& transform) {
    // Each thread has its own entry, so no lock is needed. The answer depends on the rotation's
    // value alone, so it also holds for another transform that is turned the same way.
    thread_local LastAnswer<Quaternion, float> last;
    const Quaternion rotation = transform.Rotation();
    if (!last.Holds(rotation)) {
        last = {rotation, YawOfRotation(rotation), true};
    }
    return last.output;
}

/// The turn about the vertical by `yaw` degrees, kept as `YawOf` is.
Quaternion TurnAboutUp(float yaw) {
    thread_local LastAnswer<float, Quaternion> last;
    if (!last.Holds(yaw)) {
        last = {yaw, Quaternion::AngleAxis(yaw, Vector3::Up()), true};
    }
    return last.output;
}

/// The turn about the vertical by `yaw` degrees after `tilt`, kept as `YawOf` is: effects that follow one character
/// with one tilt are turned alike.
Quaternion TurnAfter(float yaw, const Quaternion& tilt) {
    thread_local LastAnswer<TiltedTurn, Quaternion> last;
    const TiltedTurn turn{yaw, tilt};
    if (!last.Holds(turn)) {
        // The right factor of a quaternion product acts first, so the tilt is applied before the
        // yaw; swapped, the effect would tilt about world axes after turning.
        last = {turn, TurnAboutUp(yaw) * tilt, true};
    }
    return last.output;
}

/// `rotation` applied to `offset`. Effects placed about one character with one offset ask for it one after another
/// in an update, so the last answer is kept.
Vector3 Turned(const Quaternion& rotation, const Vector3& offset) {
    // There is one entry per thread: calls that alternate between two offsets miss each time,
    // which costs time but does not change the answer.
    thread_local LastAnswer<Turn, Vector3> last;
    const Turn turn{rotation, offset};
    if (!last.Holds(turn)) {
        last = {turn, rotation * offset, true};
    }
    return last.output;
}

/// The Euler angles of `rotation`. Instances handed back together, as the effects of one play are, stand turned
/// alike, so the last answer is kept.
Vector3 EulerAnglesOf(const Quaternion& rotation) {
    thread_local LastAnswer<Quaternion, Vector3> last;
    if (!last.Holds(rotation)) {
        last = {rotation, rotation.EulerAngles(), true};
    }
    return last.output;
}

/// Whether `Debugger::LogWarning` would write a line anywhere now, as it decides: this one is made for every effect
/// that ends, and is worth making only for a file or a logger that takes it.
bool WarningIsWritten() {
    return Debugger::UseLog ? WriterLog::TakesLines() : Debugger::Logger() != nullptr;
}

/// What a pooled instance keeps of its template's values.
constexpr uint32_t kInstanceIndex = 1;
constexpr const char* kDisplayName = "复杂特效动画播放";

}  // namespace

ComplexEffectsPlugin::ComplexEffectsPlugin() {
    m_isAutoSendMessage = true;
    m_openControlTime = true;
    // _GameObjectToScene also puts this name into its error messages.
    m_plauginName = kDisplayName;
}

Handle<Transform> ComplexEffectsPlugin::GetTargetTrans() {
    const Handle<Transform> target = GetTargetTF(m_Target, true);
    // Without a target there is nothing to search for a mount point, so the empty handle is passed
    // on and the callers fall back to m_TargetOption.
    if (!target || !m_isUseMountPoint) {
        return target;
    }
    // In play the search is repeated only while no mount point is held or when the name differs
    // from the one last searched. Outside play it runs on each call with a name. A failed search
    // leaves an empty handle, so it is tried again next time and the target itself serves
    // meanwhile.
    const bool lookUp = !m_effectMountPointName.empty() &&
                        (!_mountTramsform || _mountNameStr != m_effectMountPointName || !Application::IsPlaying());
    if (lookUp) {
        _mountTramsform = Common::GetChildByNameFind(target->GetGameObject(), m_effectMountPointName);
        _mountNameStr = m_effectMountPointName;
    }
    return _mountTramsform ? _mountTramsform : target;
}

Vector3 ComplexEffectsPlugin::GetTargetPos() {
    return TargetPosFor(GetTargetTrans());
}

Vector3 ComplexEffectsPlugin::TargetPosFor(const Handle<Transform>& target) {
    Vector3 position;
    bool snaps = true;
    if (target) {
        // The offset turns with the target: a target at (10, 0, 0) with a yaw of 90 degrees and an
        // m_Position of (0, 0, 2) give (12, 0, 0).
        position = target->Position() + Turned(target->Rotation(), m_Position);
    } else if (m_TargetOption == Common::TARGET_OPTION_CLIENT) {
        // The client's point is used as sent, without m_Position. When none was sent, `snaps` goes
        // false along with the zero position, so no floor is looked up for a point that was never
        // given.
        const Value client = GetServerData(ServerDataKey::TARGET_CLIENT_POINT);
        snaps = !client.IsEmpty();
        position = snaps ? client.As<Vector3>() : Vector3::Zero();
    } else if (m_TargetOption == Common::TARGET_OPTION_SELF) {
        const Handle<Transform> caster = GetTargetTF(Common::TARGET_ACTION);
        position = caster ? caster->Position() : Vector3::Zero();
    } else {
        snaps = false;
    }
    // Only the height is replaced; x and z stay as computed. Outside play the position is left as
    // it is.
    if (snaps && m_isFloor && Application::IsPlaying()) {
        position.y = Difference::Difference::GetFloorPosY(position);
    }
    return position;
}

Vector3 ComplexEffectsPlugin::GetTargetRot() {
    return TargetRotFor(GetTargetTrans());
}

Vector3 ComplexEffectsPlugin::TargetRotFor(const Handle<Transform>& target) {
    // Cleared on each call because OrientationFor reads the flag right afterwards. A value left
    // from an earlier call would make it skip the axis switches and offsets.
    _rotFromClient = false;
    if (target) {
        return target->EulerAngles();
    }
    if (m_TargetOption == Common::TARGET_OPTION_CLIENT) {
        const Value client = GetServerData(ServerDataKey::TARGET_CLIENT_ROTATION);
        if (client.IsEmpty()) {
            return Vector3::Zero();
        }
        _rotFromClient = true;
        return client.As<Vector3>();
    }
    if (m_TargetOption == Common::TARGET_OPTION_SELF) {
        const Handle<Transform> caster = GetTargetTF(Common::TARGET_ACTION);
        return caster ? caster->EulerAngles() : Vector3::Zero();
    }
    return Vector3::Zero();
}

Vector3 ComplexEffectsPlugin::GetTargetRotationPosition() {
    // The result is only the turned offset, to which callers add a point of their own. It takes
    // m_Target directly, without the mount point that GetTargetTrans may choose.
    const Handle<Transform> target = GetTargetTF(m_Target);
    return target ? target->Rotation() * m_Position : m_Position;
}

void ComplexEffectsPlugin::Place(bool force) {
    // On the plug-in's frame 0 both parts are set whatever the follow switches say, so an effect
    // that follows nothing is still placed once. That frame is counted before m_delayFrame, so
    // such an effect appears where the target stood at frame 0, not where it stands after the
    // delay.
    const bool placesPosition = force || _isFirstFrame || IsFollowTarget();
    const bool placesRotation = force || _isFirstFrame || m_isOrientationFollow;
    if (!placesPosition && !placesRotation) {
        return;
    }
    // Both ask for the same target: it is found once.
    const Handle<Transform> target = GetTargetTrans();
    std::optional<Vector3> position;
    if (placesPosition) {
        position = TargetPosFor(target);
    }
    const std::optional<Quaternion> rotation =
        placesRotation ? std::optional<Quaternion>(OrientationFor(target)) : std::nullopt;
    // One move of the transform when both change, as a followed effect does on every update.
    if (position && rotation) {
        _sceneObjTransform->SetPositionAndRotation(*position, *rotation);
    } else if (position) {
        _sceneObjTransform->SetPosition(*position);
    } else if (rotation) {
        _sceneObjTransform->SetRotation(*rotation);
    }
}

Quaternion ComplexEffectsPlugin::OrientationFor(const Handle<Transform>& target) {
    // With at most the yaw taken from the target, its full Euler angles are not needed, and pitch
    // and roll can come from the kept tilt.
    if (!m_isOrientationX && !m_isOrientationZ) {
        if (target) {
            // TargetRotFor is not called on this path, so the flag is cleared here in its place.
            _rotFromClient = false;
            // A target yaw of 90 with an m_EulerAngles.y of 30 gives 120.
            const float yaw = (m_isOrientationY ? YawOf(*target) : _OriginalQrientation.y) + m_EulerAngles.y;
            return Levelled(yaw, _OriginalQrientation.x + m_EulerAngles.x, _OriginalQrientation.z + m_EulerAngles.z);
        }
    }
    Vector3 angles = TargetRotFor(target);
    // Angles sent by the client are final: neither the axis switches nor the original angles nor
    // m_EulerAngles are applied to them.
    if (_rotFromClient) {
        return Quaternion::Euler(angles);
    }
    // Each axis takes the target's angle or the one the instance was created with, then adds its
    // own offset. With only X switched on, a target of (10, 20, 30), an original of (1, 2, 3) and
    // an m_EulerAngles of (5, 0, 0) give (15, 2, 3).
    angles.x = m_isOrientationX ? angles.x : _OriginalQrientation.x;
    angles.y = m_isOrientationY ? angles.y : _OriginalQrientation.y;
    angles.z = m_isOrientationZ ? angles.z : _OriginalQrientation.z;
    angles += m_EulerAngles;
    // A pitch or roll that follows the target can change on each update, so keeping a tilt would
    // gain nothing and the angles are converted directly.
    if (m_isOrientationX || m_isOrientationZ) {
        return Quaternion::Euler(angles);
    }
    return Levelled(angles.y, angles.x, angles.z);
}

Quaternion ComplexEffectsPlugin::Levelled(float yaw, float pitch, float roll) {
    // Pitch and roll are the effect's own: Euler angles turn z, x, then y, so only the yaw is new on each update.
    // The angles are compared bit for bit: any change of them, however small, is a tilt of its own.
    if (!_tilt || (BitsApart(_tilt->first.x, pitch) | BitsApart(_tilt->first.y, roll)) != 0) {
        // The key holds pitch in x and roll in y. The yaw slot is 0 because TurnAfter adds the
        // yaw.
        _tilt = std::pair{Vector2(pitch, roll), Quaternion::Euler(pitch, 0, roll)};
    }
    return TurnAfter(yaw, _tilt->second);
}

void ComplexEffectsPlugin::Hide() {
    // The instance is only switched off and stays owned, so ControlTime can show it again without
    // creating another.
    Difference::Difference::GameObjectSetActive(_sceneGameObject, false);
}

// Makes sure that the instance exists and is placed. An empty result tells ControlTime to do
// nothing more on this call.
Handle<GameObject> ComplexEffectsPlugin::_GameObjectToScene() {
    const Framework::TimeGroup* group = GetTimeGroup();
    if (!m_GameObject) {
        if (Application::IsPlaying()) {
            Debugger::LogError("[Skill Editor]（" + m_plauginName + "）粒子GameObject未设置！技能id（" +
                               std::to_string(group ? group->m_id : 0) + " - " +
                               std::to_string(group ? group->m_skillId : 0) + "）");
        } else {
            Debugger::LogError("[Skill Editor]（" + m_plauginName + "）粒子GameObject未设置！");
        }
        return {};
    }
    const bool noEffects = group && group->m_isNotEffect;
    // In play an instance is created once: _isCreatorSceneGameObject stays set until OnReset, so
    // one that was freed or lost is not created again by the next update. Outside play a missing
    // instance is made anew.
    if (!_sceneGameObject && (!Application::IsPlaying() || !_isCreatorSceneGameObject)) {
        // The object from GetGameObjectNull is not counted in EffectsNum. OnDestroy tests the same
        // flag and neither frees nor counts it, so the flag must not change between the two.
        if (noEffects) {
            _sceneGameObject = Framework::ConfigDataToConfig::instance().GetGameObjectNull();
        } else {
            _sceneGameObject = InstantiateGameObject(m_GameObject, false);
            const int fromMainCharacter = static_cast<int>(GetServerDataDouble(ServerDataKey::FROM_MAIN_CHARACTER));
            if (_sceneGameObject) {
                ++SkillSystemGlobal::EffectsNum;
                const auto control =
                    GameFramework::Battle::Core::EffectManager::GetEffectControl(_sceneGameObject->InstanceId());
                if (control && control->effectSound) {
                    control->effectSound->UnderPlayerControl =
                        UserType == SkillSystemUserType::LocalPlayer || fromMainCharacter == 1;
                }
            }
        }
        if (!_sceneGameObject) {
            Debugger::LogError(std::string("对象丢失！") + (noEffects ? "True" : "False") + "|" +
                               std::to_string(group ? group->m_skillId : 0) + "|" + m_GameObject->Name());
            return {};
        }
        // Stored together with the object, since the other methods test only _sceneGameObject
        // before they use the transform.
        _sceneObjTransform = _sceneGameObject->GetTransform();
        if (const auto lod = _sceneGameObject->GetComponent<Halvar::LOD::FXLODGroup>()) {
            lod->SetOwnerMaxLODLevel(static_cast<Morwen::LOD::MWLODGroup::eLODLevel>(GetTargetLOD()));
        }
        _isCreatorSceneGameObject = true;
        if (!KeepPrefabLayer && group) {
            Common::SetLayerOnAll(_sceneGameObject, group->m_gameObjectLayer);
            Common::SetTagOnAll(_sceneGameObject, group->m_gameObjectTag);
        }
        // A child moves with its parent, so it is placed once in local space and the call of Place
        // at the end is skipped for it.
        if (m_isAddTargetChild) {
            _sceneObjTransform->SetParent(GetTargetTrans(), false);
            _sceneObjTransform->SetLocalPosition(m_Position);
            _sceneObjTransform->SetLocalEulerAngles(m_EulerAngles);
        }
        const float speed = GetSpeed();
        // The factors are tested, not their product: a GetSpeed of 2 with an m_speed of 0.5 is
        // still registered, with the value 1.
        if (Application::IsPlaying() && (speed != 1 || m_speed != 1)) {
            ComplexEffectsRuntime::instance().SpeedDefalutAdd(GetTimeGroupIndex(), _sceneGameObject, speed * m_speed);
        }
        // Must be read before Place first turns the instance. OrientationFor uses these angles for
        // the axes that do not follow the target; read later, they would already contain
        // m_EulerAngles.
        _OriginalQrientation = EulerAnglesOf(_sceneObjTransform->Rotation());
    }
    // Reached in play when the instance was created earlier and has gone since.
    if (!_sceneGameObject) {
        return {};
    }
    if (!m_isAddTargetChild) {
        Place(false);
    }
    return _sceneGameObject;
}

void ComplexEffectsPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float time) {
    // Once the trajectory has ended the effect stays hidden, whatever the frame, until OnReset
    // clears the flag.
    if (_isTrajectoryOver) {
        return;
    }
    const Framework::TimeGroup* group = GetTimeGroup();
    const bool noEffects = group && group->m_isNotEffect;
    if (data.isSkillOver) {
        if (m_isSkillOver) {
            if (!noEffects && _sceneGameObject) {
                Hide();
            }
            return;
        }
        // The configured switches are saved before the lines below overwrite them, and only on the
        // first such call: saving again would store the reduced values, and OnReset would restore
        // those.
        if (!_configuredFollow) {
            _configuredFollow = std::pair{m_isFollowTarget, m_isOrientationFollow};
        }
        // Following can only be switched off here: a switch that was false before the skill ended
        // stays false.
        m_isFollowTarget = m_isFollowTarget && m_isSkillOverFollowTarget;
        m_isOrientationFollow = m_isOrientationFollow && m_isSkillOverOrientationTarget;
    }
    const int frame = Common::GetPluginFrame(data, worldFrame);
    // Has to be set before _GameObjectToScene, because Place reads it to decide whether this is
    // the call that places everything.
    _isFirstFrame = frame == 0;
    if (!_GameObjectToScene()) {
        return;
    }
    if (noEffects) {
        _sceneGameObjectFrame = worldFrame;
        return;
    }
    // Before frame 0 the instance already exists but is kept hidden. The frame is still recorded,
    // so that the next step is measured from here.
    if (frame < 0) {
        Hide();
        _sceneGameObjectFrame = worldFrame;
        return;
    }
    if (m_isReceiveServerMoveOverData) {
        if (GetServerDataBool(ServerDataKey::MOVE_OVER_DATA)) {
            Hide();
        }
        return;
    }
    // With an m_delayFrame of 5, frame 3 gives -2 and stays hidden, while frame 5 gives 0 and
    // starts the effect.
    const int delayed = frame - m_delayFrame;
    if (delayed < 0) {
        Hide();
        return;
    }
    Difference::Difference::GameObjectSetActive(_sceneGameObject, true);
    ComplexEffectsRuntime& runtime = ComplexEffectsRuntime::instance();
    // The effect's own frame 0 restarts it at time 0 and passes the jump flag as true, so nothing
    // carries over from an earlier pass.
    if (delayed == 0) {
        runtime.playGameObject(GetTimeGroupIndex(), _sceneGameObject, 0, 0, 0, true, 0);
        _sceneGameObjectTime = 0;
    } else {
        // The delay is taken off in time as well as in frames: with a frame time of 0.05 and an
        // m_delayFrame of 4, a time of 0.5 becomes 0.3.
        const float effectTime = time - GetFrameTime() * static_cast<float>(m_delayFrame);
        const int step = worldFrame - _sceneGameObjectFrame;
        // Staying on a frame or moving to the next counts as steady play; going from 10 to 13, or
        // back to 9, is a jump.
        const bool jump = step != 0 && step != 1;
        runtime.playGameObject(GetTimeGroupIndex(), _sceneGameObject, delayed, effectTime,
                               effectTime - _sceneGameObjectTime, jump, 0);
        _sceneGameObjectTime = effectTime;
    }
    _sceneGameObjectFrame = worldFrame;
}

void ComplexEffectsPlugin::OnTimeGroupMessage(const TimeDataStr& data, int worldFrame, std::string_view command,
                                              const Value& messageData) {
    // Messages are not queued: before frame 0 or without an instance they are dropped.
    // _GameObjectToScene reads layer, tag and speed on its own when it creates the instance.
    if (Common::GetPluginFrame(data, worldFrame) < 0 || !_sceneGameObject) {
        return;
    }
    ComplexEffectsRuntime& runtime = ComplexEffectsRuntime::instance();
    if (command == TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE) {
        runtime.Pause(GetTimeGroupIndex(), _sceneGameObject);
    } else if (command == TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE_START) {
        runtime.Start(GetTimeGroupIndex(), _sceneGameObject);
    } else if (command == TimeGroupMessagesCounstCmd::MESSAGE_CMD_GAMEOBJECT_LAYER_CHANGE) {
        Common::SetLayerOnAll(_sceneGameObject, messageData.As<int>());
    } else if (command == TimeGroupMessagesCounstCmd::MESSAGE_CMD_GAMEOBJECT_TAG_CHANGE) {
        Common::SetTagOnAll(_sceneGameObject, messageData.As<std::string>());
    } else if (command == TimeGroupMessagesCounstCmd::MESSAGE_CMD_PLAY_SPEED_CHANGE && Application::IsPlaying()) {
        // Uses the same product as _GameObjectToScene does at creation, so a change of speed in
        // mid-play keeps the effect's own factor.
        runtime.SpeedDefalutAdd(GetTimeGroupIndex(), _sceneGameObject, GetSpeed() * m_speed);
    }
}

bool ComplexEffectsPlugin::isGameObject(Handle<GameObject> object) {
    return object && object == _sceneGameObject;
}

bool ComplexEffectsPlugin::GameObjectPositionUpdate(Handle<GameObject> object, const Vector3&) {
    // Writes a move of the instance in the editor back into the saved offset and angles. Moves of
    // other objects are ignored, as are all moves while recording is off.
    if (!m_RecordEditorPosition || !object || object != _sceneGameObject) {
        return false;
    }
    Framework::DataControl::instance().AllRepaint();
    // A child's local values are the saved ones as they stand. False is returned here even though
    // both fields were updated.
    if (m_isAddTargetChild) {
        m_Position = _sceneObjTransform->LocalPosition();
        m_EulerAngles = _sceneObjTransform->LocalEulerAngles();
        return false;
    }
    const Handle<Transform> target = GetTargetTrans();
    const Vector3 own = _sceneObjTransform->EulerAngles();
    const Vector3 targetAngles = target ? target->EulerAngles() : Vector3::Zero();
    // On an axis that takes the target's angle, that angle is subtracted: 120 on the instance and
    // 90 on the target store 30. The other axes store the instance's angle whole.
    m_EulerAngles = {m_isOrientationX ? own.x - targetAngles.x : own.x,
                     m_isOrientationY ? own.y - targetAngles.y : own.y,
                     m_isOrientationZ ? own.z - targetAngles.z : own.z};
    const Vector3 targetPosition = target ? target->Position() : Vector3::Zero();
    const Quaternion targetRotation = target ? target->Rotation() : Quaternion::Identity();
    // Undoes the turn and shift of TargetPosFor: an effect at (12, 0, 0) by a target at (10, 0, 0)
    // with a yaw of 90 is (2, 0, 0) away, which turns back into (0, 0, 2). Without a target the
    // world position itself becomes the offset.
    const Vector3 offset = Quaternion::Inverse(targetRotation) * (_sceneObjTransform->Position() - targetPosition);
    if (offset == m_Position) {
        return false;
    }
    m_Position = offset;
    return true;
}

void ComplexEffectsPlugin::TargetPositonUpdate() {
    if (!_sceneGameObject) {
        return;
    }
    SendPluginMessageMsg();
    // Places through Place(false), so the follow switches and the _isFirstFrame of the last
    // ControlTime call decide what moves.
    _GameObjectToScene();
}

void ComplexEffectsPlugin::UpdateEffectsPosition() {
    if (!_sceneGameObject) {
        return;
    }
    if (m_isAddTargetChild) {
        // Attached again rather than only moved, as GetTargetTrans may give another transform than
        // it did at creation.
        _sceneObjTransform->SetParent(GetTargetTrans(), false);
        _sceneObjTransform->SetLocalPosition(m_Position);
        _sceneObjTransform->SetLocalEulerAngles(m_EulerAngles);
        return;
    }
    // An instance that still has a parent is detached first; Place then sets world position and
    // rotation regardless of the follow switches.
    if (_sceneObjTransform->Parent()) {
        _sceneObjTransform->SetParent({}, true);
    }
    Place(true);
}

Vector3 ComplexEffectsPlugin::GetEffectsPositonWorld() {
    const Handle<Transform> target = GetTargetTF(m_Target);
    // Neither the mount point nor the floor height enters here, so the result can differ from the
    // place that Place chooses.
    return (target ? target->Position() : Vector3::Zero()) + GetTargetRotationPosition();
}

Vector3 ComplexEffectsPlugin::GetEffectsPositonTarget(const Vector3& position) {
    const Handle<Transform> target = GetTargetTF(m_Target);
    // Only the position is subtracted and the target's rotation is not undone, so the result is an
    // offset along world axes.
    return position - (target ? target->Position() : Vector3::Zero());
}

Vector3 ComplexEffectsPlugin::TrajectoryStartPoint() {
    return GetStartPoint(m_Target, m_trajectoryStartMountPointName) + GetTargetRotationPosition();
}

Vector3 ComplexEffectsPlugin::TrajectoryEndPoint() {
    // The end point is refreshed while a target exists and remembered afterwards, so a trajectory
    // keeps its last goal when the target disappears. It is zero if no target was present since
    // OnReset.
    if (GetTargetGameObject()) {
        _endPos = GetEndPoint(m_trajectoryEndMountPointName);
    }
    return _endPos.value_or(Vector3::Zero());
}

void ComplexEffectsPlugin::TrajectoryUpdate(const Vector3& position, const Quaternion& rotation) {
    if (_sceneGameObject) {
        // This pose holds only until Place next sets the position or the rotation.
        _sceneObjTransform->SetPositionAndRotation(position, rotation);
    }
}

void ComplexEffectsPlugin::TrajectoryOver() {
    _isTrajectoryOver = true;
    Hide();
}

void ComplexEffectsPlugin::RecordMountPoints(SkillsEditor::Difference::MountPointRecorder& recorder) {
    // The effect's own mount point counts only when it is switched on, while the two trajectory
    // points count as soon as they are named.
    if (m_isUseMountPoint && !m_effectMountPointName.empty()) {
        recorder.AddMountPoint(m_effectMountPointName);
    }
    if (!m_trajectoryStartMountPointName.empty()) {
        recorder.AddMountPoint(m_trajectoryStartMountPointName);
    }
    if (!m_trajectoryEndMountPointName.empty()) {
        recorder.AddMountPoint(m_trajectoryEndMountPointName);
    }
}

void ComplexEffectsPlugin::OnDestroy() {
    if (!_sceneGameObject) {
        return;
    }
    const Framework::TimeGroup* group = GetTimeGroup();
    if (!(group && group->m_isNotEffect)) {
        static const GameObjectValueManager::Key kLocalScale("GameObject_localScale");
        const GameObjectValueManager::KeyMap* values =
            GameObjectValueManager::FindValues(kInstanceIndex, *_sceneGameObject);
        // A missing value map, a missing entry and an entry of another type all end in a null
        // pointer, and the scale is then left alone.
        const Value* scale = values ? GameObjectValueManager::FindValue(*values, kLocalScale) : nullptr;
        if (const Vector3* saved = scale ? scale->GetIf<Vector3>() : nullptr) {
            // Copied before the detach, because `saved` points into the instance's values, which
            // may change during that call.
            const Vector3 localScale = *saved;
            if (_sceneObjTransform->Parent()) {
                _sceneObjTransform->SetParent({}, true);
                // Whoever heard of the move may have changed the instance's values.
                values = GameObjectValueManager::FindValues(kInstanceIndex, *_sceneGameObject);
            }
            // Set after the detach, since leaving a parent can itself rewrite the local scale and
            // undo the restored one.
            _sceneObjTransform->SetLocalScale(localScale);
        }
        // The pool hands the instance out again as it is: the next play must not inherit this group's speed.
        ComplexEffectsRuntime::instance().SpeedValueSetDefaultSpeedFrom(kInstanceIndex, values);
        // The instance is returned under its template's id while the template is still known.
        if (m_GameObject) {
            GameObjectCacheManager::instance().Free(_sceneGameObject, m_GameObject->InstanceId());
        } else {
            GameObjectCacheManager::instance().Free(_sceneGameObject);
        }
        // Balances the increment made in _GameObjectToScene, which is also skipped when
        // m_isNotEffect is set.
        --SkillSystemGlobal::EffectsNum;
        if (WarningIsWritten()) {
            Debugger::LogWarning("Reduce Effect Count " + std::to_string(SkillSystemGlobal::EffectsNum) + " " +
                                 PlauingIndex());
        }
    }
    // With the handle cleared, a second call returns at the top, so the instance is not freed or
    // counted twice.
    _sceneGameObject = {};
}

void ComplexEffectsPlugin::OnReset() {
    // Comes first because it still needs m_GameObject for the template's id and the transform for
    // the scale, both of which are cleared below.
    OnDestroy();
    _endPos.reset();
    _sceneGameObject = {};
    _sceneObjTransform = {};
    _isFirstFrame = false;
    _sceneGameObjectTime = 0;
    _sceneGameObjectFrame = 0;
    // Needs the handle, so it runs before m_GameObject is cleared.
    AssetRemoveNum(m_GameObject);
    m_GameObject = {};
    _isTrajectoryOver = false;
    _isCreatorSceneGameObject = false;
    _mountTramsform = {};
    _mountNameStr.clear();
    ForbidFollowTarget = false;
    // Empty when no call came after the skill's end, in which case the switches were never reduced
    // and stay as they are.
    if (_configuredFollow) {
        std::tie(m_isFollowTarget, m_isOrientationFollow) = *_configuredFollow;
        _configuredFollow.reset();
    }
}

void ComplexEffectsPlugin::Describe(ClassBuilder<ComplexEffectsPlugin>& type) {
    // These names are also what PluginField in ConfigToByte.cpp stores, so renaming one changes
    // the written data. ForbidFollowTarget is registered without Saved and followed by the
    // NoSaveAttribute mark, which PluginField tests for when it leaves fields out.
    type.Field("m_GameObject", &ComplexEffectsPlugin::m_GameObject, Saved | Scripted)
        .Field("KeepPrefabLayer", &ComplexEffectsPlugin::KeepPrefabLayer, Saved | Scripted)
        .Field("m_isSkillOver", &ComplexEffectsPlugin::m_isSkillOver, Saved | Scripted)
        .Field("m_speed", &ComplexEffectsPlugin::m_speed, Saved | Scripted)
        .Field("m_delayFrame", &ComplexEffectsPlugin::m_delayFrame, Saved | Scripted)
        .Field("m_Position", &ComplexEffectsPlugin::m_Position, Saved | Scripted)
        .Field("m_RecordEditorPosition", &ComplexEffectsPlugin::m_RecordEditorPosition, Saved | Scripted)
        .Field("m_EulerAngles", &ComplexEffectsPlugin::m_EulerAngles, Saved | Scripted)
        .Field("m_Target", &ComplexEffectsPlugin::m_Target, Saved | Scripted)
        .Field("m_TargetOption", &ComplexEffectsPlugin::m_TargetOption, Saved | Scripted)
        .Field("m_isReceiveServerMoveOverData", &ComplexEffectsPlugin::m_isReceiveServerMoveOverData, Saved | Scripted)
        .Field("m_isUseMountPoint", &ComplexEffectsPlugin::m_isUseMountPoint, Saved | Scripted)
        .Field("m_isFloor", &ComplexEffectsPlugin::m_isFloor, Saved | Scripted)
        .Field("m_effectMountPointName", &ComplexEffectsPlugin::m_effectMountPointName, Saved | Scripted)
        .Field("m_isAddTargetChild", &ComplexEffectsPlugin::m_isAddTargetChild, Saved | Scripted)
        .Field("m_isFollowTarget", &ComplexEffectsPlugin::m_isFollowTarget, Saved | Scripted)
        .Field("m_isOrientationFollow", &ComplexEffectsPlugin::m_isOrientationFollow, Saved | Scripted)
        .Field("m_isOrientationX", &ComplexEffectsPlugin::m_isOrientationX, Saved | Scripted)
        .Field("m_isOrientationY", &ComplexEffectsPlugin::m_isOrientationY, Saved | Scripted)
        .Field("m_isOrientationZ", &ComplexEffectsPlugin::m_isOrientationZ, Saved | Scripted)
        .Field("m_isSkillOverFollowTarget", &ComplexEffectsPlugin::m_isSkillOverFollowTarget, Saved | Scripted)
        .Field("m_isSkillOverOrientationTarget", &ComplexEffectsPlugin::m_isSkillOverOrientationTarget,
               Saved | Scripted)
        .Field("m_trajectoryStartMountPointName", &ComplexEffectsPlugin::m_trajectoryStartMountPointName,
               Saved | Scripted)
        .Field("m_trajectoryEndMountPointName", &ComplexEffectsPlugin::m_trajectoryEndMountPointName, Saved | Scripted)
        .Field("ForbidFollowTarget", &ComplexEffectsPlugin::ForbidFollowTarget, Scripted)
        .Mark("NoSaveAttribute")
        .Property("SceneGameObject", &ComplexEffectsPlugin::SceneGameObject, Scripted)
        .Property("IsFollowTarget", &ComplexEffectsPlugin::IsFollowTarget, Scripted)
        .Method("UpdateEffectsPosition", &ComplexEffectsPlugin::UpdateEffectsPosition, Scripted)
        .Method("GetEffectsPositonWorld", &ComplexEffectsPlugin::GetEffectsPositonWorld, Scripted)
        .Method("GetEffectsPositonTarget", &ComplexEffectsPlugin::GetEffectsPositonTarget, Scripted)
        .Method("TrajectoryStartPoint", &ComplexEffectsPlugin::TrajectoryStartPoint, Scripted)
        .Method("TrajectoryEndPoint", &ComplexEffectsPlugin::TrajectoryEndPoint, Scripted)
        .Method("TrajectoryUpdate", &ComplexEffectsPlugin::TrajectoryUpdate, Scripted)
        .Method("TrajectoryOver", &ComplexEffectsPlugin::TrajectoryOver, Scripted)
        .Method("OnReset", &ComplexEffectsPlugin::OnReset, Scripted);
}

}  // namespace SkillsEditor::Plugin
