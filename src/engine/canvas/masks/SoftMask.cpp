/*
 * Draws a mask graphic's mesh into a one-channel texture at half the canvas's resolution, and
 * binds that texture for whatever the mask fades. A nested mask reads the texture of the one
 * around it while it is painted, so masks must be painted from the outside in. The texture is made
 * on first request and afterwards only resized, which keeps handles to it valid.
 */
#include "engine/canvas/masks/SoftMask.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/drawing/UIMaterials.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
namespace {

/// A soft edge does not need every pixel.
constexpr float kBufferScale = 0.5f;
// Reaches equally far to both sides of depth 0, so elements that are tilted or moved in depth are
// not cut off.
constexpr float kOverlayDepth = 1000;

// Coverage needs one channel and is a plain number, so it is stored without sRGB. Sizes round up
// and never fall below 1: 1921 pixels give 961 texels.
RenderTextureDescriptor BufferFor(Vector2 viewSize) {
    return {.width = std::max(1, Mathf::CeilToInt(viewSize.x * kBufferScale)),
            .height = std::max(1, Mathf::CeilToInt(viewSize.y * kBufferScale)),
            .colorFormat = RenderTextureFormat::R8,
            .sRGB = false};
}

// The mask must line up with the view it fades, so it uses the canvas's camera if there is one.
// Otherwise it maps canvas pixels, with the origin at the lower left.
void LookAt(const Canvas& canvas, CommandBuffer& commands) {
    if (const Handle<Camera> camera = canvas.EventCamera()) {
        commands.SetViewProjectionMatrices(camera->WorldToCameraMatrix(), camera->ProjectionMatrix());
        return;
    }
    const Rect view = canvas.PixelRect();
    commands.SetViewProjectionMatrices({},
                                       Matrix4x4::Ortho(0, view.width, 0, view.height, -kOverlayDepth, kOverlayDepth));
}

}  // namespace

Handle<RenderTexture> SoftMask::SoftMaskBuffer() {
    if (!m_buffer) {
        // Begins with a single texel, so that there is a texture to hand out before the first
        // `Paint`.
        m_buffer = CreateObject<RenderTexture>(BufferFor(Vector2::One()));
        m_buffer->SetWrapMode(TextureWrapMode::Clamp);
    }
    return m_buffer;
}

void SoftMask::Apply(MaterialPropertyBlock& properties) {
    properties.SetTexture("_SoftMaskTex", SoftMaskBuffer());
    properties.SetVector("_MaskInteraction", Vector4::One());
    properties.SetKeyword("SOFTMASK", true);
}

void SoftMask::Paint(Graphic& graphic, SoftMask* outer) {
    const Canvas& canvas = *graphic.GetCanvas();
    // Set on every paint, so the texture follows a canvas that changes its size.
    SoftMaskBuffer()->SetDescriptor(BufferFor(canvas.PixelRect().Size()));
    MaterialPropertyBlock properties;
    properties.SetTexture("_MainTex", graphic.MainTexture());
    if (outer) {
        outer->Apply(properties);
    }
    // The shape comes from the graphic's renderer, whose mesh must be up to date by now.
    m_mesh.Add(graphic.GetCanvasRenderer().GetMesh());

    CommandBuffer commands("SoftMask");
    commands.SetRenderTarget(m_buffer);
    // Whatever the graphic does not reach keeps a coverage of 0.
    commands.ClearRenderTarget(false, true, Color::Clear());
    LookAt(canvas, commands);
    commands.DrawMesh(&m_mesh.Finish(), GetTransform()->LocalToWorldMatrix(), &UIMaterials::SoftMask(), 0,
                      CommandBuffer::kAllPasses, &properties);
    // The commands set a render target of their own, so the caller's active texture is remembered
    // and put back.
    const Handle<RenderTexture> active = RenderTexture::Active();
    Graphics::ExecuteCommandBuffer(commands);
    RenderTexture::SetActive(active);
}

void SoftMask::OnDestroy() {
    DestroyImmediate(m_buffer);
    DestroyImmediate(m_mesh.GetMesh());
}

void SoftMask::Describe(ClassBuilder<SoftMask>& type) {
    type.Property("softMaskBuffer", &SoftMask::SoftMaskBuffer, Scripted);
}

}  // namespace engine
