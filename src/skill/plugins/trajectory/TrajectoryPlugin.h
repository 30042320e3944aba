#pragma once

#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "skill/plugins/trajectory/ITrajectory.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace SkillsEditor::Plugin {

/// Flies its partner's object along a cubic Bezier curve from the partner's start point to its end point, whose inner
/// control points are offsets from the start. The flight is timed by the curve's length (or the straight distance),
/// optionally through a speed curve over real time or a table of cumulative progress.
class TrajectoryPlugin : public Framework::PluginBase, public Framework::IEditorClass, public ITrajectory {
    BRASK_CLASS(TrajectoryPlugin, Framework::PluginBase)

public:
    TrajectoryPlugin();

    engine::Vector3 m_point1;
    engine::Vector3 m_point2;
    float m_speed = 5;  ///< Units per second; 0 is replaced by 1.
    bool m_lineDistance = false;
    int m_fly_random = 0;  ///< Radius of the random landing offset, in hundredths of a unit.
    engine::AnimationCurve m_speedClip;
    bool m_isRealSpeedClip = false;
    std::vector<int> m_speedClipValue;  ///< The cumulative distance at 101 evenly spaced times.
    bool m_isSpeedCurep = false;
    bool m_isAttackEvent = true;
    bool m_isOverSkill = true;
    bool m_isSendAttackDirection = false;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float t) override;
    void OnMessageMsg(Framework::PluginBase& sender) override;
    bool isOver() const override { return _isOver; }
    void OnReset() override;

    /// The curve at `i` / 100.
    engine::Vector3 GetPoint(int i) const;
    /// The curve's length as 100 chords.
    float GetDistance() const;
    /// The whole percent of the path covered at the share `time` of the flight, read from `m_speedClipValue`. A table
    /// of fewer than 101 entries gives the linear share.
    int _GetSpeedCurve(float time) const;
    void _initRandomOffset();

private:
    engine::Vector3 _start;
    engine::Vector3 _tempStart;
    engine::Quaternion _tempQuaternion;
    ITrajectoryPluginMessage* _plugin = nullptr;  ///< A plug-in of the same track, which outlives this use.
    bool _startSetPos = false;
    engine::Vector3 _end;
    bool _isShowEdit = false;
    bool _isEndPointSetted = false;
    engine::Vector3 _offset;
    bool _isOffset = false;
    float _worldTime = 0;
    float _flyTime = 0;
    bool _isOff = false;
    bool _isOver = false;
};

/// The landing offset of a flight: a point on the horizontal circle of radius `radius` / 100 at a whole number of
/// degrees drawn at random, or zero for a radius of 0.
engine::Vector3 RandomLandingOffset(int radius);

}  // namespace SkillsEditor::Plugin
