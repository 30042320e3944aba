#pragma once

#include "engine/canvas/immediate/GuiStyle.h"
#include "engine/math/Rect.h"
#include "engine/object/Handle.h"

#include <string>
#include <string_view>

namespace engine {

class Texture;

/// Immediate-mode controls for developers' overlays. Call them from `OnGUI`, which runs once a frame; elsewhere they
/// throw. Rectangles are screen pixels from the top left. They are drawn in order, over all canvases, and take a tap
/// without keeping it from those. Of overlapping controls the first gets it.
class Gui {
    BRASK_CLASS(Gui)

public:
    // The usual looks, to copy and change.
    static GuiStyle BoxStyle();
    static GuiStyle ButtonStyle();
    static GuiStyle TextFieldStyle();

    static void Label(const Rect& area, std::string_view text, const GuiStyle& style = {});
    static void Box(const Rect& area, std::string_view text, const GuiStyle& style = BoxStyle());
    /// Stretched over the area.
    static void DrawTexture(const Rect& area, Handle<Texture> texture);

    /// True in the frame in which a press on it is released on it. With `GuiStyle()` and no text it is invisible.
    static bool Button(const Rect& area, std::string_view text, const GuiStyle& style = ButtonStyle());
    // These return the value to pass in the next frame.
    static bool Toggle(const Rect& area, bool value, std::string_view text, const GuiStyle& style = {});
    /// It has the keyboard from a press on it until Return, Escape or a press elsewhere. It is known by its area.
    static std::string TextField(const Rect& area, std::string_view text, const GuiStyle& style = TextFieldStyle());

    /// Until `EndScrollView`, rectangles count from the content's top left and are cut to `area`. Dragging and the
    /// wheel scroll it. `scroll`, and the result, is the point of the content that lies at the area's top left.
    static Vector2 BeginScrollView(const Rect& area, Vector2 scroll, Vector2 contentSize);
    static void EndScrollView();

    /// For the frame loop, around the `OnGUI` calls.
    static void BeginPass();
    static void EndPass();
};

}  // namespace engine
