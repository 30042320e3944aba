#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "skill/plugins/trajectory/ITrajectory.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace SkillsEditor::Plugin {

/// Flies its partner's object along the straight line from the partner's start point to its end point, in whole
/// percent steps of the line, eased by `m_speedType`. The start is taken once, on the track's second frame; the end is
/// followed on every message, so a moving end is flown to.
class StraightTrajectoryPlugin : public Framework::PluginBase, public Framework::IEditorClass, public ITrajectory {
    BRASK_CLASS(StraightTrajectoryPlugin, Framework::PluginBase)

public:
    StraightTrajectoryPlugin();

    float m_speed = 5;    ///< Units per second; 0 is replaced by 1.
    int m_speedType = 1;  ///< 1 cosine ease-in, 2 sine ease-out, 3 Hermite ease-in-out, any other value linear.
    bool m_isOverSkill = false;
    bool m_isAttackEvent = true;
    bool m_isSendAttackDirection = false;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float t) override;
    void OnMessageMsg(Framework::PluginBase& sender) override;
    bool isOver() const override { return _isOver; }
    void OnReset() override;

    float GetDistance() const;
    /// The point `rate` percent of the way from the start to the end.
    engine::Vector3 GetPoint(int rate) const;

private:
    int EasedPercent(float progress) const;

    ITrajectoryPluginMessage* _plugin = nullptr;  ///< A plug-in of the same track, which outlives this use.
    bool _isStartPosSetted = false;
    engine::Vector3 _startPos;
    bool _isEndPointSetted = false;
    engine::Vector3 _endPos;
    engine::Quaternion _tempQuaternion;
    bool _isOver = false;
    bool _isOff = false;
};

}  // namespace SkillsEditor::Plugin
