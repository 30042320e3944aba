#include "engine/canvas/RegisterTypes.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/drawing/CanvasDrawing.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/graphics/Shadow.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/layout/LayoutRebuilder.h"
#include "engine/canvas/masks/SoftMask.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/canvas/sprites/SpriteImporters.h"
#include "engine/content/Importer.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/FrameLoop.h"
#include "engine/text/Font.h"

namespace brask::canvas {

using namespace engine;

namespace {

constexpr int kAfterCameras = 2;

void RegisterCanvases() {
    Register<RectTransform, RectTransformUtility, Canvas, CanvasScaler, CanvasGroup, LayoutRebuilder>();
    FrameLoop::AddStep(Phase::Canvas, &CanvasUpdateRegistry::PerformUpdate);
    FrameLoop::AddStep(Phase::Render, &CanvasDrawing::DrawOverlays, kAfterCameras);
}

void RegisterGraphics() {
    Register<Sprite, VertexHelper, Image, RawImage, TextGraphic, Shadow, Outline, Mask, RectMask2D, SoftMask>();
    Font::TextureRebuilt() += &TextGraphic::OnFontTextureRebuilt;
    for (const std::string_view extension : {".png", ".jpg", ".jpeg"}) {
        Importers::Add(extension, ImportSprite);
    }
    Importers::Add(".atlas", ImportAtlas);
}

}  // namespace

void RegisterTypes() {
    RegisterCanvases();
    RegisterGraphics();
}

}  // namespace brask::canvas
