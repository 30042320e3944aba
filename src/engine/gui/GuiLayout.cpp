/*
 * Turns a run of control calls into rectangles and hands those of the controls to Gui. A text
 * control is measured first, then takes its place from the current group, whose cursor moves on
 * each time. Begin and end calls must nest: a row or column is pushed inside the current region
 * and placed in its outer group when it ends, while an area or a scroll view has a region of its
 * own. Groups and regions live in the shared state of GuiFrame, so the order of the calls is the
 * layout.
 */
#include "engine/gui/GuiLayout.h"

#include "engine/base/Error.h"
#include "engine/graphics/Texture.h"
#include "engine/gui/internal/GuiFrame.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kToggleBox = 16;
constexpr float kToggleGap = 4;

// Measures the text and takes its place in the current group. `extra` is room beside the text that
// wrapping cannot use: with 20 extra and 100 of text, a column 80 wide leaves the text 60 to wrap
// in.
Rect PlaceText(std::string_view text, const GuiStyle& style, const GuiOptions& options, Vector2 extra = {}) {
    const Vector2 fixed = GuiFrame::FixedSize(style, {options.width, options.height});
    Vector2 natural = GuiFrame::TextSize(text, style) + extra;
    // A column narrower than the text makes wrapped text taller.
    const float width = GuiFrame::PlacedWidth(natural.x, fixed.x, true);
    // In a row the width is the natural one unless a fixed size replaces it, so there only a
    // narrower fixed size makes text wrap.
    if (style.wordWrap && width < natural.x) {
        natural.y = GuiFrame::WrappedHeight(text, style, width - extra.x) + extra.y;
    }
    return GuiFrame::Place(natural, fixed, true);
}

/// Room left in the current group, from its cursor to its far edges.
Vector2 RoomLeft() {
    const GuiFrame::Group& group = GuiFrame::CurrentGroup();
    return group.area.Max() - group.cursor;
}

// Starts where the outer group's next control would go but leaves the outer cursor alone, since
// the size is known only in EndGroup. After a control that ends at y 30 in a column, the new group
// starts at 34, and Place later adds the same 4 to reach the same corner.
void BeginGroup(bool isHorizontal, const GuiOptions& options) {
    const GuiFrame::Group& outer = GuiFrame::CurrentGroup();
    Vector2 start = outer.cursor;
    // This gap must match the one in Place, or the group would be recorded away from where its
    // contents were drawn.
    if (!outer.isEmpty) {
        (outer.isHorizontal ? start.x : start.y) += GuiLayout::kSpacing;
    }
    const Vector2 room = outer.area.Max() - start;
    const Vector2 fixed(options.width, options.height);
    // Everything needed from `outer` is read before this push, which may move the groups in
    // memory.
    GuiFrame::PushGroup(
        {.area = {start, {options.width > 0 ? options.width : room.x, options.height > 0 ? options.height : room.y}},
         .isHorizontal = isHorizontal,
         .cursor = start,
         .fixedSize = fixed});
}

void EndGroup(bool isHorizontal, const char* name) {
    // Scroll content is a column too, so the direction alone would not tell it from a vertical
    // group. An area's first column passes this test for EndVertical and is then refused by
    // PopGroup.
    if (GuiFrame::CurrentGroup().isHorizontal != isHorizontal || GuiFrame::CurrentGroup().isScrollContent) {
        throw Error(fmt::format("{} does not match the group that was begun last", name));
    }
    const GuiFrame::Group inner = GuiFrame::PopGroup();
    const Vector2 used = GuiFrame::UsedSize(inner);
    // The size is final, so it is not stretched to the outer column. An empty group still takes
    // the gap if something stands before it.
    GuiFrame::Place(used, used, false);
}

}  // namespace

void GuiLayout::Label(std::string_view text, const GuiStyle& style, const GuiOptions& options) {
    Gui::Label(PlaceText(text, style, options), text, style);
}

void GuiLayout::Box(std::string_view text, const GuiStyle& style, const GuiOptions& options) {
    Gui::Box(PlaceText(text, style, options), text, style);
}

bool GuiLayout::Button(std::string_view text, const GuiStyle& style, const GuiOptions& options) {
    return Gui::Button(PlaceText(text, style, options), text, style);
}

bool GuiLayout::Toggle(bool value, std::string_view text, const GuiStyle& style, const GuiOptions& options) {
    Rect area = PlaceText(text, style, options, {kToggleBox + kToggleGap, 0});
    area.height = std::max(area.height, kToggleBox);
    return Gui::Toggle(area, value, text, style);
}

std::string GuiLayout::TextField(std::string_view text, const GuiStyle& style, const GuiOptions& options) {
    return Gui::TextField(PlaceText(text, style, options), text, style);
}

void GuiLayout::DrawTexture(Handle<Texture> texture, const GuiOptions& options) {
    // A null texture has no size of its own but still goes through Place, so it takes the gap and
    // any size that the options fix.
    const Vector2 natural = texture ? Vector2(texture->Width(), texture->Height()) : Vector2::Zero();
    Gui::DrawTexture(GuiFrame::Place(natural, {options.width, options.height}, false), texture);
}

// Place puts its usual gap before the space and before the control after it, so Space(10) between
// two controls leaves 4 + 10 + 4 = 18 pixels.
void GuiLayout::Space(float pixels) {
    const bool isHorizontal = GuiFrame::CurrentGroup().isHorizontal;
    GuiFrame::Place({isHorizontal ? pixels : 0, isHorizontal ? 0 : pixels}, {}, false);
}

void GuiLayout::BeginHorizontal(const GuiOptions& options) {
    BeginGroup(true, options);
}

void GuiLayout::EndHorizontal() {
    EndGroup(true, "EndHorizontal");
}

void GuiLayout::BeginVertical(const GuiOptions& options) {
    BeginGroup(false, options);
}

void GuiLayout::EndVertical() {
    EndGroup(false, "EndVertical");
}

void GuiLayout::BeginArea(const Rect& area, const GuiStyle& style) {
    // The background comes before the push, while `area` still counts from the region around it.
    if (style.background.a > 0 || style.backgroundTexture) {
        Gui::Box(area, "", style);
    }
    const Rect onScreen = GuiFrame::ToScreen(area);
    // Screen y grows upward, so the top left corner is at YMax. The layout starts at 0, 0 because
    // the new region counts from that corner.
    GuiFrame::PushRegion({onScreen.x, onScreen.YMax()}, onScreen, {0, 0, area.width, area.height});
}

void GuiLayout::EndArea() {
    // A single group left means that each group begun in the area has ended.
    if (GuiFrame::IsInnermostRegion() || GuiFrame::CurrentRegion().groups.size() != 1 ||
        GuiFrame::CurrentGroup().isScrollContent) {
        throw Error("EndArea does not match a BeginArea with all its groups ended");
    }
    GuiFrame::PopRegion();
}

Vector2 GuiLayout::BeginScrollView(Vector2 scroll, const GuiOptions& options) {
    const Vector2 room = RoomLeft();
    const Rect corner = GuiFrame::ToScreen({GuiFrame::CurrentGroup().cursor, Vector2::Zero()});
    // The corner and the options, not the resolved size, identify the view from pass to pass. The
    // corner is read before Place moves the cursor.
    const Rect key(corner.x, corner.y, options.width, options.height);
    const Vector2 content = GuiFrame::ScrollContent(key);
    Vector2 size(options.width > 0 ? options.width : room.x, options.height > 0 ? options.height : room.y);
    // A group without bounds, as in a window that fits its contents, shows all of the content.
    size = {std::isfinite(size.x) ? size.x : content.x, std::isfinite(size.y) ? size.y : content.y};
    const Rect view = GuiFrame::Place(size, size, false);
    // The content is never smaller than the view, which matters for a new view, whose kept size is
    // zero.
    scroll = Gui::BeginScrollView(view, scroll, Vector2::Max(content, view.Size()));
    GuiFrame::Group& inner = GuiFrame::CurrentGroup();
    // Controls that fill the column take the view's width, even if the content is wider: 200 in a
    // view 200 wide with content 500 wide.
    inner.area.width = view.width;
    // The mark and the key let EndScrollView recognise this column and store its size; EndGroup
    // and EndArea refuse it.
    inner.isScrollContent = true;
    inner.scrollKey = key;
    return scroll;
}

void GuiLayout::EndScrollView() {
    const GuiFrame::Region& region = GuiFrame::CurrentRegion();
    if (GuiFrame::IsInnermostRegion() || region.groups.size() != 1 || !region.groups.back().isScrollContent) {
        throw Error("EndScrollView does not match a GuiLayout.BeginScrollView with all its groups ended");
    }
    // The size is stored before the view ends, while `region` still refers to an open region.
    GuiFrame::KeepScrollContent(region.groups.back().scrollKey, GuiFrame::UsedSize(region.groups.back()));
    Gui::EndScrollView();
}

// Moves the cursor as a control does, so two calls give two places, one after the other.
Rect GuiLayout::GetRect(Vector2 size, const GuiOptions& options) {
    return GuiFrame::Place(size, {options.width, options.height}, false);
}

// A function pointer carries no default arguments, so those of the class declaration are repeated
// here, and a change to one needs the same change to the other.
void GuiLayout::Describe(ClassBuilder<GuiLayout>& type) {
    type.Method("Label", &Label, Scripted)
        .Defaults({Value(GuiStyle()), Value(GuiOptions())})
        .Method("Box", &Box, Scripted)
        .Defaults({Value(Gui::BoxStyle()), Value(GuiOptions())})
        .Method("Button", &Button, Scripted)
        .Defaults({Value(Gui::ButtonStyle()), Value(GuiOptions())})
        .Method("Toggle", &Toggle, Scripted)
        .Defaults({Value(GuiStyle()), Value(GuiOptions())})
        .Method("TextField", &TextField, Scripted)
        .Defaults({Value(Gui::TextFieldStyle()), Value(GuiOptions())})
        .Method("DrawTexture", &DrawTexture, Scripted)
        .Defaults({Value(GuiOptions())})
        .Method("Space", &Space, Scripted)
        .Method("BeginHorizontal", &BeginHorizontal, Scripted)
        .Defaults({Value(GuiOptions())})
        .Method("EndHorizontal", &EndHorizontal, Scripted)
        .Method("BeginVertical", &BeginVertical, Scripted)
        .Defaults({Value(GuiOptions())})
        .Method("EndVertical", &EndVertical, Scripted)
        .Method("BeginArea", &BeginArea, Scripted)
        .Defaults({Value(GuiStyle())})
        .Method("EndArea", &EndArea, Scripted)
        .Method("BeginScrollView", &BeginScrollView, Scripted)
        .Defaults({Value(GuiOptions())})
        .Method("EndScrollView", &EndScrollView, Scripted)
        .Method("GetRect", &GetRect, Scripted)
        .Defaults({Value(GuiOptions())});
}

void GuiOptions::Describe(ClassBuilder<GuiOptions>& type) {
    type.Constructor<>()
        .Constructor<float, float>()
        .Field("width", &GuiOptions::width, Saved | Scripted)
        .Field("height", &GuiOptions::height, Saved | Scripted);
}

}  // namespace engine
