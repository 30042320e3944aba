/*
 * Draws culled objects, shadow casters and the sky on whatever target is bound. Visible objects
 * and casters take the same path: a draw list made from the cull results is fed source by source
 * to a `SceneDrawer`, which `Finish` completes. The sky skips that path and is a single cube with
 * a matrix of its own.
 */
#include "engine/graphics/pipeline/RenderContext.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/Skybox.h"
#include "engine/graphics/internal/draw/ActiveView.h"
#include "engine/graphics/internal/draw/SceneDrawer.h"
#include "engine/graphics/internal/target/ActiveTarget.h"

namespace engine {
namespace {

/// Sees a unit cube from its centre, and puts it just short of the far plane.
Matrix4x4 SkyViewProjection(const Camera& camera) {
    constexpr float kAlmostFar = 1 - 1e-6f;
    Matrix4x4 view = camera.WorldToCameraMatrix();
    // Drops the camera's translation, so the cube stays centred on it wherever it moves.
    view.SetColumn(3, {0, 0, 0, 1});
    // Orthographic rays all share one direction and would show a single point of the sky, so a
    // perspective view replaces them. Its planes 1 and 2 have no effect, as the depth row is
    // overwritten next.
    Matrix4x4 projection = camera.IsOrthographic() ? Matrix4x4::Perspective(camera.FieldOfView(), camera.Aspect(), 1, 2)
                                                   : camera.ProjectionMatrix();
    // Makes z a fixed share of w, so that after the division every point has the same depth, 1 -
    // 1e-6, whatever its distance.
    projection.SetRow(2, projection.GetRow(3) * kAlmostFar);
    return projection * view;
}

}  // namespace

void RenderContext::SetupCameraProperties(Camera& camera) {
    ActiveView::SetCamera(&camera);
}

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& commands) {
    Graphics::ExecuteCommandBuffer(commands);
}

void RenderContext::DrawRenderers(const CullResults& results, const DrawSettings& settings,
                                  const FilterSettings& filter) {
    const DrawList& list = DrawList::Of(results);
    SceneDrawer& drawer = SceneDrawer::Begin(results, settings, filter);
    for (const DrawSource& source : list.Sources()) {
        drawer.Add(list, source);
    }
    drawer.Finish();
}

void RenderContext::DrawShadows(const CullResults& results, int lightIndex, const ShadowSplitData& split) {
    // Static because the settings keep only a span of it.
    static const ShaderName kTags[] = {"ShadowCaster"};
    const DrawSettings settings = {.passTags = kTags, .sorting = SortFlags::OptimizeStateChanges, .instancing = true};
    const CullingPlanes volume = results.SplitVolume(lightIndex, split);
    // The light index selects that light's casters, which may be out of view, in place of the
    // visible objects.
    const DrawList& list = DrawList::Of(results, lightIndex);
    SceneDrawer& drawer = SceneDrawer::Begin(results, settings, {});
    for (const DrawSource& source : list.Sources()) {
        // The list covers the light's whole caster volume, so each cascade or tile picks out its
        // own part here.
        if (volume.Intersects(source.bounds)) {
            drawer.Add(list, source, source.castsTwoSided);
        }
    }
    drawer.Finish();
}

void RenderContext::DrawSkybox(const Camera& camera) {
    static const ShaderName kViewProjection = "_ViewProjectionMatrix";
    static MaterialPropertyBlock values;
    const Material* sky = Skybox::SkyFor(camera);
    if (!sky) {
        return;
    }
    values.SetMatrix(kViewProjection, SkyViewProjection(camera));
    const DrawCall call = {.mesh = &Mesh::Primitive(PrimitiveType::Cube), .material = sky};
    const ActiveTarget::Drawing drawing;
    // The cube is seen from inside, so neither side is culled. Depth is not written, which leaves
    // the scene's own values for later passes.
    gl::DrawObject({.material = sky,
                    .engineValues = &values,
                    .state = {.depth = DepthState{.write = false}, .cull = CullMode::Off}},
                   call);
}

void RenderContext::Submit() {
    // There is no GL context to flush before the device has started. The flush does not wait for
    // the GPU to finish.
    if (GraphicsDevice::IsStarted()) {
        glFlush();
    }
}

}  // namespace engine
