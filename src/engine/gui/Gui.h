#pragma once

#include "engine/gui/GuiStyle.h"
#include "engine/math/Rect.h"
#include "engine/object/Delegate.h"
#include "engine/object/Handle.h"

#include <string>
#include <string_view>

namespace engine {

class Material;
class Texture;

/// Immediate-mode controls for developers' overlays and windows. Call them from `OnGUI`, which runs once a frame;
/// elsewhere they throw. Rectangles are pixels from the top left of the screen, or of the window or scroll view
/// being drawn. They are drawn in order, over all canvases, and take a tap without keeping it from those. Of
/// overlapping controls the first gets it, except that a window lies above every control outside windows: a tap on a
/// window, where it stood in the pass before, reaches only the window's own controls. `GuiLayout` places controls
/// without rectangles.
class Gui {
    BRASK_CLASS(Gui)

public:
    // The usual looks, to copy and change.
    static GuiStyle BoxStyle();
    static GuiStyle ButtonStyle();
    static GuiStyle TextFieldStyle();
    static GuiStyle WindowStyle();

    /// Multiplies the colour of everything drawn after it is set. It stays from pass to pass until changed.
    static Color GetColor();
    static void SetColor(const Color& color);

    static void Label(const Rect& area, std::string_view text, const GuiStyle& style = {});
    static void Box(const Rect& area, std::string_view text, const GuiStyle& style = BoxStyle());
    /// Stretched over the area. With a material, its shader draws the texture as "_MainTex", without the clipping
    /// of scroll views and windows.
    static void DrawTexture(const Rect& area, Handle<Texture> texture, Handle<Material> material = nullptr);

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

    /// A movable panel with a title strip. `draw` runs at once with `id`, and draws the contents in the window's own
    /// rectangles and layout, cut to the window. A width or height of 0 fits the contents. Returns the rectangle to
    /// pass in the next frame: fitted, and moved by `DragWindow`. Windows are known by their ids.
    static Rect Window(int id, const Rect& area, const Action<int>& draw, std::string_view title,
                       const GuiStyle& style = WindowStyle());
    /// Inside a window's `draw`: a press on `strip` and a drag move the window.
    static void DragWindow(const Rect& strip);

    /// For the frame loop, around the `OnGUI` calls.
    static void BeginPass();
    static void EndPass();
};

}  // namespace engine
