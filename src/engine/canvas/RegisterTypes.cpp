/*
 * Makes the canvas module known to the engine: its classes, its two frame steps, its importers and
 * the listener for rebuilt font textures. RegisterTypes is the entry point and runs one function
 * per area, so that types and the hooks they need are set up together. Nothing here remembers an
 * earlier call, so the module is to be registered once.
 */
#include "engine/canvas/RegisterTypes.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/canvas/PolygonCollider2D.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/controls/Scrollbar.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/controls/ToggleGroup.h"
#include "engine/canvas/drawing/CanvasDrawing.h"
#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/events/EventTrigger.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/events/InputModules.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/graphics/Shadow.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/layout/ContentSizeFitter.h"
#include "engine/canvas/layout/GridLayoutGroup.h"
#include "engine/canvas/layout/LayoutRebuilder.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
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

// Overlays belong on top of the camera images, so their step has to stay behind those of the
// cameras in the render phase.
constexpr int kAfterCameras = 2;

void RegisterCanvases() {
    Register<RectTransform, RectTransformUtility, Canvas, CanvasScaler, CanvasGroup, LayoutRebuilder>();
    FrameLoop::AddStep(Phase::Canvas, &CanvasUpdateRegistry::PerformUpdate);
    FrameLoop::AddStep(Phase::Render, &CanvasDrawing::DrawOverlays, kAfterCameras);
}

void RegisterGraphics() {
    Register<Sprite, VertexHelper, Image, RawImage, TextGraphic, Shadow, Outline, Mask, RectMask2D, SoftMask>();
    // The handler is subscribed once for the class, not once per text graphic.
    Font::TextureRebuilt() += &TextGraphic::OnFontTextureRebuilt;
    for (const std::string_view extension : {".png", ".jpg", ".jpeg"}) {
        Importers::Add(extension, ImportSprite);
    }
    // An atlas has an importer of its own, while the image extensions above share one.
    Importers::Add(".atlas", ImportAtlas);
}

void RegisterLayout() {
    // LayoutRebuilder is not in this list because RegisterCanvases has it.
    Register<LayoutUtility, LayoutElement, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup,
             ContentSizeFitter>();
}

void RegisterEvents() {
    Register<RaycastResult, PointerEventData, AxisEventData, EventSystem, TouchInputModule, StandardInputModule,
             GraphicRaycaster, EventTrigger, PolygonCollider2D>();
}

void RegisterControls() {
    // DropdownItem is not listed, as its class is declared within Dropdown.cpp and cannot be named
    // here.
    Register<ColorBlock, SpriteState, Button, Toggle, ToggleGroup, Slider, Scrollbar, ScrollRect, Dropdown,
             InputField>();
}

}  // namespace

void RegisterTypes() {
    RegisterCanvases();
    RegisterGraphics();
    RegisterLayout();
    RegisterEvents();
    RegisterControls();
}

}  // namespace brask::canvas
