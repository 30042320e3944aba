/*
 * Cuts triangles along an infinite line by sorting the corners of each to the two sides and
 * rebuilding both pieces as fans. Points are only ever added, so existing indices stay valid, even
 * where a filter drops triangles.
 */
#include "ui/graphics/UvMesh.h"

#include <array>
#include <utility>

using namespace engine;

namespace {

/// What lies of a triangle on one side of a line.
struct Piece {
    void Add(int corner) { corners[count++] = corner; }

    std::array<int, 4> corners;
    int count = 0;
};

void AddFan(UvMesh& mesh, const Piece& piece, const UvMesh::Filter& keep) {
    // A piece of fewer than three corners, such as a single corner touching the line, adds
    // nothing.
    for (int next = 2; next < piece.count; ++next) {
        const int a = piece.corners[0];
        const int b = piece.corners[next - 1];
        const int c = piece.corners[next];
        if (!keep || keep((mesh.uvs[a] + mesh.uvs[b] + mesh.uvs[c]) / 3)) {
            mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
        }
    }
}

}  // namespace

void UvMesh::LineCut(Vector2 start, Vector2 direction, const Filter& keep) {
    const std::vector<int> uncut = std::exchange(triangles, {});
    for (size_t first = 0; first + 3 <= uncut.size(); first += 3) {
        Piece left;
        Piece right;
        for (size_t edge = 0; edge < 3; ++edge) {
            const int corner = uncut[first + edge];
            const Vector2 from = uvs[corner];
            const Vector2 to = uvs[uncut[first + (edge + 1) % 3]];
            const float fromSide = Cross(direction, from - start);
            const float toSide = Cross(direction, to - start);
            // A corner exactly on the line belongs to both pieces.
            if (fromSide <= 0) {
                left.Add(corner);
            }
            if (fromSide >= 0) {
                right.Add(corner);
            }
            if (fromSide * toSide < 0) {
                // Both pieces share the new point, whose index is the size before it is added.
                // Sides of 2 and -6 put it a quarter of the way along the edge.
                left.Add(static_cast<int>(uvs.size()));
                right.Add(static_cast<int>(uvs.size()));
                uvs.push_back(from + (to - from) * (fromSide / (fromSide - toSide)));
            }
        }
        AddFan(*this, left, keep);
        AddFan(*this, right, keep);
    }
}
