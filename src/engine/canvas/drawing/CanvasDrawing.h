#pragma once

/// Gets the batches of all canvases onto the screen.
namespace engine::CanvasDrawing {

/// Brings the batches up to date, and hands those of camera and world canvases to the render pipeline.
void Update();
/// After the cameras.
void DrawOverlays();

}  // namespace engine::CanvasDrawing
