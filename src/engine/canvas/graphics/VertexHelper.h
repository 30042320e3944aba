#pragma once

#include "engine/math/Rect.h"
#include "engine/text/UIVertex.h"

#include <span>
#include <vector>

namespace engine {

/// The mesh of a graphic, in the graphic's own space, as it is built and modified.
class VertexHelper {
    BRASK_CLASS(VertexHelper)

public:
    void Clear();
    /// Makes room for this many vertices and indices in all, so that a long mesh grows once.
    void Reserve(size_t vertices, size_t indices);
    /// Gives the memory back when it holds room for more vertices than `most`.
    void ShrinkAbove(size_t most);

    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    int IndexCount() const { return static_cast<int>(m_indices.size()); }
    std::span<const UIVertex> Vertices() const { return m_vertices; }
    std::span<UIVertex> Vertices() { return m_vertices; }
    std::span<const int> Indices() const { return m_indices; }

    /// Both throw when there is no such vertex.
    UIVertex GetVertex(int index) const;
    void SetVertex(const UIVertex& vertex, int index);

    void AddVert(const UIVertex& vertex) { m_vertices.push_back(vertex); }
    void AddVert(const Vector3& position, Color32 color, Vector2 uv) { m_vertices.push_back({position, color, uv}); }
    /// The vertices may be added afterwards.
    void AddTriangle(int a, int b, int c) { m_indices.insert(m_indices.end(), {a, b, c}); }

    /// Four corners in order, as triangles 0-1-2 and 2-3-0.
    void AddUIVertexQuad(std::span<const UIVertex, 4> corners);
    /// Lower left, upper left, upper right, lower right.
    void AddQuad(const Rect& area, Color32 color, const Rect& uv);
    /// The indices count from the first of these vertices.
    void AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int> indices);
    /// Three vertices a triangle.
    void AddUIVertexTriangleStream(std::span<const UIVertex> stream);
    /// Replaces the content of `stream` with three vertices for each triangle.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    /// Throws when a triangle names a vertex that is not there.
    void Validate() const;

private:
    void CheckVertex(int index) const;

    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
