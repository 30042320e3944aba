/*
 * Turns the frame's debug lines into one mesh of quads in screen pixels and submits it as a single
 * overlay draw. Each line is cut at the main camera's near plane, projected, and widened into four
 * vertices, which are appended to shared buffers. The mesh and material outlive the frame; the
 * mesh's data is replaced whenever there is something to draw.
 */
#include "engine/graphics/drawing/DebugLineOverlay.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Plane.h"
#include "engine/scene/DebugLines.h"

namespace engine {
namespace {

/// Leaves out what is behind the near plane.
void AddLine(const DebugLines::Line& line, const Camera& camera, MeshData& quads) {
    const Transform& eye = *camera.GetTransform();
    const Plane near(eye.Forward(), eye.Position() + eye.Forward() * camera.NearClipPlane());
    const float fromSide = near.GetDistanceToPoint(line.from);
    const float toSide = near.GetDistanceToPoint(line.to);
    if (fromSide < 0 && toSide < 0) {
        return;
    }
    // A point behind the eye has no usable projection, so that end moves to the near plane. With
    // distances -1 and 3, the crossing lies a quarter of the way along.
    const Vector3 crossing = Vector3::Lerp(line.from, line.to, Mathf::InverseLerp(fromSide, toSide, 0));
    const Vector3 from = camera.WorldToScreenPoint(fromSide < 0 ? crossing : line.from).WithZ(0);
    const Vector3 to = camera.WorldToScreenPoint(toSide < 0 ? crossing : line.to).WithZ(0);
    // Half a pixel to either side of the line makes the quad one pixel wide.
    const Vector3 left = Vector3::Cross(Vector3::Forward(), to - from).Normalized() / 2;

    const int first = static_cast<int>(quads.vertices.size());
    quads.vertices.insert(quads.vertices.end(), {from - left, from + left, to + left, to - left});
    quads.colors.insert(quads.colors.end(), 4, line.color.Linear());
    quads.indices.insert(quads.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

void DrawDebugLines() {
    static Handle<Mesh> mesh;
    static Handle<Material> material;
    const Handle<Camera> camera = Camera::Main();
    if (DebugLines::OfThisFrame().empty() || !DebugLines::AreShown() || !camera || camera->TargetTexture()) {
        return;
    }
    MeshData quads;
    for (const DebugLines::Line& line : DebugLines::OfThisFrame()) {
        AddLine(line, *camera, quads);
    }
    quads.subMeshes = {{0, static_cast<int>(quads.indices.size())}};
    if (!mesh || !material) {
        mesh = CreateObject<Mesh>();
        material = CreateObject<Material>(Shader::Find("Engine/Unlit"));
    }
    mesh->SetData(std::move(quads));
    const DrawCall draw = {.mesh = mesh, .material = material};
    Graphics::DrawOverlay({&draw, 1});
}

}  // namespace engine
