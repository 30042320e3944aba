#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Transform.h"

namespace PostProcessing {

class PostProcessRenderContext;
class PropertySheet;

/// What many effects share: plain textures, the full-screen triangle and the blits that draw it.
class RuntimeUtilities {
    BRASK_CLASS(RuntimeUtilities)

public:
    static engine::Texture2D& whiteTexture() { return engine::Texture2D::WhiteTexture(); }
    static engine::Texture2D& blackTexture() { return engine::Texture2D::BlackTexture(); }
    static engine::Texture2D& transparentTexture();
    /// Stands in for a drip or turbulence texture that the resources lack: smooth noise, tiled.
    static engine::Texture2D& noiseTexture();
    /// In clip space: covers the target with one triangle.
    static engine::Handle<engine::Mesh> fullscreenTriangle();

    /// The flip of a draw into the destination, when `honourContext`; else the default of an intermediate one.
    static void ApplyFlip(const PostProcessRenderContext& context, engine::MaterialPropertyBlock& properties,
                          bool honourContext = false);
    static void BlitFullscreenTriangle(engine::CommandBuffer& cmd, engine::RenderTarget source,
                                       engine::RenderTarget destination, const PropertySheet& sheet, int pass,
                                       bool clear = false);
    static void BlitFullscreenTriangle(engine::CommandBuffer& cmd, engine::RenderTarget source,
                                       engine::RenderTarget destination, engine::RenderTarget depth,
                                       const PropertySheet& sheet, int pass, bool clear = false);
    static void BuiltinBlit(engine::CommandBuffer& cmd, engine::RenderTarget source, engine::RenderTarget destination,
                            engine::Handle<engine::Material> material, int pass = 0);
    /// "PostProcess - CopyStd", made once from the resources' shader. Null without one.
    static engine::Handle<engine::Material> CopyStdMaterialForPPLayer(const PostProcessRenderContext& context);

    static bool isFloatingPointFormat(engine::RenderTextureFormat format);

    /// Meant to centre the height fog's mask. The environment's fog-disperse effect sets it while its mask is on.
    static engine::Handle<engine::Transform> FogMaskTarget();
    static void SetFogMaskTarget(engine::Handle<engine::Transform> target);

private:
    static inline engine::Handle<engine::Transform> s_FogMaskTarget;
    static inline engine::Handle<engine::Material> s_CopyStdMaterial;
};

}  // namespace PostProcessing
