#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "skill/plugins/trajectory/ITrajectory.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/MountPointRecorder.h"
#include "skill/runtime/PluginBase.h"

namespace engine {
class GameObject;
}

namespace SkillsEditor::Plugin {

class ComplexEffectsPlugin;

/// Throws the effect object of the first complex-effects plug-in of its track along a parabola under `G`, from the
/// caster to a point ahead or to the enemy, after `FrameDelay` frames of the track. The effect is hidden until the
/// throw. One throw per pass of the track.
class ThrownPlugin : public Framework::PluginBase,
                     public Framework::IEditorClass,
                     public ITrajectory,
                     public SkillEditor::difference::IMountPointRecorder {
    BRASK_CLASS(ThrownPlugin, Framework::PluginBase)

public:
    ThrownPlugin();

    bool IsOrientation = false;
    bool IsTarget = false;  ///< Aim at the enemy, and follow it during the flight.
    float Distance = 10;
    float Angle = 0;  ///< Degrees about the up axis from the caster's facing.
    float Speed = 5;  ///< Along the straight line to the destination; 0 is replaced by 1.
    float G = -10;
    int FrameDelay = 0;
    bool SendAttackEventWhenArrived = false;
    std::string m_trajectoryStartMountPointName;
    std::string m_trajectoryEndMountPointName;
    bool m_isSendAttackDirection = false;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float t) override;
    bool isOver() const override { return _isOver; }
    void OnDestroy() override;
    void OnReset() override;
    void RecordMountPoints(SkillsEditor::Difference::MountPointRecorder& recorder) override;

    /// Returns an object to the instance pool.
    void Recycle(engine::Handle<engine::GameObject> go);
    void FindOriginAndDestination();
    /// The flight time and launch velocity that land on `destination` from the origin under `G`.
    void Calculate(float& duration, engine::Vector3& initialVelocity, const engine::Vector3& destination);
    engine::Vector3 GetDestination();
    engine::Vector3 _GetStartPos();

private:
    void Show(bool show);

    engine::Handle<engine::GameObject> _item;
    engine::Vector3 _origin;
    engine::Vector3 _destination;
    float _duration = 0;
    engine::Vector3 _initialVelocity;
    engine::Vector3 _position;
    float _originTime = 0;
    std::optional<engine::Vector3> _lastPosition;
    engine::Quaternion _tempQuaternion;
    std::shared_ptr<ComplexEffectsPlugin> _effectsPlugin;
    bool isInit = false;
    std::optional<engine::Vector3> _targetPos;  ///< A fallback destination that nothing sets.
    bool _isOver = false;
    bool _isHidden = false;
};

}  // namespace SkillsEditor::Plugin
