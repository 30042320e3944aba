#pragma once

#include "engine/gui/GuiStyle.h"
#include "engine/math/Rect.h"

#include <vector>

namespace engine {

class GuiPainter;

/// The state of one immediate-mode pass, shared by `Gui` and `GuiLayout`. Only those two include it.
namespace GuiFrame {

/// A column or a row of laid-out controls, in the rectangles of its region.
struct Group {
    Rect area;  ///< Its room: where it starts, and how far it may reach.
    bool isHorizontal = false;
    Vector2 cursor;    ///< Where the next control goes.
    float extent = 0;  ///< Across the flow: the widest control of a column, the highest of a row.
    bool isEmpty = true;
    Vector2 fixedSize;  ///< Sizes of 0 follow the contents.
    /// The content of a laid-out scroll view, known from pass to pass by `scrollKey`.
    bool isScrollContent = false;
    Rect scrollKey;
};

/// The screen, a window, an area or a scroll view. Its rectangles count from its top left.
struct Region {
    Vector2 topLeft;  ///< In screen pixels from the bottom left.
    Rect clip;        ///< In screen pixels from the bottom left.
    std::vector<Group> groups;
};

/// Forgets every region, the screen's too, and the scroll contents of the pass before the last.
void StartPass();
/// Forgets every region.
void Clear();
const Region& CurrentRegion();
/// A region whose top left lies at `topLeftOnScreen`, cut to `clip` and to the region around it, with a column
/// laid out in `layoutArea`.
void PushRegion(Vector2 topLeftOnScreen, const Rect& clip, const Rect& layoutArea);
void PopRegion();
/// The screen's region is never taken away.
bool IsInnermostRegion();
/// How many regions are open.
size_t RegionDepth();

/// Screen pixels from the bottom left.
Rect ToScreen(const Rect& area);
Rect ToRegion(const Rect& onScreen);

Group& CurrentGroup();
void PushGroup(const Group& group);
Group PopGroup();
/// Takes room for a control from the current group, at least as large as `natural` where the group lets it grow.
Rect Place(Vector2 natural, Vector2 fixed, bool fillsColumn);
/// The width that `Place` would give.
float PlacedWidth(float natural, float fixed, bool fillsColumn);
/// The room that a finished group took.
Vector2 UsedSize(const Group& group);

/// The size of a text in a style: the widest line, and the lines' height.
Vector2 TextSize(std::string_view text, const GuiStyle& style);
/// The height of the text wrapped to the width.
float WrappedHeight(std::string_view text, const GuiStyle& style, float width);
Vector2 FixedSize(const GuiStyle& style, Vector2 options);

/// The content size that a laid-out scroll view had in the pass before; zero for a new one.
Vector2 ScrollContent(const Rect& key);
void KeepScrollContent(const Rect& key, Vector2 size);

}  // namespace GuiFrame
}  // namespace engine
