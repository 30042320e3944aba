#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Texture2D;
}

namespace PlotEditor {

/// Draws two one-pixel guide lines where a target aspect ratio meets the screen: two columns when the screen is wider,
/// two rows when it is taller, none when they agree.
class PlotScreenLine : public engine::Behaviour {
    BRASK_CLASS(PlotScreenLine, engine::Behaviour)

public:
    /// Makes the object "Line" with the lines on first use, then gives it the aspect of `size` and the colour.
    static void Init(const engine::Vector2& size, const engine::Color& color);
    void SetData(const engine::Vector2& size, const engine::Color& color);

    /// The single instance.
    static inline engine::Handle<PlotScreenLine> line;

    int width = 0;
    int height = 0;
    float aspect = 0;
    bool drawLine = true;
    engine::Handle<engine::Texture2D> t;
    /// Screen pixels from the top left.
    engine::Rect rect1;
    engine::Rect rect2;

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    void Refresh();
};

}  // namespace PlotEditor
