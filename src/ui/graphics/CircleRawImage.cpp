/*
 * Builds the mesh of a disc or ring from points that step round the pivot. Each rebuild traces the
 * rims first and then joins the stored points into triangles, so the number of points fixes both
 * the vertex indices and the number of sides. The outline closes on its first point only at a fill
 * of about 1.
 */
#include "ui/graphics/CircleRawImage.h"

#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/VertexHelper.h"

using namespace engine;

void CircleRawImage::Update() {
    const float halfWidth = GetRectTransform()->GetRect().width / 2;
    Thickness = Mathf::Clamp(Thickness, 0.0f, halfWidth - RadiusOffset);
    RadiusOffset = Mathf::Clamp(RadiusOffset, 0.0f, halfWidth);
}

void CircleRawImage::OnPopulateMesh(VertexHelper& mesh) {
    TraceRims();
    if (outterVertices.empty()) {
        return;
    }
    // An open arc has one side fewer than points, a full turn as many. With 20 segments, a fill of
    // 0.5 gives 10 points and 9 sides, and a fill of 1 gives 20 of both.
    const int sides = static_cast<int>(outterVertices.size()) - (Mathf::Approximately(FillAmount, 1) ? 0 : 1);
    if (Fill) {
        AddDisc(mesh, sides);
    } else {
        AddRing(mesh, sides);
    }
}

void CircleRawImage::TraceRims() {
    innerVertices.clear();
    outterVertices.clear();
    const RectTransform& rect = *GetRectTransform();
    // A width of 100 with the pivot at 0.5 and an offset of 10 gives a radius of 40.
    const float radius = rect.GetRect().width * rect.Pivot().x - RadiusOffset;
    // Points past one turn and one more step draw nothing new, so a large fill costs no more than that.
    const int64_t turn = Mathf::Max(Segements, 0);
    const auto count = static_cast<int>(Mathf::Clamp(Mathf::ToInt64(FillAmount * Segements), int64_t{0}, turn + 1));
    for (int point = 0; point < count; ++point) {
        const float angle = 2 * Mathf::kPi * point / Segements;
        const Vector3 outwards(std::cos(angle), std::sin(angle), 0);
        outterVertices.push_back(outwards * radius);
        if (!Fill) {
            innerVertices.push_back(outwards * (radius - Thickness));
        }
    }
}

void CircleRawImage::AddDisc(VertexHelper& mesh, int sides) const {
    const int count = static_cast<int>(outterVertices.size());
    AddPoint(mesh, Vector3::Zero());
    for (const Vector3& point : outterVertices) {
        AddPoint(mesh, point);
    }
    for (int side = 0; side < sides; ++side) {
        // The centre is vertex 0, so rim point n is vertex n + 1. With 20 points, the modulo lets
        // side 19 join vertex 20 to vertex 1.
        mesh.AddTriangle(1 + side, 0, 1 + (side + 1) % count);
    }
}

void CircleRawImage::AddRing(VertexHelper& mesh, int sides) const {
    const int count = static_cast<int>(outterVertices.size());
    for (int point = 0; point < count; ++point) {
        AddPoint(mesh, innerVertices[point]);
        AddPoint(mesh, outterVertices[point]);
    }
    for (int side = 0; side < sides; ++side) {
        // Each point added its inner vertex before its outer one, so inner vertices are even and
        // outer ones odd.
        const int inner = 2 * side;
        const int nextInner = 2 * ((side + 1) % count);
        mesh.AddTriangle(inner + 1, inner, nextInner + 1);
        mesh.AddTriangle(inner, nextInner, nextInner + 1);
    }
}

void CircleRawImage::AddPoint(VertexHelper& mesh, const Vector3& position) const {
    const Vector2 size = GetRectTransform()->GetRect().Size();
    Vector2 uv;
    if (GetTexture() && size.x != 0 && size.y != 0) {
        // The pivot shows the middle of the UV rectangle, wherever the pivot lies. The test above
        // keeps an empty rectangle from dividing by zero.
        uv = UvRect().Center() + Vector2::Scale(UvRect().Size(), {position.x / size.x, position.y / size.y});
    }
    mesh.AddVert(position, GetColor(), uv);
}

void CircleRawImage::Describe(ClassBuilder<CircleRawImage>& type) {
    type.Field("FillAmount", &CircleRawImage::FillAmount, Saved | Scripted)
        .Field("RadiusOffset", &CircleRawImage::RadiusOffset, Saved | Scripted)
        .Field("Fill", &CircleRawImage::Fill, Saved | Scripted)
        .Field("Thickness", &CircleRawImage::Thickness, Saved | Scripted)
        .Field("Segements", &CircleRawImage::Segements, Saved | Scripted);
}
