#pragma once

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "skill/plugins/trajectory/ITrajectory.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/MountPointRecorder.h"
#include "skill/runtime/PluginBase.h"

namespace SkillsEditor::Plugin {

/// Flies its partner's object from the caster through way points laid out in the caster's frame to an end point,
/// turning at a limited rate at each way point. The position is a function of the flown distance alone: every update
/// walks the path again from the start, so a moving caster or a moving enemy is followed without a stored path.
class MultipointTrajectoryPlugin : public Framework::PluginBase,
                                   public Framework::IEditorClass,
                                   public ITrajectory,
                                   public SkillEditor::difference::IMountPointRecorder {
    BRASK_CLASS(MultipointTrajectoryPlugin, Framework::PluginBase)

public:
    /// A walk that has not finished after this many steps lands on the end point.
    static constexpr int kMaxSteps = 10000;

    MultipointTrajectoryPlugin();

    std::vector<engine::Vector3> m_posList;  ///< Offsets from the start, turned by the caster's rotation.
    int m_fly_random = 0;                    ///< Radius of the random landing offset, in hundredths of a unit.
    float m_speed = 25;
    engine::AnimationCurve m_speedClip;  ///< Scales the whole distance flown by the track time.
    bool m_isAttackEvent = true;
    std::string m_trajectoryStartMountPointName;
    std::string m_trajectoryEndMountPointName;
    float m_LineInterval = 1;  ///< One step of the walk is this / 30 units.
    float m_LineRotate = 80;   ///< At most this times the frame time in degrees of turn per step.
    bool m_isSendAttackDirection = false;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float t) override;
    void OnMessageMsg(Framework::PluginBase& sender) override;
    bool isOver() const override { return _isOver; }
    void OnReset() override;
    void RecordMountPoints(SkillsEditor::Difference::MountPointRecorder& recorder) override;

    /// Walks the path for `distance` from the start; sets `isOver` when the walk reaches the end point.
    void _FlyPlay(float distance, engine::Vector3& position, engine::Quaternion& rotation);
    /// Walks a segment of length `len` from `nowpos`, which begins at `lineLen` of the path. True when the distance
    /// uses the segment up, and `pos` then is its end.
    static bool _FlyLineToTime(const engine::Vector3& nowpos, float len, float lineLen, float distance,
                               const engine::Vector3& nor, engine::Vector3& pos);
    engine::Vector3 _GetStartPos();
    engine::Quaternion _GetStartRotate() const;
    engine::Vector3 _GetEndPos();
    /// Degrees between two vectors, which are not normalised first.
    static float _Angle_360(const engine::Vector3& from, const engine::Vector3& to);
    void _initRandomOffset();
    /// Swaps two way points; out-of-range indices change nothing.
    static void _ExchangeList(std::vector<engine::Vector3>& list, int a, int b);

private:
    bool _isOver = false;
    ITrajectoryPluginMessage* _plugin = nullptr;  ///< A plug-in of the same track, which outlives this use.
    bool _startSetPos = false;
    engine::Vector3 _start;
    engine::Vector3 _tempStart;
    bool _isEndPointSetted = false;
    bool _isOffset = false;
    engine::Vector3 _end;
    bool _isShowEdit = true;
    bool _isShowIndex = false;
    bool _isShowLine = false;
    std::vector<int> _posEditList;
    int _GUIControlId = -1;
    engine::Vector3 _offset;
    bool _isFollowTagter = false;
    bool _isSendOverEvent = false;
};

}  // namespace SkillsEditor::Plugin
