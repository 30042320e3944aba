/*
 * Rebuilds a mesh as tinted, shifted copies followed by the untouched original. `Shadow` passes
 * one offset and `Outline` four to the shared `PutCopiesBehind`; setters only dirty the graphic,
 * so the effect shows at its next rebuild.
 */
#include "engine/canvas/graphics/Shadow.h"

#include "engine/canvas/graphics/VertexHelper.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

void Shadow::SetEffectColor(const Color& color) {
    m_effectColor = color;
    SetGraphicDirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    m_effectDistance = distance;
    SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool use) {
    m_useGraphicAlpha = use;
    SetGraphicDirty();
}

void Shadow::ModifyMesh(VertexHelper& mesh) {
    PutCopiesBehind(mesh, {&m_effectDistance, 1});
}

void Shadow::PutCopiesBehind(VertexHelper& mesh, std::span<const Vector2> offsets) const {
    // Copied before the clear, as each pass and the final one read from it.
    const VertexHelper original = mesh;
    const Color32 color = m_effectColor;
    mesh.Clear();
    const size_t copies = offsets.size() + 1;
    mesh.Reserve(copies * original.Vertices().size(), copies * original.Indices().size());
    for (const Vector2 offset : offsets) {
        mesh.AddUIVertexStream(original.Vertices(), original.Indices());
        // Only the vertices just added, so earlier copies are not shifted twice.
        for (UIVertex& vertex : mesh.Vertices().last(original.Vertices().size())) {
            // Alphas multiply on a scale of 255: 200 and 51 give 40.
            const int alpha = m_useGraphicAlpha ? color.a * vertex.color.a / 255 : color.a;
            vertex.position += Vector3(offset);
            vertex.color = {color.r, color.g, color.b, static_cast<uint8_t>(alpha)};
        }
    }
    // Added last, so that it is drawn over the copies.
    mesh.AddUIVertexStream(original.Vertices(), original.Indices());
}

void Outline::ModifyMesh(VertexHelper& mesh) {
    const auto [x, y] = EffectDistance();
    // The signs of the distance do not matter: (1, -1) and (1, 1) give the same four corners.
    const Vector2 offsets[] = {{x, y}, {x, -y}, {-x, y}, {-x, -y}};
    PutCopiesBehind(mesh, offsets);
}

void Shadow::Describe(ClassBuilder<Shadow>& type) {
    type.Property("effectColor", &Shadow::EffectColor, &Shadow::SetEffectColor, Saved | Scripted)
        .Property("effectDistance", &Shadow::EffectDistance, &Shadow::SetEffectDistance, Saved | Scripted)
        .Property("useGraphicAlpha", &Shadow::UseGraphicAlpha, &Shadow::SetUseGraphicAlpha, Saved | Scripted);
}

void Outline::Describe(ClassBuilder<Outline>&) {}

}  // namespace engine
