/*
 * Sets up an orthographic camera that maps one world unit to one pixel, makes materials and quads
 * for it to draw, and reads the drawn pixels back. A test builds a Stage, adds quads, runs a frame
 * and only then reads, because the reading functions draw nothing themselves. The camera is the
 * only thing a Stage object holds; the rest is static and works on the engine's global screen.
 */
#include "tests/engine/graphics/support/Stage.h"

#include "engine/base/Files.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/drawing/Primitives.h"
#include "engine/scene/FrameLoop.h"

#include <cstdlib>

namespace test {

using namespace engine;

namespace {

constexpr float kHalfDepth = 100;

MATCHER_P2(HasChannelsNear, expected, steps, "looks like #" + expected.ToHtmlRGB()) {
    if (result_listener->IsInterested()) {
        *result_listener << "which is #" << arg.ToHtmlRGB();
    }
    const Vector3 difference = Vector3::Abs((arg - expected).ToVector4().XYZ());
    // The half step leaves room for rounding: with steps = 2 a channel may be off by 2.5 / 255.
    // Alpha was dropped by XYZ(), so it is never compared.
    return Mathf::Max(difference.x, difference.y, difference.z) * 255 <= steps + 0.5f;
}

}  // namespace

Stage::Stage(int width, int height) {
    Screen::SetDisplaySize(width, height);
    // All of it, whatever share of the display an earlier test in the process chose. A window keeps its own size.
    if (!Window::IsOpen()) {
        Screen::SetResolution(width, height, false);
    }
    const Handle<GameObject> object = GameObject::Create("Stage camera");
    object->SetTag("MainCamera");
    object->GetTransform()->SetPosition({width / 2.0f, height / 2.0f, -kHalfDepth});
    m_camera = object->AddComponent<Camera>();
    m_camera->SetOrthographic(true);
    // This size is half the height of the view. At 64 pixels the camera stands at y = 32 and sees
    // 32 either way, so world y runs from 0 to 64 like the pixels.
    m_camera->SetOrthographicSize(height / 2.0f);
    m_camera->SetFarClipPlane(2 * kHalfDepth);
    m_camera->SetClearFlags(CameraClearFlags::SolidColor);
    m_camera->SetBackgroundColor(Color::Black());
}

Material& Stage::Solid(const Color& color) {
    Material& material = *CreateObject<Material>(Shader::Find("Engine/Unlit"));
    material.SetMainColor(color);
    if (color.a < 1) {
        material.SetInt("_SrcBlend", static_cast<int>(BlendMode::SrcAlpha));
        material.SetInt("_DstBlend", static_cast<int>(BlendMode::OneMinusSrcAlpha));
        // A see-through surface must not write depth, or it would hide what lies behind it and is
        // drawn later.
        material.SetInt("_ZWrite", 0);
        material.SetRenderQueue(RenderQueue::kTransparent);
    }
    return material;
}

Material& Stage::MaterialOf(std::string_view shader) {
    return *CreateObject<Material>(&Shader::FromText(shader));
}

MeshRenderer& Stage::AddQuad(const Rect& area, Material& material, float z) {
    const Handle<GameObject> quad = CreatePrimitive(PrimitiveType::Quad);
    // The pose alone fits the quad to the area: its centre goes to the area's centre, and its
    // scale is the area's size.
    quad->GetTransform()->SetLocalPose(Vector3(area.Center(), z), {}, Vector3(area.Size(), 1));
    MeshRenderer& renderer = *quad->GetComponent<MeshRenderer>();
    renderer.SetSharedMaterial(&material);
    return renderer;
}

void Stage::RunFrame() {
    FrameLoop::RunFrame(1.0 / 60);
}

Color Stage::Pixel(int x, int y) {
    return BackBuffer::ReadPixel(x, y);
}

int Stage::CountPixels(const Color& color) {
    const Bitmap picture = BackBuffer::ReadPixels();
    const testing::Matcher<Color> matcher = LooksLike(color);
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            count += matcher.Matches(picture.GetPixel(x, y));
        }
    }
    return count;
}

void Stage::Screenshot(std::string_view name) {
    if (const char* folder = std::getenv("BRASK_SCREENSHOTS")) {
        BackBuffer::SavePng(Files::Join(folder, name) + ".png");
    }
}

testing::Matcher<Color> LooksLike(const Color& expected, int steps) {
    return HasChannelsNear(expected, steps);
}

}  // namespace test
