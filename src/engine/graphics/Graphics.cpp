/*
 * Entry points for drawing without a renderer, in two groups. The mesh draws are recorded in
 * `MeshDraws` with world bounds and drawn later, while `Blit`, `DrawTexture`, `Clear`,
 * `ExecuteCommandBuffer` and `DrawOverlay` act at once. The drawing matrix is state shared by
 * `PushMatrix`, `PopMatrix` and `LoadPixelMatrix`, and `DrawTexture` is what reads it.
 */
#include "engine/graphics/Graphics.h"

#include "engine/base/Error.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/internal/draw/ActiveView.h"
#include "engine/graphics/internal/draw/Commands.h"
#include "engine/graphics/internal/draw/ObjectDraw.h"
#include "engine/graphics/internal/draw/SceneDrawer.h"
#include "engine/graphics/internal/scene/Geometry.h"
#include "engine/graphics/internal/scene/MeshDraws.h"
#include "engine/graphics/internal/target/ActiveTarget.h"
#include "engine/object/MathTypes.h"

#include <optional>
#include <vector>

namespace engine {
namespace {

/// The drawing matrix of `DrawTexture`, from its units to clip space; unset, it is the active target's pixels.
struct DrawingMatrix {
    std::optional<Matrix4x4> current;
    // The entries are optional too: a push made while no matrix is set restores that unset state,
    // so pixels of the then active target apply again, not those of the target at the time of the
    // push.
    std::vector<std::optional<Matrix4x4>> saved;
};

DrawingMatrix& Drawing() {
    static DrawingMatrix matrix;
    return matrix;
}

// The pixel fallback is worked out on each call, so it follows a change of target. On a target 200
// pixels wide, x = 50 becomes -0.5 in clip space.
Matrix4x4 UnitsToClip() {
    if (Drawing().current) {
        return *Drawing().current;
    }
    const RenderTexture& target = ActiveTarget::ColorTexture();
    return Matrix4x4::Ortho(0, static_cast<float>(target.Width()), 0, static_cast<float>(target.Height()), -1, 1);
}

// Flattens the options into plain arguments for `Describe`. Scripts can choose the layer and the
// camera; property block and shadow settings stay at the defaults of `MeshDrawOptions`.
void DrawMeshForScript(const Mesh& mesh, const Matrix4x4& objectToWorld, const Material& material, int layer,
                       Handle<Camera> camera, int subMesh) {
    Graphics::DrawMesh(mesh, subMesh, material, objectToWorld, {.layer = layer, .camera = camera});
}

}  // namespace

// The world bounds are taken from the mesh's bounds at the time of the call.
void Graphics::DrawMesh(const Mesh& mesh, int subMesh, const Material& material, const Matrix4x4& objectToWorld,
                        const MeshDrawOptions& options) {
    MeshDraw& draw = MeshDraws::Instance().Add(mesh, subMesh, material, options);
    draw.objectToWorld = objectToWorld;
    draw.bounds = mesh.GetBounds().Transformed(objectToWorld);
}

// The bounds enclose the mesh at every instance, as the draw is culled as a whole. An empty span
// leaves them unset, and then nothing is recorded. The matrices are copied, so the caller's span
// may end after the call.
void Graphics::DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material,
                                 std::span<const Matrix4x4> instances, const MeshDrawOptions& options) {
    std::optional<Bounds> bounds;
    for (const Matrix4x4& instance : instances) {
        Encapsulate(bounds, mesh.GetBounds().Transformed(instance));
    }
    if (bounds) {
        MeshDraw& draw = MeshDraws::Instance().Add(mesh, subMesh, material, options);
        draw.instances.assign(instances.begin(), instances.end());
        draw.bounds = *bounds;
    }
}

// The caller must give the bounds, since the shader places the instances and they cannot be worked
// out here. The missing buffer is reported before `Add`, so that a throw leaves no half-filled
// draw behind. The recorded draw shares ownership of the buffer.
void Graphics::DrawMeshInstancedIndirect(const Mesh& mesh, const Material& material, const Bounds& bounds,
                                         std::shared_ptr<GraphicsBuffer> arguments, int byteOffset,
                                         const MeshDrawOptions& options) {
    if (!arguments) {
        throw Error("An indirect draw of '{}' needs a buffer of arguments.", mesh.Name());
    }
    MeshDraw& draw = MeshDraws::Instance().Add(mesh, 0, material, options);
    draw.bounds = bounds;
    draw.arguments = std::move(arguments);
    draw.argumentsOffset = byteOffset;
}

void Graphics::Blit(Handle<Texture> source, Handle<RenderTexture> destination, Handle<Material> material, int pass) {
    RenderTexture& target = destination.IsSet() ? *destination : BackBuffer::GetTexture();
    ActiveTarget::Bind(target);
    command::Run({source, &target, material, pass});
}

// Only two opposite corners are transformed, which is enough because the matrices come from
// `Ortho` and keep the rectangle's sides parallel to the axes. After `LoadPixelMatrix(0, 100, 100,
// 0)`, the rectangle (0, 0, 50, 50) has corners (-1, 1) and (0, 0), which are sorted by y into
// (-1, 0) and (0, 1). The x values are not sorted.
void Graphics::DrawTexture(const Rect& rect, Handle<Texture> texture, Handle<Material> material, int pass) {
    const Matrix4x4 toClip = UnitsToClip();
    const Vector3 a = toClip.MultiplyPoint({rect.x, rect.y, 0});
    const Vector3 b = toClip.MultiplyPoint({rect.x + rect.width, rect.y + rect.height, 0});
    // The corner nearer the top in clip space takes the texture's top row, whichever way the units run.
    const Vector2 clipMin(a.x, a.y < b.y ? a.y : b.y);
    const Vector2 clipMax(b.x, a.y < b.y ? b.y : a.y);
    command::RunRect(texture.IsSet() ? texture.Get() : nullptr, clipMin, clipMax, material, pass);
}

void Graphics::PushMatrix() {
    Drawing().saved.push_back(Drawing().current);
}

void Graphics::PopMatrix() {
    if (Drawing().saved.empty()) {
        throw Error("Graphics.PopMatrix has no drawing matrix to restore: each PopMatrix needs an earlier PushMatrix.");
    }
    Drawing().current = Drawing().saved.back();
    Drawing().saved.pop_back();
}

// Replaces the current matrix without saving it. Equal edges would make the projection divide by
// zero. Reversed edges are allowed: bottom 100 and top 0 make y run downwards.
void Graphics::LoadPixelMatrix(float left, float right, float bottom, float top) {
    if (left == right || bottom == top) {
        throw Error(
            "Graphics.LoadPixelMatrix needs a width and a height: left {0} and right {1}, bottom {2} and top {3}.",
            left, right, bottom, top);
    }
    Drawing().current = Matrix4x4::Ortho(left, right, bottom, top, -1, 1);
}

void Graphics::Clear(bool depth, bool color, const Color& background) {
    ActiveTarget::Clear(depth, color, background);
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& commands) {
    commands.Commands().Run();
}

void Graphics::DrawOverlay(std::span<const DrawCall> draws) {
    // Without draws the target's depth and stencil stay as they were, since the clear below is not
    // reached.
    if (draws.empty()) {
        return;
    }
    ActiveView::SetPixelSpace();
    ActiveTarget::Clear(true, false, {});
    // Named so that it lives through the whole loop; an unnamed temporary would end on this line.
    const ActiveTarget::Drawing drawing;
    for (const DrawCall& draw : draws) {
        // An entry that lacks a mesh or material is passed over, and the rest are still drawn.
        if (draw.mesh && draw.material) {
            gl::DrawPasses(draw, CommandBuffer::kAllPasses);
        }
    }
}

int64_t Graphics::DrawCallCount() {
    return gl::DrawCallCount();
}

MergedMeshes Graphics::KeptMergedMeshes() {
    return SceneDrawer::KeptMeshes();
}

// Each `Defaults` belongs to the method named before it and fills its last parameters: for
// `DrawMesh` these are layer, camera and sub-mesh.
void Graphics::Describe(ClassBuilder<Graphics>& type) {
    type.Method("DrawMesh", &DrawMeshForScript, Scripted)
        .Defaults({0, nullptr, 0})
        .Method("Blit", &Blit, Scripted)
        .Defaults({nullptr, CommandBuffer::kAllPasses})
        .Method("Clear", &Clear, Scripted)
        .Method("DrawCallCount", &DrawCallCount, Scripted)
        .Method("DrawTexture", &DrawTexture, Scripted)
        .Defaults({nullptr, CommandBuffer::kAllPasses})
        .Method("PushMatrix", &PushMatrix, Scripted)
        .Method("PopMatrix", &PopMatrix, Scripted)
        .Method("LoadPixelMatrix", &LoadPixelMatrix, Scripted)
        .Field("invertCulling", &invertCulling, Scripted);
}

}  // namespace engine
