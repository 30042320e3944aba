#pragma once

#include <string>

#include "engine/graphics/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/ITableFieldGetValue.h"
#include "skill/runtime/PluginBase.h"

namespace SkillsEditor::Plugin {

/// Marks a sector of the ground for the skill editor; at run time it only knows whether its track shows.
class AttackRangeCirclePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(AttackRangeCirclePlugin, Framework::PluginBase)

public:
    AttackRangeCirclePlugin();

    int m_id = 0;
    float m_radius = 2;
    float m_innerRadius = 1;
    int m_angleScope = 150;
    engine::Vector3 m_position;
    bool m_isFollowTarget = true;
    int m_relativeAngle = 0;
    engine::Color m_colorShow = {1, 0, 0, 0.5f};
    std::string m_target = "actionTarget";
    bool m_isShow = true;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void OnReset() override;
    /// The editor's ring sector: `segments` steps from `angledegree` down to 0 between the two radii.
    static engine::Handle<engine::Mesh> CreateMesh(float radius, float innerradius, float angledegree, int segments);

    bool IsShow() const { return _isShow; }

private:
    bool _isShow = false;
    bool _isFirstFrame = true;
    engine::Vector3 _firstFrameTargetPos;
};

/// Marks a rectangle of the ground for the skill editor; at run time it only knows whether its track shows.
class AttackRangeRectanglePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(AttackRangeRectanglePlugin, Framework::PluginBase)

public:
    AttackRangeRectanglePlugin();

    int m_id = 0;
    int m_relativeAngle = 0;
    float m_length = 2;
    float m_width = 1;
    float m_lenghtRatio = 0;
    float m_widthRatio = 0;
    engine::Vector3 m_position;
    bool m_isFollowTarget = true;
    engine::Color m_colorShow = {1, 0, 0, 0.5f};
    std::string m_target = "actionTarget";
    bool m_isShow = true;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void OnReset() override;
    static engine::Handle<engine::Mesh> CreateMesh(float radius, float innerradius, float angledegree, int segments) {
        return AttackRangeCirclePlugin::CreateMesh(radius, innerradius, angledegree, segments);
    }

    bool IsShow() const { return _isShow; }

private:
    bool _isShow = false;
    bool _isFirstFrame = true;
    engine::Vector3 _firstFrameTargetPos;
};

/// Marks a point for the skill editor and gives it to the planning table's range column.
class AttackPositionPlugin : public Framework::PluginBase,
                             public Framework::IEditorClass,
                             public Framework::ITableFieldGetValue {
    BRASK_CLASS(AttackPositionPlugin, Framework::PluginBase)

public:
    AttackPositionPlugin();

    int m_id = 0;
    std::string m_target = "actionTarget";
    engine::Vector3 m_position;
    bool m_isFollowTarget = false;
    engine::Color m_posColor = {1, 0.92156863f, 0.015686275f, 1};
    float m_posSize = 0.5f;
    bool m_posCisc = false;

    bool IsTableFieldName(std::string_view fieldName, std::string_view conditionValue) override;
    std::optional<std::string> GetTableFieldValue(const Framework::TimeDataStr& data, std::string_view fieldName,
                                                  std::string_view conditionValue) override;
    /// The same, for scripts: an empty text for another column.
    std::string TableFieldValue(std::string_view fieldName);
    void OnReset() override {}

private:
    std::string _fieldName = "rangeData";
};

}  // namespace SkillsEditor::Plugin
