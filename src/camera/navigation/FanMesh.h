#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

namespace BraskClient {

/// A flat sector of a ring in the x-z plane. Its texture is a quarter disc, whatever its span. Angles are radians from
/// x towards z.
struct FanMesh {
    /// A circle of vertices, and its radius in the texture.
    struct Ring {
        float radius;
        float textureRadius;
    };

    float direction;
    float span;
    int segments;

    /// Logs the refusal in the name of `operation`, and returns false, when `value` is 0.
    static bool IsNonZero(std::string_view operation, std::string_view name, float value);

    /// The plain fan, with its vertices scaled. It refuses a fan without segments or radius.
    void BuildPlain(engine::Mesh& mesh, float insideRadius, float outsideRadius, float scale = 1) const;
    /// Bands between the rings, from the innermost out.
    void Build(engine::Mesh& mesh, std::span<const Ring> rings) const;

    /// The direction of an edge between segments; 0 is the first.
    engine::Vector3 Edge(int index) const;
    /// The texture coordinate at a place counted in segments.
    engine::Vector2 Uv(float place, float textureRadius) const;
};

/// The parts of the triangles, three points each, that lie in front of the plane or on it.
std::vector<engine::Vector3> ClipTriangles(std::span<const engine::Vector3> triangles, const engine::Vector3& point,
                                           const engine::Vector3& normal);

}  // namespace BraskClient
