/*
 * Builds a triangle mesh in two lists: vertices, and indices of which each three in a row make a
 * triangle. The methods that add whole pieces shift the indices by the number of vertices already
 * there, so pieces can be appended one after another without knowing of each other. Indices are
 * not checked on the way in; `Validate` and `GetUIVertexStream` check them afterwards and throw on
 * a bad one.
 */
#include "engine/canvas/graphics/VertexHelper.h"

#include "engine/base/Error.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

void VertexHelper::Clear() {
    // Clearing a vector keeps its capacity, so a mesh refilled to the same size allocates nothing.
    m_vertices.clear();
    m_indices.clear();
}

UIVertex VertexHelper::GetVertex(int index) const {
    CheckVertex(index);
    return m_vertices[index];
}

void VertexHelper::SetVertex(const UIVertex& vertex, int index) {
    CheckVertex(index);
    m_vertices[index] = vertex;
}

void VertexHelper::AddUIVertexQuad(std::span<const UIVertex, 4> corners) {
    constexpr int kQuad[] = {0, 1, 2, 2, 3, 0};
    AddUIVertexStream(corners, kQuad);
}

void VertexHelper::Reserve(size_t vertices, size_t indices) {
    m_vertices.reserve(vertices);
    m_indices.reserve(indices);
}

void VertexHelper::ShrinkAbove(size_t most) {
    // The vertex capacity alone decides for both lists. They shrink towards their present size, so
    // clearing first gives back the most.
    if (m_vertices.capacity() > most) {
        m_vertices.shrink_to_fit();
        m_indices.shrink_to_fit();
    }
}

void VertexHelper::AddQuad(const Rect& area, Color32 color, const Rect& uv) {
    const UIVertex corners[] = {{{area.XMin(), area.YMin(), 0}, color, {uv.XMin(), uv.YMin()}},
                                {{area.XMin(), area.YMax(), 0}, color, {uv.XMin(), uv.YMax()}},
                                {{area.XMax(), area.YMax(), 0}, color, {uv.XMax(), uv.YMax()}},
                                {{area.XMax(), area.YMin(), 0}, color, {uv.XMax(), uv.YMin()}}};
    AddUIVertexQuad(corners);
}

void VertexHelper::AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices) {
    // The indices go in before the vertices because `VertexCount()` must still be the count
    // without them. With 4 vertices present, a quad's 0, 1, 2, 2, 3, 0 become 4, 5, 6, 6, 7, 4.
    for (const int index : indices) {
        m_indices.push_back(VertexCount() + index);
    }
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> stream) {
    // One or two vertices left over at the end are dropped: of 8, the first 6 are used.
    for (const UIVertex& vertex : stream.first(stream.size() / 3 * 3)) {
        m_indices.push_back(VertexCount());
        m_vertices.push_back(vertex);
    }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    // Shared vertices are repeated, so a quad gives six. A bad index throws midway and leaves
    // `stream` partly filled.
    for (const int index : m_indices) {
        stream.push_back(GetVertex(index));
    }
}

void VertexHelper::Validate() const {
    for (const int index : m_indices) {
        CheckVertex(index);
    }
}

void VertexHelper::CheckVertex(int index) const {
    if (index < 0 || index >= VertexCount()) {
        throw Error("There is no vertex {} in a UI mesh of {} vertices.", index, VertexCount());
    }
}

void VertexHelper::Describe(ClassBuilder<VertexHelper>& type) {
    type.Constructor<>()
        .Property("currentVertCount", &VertexHelper::VertexCount, Scripted)
        .Property("currentIndexCount", &VertexHelper::IndexCount, Scripted)
        .Method("Clear", &VertexHelper::Clear, Scripted)
        .Method("GetVertex", &VertexHelper::GetVertex, Scripted)
        .Method("SetVertex", &VertexHelper::SetVertex, Scripted)
        .Method("AddVert", Overload<const UIVertex&>(&VertexHelper::AddVert), Scripted)
        .Method("AddTriangle", &VertexHelper::AddTriangle, Scripted)
        .Method("AddQuad", &VertexHelper::AddQuad, Scripted)
        .Method("GetUIVertexStream", &VertexHelper::GetUIVertexStream, Scripted);
}

}  // namespace engine
