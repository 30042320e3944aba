#pragma once

#include <optional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "skill/plugins/trajectory/ITrajectory.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/MountPointRecorder.h"
#include "skill/runtime/PluginBase.h"

namespace SkillsEditor::Plugin {

/// Puts an effect into the scene for its track: a pooled instance of `m_GameObject`, placed on or beside a target
/// (optionally on a mount point, optionally as its child), following it, shown from `m_delayFrame` to the track's end
/// and given the group's speed and pauses. A trajectory plug-in of the same track may fly it
/// (`ITrajectoryPluginMessage`). The instance goes back to the pool when the track's run ends; at most one is taken per
/// use in play.
class ComplexEffectsPlugin : public Framework::PluginBase,
                             public ITrajectoryPluginMessage,
                             public Framework::IEditorClass,
                             public SkillEditor::difference::IMountPointRecorder {
    BRASK_CLASS(ComplexEffectsPlugin, Framework::PluginBase)

public:
    ComplexEffectsPlugin();

    engine::Handle<engine::GameObject> m_GameObject;
    bool KeepPrefabLayer = false;
    bool m_isSkillOver = false;
    float m_speed = 1;
    int m_delayFrame = 0;
    engine::Vector3 m_Position;
    bool m_RecordEditorPosition = false;
    engine::Vector3 m_EulerAngles;
    std::string m_Target = "actionTarget";
    std::string m_TargetOption = "targetOptionClient";
    bool m_isReceiveServerMoveOverData = false;
    bool m_isUseMountPoint = false;
    bool m_isFloor = false;
    std::string m_effectMountPointName;
    bool m_isAddTargetChild = false;
    bool m_isFollowTarget = true;
    bool m_isOrientationFollow = true;
    bool m_isOrientationX = false;
    bool m_isOrientationY = true;
    bool m_isOrientationZ = false;
    bool m_isSkillOverFollowTarget = false;
    bool m_isSkillOverOrientationTarget = false;
    std::string m_trajectoryStartMountPointName;
    std::string m_trajectoryEndMountPointName;

    /// Set by a trajectory while it moves the effect.
    bool ForbidFollowTarget = false;

    engine::Handle<engine::GameObject> SceneGameObject() const { return _sceneGameObject; }
    bool IsFollowTarget() const { return m_isFollowTarget && !ForbidFollowTarget; }

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float time) override;
    void OnTimeGroupMessage(const Framework::TimeDataStr& data, int worldFrame, std::string_view command,
                            const engine::Value& messageData) override;
    bool isGameObject(engine::Handle<engine::GameObject> object) override;
    bool GameObjectPositionUpdate(engine::Handle<engine::GameObject> object, const engine::Vector3& position) override;
    void TargetPositonUpdate() override;
    void UpdateEffectsPosition();
    engine::Vector3 GetEffectsPositonWorld();
    engine::Vector3 GetEffectsPositonTarget(const engine::Vector3& position);

    engine::Vector3 TrajectoryStartPoint() override;
    engine::Vector3 TrajectoryEndPoint() override;
    void TrajectoryUpdate(const engine::Vector3& position, const engine::Quaternion& rotation) override;
    void TrajectoryOver() override;
    void RecordMountPoints(SkillsEditor::Difference::MountPointRecorder& recorder) override;

    void OnDestroy() override;
    void OnReset() override;

    engine::Handle<engine::Transform> GetTargetTrans();
    engine::Vector3 GetTargetPos();
    engine::Vector3 GetTargetRot();
    engine::Vector3 GetTargetRotationPosition();

private:
    engine::Handle<engine::GameObject> _GameObjectToScene();
    /// Puts the instance at the target's place and turn, where each applies: on the first frame, when following, or
    /// when forced.
    void Place(bool force);
    /// `GetTargetPos` and `GetTargetRot` for the target transform found by `GetTargetTrans`.
    engine::Vector3 TargetPosFor(const engine::Handle<engine::Transform>& target);
    engine::Vector3 TargetRotFor(const engine::Handle<engine::Transform>& target);
    /// Where the effect turns when it follows the target's orientation.
    engine::Quaternion OrientationFor(const engine::Handle<engine::Transform>& target);
    /// The turn of these Euler angles, keeping the turn of pitch and roll from one update to the next.
    engine::Quaternion Levelled(float yaw, float pitch, float roll);
    void Hide();

    engine::Vector3 _OriginalQrientation;
    engine::Handle<engine::GameObject> _sceneGameObject;
    engine::Handle<engine::Transform> _sceneObjTransform;
    bool _isCreatorSceneGameObject = false;
    float _sceneGameObjectTime = 0;
    int _sceneGameObjectFrame = 0;
    bool _isFirstFrame = false;
    bool _isTrajectoryOver = false;
    engine::Handle<engine::Transform> _mountTramsform;
    std::string _mountNameStr;
    std::optional<engine::Vector3> _endPos;
    bool _rotFromClient = false;
    /// The follow flags as configured, kept while a closed skill has them cleared, so that the next use gets them back.
    std::optional<std::pair<bool, bool>> _configuredFollow;
    /// The turn of the effect's own pitch and roll, for the angles it was made for.
    std::optional<std::pair<engine::Vector2, engine::Quaternion>> _tilt;
};

}  // namespace SkillsEditor::Plugin
