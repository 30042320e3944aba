/*
 * Gathers quads and texts during a frame, then turns them into batches of meshes and draws those
 * as an overlay. Draw compares the new list with the one it drew last, and builds again only if
 * they differ or the font's atlas has changed. Rebuild joins neighbouring shapes that share their
 * state, and Tessellate writes the vertices of each. Shapes must be added before Draw, which
 * empties the list for the next frame.
 */
#include "engine/gui/GuiPainter.h"

#include "engine/canvas/drawing/UIMaterials.h"
#include "engine/graphics/DrawCall.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture.h"
#include "engine/text/Font.h"

#include <algorithm>

namespace engine {
namespace {

/// A text can make the font's atlas grow, which spoils the texts before it.
constexpr int kMaxRebuilds = 3;

}  // namespace

// Shapes that could not show are dropped here, so they neither cost vertices nor split a batch.
void GuiPainter::AddQuad(const Rect& area, const Rect& clip, const Color& color, Handle<Texture> texture) {
    if (color.a > 0 && area.Overlaps(clip)) {
        m_shapes.push_back({area, clip, color, texture, nullptr, {}, {}});
    }
}

void GuiPainter::AddQuad(const Rect& area, const Color& color, Handle<Texture> texture, Handle<Material> material) {
    if (!material) {
        AddQuad(area, area, color, texture);
        return;
    }
    // Its shader may not clip, so it is given the whole area.
    m_shapes.push_back({area, area, color, texture, material, {}, {}});
}

// Rotates the tail of the list and keeps the order within both parts: for A B C D with mark 1 and
// from 3, the result is A D B C. Marks out of order or past the end change nothing.
void GuiPainter::MoveBefore(size_t mark, size_t from) {
    if (mark <= from && from <= m_shapes.size()) {
        std::rotate(m_shapes.begin() + static_cast<ptrdiff_t>(mark), m_shapes.begin() + static_cast<ptrdiff_t>(from),
                    m_shapes.end());
    }
}

void GuiPainter::AddText(const Rect& area, const Rect& clip, std::string_view text,
                         const TextGenerationSettings& settings) {
    if (!text.empty() && area.Overlaps(clip)) {
        m_shapes.push_back({area, clip, settings.color, nullptr, nullptr, std::string(text), settings});
    }
}

void GuiPainter::Draw() {
    bool isStale = m_shapes != m_built;
    // From here m_built holds this frame, both for drawing and for the next comparison.
    std::swap(m_built, m_shapes);
    m_shapes.clear();
    // The old batches may stay: the next frame with shapes differs from this empty list and so
    // fills them anew.
    if (m_built.empty()) {
        return;
    }
    // Rebuild notes the atlas version before it makes glyphs, so growth during a round shows here
    // and starts another. If the first round notes 5 and the atlas ends at 6, the second notes 6
    // and is the last unless the atlas grows again.
    for (int round = 0; round < kMaxRebuilds && (isStale || m_atlasVersion != Font::Default().AtlasVersion());
         ++round) {
        isStale = false;
        Rebuild();
    }
    DrawCalls draws;
    for (const Batch& batch : m_batches) {
        if (const Mesh* mesh = batch.mesh.GetMesh()) {
            const Material* material = batch.material ? batch.material.Get() : &UIMaterials::Default();
            draws.push_back({.mesh = mesh, .material = material, .properties = &batch.properties});
        }
    }
    Graphics::DrawOverlay(draws);
}

void GuiPainter::Rebuild() {
    m_atlasVersion = Font::Default().AtlasVersion();
    size_t used = 0;
    for (auto first = m_built.begin(); first != m_built.end();) {
        // Only neighbours are joined, because shapes must be drawn in the order of the list. Quad,
        // quad, text, quad, alike in all else, gives three batches.
        const auto end = std::find_if(first, m_built.end(), [&](const Shape& next) {
            return next.clip != first->clip || next.texture != first->texture || next.material != first->material ||
                   next.text.empty() != first->text.empty();
        });
        Batch& batch = used < m_batches.size() ? m_batches[used] : m_batches.emplace_back();
        ++used;
        std::for_each(first, end, [&](const Shape& shape) { Tessellate(shape, batch.mesh); });
        batch.mesh.Finish();
        batch.material = first->material;
        batch.properties.Clear();
        batch.properties.SetVector("_ClipRect", Vector4(first->clip.Min(), first->clip.Max()));
        // The atlas texture is fetched after the batch's texts are tessellated, since that can
        // make the atlas grow.
        if (const Handle<Texture> texture = first->text.empty() ? first->texture : Font::Default().GetTexture()) {
            batch.properties.SetTexture("_MainTex", texture);
        }
        first = end;
    }
    // Batches left from a longer list would otherwise still be drawn.
    while (m_batches.size() > used) {
        m_batches.pop_back();
    }
}

void GuiPainter::Tessellate(const Shape& shape, UIMesh& mesh) {
    m_scratch.Clear();
    if (shape.text.empty()) {
        m_scratch.AddQuad(shape.area, Color32(shape.color), {0, 0, 1, 1});
        mesh.Add(m_scratch);
        return;
    }
    m_generator.Populate(shape.text, shape.settings);
    const std::span<const UIVertex> vertices = m_generator.Vertices();
    for (size_t first = 0; first + 4 < vertices.size(); first += 4) {
        m_scratch.AddUIVertexQuad(vertices.subspan(first).first<4>());
    }
    // Glyphs are sharp only on whole pixels.
    mesh.Add(m_scratch, Matrix4x4::Translate({Mathf::Round(shape.area.x), Mathf::Round(shape.area.y), 0}));
}

}  // namespace engine
