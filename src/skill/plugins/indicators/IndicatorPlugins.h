#pragma once

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "skill/plugins/indicators/IndicatorBase.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace SkillsEditor::Plugin {

/// Shows where a skill lands: takes a pooled indicator (an object with projectors and an indicator component of kind
/// T) on the group's first update, places and turns it at `Target`, fills it from 0 to 1 over its track and hides it
/// outside the track. The kinds below are its only users; it is described through them.
template <class T>
class IndicatorPlugin : public Framework::PluginBase, public Framework::IEditorClass {
public:
    IndicatorPlugin();

    engine::Handle<engine::GameObject> Prefab;
    float Progress = 0;  ///< Carried in the skill data; the track's frames decide the fill.
    Assets::Scripts::Indicators::Scaling ScalingType = Assets::Scripts::Indicators::Scaling::LengthAndHeight;
    float Scale = 7;
    float Width = 0;
    engine::Vector3 Position;
    bool IsFollowPosition = true;
    int RelativeAngle = 0;
    std::string Target = "actionTarget";
    engine::Handle<T> Indicator;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float time) override;
    engine::Handle<T> GetIndicator();
    virtual void UpdateValue();
    void UpdatePosition();
    void UpdateRotation();
    engine::Vector3 GetPosition();
    engine::Quaternion GetRotation();
    engine::Handle<engine::Transform> GetTargetTrans();
    void OnDestroy() override;
    void OnReset() override;

protected:
    /// Its fields and operations, for the description of each kind.
    template <class Kind>
    static void DescribeIndicator(engine::ClassBuilder<Kind>& type);

    bool _isFirstFrame = false;
};

class IndicatorCirclePlugin : public IndicatorPlugin<Assets::Scripts::Indicators::IndicatorBase> {
    BRASK_CLASS(IndicatorCirclePlugin, Framework::PluginBase)

public:
    IndicatorCirclePlugin();
};

class IndicatorLinePlugin : public IndicatorPlugin<Assets::Scripts::Indicators::IndicatorBase> {
    BRASK_CLASS(IndicatorLinePlugin, Framework::PluginBase)

public:
    IndicatorLinePlugin();
};

class IndicatorSectorPlugin : public IndicatorPlugin<Assets::Scripts::Indicators::IndicatorSector> {
    BRASK_CLASS(IndicatorSectorPlugin, Framework::PluginBase)

public:
    IndicatorSectorPlugin();

    float Angle = 90;

    void UpdateValue() override;
};

}  // namespace SkillsEditor::Plugin
