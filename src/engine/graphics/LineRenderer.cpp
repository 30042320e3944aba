/*
 * Draws a line as a flat ribbon turned towards the camera. `CollectDraws` rebuilds the ribbon for
 * the camera it is given: `BuildRibbon` lays a rung of two vertices across each point, joins
 * neighbouring rungs with triangles and writes them to a mesh that the line owns. Setters that
 * affect the line's extent invalidate the bounds, which `MeasureBounds` works out anew from the
 * points and widths.
 */
#include "engine/graphics/LineRenderer.h"

#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/internal/scene/Geometry.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kMostPositions = 1 << 20;

/// The streams of a strip of quads.
struct Ribbon {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;

    void Clear() {
        vertices.clear();
        colors.clear();
        uvs.clear();
        triangles.clear();
    }

    // Joins the new rung to the one before it, so the first adds no triangles. For the second rung
    // `next` is 2, and the triangles are 0, 1, 3 and 3, 2, 0, both wound the same way. `next` must
    // be read before the vertices are added.
    void AddRung(const Vector3& center, const Vector3& halfWidth, const Color& color, float u) {
        if (const int next = static_cast<int>(vertices.size()); next > 0) {
            triangles.insert(triangles.end(), {next - 2, next - 1, next + 1, next + 1, next, next - 2});
        }
        vertices.insert(vertices.end(), {center - halfWidth, center + halfWidth});
        colors.insert(colors.end(), 2, color);
        uvs.insert(uvs.end(), {Vector2(u, 0), Vector2(u, 1)});
    }

    void WriteTo(Mesh& mesh) const {
        mesh.Clear();
        mesh.SetVertices(vertices);
        mesh.SetColors(colors);
        mesh.SetUVs(0, uvs);
        mesh.SetTriangles(triangles);
    }
};

}  // namespace

void LineRenderer::OnDestroy() {
    DestroyImmediate(m_ribbon);
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    m_positions = positions;
    InvalidateBounds();
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0 || count > kMostPositions) {
        throw Error("A line cannot have {} positions.", count);
    }
    m_positions.resize(count);
    InvalidateBounds();
}

size_t LineRenderer::CheckedIndex(int index) const {
    if (index < 0 || index >= PositionCount()) {
        throw Error("The line '{}' has {} positions, and none at index {}.", Name(), PositionCount(), index);
    }
    return index;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return m_positions[CheckedIndex(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    m_positions[CheckedIndex(index)] = position;
    InvalidateBounds();
}

void LineRenderer::SetUseWorldSpace(bool use) {
    m_useWorldSpace = use;
    InvalidateBounds();
}

void LineRenderer::SetStartWidth(float width) {
    m_startWidth = width;
    InvalidateBounds();
}

void LineRenderer::SetEndWidth(float width) {
    m_endWidth = width;
    InvalidateBounds();
}

// The index wraps, so one past the end is the first point again, as closing a loop needs. There
// must be at least one position, or the remainder divides by zero.
Vector3 LineRenderer::WorldPoint(size_t index) const {
    const Vector3& point = m_positions[index % m_positions.size()];
    return m_useWorldSpace ? point : GetTransform()->TransformPoint(point);
}

Bounds LineRenderer::MeasureBounds() {
    // Widths in between never exceed the larger end, so its size serves for every point. The
    // absolute values cover negative widths.
    const Vector3 thickness = Vector3::One() * Mathf::Max(Mathf::Abs(m_startWidth), Mathf::Abs(m_endWidth));
    std::optional<Bounds> total;
    for (size_t index = 0; index < m_positions.size(); ++index) {
        Encapsulate(total, Bounds(WorldPoint(index), thickness));
    }
    return total.value_or(Bounds(GetTransform()->Position(), Vector3::Zero()));
}

// Needs at least two positions, which `CollectDraws` ensures. The first pass measures the length,
// and the second places the rungs by their share of it.
void LineRenderer::BuildRibbon(const Camera& camera) {
    const size_t count = m_positions.size();
    // The index of the last rung. Four points give rungs 0 to 3 when open and 0 to 4 in a loop,
    // where the last lies on the first point again but carries the end's width, colour and u.
    const size_t last = m_loop ? count : count - 1;
    float length = 0;
    for (size_t index = 0; index < last; ++index) {
        length += Vector3::Distance(WorldPoint(index), WorldPoint(index + 1));
    }

    // Shared by all lines to reuse its memory, so only one ribbon can be built at a time.
    static Ribbon ribbon;
    ribbon.Clear();
    const Transform& eye = *camera.GetTransform();
    float covered = 0;
    for (size_t index = 0; index <= last; ++index) {
        const Vector3 point = WorldPoint(index);
        // Adding `count - 1` steps back by one without going below zero: of four points, index 0
        // finds point 3. The ends of an open line have only one neighbour, and the missing
        // direction stays zero.
        const Vector3 arriving = index > 0 || m_loop ? point - WorldPoint(index + count - 1) : Vector3::Zero();
        const Vector3 leaving = index < last || m_loop ? WorldPoint(index + 1) - point : Vector3::Zero();
        // An orthographic camera looks along parallel rays, so its position does not matter.
        const Vector3 sight = camera.IsOrthographic() ? eye.Forward() : point - eye.Position();
        // Both directions are normalized before adding, so a long segment does not outweigh a
        // short one, and the rung at a corner follows the average direction.
        const Vector3 across = Vector3::Cross(sight, arriving.Normalized() + leaving.Normalized()).Normalized();
        // Goes by distance, not by index: points at 0, 1 and 4 along a straight line get 0, 0.25
        // and 1.
        const float u = Mathf::InverseLerp(0, length, covered);
        // Halved because a rung reaches out to both sides. The colours are blended first and then
        // made linear.
        ribbon.AddRung(point, across * (Mathf::Lerp(m_startWidth, m_endWidth, u) / 2),
                       Color::Lerp(m_startColor, m_endColor, u).Linear(), u);
        covered += leaving.Magnitude();
    }
    ribbon.WriteTo(*m_ribbon);
}

void LineRenderer::CollectDraws(const Camera& camera, DrawCalls& draws) {
    if (m_positions.size() < 2) {
        return;
    }
    if (!m_ribbon) {
        m_ribbon = CreateObject<Mesh>();
    }
    // Overwrites the mesh built for an earlier camera, so that camera's draws must be finished by
    // now.
    BuildRibbon(camera);
    // Identity, because `WorldPoint` has already brought the points into world space.
    AddMeshDraws(*m_ribbon, Matrix4x4::Identity(), draws);
}

// Loop and colours can be plain fields because they do not change the bounds: the closing segment
// runs between points that are already enclosed. The count is not saved, as the positions carry
// it.
void LineRenderer::Describe(ClassBuilder<LineRenderer>& type) {
    type.Property("positions", &LineRenderer::Positions, &LineRenderer::SetPositions, Saved | Scripted)
        .Property("positionCount", &LineRenderer::PositionCount, &LineRenderer::SetPositionCount, Scripted)
        .Property("useWorldSpace", &LineRenderer::UseWorldSpace, &LineRenderer::SetUseWorldSpace, Saved | Scripted)
        .Property("startWidth", &LineRenderer::StartWidth, &LineRenderer::SetStartWidth, Saved | Scripted)
        .Property("endWidth", &LineRenderer::EndWidth, &LineRenderer::SetEndWidth, Saved | Scripted)
        .Field("loop", &LineRenderer::m_loop, Saved | Scripted)
        .Field("startColor", &LineRenderer::m_startColor, Saved | Scripted)
        .Field("endColor", &LineRenderer::m_endColor, Saved | Scripted)
        .Method("GetPosition", &LineRenderer::GetPosition, Scripted)
        .Method("SetPosition", &LineRenderer::SetPosition, Scripted);
}

}  // namespace engine
