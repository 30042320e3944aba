/*
 * Makes the graphics types known to the registry and hooks drawing into the frame loop. The type
 * registrations come first; the steps then split a frame into drawing, debug lines and texture
 * streaming in the render phase, and `EndFrame` in the present phase.
 */
#include "engine/graphics/drawing/RegisterDrawingTypes.h"

#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Projector.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Skybox.h"
#include "engine/graphics/TextureStreaming.h"
#include "engine/graphics/culling/LODGroup.h"
#include "engine/graphics/drawing/DebugLineOverlay.h"
#include "engine/graphics/drawing/Primitives.h"
#include "engine/graphics/pipeline/FrameRendering.h"
#include "engine/graphics/pipeline/RenderPipeline.h"
#include "engine/scene/FrameLoop.h"

namespace brask::graphics {

void RegisterDrawingTypes() {
    using namespace engine;
    Register<RenderTextureDescriptor, RenderTexture, BackBuffer, Graphics, Camera, Skybox, Light, Projector>();
    Register<Renderer, MeshFilter, MeshRenderer, SkinnedMeshRenderer, LineRenderer, LOD, LODGroup>();
    Register<LightmapData, RenderSettings, QualitySettings, RenderPipelineAsset, GraphicsSettings, TextureMemory>();
    // Attaches the free function to `GameObject` under this name.
    Extend<GameObject>().Method("CreatePrimitive", &CreatePrimitive, Scripted);

    FrameLoop::AddStep(Phase::Render, &FrameRendering::RenderFrame);
    // The lines go over the main camera's picture, so this has to run after `RenderFrame`; drawn
    // earlier, they could be covered.
    FrameLoop::AddStep(Phase::Render, &DrawDebugLines);
    FrameLoop::AddStep(Phase::Render, &TextureStreaming::Update, 2);
    FrameLoop::AddStep(Phase::Present, &FrameRendering::EndFrame);
}

}  // namespace brask::graphics
