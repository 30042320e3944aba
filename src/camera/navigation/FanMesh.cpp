/*
 * Builds flat fan meshes out of rings of vertices, and cuts triangle lists along a plane.
 * `BuildPlain` checks its divisors and passes two rings to `Build`, which takes positions from
 * `Edge` and texture coordinates from `Uv`. Both of these divide by `segments`, so whoever calls
 * them directly must have ruled out 0 first.
 */
#include "camera/navigation/FanMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Debugger.h"
#include "engine/graphics/Mesh.h"

using namespace engine;

namespace BraskClient {

bool FanMesh::IsNonZero(std::string_view operation, std::string_view name, float value) {
    if (value == 0) {
        Debugger::LogError("{0} {1} == 0", operation, name);
    }
    return value != 0;
}

// The fan is centred on `direction`: with direction 0, span 2 and 4 segments, edge 0 lies at -1,
// edge 2 at 0 and edge 4 at 1.
Vector3 FanMesh::Edge(int index) const {
    const float angle = direction - span / 2 + span * static_cast<float>(index) / static_cast<float>(segments);
    return {std::cos(angle), 0, std::sin(angle)};
}

Vector2 FanMesh::Uv(float place, float textureRadius) const {
    const float angle = std::numbers::pi_v<float> / 2 * place / static_cast<float>(segments);
    return Vector2(std::cos(angle), std::sin(angle)) * textureRadius;
}

void FanMesh::BuildPlain(Mesh& mesh, float insideRadius, float outsideRadius, float scale) const {
    if (IsNonZero("CreateFanMesh", "fanSegments", static_cast<float>(segments)) &&
        IsNonZero("CreateFanMesh", "outsideRadius", outsideRadius)) {
        // The scale is left out of the texture radius, so radii 1 and 4 give 0.25 and 1 at any
        // size.
        Build(mesh, {{{insideRadius * scale, insideRadius / outsideRadius}, {outsideRadius * scale, 1}}});
    }
}

void FanMesh::Build(Mesh& mesh, std::span<const Ring> rings) const {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    const int count = static_cast<int>(rings.size());
    for (int edge = 0; edge <= segments; ++edge) {
        for (int ring = 0; ring < count; ++ring) {
            // `here` is the index the vertex below is about to get, and `before` the same ring on
            // the previous edge. With two rings, edge 1 starts at here = 2 and before = 0, giving
            // 0, 2, 1 and 2, 3, 1.
            if (const int here = static_cast<int>(vertices.size()); edge > 0 && ring + 1 < count) {
                const int before = here - count;
                triangles.insert(triangles.end(), {before, here, before + 1, here, here + 1, before + 1});
            }
            vertices.push_back(Edge(edge) * rings[ring].radius);
            uvs.push_back(Uv(static_cast<float>(edge), rings[ring].textureRadius));
        }
    }
    mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.SetUVs(0, uvs);
    mesh.SetTriangles(triangles);
}

std::vector<Vector3> ClipTriangles(std::span<const Vector3> triangles, const Vector3& point, const Vector3& normal) {
    const auto height = [&](const Vector3& corner) { return Vector3::Dot(normal, corner - point); };
    const auto cut = [&](const Vector3& from, const Vector3& to) {
        // Only the ratio of heights counts, so the normal need not have length 1. Heights -1 and 3
        // cut at 0.25 of the way.
        return Vector3::Lerp(from, to, height(from) / (height(from) - height(to)));
    };
    std::vector<Vector3> kept;
    for (; triangles.size() >= 3; triangles = triangles.subspan(3)) {
        Vector3 corners[] = {triangles[0], triangles[1], triangles[2]};
        if (height(*std::ranges::min_element(corners, {}, height)) >= 0) {
            kept.insert(kept.end(), std::begin(corners), std::end(corners));
            continue;
        }
        // Of two corners tied for lowest the first leads; dropping such a triangle would leave a hole in the ground.
        std::ranges::rotate(corners, std::ranges::min_element(corners, {}, height));
        // Here `a` is the lowest corner and lies behind the plane. The rotation kept the winding,
        // so the pieces below face the same way as the whole: two triangles if b and c are in
        // front, one if a single corner is, none otherwise.
        const auto& [a, b, c] = corners;
        if (std::isnan(height(a) + height(b) + height(c))) {
            Log::Info(Format("一定是什么东西弄错了 {0:f3}, {1:f3}, {2:f3}", height(a), height(b), height(c)));
        } else if (height(b) >= 0 && height(c) >= 0) {
            kept.insert(kept.end(), {cut(a, b), b, c, cut(a, b), c, cut(a, c)});
        } else if (height(c) >= 0) {
            kept.insert(kept.end(), {cut(b, c), c, cut(a, c)});
        } else if (height(b) >= 0) {
            kept.insert(kept.end(), {cut(a, b), b, cut(b, c)});
        }
    }
    return kept;
}

}  // namespace BraskClient
