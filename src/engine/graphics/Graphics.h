#pragma once

#include "engine/graphics/CommandBuffer.h"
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
    /// Clears the active render texture. The colour is linear.
    static void Clear(bool depth, bool color, const Color& background);
    static void ExecuteCommandBuffer(const CommandBuffer& commands);
    /// Every pass of each draw, in order, over the window's picture and with a fresh depth and stencil. World space is
    /// the window's pixels. For a step in `Phase::Render` of an order above 1, which is the cameras', or in
    /// `Phase::Gui`.
    static void DrawOverlay(std::span<const DrawCall> draws);

    /// How many have been made since the start.
    static int64_t DrawCallCount();
};

}  // namespace engine
