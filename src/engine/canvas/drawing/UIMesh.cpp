#include "engine/canvas/drawing/UIMesh.h"

#include <algorithm>

#include "engine/canvas/graphics/VertexHelper.h"
#include "engine/graphics/Mesh.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
namespace {

/// As many as 16,384 glyphs take.
constexpr size_t kKeptVertices = 65536;

}  // namespace

UIMesh::~UIMesh() {
    DestroyImmediate(m_mesh);
}

void UIMesh::Add(const VertexHelper& part, const Matrix4x4& placement, const Color& tint) {
    const int first = static_cast<int>(m_positions.size());
    // Doubling, but a long text's part is taken at its size rather than at the next power of two.
    if (const size_t needed = m_positions.size() + part.Vertices().size(); needed > m_positions.capacity()) {
        const size_t room = std::max(needed, 2 * m_positions.capacity());
        m_positions.reserve(room);
        m_colors.reserve(room);
        m_uvs.reserve(room);
    }
    if (const size_t needed = m_indices.size() + part.Indices().size(); needed > m_indices.capacity()) {
        m_indices.reserve(std::max(needed, 2 * m_indices.capacity()));
    }
    for (const int index : part.Indices()) {
        m_indices.push_back(first + index);
    }
    for (const auto& [position, color, uv] : part.Vertices()) {
        m_positions.push_back(placement.MultiplyPoint3x4(position));
        m_colors.push_back(Color32(Color(color) * tint));
        m_uvs.push_back(uv);
    }
}

Mesh& UIMesh::Finish() {
    if (!m_mesh) {
        m_mesh = CreateObject<Mesh>();
        m_mesh->SetReadable(false);
    }
    Mesh& mesh = *m_mesh;
    mesh.Clear();
    mesh.SetVertices(m_positions);
    mesh.SetColors(m_colors);
    mesh.SetUVs(0, m_uvs);
    mesh.SetTriangles(m_indices);
    m_positions.clear();
    m_colors.clear();
    m_uvs.clear();
    m_indices.clear();
    // The arrays are kept for the next batch, unless a very long text made them large: that memory goes with it.
    if (m_positions.capacity() > kKeptVertices) {
        m_positions.shrink_to_fit();
        m_colors.shrink_to_fit();
        m_uvs.shrink_to_fit();
        m_indices.shrink_to_fit();
    }
    return mesh;
}

}  // namespace engine
