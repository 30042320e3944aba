#pragma once

#include "engine/gui/Gui.h"

namespace engine {

/// Sizes that a laid-out control or group is held to; 0 leaves one free.
struct GuiOptions {
    BRASK_RECORD(GuiOptions)

    float width = 0;
    float height = 0;

    bool operator==(const GuiOptions&) const = default;
};

/// The controls of `Gui`, placed one after another: in a column from the top left of the screen, of the window
/// being drawn, or of an area; in a row between `BeginHorizontal` and `EndHorizontal`. In a column a control is
/// as wide as the column, in a row as wide as its text; both are as high as their text. The style's fixed sizes,
/// then the options, hold over that. Groups are as large as what was placed in them, and take their place in
/// the group around them when they end. Layout is worked out while drawing, in one pass.
class GuiLayout {
    BRASK_CLASS(GuiLayout)

public:
    /// Pixels between neighbours.
    static constexpr float kSpacing = 4;

    static void Label(std::string_view text, const GuiStyle& style = {}, const GuiOptions& options = {});
    static void Box(std::string_view text, const GuiStyle& style = Gui::BoxStyle(), const GuiOptions& options = {});
    static bool Button(std::string_view text, const GuiStyle& style = Gui::ButtonStyle(),
                       const GuiOptions& options = {});
    static bool Toggle(bool value, std::string_view text, const GuiStyle& style = {}, const GuiOptions& options = {});
    static std::string TextField(std::string_view text, const GuiStyle& style = Gui::TextFieldStyle(),
                                 const GuiOptions& options = {});
    /// At its own size, unless the options say otherwise.
    static void DrawTexture(Handle<Texture> texture, const GuiOptions& options = {});
    /// Empty pixels along the group: down in a column, right in a row.
    static void Space(float pixels);

    static void BeginHorizontal(const GuiOptions& options = {});
    static void EndHorizontal();
    static void BeginVertical(const GuiOptions& options = {});
    static void EndVertical();

    /// A column at a fixed rectangle of its own, outside the flow around it. The style's background fills it.
    static void BeginArea(const Rect& area, const GuiStyle& style = GuiStyle());
    static void EndArea();

    /// A scroll view that takes the group's remaining room, or the options' size, and whose content is the column
    /// placed in it. The content's size is the one it had in the pass before.
    static Vector2 BeginScrollView(Vector2 scroll, const GuiOptions& options = {});
    static void EndScrollView();

    /// The place that the next control of this size would get, taken from the group.
    static Rect GetRect(Vector2 size, const GuiOptions& options = {});
};

}  // namespace engine
