/*
 * Owns the off-screen texture that frames are drawn into, reads pixels back from it, and finishes
 * the frame. Present saves the queued screenshots first, then stretches the picture onto the
 * window and swaps. Without a window surface it just flushes GL, provided that the graphics device
 * has started.
 */
#include "engine/graphics/BackBuffer.h"

#include "engine/base/Files.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/internal/target/Surface.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "engine/scene/FrameLoop.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::string> s_screenshotPaths;

void ShowInWindow(RenderTexture& picture) {
    picture.GetSurface().BindForReading();
    const gl::FramebufferDetour detour(0);
    const Vector2Int size = Window::DrawableSize();
    glBlitFramebuffer(0, 0, picture.Width(), picture.Height(), 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    Window::Swap();
}

}  // namespace

RenderTexture& BackBuffer::GetTexture() {
    static Handle<RenderTexture> texture;
    if (!texture) {
        texture = CreateObject<RenderTexture>();
        texture->SetName("Back buffer");
    }
    texture->SetDescriptor(
        {.width = Screen::Width(), .height = Screen::Height(), .depthBufferBits = 24, .sRGB = false});
    return *texture;
}

Bitmap BackBuffer::ReadPixels() {
    Bitmap pixels = GetTexture().ReadPixels(0, 0, Screen::Width(), Screen::Height());
    const std::span<uint8_t> bytes = pixels.Bytes();
    // Alpha is the last of each pixel's four bytes, so a picture of two pixels has it at 3 and 7.
    for (size_t alpha = 3; alpha < bytes.size(); alpha += 4) {
        bytes[alpha] = UINT8_MAX;
    }
    return pixels;
}

Color32 BackBuffer::ReadPixel(int x, int y) {
    return GetTexture().ReadPixels(x, y, 1, 1).GetPixel(0, 0).WithAlpha(1);
}

void BackBuffer::SavePng(const std::string& path) {
    Files::Replace(path, EncodePng(ReadPixels()));
}

void BackBuffer::CaptureScreenshot(const std::string& path) {
    s_screenshotPaths.push_back(path);
}

void BackBuffer::Present() {
    // The queue is emptied before the first file is written. A path whose save fails is therefore
    // not tried again, and one that is queued during saving waits for the next call.
    for (const std::string& path : std::exchange(s_screenshotPaths, {})) {
        Guarded("BackBuffer.CaptureScreenshot", [&] { SavePng(path); });
    }
    if (Window::IsOpen() && gl::HasWindowSurface()) {
        ShowInWindow(GetTexture());
    } else if (GraphicsDevice::IsStarted()) {
        glFlush();
    }
}

void BackBuffer::Describe(ClassBuilder<BackBuffer>& type) {
    type.Method("ReadPixel", &ReadPixel, Scripted).Method("CaptureScreenshot", &CaptureScreenshot, Scripted);
}

}  // namespace engine
