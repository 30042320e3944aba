/*
 * Draws immediate-mode controls and answers their input in the same call. BeginPass reads the
 * pointer and sets up the screen's region; EndPass draws all that was queued in one shared
 * painter. In between, a control turns its rectangle into screen pixels, tests it against the
 * pointer if it takes input, and queues its shapes. Scroll views and windows push a region that
 * places and cuts what follows, and pop it when they end. Pointer, text focus, dragged window and
 * window areas are static state that carries over to the next pass.
 */
#include "engine/gui/Gui.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/canvas/controls/TextEditor.h"
#include "engine/canvas/controls/TextWindow.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"
#include "engine/gui/GuiPainter.h"
#include "engine/gui/internal/GuiFrame.h"
#include "engine/text/Font.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace engine {
namespace {

constexpr float kDragThreshold = 10;
constexpr float kWheelStep = 40;
constexpr float kScrollMarkWidth = 4;
constexpr float kCheckBoxSize = 16;
constexpr float kCheckBoxInset = 4;
constexpr float kTextPadding = 4;
constexpr float kPressedBrightness = 0.6f;
constexpr Color kScrollMarkColor{1, 1, 1, 0.5f};
constexpr Color kSelectionColor{0.4f, 0.6f, 1, 0.45f};
constexpr float kWindowTitleHeight = 20;
constexpr float kWindowPadding = 6;
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

using GuiFrame::CurrentRegion;
using GuiFrame::Group;
using GuiFrame::Region;
using GuiFrame::ToScreen;

/// The first finger, or the left mouse button.
struct GuiPointer {
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    bool isSpent = false;  ///< A control has taken the click, or a scroll view the press.
};

// The one text field being edited, known by the rectangle its caller passed, before conversion to
// the screen. Scrolling the view around it therefore keeps the focus, while passing a different
// rectangle loses it.
struct Focus {
    Rect area;
    TextEditor editor;
    TextWindow window;
    bool isClaimed = true;  ///< Its field has been seen in this pass.
};

/// A scroll view being drawn: its marks go over its content once that is drawn.
struct OpenScrollView {
    size_t depth = 0;  ///< Of its region.
    Rect view;
    Vector2 scroll;
    Vector2 contentSize;
};

/// A window being drawn.
struct OpenWindow {
    int id = 0;
    Vector2 move;  ///< By a drag in this pass, in pixels from the top left.
};

GuiPointer s_pointer;
std::optional<Focus> s_focus;
Color s_color = Color::White();
std::vector<OpenWindow> s_windows;
std::vector<OpenScrollView> s_scrollViews;
std::optional<int> s_draggedWindow;
/// Where this pass's windows lie on screen, and where the last pass's did.
std::vector<Rect> s_windowAreas;
std::vector<Rect> s_windowsAbove;

GuiPainter& Painter() {
    // Never destroyed: its meshes must not outlive the table of objects.
    static GuiPainter& s_painter = *new GuiPainter();
    return s_painter;
}

/// Windows lie above the controls drawn outside them, whatever the order of drawing.
bool IsUnderWindow(Vector2 point) {
    // While a window is being drawn the test is off, so its own controls stay in reach. The areas
    // come from the last pass, since this one may draw its windows later.
    return s_windows.empty() &&
           std::ranges::any_of(s_windowsAbove, [&](const Rect& window) { return window.Contains(point); });
}

// The clip counts as well as the area, so the part of a control that is scrolled out of view takes
// no input.
bool Covers(const Rect& area, Vector2 point) {
    return area.Contains(point) && CurrentRegion().clip.Contains(point) && !IsUnderWindow(point);
}

// The press must have begun on the area and the pointer must still be over it, so sliding off
// cancels a click. Callers check the state of the button themselves.
bool IsPressOn(const Rect& area) {
    return !s_pointer.isSpent && Covers(area, s_pointer.pressPosition) && Covers(area, s_pointer.position);
}

// Spends the press it takes, so a control asked later about the same point gets no click.
bool TakeClick(const Rect& area) {
    const bool isClicked = Input::GetMouseButtonUp(0) && IsPressOn(area);
    s_pointer.isSpent |= isClicked;
    return isClicked;
}

void Fill(const Rect& area, const Color& color) {
    Painter().AddQuad(area, CurrentRegion().clip, color * s_color);
}

void FillBackground(const Rect& area, const GuiStyle& style) {
    if (style.backgroundTexture) {
        Painter().AddQuad(area, CurrentRegion().clip, style.background * s_color, style.backgroundTexture);
        return;
    }
    Fill(area, style.background);
}

Rect Inset(const Rect& area, Vector2 margin) {
    return Rect::FromMinMax(area.Min() + margin, area.Max() - margin);
}

Rect TextArea(const Rect& area, const GuiStyle& style) {
    return Inset(area, {style.padding, 0});
}

TextGenerationSettings SettingsFor(const Rect& textArea, const GuiStyle& style) {
    TextGenerationSettings settings;
    settings.font = &Font::Default();
    settings.color = style.textColor * s_color;
    settings.fontSize = style.fontSize;
    settings.fontStyle = style.fontStyle;
    settings.richText = style.richText;
    settings.textAnchor = style.alignment;
    settings.horizontalOverflow = style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    settings.generationExtents = textArea.Size();
    return settings;
}

void Paint(const Rect& area, std::string_view text, const GuiStyle& style) {
    const Rect textArea = TextArea(area, style);
    FillBackground(area, style);
    Painter().AddText(textArea, CurrentRegion().clip, text, SettingsFor(textArea, style));
}

void DropFocus() {
    if (s_focus) {
        s_focus.reset();
        Input::StopTextInput();
    }
}

/// False when the editing has ended.
bool Edit(Focus& focus, const Rect& textArea) {
    // The window still has the layout of its last Fit, which is what the pointer position is
    // looked up in. The flag is false in the frame of the press and true while the button stays
    // down.
    if (Input::GetMouseButton(0)) {
        focus.editor.MoveCaret(focus.window.PositionAt(s_pointer.position - textArea.Min()),
                               !Input::GetMouseButtonDown(0));
    }
    for (const InputEvent& event : Input::Events()) {
        if (focus.editor.Apply(event) != TextEditor::Outcome::Editing) {
            return false;
        }
    }
    return true;
}

void PaintCaret(const Focus& focus, const Rect& textArea, const Color& color) {
    const auto fill = [&](const Rect& place, const Color& tint) {
        Fill({place.Min() + textArea.Min(), place.Size()}, tint);
    };
    for (const Rect& cell : focus.window.Highlight(focus.editor.SelectionStart(), focus.editor.SelectionEnd())) {
        fill(cell, kSelectionColor);
    }
    fill(focus.window.CaretAt(focus.editor.Caret()), color);
}

/// How far this frame's input scrolls a view.
Vector2 ScrollInput(const Rect& view) {
    Vector2 step = Covers(view, s_pointer.position) ? Input::MouseScrollDelta() * kWheelStep : Vector2::Zero();
    // A scroll offset grows towards the lower end of the content, so y changes sign: a wheel delta
    // of (0, 1) becomes a step of (0, -40).
    step.y = -step.y;
    if (Input::GetMouseButton(0) && Covers(view, s_pointer.pressPosition)) {
        // Moving 10 pixels or more from the press turns it into a scroll for as long as it lasts,
        // and the control under it gets no click. After 6 pixels the press can still click a
        // button.
        s_pointer.isSpent |= Vector2::Distance(s_pointer.position, s_pointer.pressPosition) >= kDragThreshold;
        // The content follows the pointer, whose y grows upwards: a move of (5, 3) changes the
        // offset by (-5, 3). Movement from the frames before the threshold is not made up for.
        step += s_pointer.isSpent ? Vector2(-s_pointer.delta.x, s_pointer.delta.y) : Vector2::Zero();
    }
    return step;
}

void PaintScrollMarks(const Rect& view, Vector2 scroll, Vector2 contentSize) {
    // The mark covers the same share of the view as the view does of the content. A view 100 wide
    // over content 400 wide gets a mark 25 wide, and a scroll of 200 puts it 50 from the left.
    if (const float share = view.width / contentSize.x; contentSize.x > view.width) {
        Fill({view.x + scroll.x * share, view.y, view.width * share, kScrollMarkWidth}, kScrollMarkColor);
    }
    if (const float share = view.height / contentSize.y; contentSize.y > view.height) {
        // Measured down from the top edge: for a view from 0 to 100 and content 400 high, scroll 0
        // gives a bottom of 75, and scroll 300 gives 0.
        const float bottom = view.YMax() - (scroll.y + view.height) * share;
        Fill({view.XMax() - kScrollMarkWidth, bottom, kScrollMarkWidth, view.height * share}, kScrollMarkColor);
    }
}

}  // namespace

GuiStyle Gui::BoxStyle() {
    return {.alignment = TextAnchor::UpperCenter, .background = {0, 0, 0, 0.6f}, .padding = kTextPadding};
}

GuiStyle Gui::ButtonStyle() {
    return {.alignment = TextAnchor::MiddleCenter, .background = {0.3f, 0.3f, 0.3f, 0.9f}, .padding = kTextPadding};
}

GuiStyle Gui::TextFieldStyle() {
    return {.alignment = TextAnchor::MiddleLeft,
            .background = {0.12f, 0.12f, 0.12f, 0.9f},
            .padding = kTextPadding,
            .richText = false,
            .wordWrap = false};
}

void Gui::Label(const Rect& area, std::string_view text, const GuiStyle& style) {
    Paint(ToScreen(area), text, style);
}

void Gui::Box(const Rect& area, std::string_view text, const GuiStyle& style) {
    Label(area, text, style);
}

GuiStyle Gui::WindowStyle() {
    return {.alignment = TextAnchor::UpperCenter, .background = {0.1f, 0.1f, 0.1f, 0.85f}, .padding = kTextPadding};
}

Color Gui::GetColor() {
    return s_color;
}

void Gui::SetColor(const Color& color) {
    s_color = color;
}

void Gui::DrawTexture(const Rect& area, Handle<Texture> texture, Handle<Material> material) {
    if (!texture) {
        return;
    }
    if (material) {
        Painter().AddQuad(ToScreen(area), s_color, texture, material);
        return;
    }
    Painter().AddQuad(ToScreen(area), CurrentRegion().clip, s_color, texture);
}

bool Gui::Button(const Rect& area, std::string_view text, const GuiStyle& style) {
    const Rect onScreen = ToScreen(area);
    GuiStyle look = style;
    if (Input::GetMouseButton(0) && IsPressOn(onScreen)) {
        // The multiplication dims alpha too, so the style's own is put back: a pressed button gets
        // darker, not more transparent.
        look.background = (style.background * kPressedBrightness).WithAlpha(style.background.a);
    }
    Paint(onScreen, text, look);
    return TakeClick(onScreen);
}

bool Gui::Toggle(const Rect& area, bool value, std::string_view text, const GuiStyle& style) {
    Rect onScreen = ToScreen(area);
    // The click is taken before painting, so the box shows the new state at once. It counts on the
    // whole area, label included, which is narrowed only afterwards.
    const bool isOn = value != TakeClick(onScreen);
    const Rect checkBox(onScreen.x, onScreen.YMax() - kCheckBoxSize, kCheckBoxSize, kCheckBoxSize);
    Fill(checkBox, ButtonStyle().background);
    if (isOn) {
        Fill(Inset(checkBox, Vector2::One() * kCheckBoxInset), style.textColor);
    }
    onScreen.SetXMin(checkBox.XMax() + kTextPadding);
    Paint(onScreen, text, style);
    return isOn;
}

std::string Gui::TextField(const Rect& area, std::string_view text, const GuiStyle& style) {
    const Rect onScreen = ToScreen(area);
    const Rect textArea = TextArea(onScreen, style);
    const TextGenerationSettings settings = SettingsFor(textArea, style);
    if (!s_focus && Input::GetMouseButtonDown(0) && IsPressOn(onScreen)) {
        s_focus.emplace().area = area;
        // Edit runs later in this same call and asks the window which character lies under the
        // press, so the window needs a layout first.
        s_focus->window.Fit(Text::ToUtf16(text), 0, settings);
        Input::StartTextInput(onScreen);
    }
    if (!s_focus || s_focus->area != area) {
        Paint(onScreen, TextWindow().Fit(Text::ToUtf16(text), 0, settings), style);
        return std::string(text);
    }
    Focus& focus = *s_focus;
    // The caller's string goes into the editor in each pass, so typing lasts only if the caller
    // passes the result back.
    focus.editor.SetText(text);
    // When editing ends, the focus is only left unclaimed. EndPass drops it, so the reference
    // stays valid for the painting below.
    focus.isClaimed = Edit(focus, textArea);
    Paint(onScreen, focus.window.Fit(focus.editor.Units(), focus.editor.Caret(), settings), style);
    PaintCaret(focus, textArea, style.textColor);
    return focus.editor.GetText();
}

Vector2 Gui::BeginScrollView(const Rect& area, Vector2 scroll, Vector2 contentSize) {
    const Rect view = ToScreen(area);
    // The upper limit is applied before zero, so content smaller than the view rests at 0 rather
    // than at a negative offset. Content 400 high in a view of 100 scrolls from 0 to 300.
    scroll = Vector2::Max(Vector2::Zero(), Vector2::Min(scroll + ScrollInput(view), contentSize - view.Size()));
    // The origin is the view's top left moved against the scroll. Screen y grows upwards, so
    // scrolling down raises the content.
    GuiFrame::PushRegion({view.x - scroll.x, view.YMax() + scroll.y}, view, {0, 0, contentSize.x, kUnbounded});
    s_scrollViews.push_back({GuiFrame::RegionDepth(), view, scroll, contentSize});
    return scroll;
}

void Gui::EndScrollView() {
    // A window or an area begun inside the scroll view must end first.
    if (s_scrollViews.empty() || s_scrollViews.back().depth != GuiFrame::RegionDepth()) {
        throw Error("EndScrollView needs a BeginScrollView before it, and no window or area open since");
    }
    const OpenScrollView open = s_scrollViews.back();
    s_scrollViews.pop_back();
    // Popped before the marks are painted, so that they are placed over the content but cut by the
    // surrounding region.
    GuiFrame::PopRegion();
    PaintScrollMarks(open.view, open.scroll, open.contentSize);
}

Rect Gui::Window(int id, const Rect& area, const Action<int>& draw, std::string_view title, const GuiStyle& style) {
    const Rect top = ToScreen({area.x, area.y, 0, 0});
    const Vector2 room(area.width > 0 ? area.width : kUnbounded, area.height > 0 ? area.height : kUnbounded);
    // The clip hangs down from the top left corner. A side that is to fit its contents has no size
    // yet and stays open.
    const Rect clip = Rect::FromMinMax({top.x, room.y < kUnbounded ? top.y - room.y : -kUnbounded},
                                       {room.x < kUnbounded ? top.x + room.x : kUnbounded, top.y});
    const size_t mark = Painter().ShapeCount();
    // The layout group leaves out the title strip and the padding: a window of 200 by 100 leaves
    // 188 by 74 for its contents.
    GuiFrame::PushRegion(top.Min(), clip,
                         {kWindowPadding, kWindowTitleHeight, room.x - 2 * kWindowPadding,
                          room.y - kWindowTitleHeight - kWindowPadding});
    s_windows.push_back({.id = id});
    try {
        draw(id);
    } catch (...) {
        // Without this, controls drawn after a failed window would still be placed and cut by its
        // region, and count as lying inside it.
        s_windows.pop_back();
        GuiFrame::PopRegion();
        throw;
    }
    const Vector2 used = GuiFrame::UsedSize(GuiFrame::CurrentGroup());
    const Vector2 move = s_windows.back().move;
    s_windows.pop_back();
    GuiFrame::PopRegion();

    Rect fitted = area;
    if (area.width <= 0) {
        fitted.width = used.x + 2 * kWindowPadding;
    }
    if (area.height <= 0) {
        // Contents that used 100 by 50 give a window 112 wide and 76 high, title strip included.
        fitted.height = kWindowTitleHeight + used.y + kWindowPadding;
    }
    // The frame goes under the contents, which were drawn before their size was known.
    const size_t from = Painter().ShapeCount();
    const Rect onScreen = ToScreen(fitted);
    s_windowAreas.push_back(onScreen);
    FillBackground(onScreen, style);
    const Rect titleStrip = ToScreen({fitted.x, fitted.y, fitted.width, kWindowTitleHeight});
    Painter().AddText(TextArea(titleStrip, style), CurrentRegion().clip, title,
                      SettingsFor(TextArea(titleStrip, style), style));
    // If the contents are shapes 5 to 8, mark is 5 and from is 9: the background and title, queued
    // from 9 on, go ahead of shape 5.
    Painter().MoveBefore(mark, from);
    // A drag changes only the returned rectangle, so the window shows at its new place in the next
    // pass.
    fitted.SetPosition(fitted.Position() + move);
    return fitted;
}

void Gui::DragWindow(const Rect& strip) {
    if (s_windows.empty()) {
        throw Error("DragWindow works only inside a window's drawing");
    }
    OpenWindow& window = s_windows.back();
    const Rect onScreen = ToScreen(strip);
    if (Input::GetMouseButtonDown(0) && IsPressOn(onScreen)) {
        s_draggedWindow = window.id;
        s_pointer.isSpent = true;
    }
    // The drag goes on by id, not by position, so a pointer that outruns the strip keeps hold of
    // the window.
    if (s_draggedWindow == window.id && Input::GetMouseButton(0)) {
        window.move += Vector2(s_pointer.delta.x, -s_pointer.delta.y);
    }
}

void Gui::BeginPass() {
    const Rect screen(0, 0, Screen::Width(), Screen::Height());
    GuiFrame::StartPass();
    s_windows.clear();
    s_scrollViews.clear();
    // The areas gathered in the last pass become the ones to test against, and the list starts
    // empty for this pass.
    s_windowsAbove = std::exchange(s_windowAreas, {});
    GuiFrame::PushRegion({0, screen.height}, screen, {0, 0, screen.width, screen.height});
    if (!Input::GetMouseButton(0)) {
        s_draggedWindow.reset();
    }

    const Vector2 position = Input::MousePosition().XY();
    s_pointer.delta = position - std::exchange(s_pointer.position, position);
    if (Input::GetMouseButtonDown(0)) {
        // A new press starts afresh: unspent, and without the jump from where the pointer was
        // before. Dropping the focus here, ahead of the controls, lets the field under the press
        // take it in this same pass.
        s_pointer = {.position = position, .pressPosition = position};
        DropFocus();
    }
}

void Gui::EndPass() {
    GuiFrame::Clear();
    // The claim is cleared in each pass and must be renewed by the field. A field that was not
    // drawn, or whose editing ended, loses the focus here.
    if (s_focus && !std::exchange(s_focus->isClaimed, false)) {
        DropFocus();
    }
    Painter().Draw();
}

void GuiStyle::Describe(ClassBuilder<GuiStyle>& type) {
    type.Constructor<>()
        .Field("fontSize", &GuiStyle::fontSize, Saved | Scripted)
        .Field("fontStyle", &GuiStyle::fontStyle, Saved | Scripted)
        .Field("alignment", &GuiStyle::alignment, Saved | Scripted)
        .Field("textColor", &GuiStyle::textColor, Saved | Scripted)
        .Field("background", &GuiStyle::background, Saved | Scripted)
        .Field("backgroundTexture", &GuiStyle::backgroundTexture, Saved | Scripted)
        .Field("padding", &GuiStyle::padding, Saved | Scripted)
        .Field("richText", &GuiStyle::richText, Saved | Scripted)
        .Field("wordWrap", &GuiStyle::wordWrap, Saved | Scripted)
        .Field("fixedWidth", &GuiStyle::fixedWidth, Saved | Scripted)
        .Field("fixedHeight", &GuiStyle::fixedHeight, Saved | Scripted);
}

// A function pointer carries no default arguments, so the forms without a style are registered as
// overloads of their own. The unary plus turns each lambda into a plain function pointer.
// BeginPass and EndPass are not registered, being for the frame loop.
void Gui::Describe(ClassBuilder<Gui>& type) {
    type.Method("BoxStyle", &BoxStyle, Scripted)
        .Method("ButtonStyle", &ButtonStyle, Scripted)
        .Method("TextFieldStyle", &TextFieldStyle, Scripted)
        .Method("WindowStyle", &WindowStyle, Scripted)
        .Property("color", &GetColor, &SetColor, Scripted)
        .Method("Label", &Label, Scripted)
        .Method(
            "Label", +[](const Rect& area, std::string_view text) { Label(area, text); }, Scripted)
        .Method("Box", &Box, Scripted)
        .Method(
            "Box", +[](const Rect& area, std::string_view text) { Box(area, text); }, Scripted)
        .Method("Button", &Button, Scripted)
        .Method(
            "Button", +[](const Rect& area, std::string_view text) { return Button(area, text); }, Scripted)
        .Method("Toggle", &Toggle, Scripted)
        .Defaults({nullptr})
        .Method("TextField", &TextField, Scripted)
        .Method(
            "TextField", +[](const Rect& area, std::string_view text) { return TextField(area, text); }, Scripted)
        .Method("DrawTexture", &DrawTexture, Scripted)
        .Defaults({nullptr})
        .Method("Window", &Window, Scripted)
        .Method(
            "Window",
            +[](int id, const Rect& area, const Action<int>& draw, std::string_view title) {
                return Window(id, area, draw, title);
            },
            Scripted)
        .Method("DragWindow", &DragWindow, Scripted)
        .Method("BeginScrollView", &BeginScrollView, Scripted)
        .Method("EndScrollView", &EndScrollView, Scripted);
}

}  // namespace engine
