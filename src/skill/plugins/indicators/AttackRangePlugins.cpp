/*
 * Works out whether the circle and rectangle range markers are inside their track, builds the
 * ring-sector mesh that both offer, and writes a marked position as an entry for a table column.
 * The two range markers share `ShowInTrack`, which turns a world frame into the two flags they
 * hold; `IsShow` reads the first of them. The position marker does no work per frame here: it
 * answers requests for its column, with `IsTableFieldName` as the gate and `TargetCode` turning
 * the target's name into a number.
 */
#include "skill/plugins/indicators/AttackRangePlugins.h"

#include <cmath>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

using namespace engine;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

namespace {

/// Shows inside the track, and marks its first frame.
void ShowInTrack(const TimeDataStr& data, int worldFrame, bool& isShow, bool& isFirstFrame) {
    // Cleared up front so that leaving early keeps no stale mark. Both ends belong to the track:
    // with frames 10 to 20, frame 10 sets both flags, 11 to 20 show without the mark, and 21
    // clears both. A track entered at frame 11 gets no mark.
    isFirstFrame = false;
    if (worldFrame < data.startFrame || worldFrame > data.endFrame) {
        isShow = false;
        return;
    }
    isShow = true;
    isFirstFrame = worldFrame == data.startFrame;
}

// A name that matches none of the three constants gives 0, with no error raised.
int TargetCode(std::string_view target) {
    if (target == Common::TARGET_FOE) {
        return 1;
    }
    if (target == Common::TARGET_SCENE) {
        return 2;
    }
    return target == Common::TARGET_CLIENT ? 3 : 0;
}

}  // namespace

AttackRangeCirclePlugin::AttackRangeCirclePlugin() {
    m_plauginName = "扇形攻击范围";
}

void AttackRangeCirclePlugin::Control(const TimeDataStr& data, int worldFrame) {
    ShowInTrack(data, worldFrame, _isShow, _isFirstFrame);
}

// `_isFirstFrame` goes back to true, its value at construction, until the next `Control` works it
// out from the frame.
void AttackRangeCirclePlugin::OnReset() {
    _isShow = false;
    _isFirstFrame = true;
    _firstFrameTargetPos = Vector3::Zero();
}

// Lays out outer and inner vertices in pairs, flat at y = 0, then joins neighbouring pairs with
// two triangles per segment. For 90 degrees and 2 segments the step is 45, so the pairs stand at
// 90, 45 and 0 degrees: 6 vertices and 12 indices. Each call makes a new mesh and keeps no
// reference to it, so it is the caller's to hold.
Handle<Mesh> AttackRangeCirclePlugin::CreateMesh(float radius, float innerradius, float angledegree, int segments) {
    // Zero falls back to 1 for both, since `segments` divides the angle and `radius` divides the
    // texture coordinates.
    segments = segments == 0 ? 1 : segments;
    radius = radius == 0 ? 1 : radius;
    if (segments < 0) {
        throw std::invalid_argument("AttackRangeCirclePlugin.CreateMesh: segments must not be negative.");
    }
    const int count = 2 * segments + 2;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    vertices.reserve(static_cast<size_t>(count));
    const float step = angledegree / static_cast<float>(segments);
    for (int pair = 0; pair <= segments; ++pair) {
        const float angle = (angledegree - step * static_cast<float>(pair)) * Mathf::kDeg2Rad;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        vertices.emplace_back(radius * c, 0, radius * s);
        vertices.emplace_back(innerradius * c, 0, innerradius * s);
    }
    // Maps -radius..radius to 0..1 on both axes, with the centre at 0.5. For radii 2 and 1 the
    // outer vertex at 0 degrees gets u = 1 and the inner one u = 0.75.
    for (const Vector3& vertex : vertices) {
        uvs.emplace_back(vertex.x / radius * 0.5f + 0.5f, vertex.z / radius * 0.5f + 0.5f);
    }
    std::vector<int> triangles;
    for (int segment = 0; segment < segments; ++segment) {
        // `k` and `k + 1` are this pair's outer and inner vertices, `k + 2` and `k + 3` those of
        // the next. Both triangles wind the same way, which must stay so for them to face the same
        // side.
        const int k = 2 * segment;
        triangles.insert(triangles.end(), {k, k + 3, k + 1, k + 2, k + 3, k});
    }
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetUVs(0, uvs);
    mesh->SetTriangles(triangles);
    return mesh;
}

AttackRangeRectanglePlugin::AttackRangeRectanglePlugin() {
    m_plauginName = "矩形攻击范围";
}

void AttackRangeRectanglePlugin::Control(const TimeDataStr& data, int worldFrame) {
    ShowInTrack(data, worldFrame, _isShow, _isFirstFrame);
}

void AttackRangeRectanglePlugin::OnReset() {
    _isShow = false;
    _isFirstFrame = true;
    _firstFrameTargetPos = Vector3::Zero();
}

AttackPositionPlugin::AttackPositionPlugin() {
    m_plauginName = "攻击位置标记插件";
}

bool AttackPositionPlugin::IsTableFieldName(std::string_view fieldName, std::string_view) {
    return Text::EqualsIgnoreCase(fieldName, _fieldName);
}

// Another column gets `nullopt`, which tells it apart from an empty value. The entry is the quoted
// id, then the target code, a fixed 3, the position and the follow flag, parted by semicolons;
// coordinates are scaled by 100, so 2.5 is written as 250.
std::optional<std::string> AttackPositionPlugin::GetTableFieldValue(const TimeDataStr&, std::string_view fieldName,
                                                                    std::string_view conditionValue) {
    if (!IsTableFieldName(fieldName, conditionValue)) {
        return std::nullopt;
    }
    const std::string position = Format("{0}|{1}|{2}", m_position.x * 100, m_position.y * 100, m_position.z * 100);
    return Format("\"{0}\":\"{1};3;{2};{3}\"", m_id, TargetCode(m_target), position, m_isFollowTarget ? 1 : 0);
}

// Empty track data and an empty condition will do, as neither affects the result.
std::string AttackPositionPlugin::TableFieldValue(std::string_view fieldName) {
    return GetTableFieldValue({}, fieldName, {}).value_or(std::string());
}

void AttackRangeCirclePlugin::Describe(ClassBuilder<AttackRangeCirclePlugin>& type) {
    type.Field("m_id", &AttackRangeCirclePlugin::m_id, Saved | Scripted)
        .Field("m_radius", &AttackRangeCirclePlugin::m_radius, Saved | Scripted)
        .Field("m_innerRadius", &AttackRangeCirclePlugin::m_innerRadius, Saved | Scripted)
        .Field("m_angleScope", &AttackRangeCirclePlugin::m_angleScope, Saved | Scripted)
        .Field("m_position", &AttackRangeCirclePlugin::m_position, Saved | Scripted)
        .Field("m_isFollowTarget", &AttackRangeCirclePlugin::m_isFollowTarget, Saved | Scripted)
        .Field("m_relativeAngle", &AttackRangeCirclePlugin::m_relativeAngle, Saved | Scripted)
        .Field("m_colorShow", &AttackRangeCirclePlugin::m_colorShow, Saved | Scripted)
        .Field("m_target", &AttackRangeCirclePlugin::m_target, Saved | Scripted)
        .Field("m_isShow", &AttackRangeCirclePlugin::m_isShow, Saved | Scripted)
        .Property("IsShow", &AttackRangeCirclePlugin::IsShow, Scripted)
        .Method("CreateMesh", &AttackRangeCirclePlugin::CreateMesh, Scripted)
        .Method("OnReset", &AttackRangeCirclePlugin::OnReset, Scripted);
}

void AttackRangeRectanglePlugin::Describe(ClassBuilder<AttackRangeRectanglePlugin>& type) {
    type.Field("m_id", &AttackRangeRectanglePlugin::m_id, Saved | Scripted)
        .Field("m_relativeAngle", &AttackRangeRectanglePlugin::m_relativeAngle, Saved | Scripted)
        .Field("m_length", &AttackRangeRectanglePlugin::m_length, Saved | Scripted)
        .Field("m_width", &AttackRangeRectanglePlugin::m_width, Saved | Scripted)
        .Field("m_lenghtRatio", &AttackRangeRectanglePlugin::m_lenghtRatio, Saved | Scripted)
        .Field("m_widthRatio", &AttackRangeRectanglePlugin::m_widthRatio, Saved | Scripted)
        .Field("m_position", &AttackRangeRectanglePlugin::m_position, Saved | Scripted)
        .Field("m_isFollowTarget", &AttackRangeRectanglePlugin::m_isFollowTarget, Saved | Scripted)
        .Field("m_colorShow", &AttackRangeRectanglePlugin::m_colorShow, Saved | Scripted)
        .Field("m_target", &AttackRangeRectanglePlugin::m_target, Saved | Scripted)
        .Field("m_isShow", &AttackRangeRectanglePlugin::m_isShow, Saved | Scripted)
        .Property("IsShow", &AttackRangeRectanglePlugin::IsShow, Scripted)
        .Method("CreateMesh", &AttackRangeRectanglePlugin::CreateMesh, Scripted)
        .Method("OnReset", &AttackRangeRectanglePlugin::OnReset, Scripted);
}

// Scripts find `TableFieldValue` under the name `GetTableFieldValue`, so they get plain text in
// place of the optional.
void AttackPositionPlugin::Describe(ClassBuilder<AttackPositionPlugin>& type) {
    type.Field("m_id", &AttackPositionPlugin::m_id, Saved | Scripted)
        .Field("m_target", &AttackPositionPlugin::m_target, Saved | Scripted)
        .Field("m_position", &AttackPositionPlugin::m_position, Saved | Scripted)
        .Field("m_isFollowTarget", &AttackPositionPlugin::m_isFollowTarget, Saved | Scripted)
        .Field("m_posColor", &AttackPositionPlugin::m_posColor, Saved | Scripted)
        .Field("m_posSize", &AttackPositionPlugin::m_posSize, Saved | Scripted)
        .Field("m_posCisc", &AttackPositionPlugin::m_posCisc, Saved | Scripted)
        .Method("IsTableFieldName", &AttackPositionPlugin::IsTableFieldName, Scripted)
        .Method("GetTableFieldValue", &AttackPositionPlugin::TableFieldValue, Scripted);
}

}  // namespace SkillsEditor::Plugin
