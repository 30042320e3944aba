#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/object/ClassBuilder.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <gtest/gtest.h>

namespace test {

/// A screen of 100 x 100 pixels with an overlay canvas on black.
class CanvasFixture : public test::FreshSceneTest {
protected:
    CanvasFixture();
    void TearDown() override;

    /// `area` is from the parent's lower left corner. Without a parent it goes on the canvas.
    engine::RectTransform& AddRect(const engine::Rect& area, const engine::Component* parent = nullptr);
    engine::Image& AddImage(const engine::Rect& area, const engine::Color& color,
                            const engine::Component* parent = nullptr);

    template <class T>
    T& Add(const engine::Rect& area, const engine::Component* parent = nullptr) {
        return Attach<T>(AddRect(area, parent));
    }

    /// Adds a component beside another.
    template <class T>
    static T& Attach(const engine::Component& beside) {
        return *beside.GetGameObject()->AddComponent<T>();
    }

    /// A sprite with one texel for each letter of the rows, which run from the top down. Letters are those of `Look`,
    /// and a space is transparent.
    static engine::Sprite& MakeSprite(std::initializer_list<std::string_view> rows, const engine::Vector4& border = {});

    static void RunFrame();
    /// Runs a frame and names the colours at these pixels: k, r, g, b, y, c, m or w, and ? for any other.
    static std::string Look(std::initializer_list<engine::Vector2> pixels);

    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::Canvas> backdrop;
};

}  // namespace test
