/*
 * Clears and refills the state that the effects share while one camera is drawn. Reset comes
 * first, then SetCamera supplies the sizes, and command must be set before a temporary is asked
 * for, since GetScreenSpaceTemporaryRT records into it without a check.
 */
#include "render/post/core/PostProcessRenderContext.h"

using namespace engine;

namespace PostProcessing {

void PostProcessRenderContext::Reset() {
    m_Camera = nullptr;
    width = 0;
    height = 0;
    screenWidth = 0;
    screenHeight = 0;
    m_sourceDescriptor = {};
    stereoActive = false;
    isSceneView = false;
    physicalCamera = false;
    flip = false;
    command = nullptr;
    source = RenderTarget(0);
    depth = RenderTarget(0);
    optimalSource = RenderTarget(0);
    hasOptimalSource = false;
    destination = RenderTarget(0);
    sourceFormat = RenderTextureFormat::Default;
    resources = nullptr;
    propertySheets = nullptr;
    uberSheet = nullptr;
    uberSheetFilter = nullptr;
    autoExposureTexture = nullptr;
    bloomBufferNameIDs.clear();
    strokeBlurBufferNameIDs.clear();
    // Goes back to kNoBuffer, so that an id left during one camera is not taken for a buffer of
    // the next.
    radialBlurBufferNameID = kNoBuffer;
    waterEffectBufferNameID = kNoBuffer;
    heightFogBufferNameID = kNoBuffer;
    freezeBufferNameID = kNoBuffer;
    waterDropBufferNameID = kNoBuffer;
    lightShaftBufferNameID = kNoBuffer;
    userData.clear();
}

void PostProcessRenderContext::SetCamera(Handle<Camera> value) {
    m_Camera = value;
    // Without a camera the sizes stay as they were, which is 0 straight after Reset.
    if (!value) {
        return;
    }
    width = value->PixelWidth();
    height = value->PixelHeight();
    screenWidth = width;
    screenHeight = height;
    m_sourceDescriptor.width = width;
    m_sourceDescriptor.height = height;
    stereoActive = false;
}

void PostProcessRenderContext::GetScreenSpaceTemporaryRT(ShaderName name, int depthBufferBits,
                                                         RenderTextureFormat format, FilterMode filter,
                                                         int widthOverride, int heightOverride) const {
    // Works on a copy, so the format and size of one temporary do not leak into the next.
    RenderTextureDescriptor descriptor = m_sourceDescriptor;
    // Each axis falls back by itself: in a 1920 by 1080 context, overrides of 960 and 0 give 960
    // by 1080.
    descriptor.width = widthOverride > 0 ? widthOverride : width;
    descriptor.height = heightOverride > 0 ? heightOverride : height;
    descriptor.depthBufferBits = depthBufferBits;
    descriptor.colorFormat = format;
    descriptor.msaaSamples = 1;
    descriptor.useMipMap = false;
    command->GetTemporaryRT(name, descriptor, filter);
}

}  // namespace PostProcessing
