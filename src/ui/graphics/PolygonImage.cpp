/*
 * Swaps the finished quad of a simple image for the triangles of its sprite, fitted into the same
 * rectangle. Every check comes before the mesh is cleared, so an image that fails one keeps its
 * quad.
 */
#include "ui/graphics/PolygonImage.h"

#include "core/Debugger.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/VertexHelper.h"
#include "engine/canvas/sprites/Sprite.h"

using namespace engine;

namespace {

constexpr int kQuadVertices = 4;
constexpr size_t kQuadIndices = 6;

}  // namespace

void PolygonImage::ModifyMesh(VertexHelper& mesh) {
    const Handle<Image> image = GetGraphic().As<Image>();
    if (!IsActive() || !image || image->GetType() != Image::Type::Simple || mesh.VertexCount() != kQuadVertices) {
        return;
    }
    const Handle<Sprite> sprite = image->ActiveSprite();
    const std::vector<uint16_t> triangles = sprite ? sprite->Triangles() : std::vector<uint16_t>();
    // Six indices are two triangles, taken as a plain quad that would gain nothing from the
    // exchange.
    if (!sprite || triangles.size() == kQuadIndices) {
        return;
    }
    const Rect bounds = Rect::FromMinMax(sprite->GetBounds().Min().XY(), sprite->GetBounds().Max().XY());
    if (bounds.width == 0 || bounds.height == 0) {
        Debugger::LogError("sprite.bounds.size == 0");
        return;
    }

    // Vertices 0 and 2 are used as opposite corners, and have to be read before Clear.
    const Rect quad = Rect::FromMinMax(mesh.GetVertex(0).position.XY(), mesh.GetVertex(2).position.XY());
    const std::vector<Vector2> corners = sprite->Vertices();
    const std::vector<Vector2> uvs = sprite->UV();
    mesh.Clear();
    for (size_t index = 0; index < corners.size(); ++index) {
        // With bounds from -1 to 1 and a quad from 0 to 100, a corner at 0.5 lands on 75.
        const Vector2 position = Rect::NormalizedToPoint(quad, Rect::PointToNormalized(bounds, corners[index]));
        mesh.AddVert(Vector3(position), image->GetColor(), uvs[index]);
    }
    for (size_t first = 0; first + 3 <= triangles.size(); first += 3) {
        mesh.AddTriangle(triangles[first], triangles[first + 1], triangles[first + 2]);
    }
}

void PolygonImage::Describe(ClassBuilder<PolygonImage>&) {}
