#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "tests/engine/math/support/Near.h"

#include <gmock/gmock.h>

#include <string_view>

namespace test {

/// A small screen, and a main camera that shows world x and y as its pixels on black. The camera stands at z = -100 and
/// sees as far as z = 100. Tests that bring their own camera can still use the static functions.
class Stage {
public:
    explicit Stage(int width = 64, int height = 64);

    engine::Camera& GetCamera() const { return *m_camera; }

    /// Unlit. A colour that is not opaque is blended, in the transparent queue.
    static engine::Material& Solid(const engine::Color& color);
    /// With a shader made from this text.
    static engine::Material& MaterialOf(std::string_view shader);
    /// A quad over `area` that faces the camera.
    static engine::MeshRenderer& AddQuad(const engine::Rect& area, engine::Material& material, float z = 0);

    /// Runs one frame of a sixtieth of a second.
    static void RunFrame();
    /// Of the window, from the bottom left, in sRGB.
    static engine::Color Pixel(int x, int y);
    /// How many of the window's pixels look like this.
    static int CountPixels(const engine::Color& color);
    /// Saves the window as NAME.png in the folder that the variable BRASK_SCREENSHOTS names, if it names one.
    static void Screenshot(std::string_view name);

private:
    engine::Handle<engine::Camera> m_camera;
};

/// Red, green and blue are each within `steps` of 255.
testing::Matcher<engine::Color> LooksLike(const engine::Color& expected, int steps = 2);

}  // namespace test
