#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Renderer.h"

#include <memory>
#include <span>

namespace engine {

/// How a one-frame draw takes part in the frame.
struct MeshDrawOptions {
    int layer = 0;
    Handle<Camera> camera;                              ///< Null for all.
    const MaterialPropertyBlock* properties = nullptr;  ///< Copied.
    ShadowCastingMode castShadows = ShadowCastingMode::On;
    bool receiveShadows = true;
};

/// The meshes that drawing keeps of its own: a run of small meshes merged into one for drawing is kept while later
/// frames draw the same run, and freed once none has drawn it for a few frames.
struct MergedMeshes {
    int meshes = 0;
    /// The runs that the last frames drew, of which the meshes are kept: never fewer than `meshes`.
    int runsDrawnLately = 0;
    /// The GL objects of those meshes, which are among `GraphicsDevice::ObjectCounts`.
    GpuObjectCounts gpuObjects;
};

/// Drawing without a renderer.
class Graphics {
    BRASK_CLASS(Graphics)

public:
    // These are culled, sorted and drawn like renderers, the next time that a frame is drawn.
    static void DrawMesh(const Mesh& mesh, int subMesh, const Material& material, const Matrix4x4& objectToWorld,
                         const MeshDrawOptions& options = {});
    /// One draw call, culled as a whole. Shaders see the keyword "INSTANCING" and the matrices in "_Instances".
    static void DrawMeshInstanced(const Mesh& mesh, int subMesh, const Material& material,
                                  std::span<const Matrix4x4> instances, const MeshDrawOptions& options = {});
    /// `arguments` says at `byteOffset` which indices to draw and how often; the shader places the instances.
    static void DrawMeshInstancedIndirect(const Mesh& mesh, const Material& material, const Bounds& bounds,
                                          std::shared_ptr<GraphicsBuffer> arguments, int byteOffset = 0,
                                          const MeshDrawOptions& options = {});

    // These draw at once.
    /// As `CommandBuffer::Blit`. A null destination is the window.
    static void Blit(Handle<Texture> source, Handle<RenderTexture> destination, Handle<Material> material = {},
                     int pass = CommandBuffer::kAllPasses);
    /// Draws `texture` over `rect` into the active render texture, through one pass of the material (every pass with
    /// `kAllPasses`), or copies it without one. The rectangle is in the units of the drawing matrix, and the
    /// texture stands upright in it: its top row lies on the rectangle's edge nearer the matrix's top.
    static void DrawTexture(const Rect& rect, Handle<Texture> texture, Handle<Material> material = {},
                            int pass = CommandBuffer::kAllPasses);
    /// The drawing matrix starts as the active target's pixels from its bottom left. These save and restore it.
    static void PushMatrix();
    /// Throws when nothing was saved.
    static void PopMatrix();
    /// From now on the active target spans `left` to `right` and `bottom` to `top`, whatever its size in pixels.
    static void LoadPixelMatrix(float left, float right, float bottom, float top);
    /// Clears the active render texture. The colour is linear.
    static void Clear(bool depth, bool color, const Color& background);
    static void ExecuteCommandBuffer(const CommandBuffer& commands);
    /// Every pass of each draw, in order, over the window's picture and with a fresh depth and stencil. World space is
    /// the window's pixels. For a step in `Phase::Render` of an order above 1, which is the cameras', or in
    /// `Phase::Gui`.
    static void DrawOverlay(std::span<const DrawCall> draws);

    /// How many have been made since the start.
    static int64_t DrawCallCount();
    /// Among the live meshes and GL objects, what merged runs hold, so that a count of those can tell what the game
    /// made from what drawing keeps for the moment.
    static MergedMeshes KeptMergedMeshes();

    /// Swaps front and back faces for what is drawn, as a camera needs whose view is mirrored. Whoever switches it on
    /// switches it off again.
    static inline bool invertCulling = false;
};

}  // namespace engine
