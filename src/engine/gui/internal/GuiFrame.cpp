/*
 * Keeps the state behind immediate-mode layout: a stack of regions, each with its own stack of
 * groups, and the scroll content sizes of two passes. StartPass empties the stack, PushRegion
 * opens a region, and placing works on the innermost group of the innermost region. Place moves
 * that group's cursor, and UsedSize reads the result once the group is done. References to a
 * region or a group hold only until the next push or pop.
 */
#include "engine/gui/internal/GuiFrame.h"

#include "engine/base/Error.h"
#include "engine/gui/GuiLayout.h"
#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace engine::GuiFrame {
namespace {

std::vector<Region> s_regions;
// The group lists of ended regions, kept with their room, so that a steady pass allocates nothing.
std::vector<std::vector<Group>> s_spareGroups;

using ScrollKey = std::tuple<float, float, float, float>;
// Sizes from the pass before; the map after it collects those of the running pass.
std::map<ScrollKey, Vector2> s_lastScrollContents;
std::map<ScrollKey, Vector2> s_scrollContents;

// The tuple gives the maps their ordering. Floats are compared exactly, so a view that moves by a
// fraction of a pixel counts as a new one.
ScrollKey KeyOf(const Rect& key) {
    return {key.x, key.y, key.width, key.height};
}

Region& Current() {
    if (s_regions.empty()) {
        throw Error("Immediate-mode controls work only inside OnGUI");
    }
    return s_regions.back();
}

// Zero and negative sizes count as not fixed.
float Choose(float fixed, float free) {
    return fixed > 0 ? fixed : free;
}

std::vector<Group> TakeGroups() {
    if (s_spareGroups.empty()) {
        return {};
    }
    std::vector<Group> groups = std::move(s_spareGroups.back());
    s_spareGroups.pop_back();
    return groups;
}

void EndRegion() {
    std::vector<Group>& groups = s_regions.back().groups;
    // Cleared before it is kept, so that TakeGroups hands out lists that are empty but still own
    // their memory.
    groups.clear();
    s_spareGroups.push_back(std::move(groups));
    s_regions.pop_back();
}

void EndEveryRegion() {
    while (!s_regions.empty()) {
        EndRegion();
    }
}

}  // namespace

// Regions left open by a pass that was cut short are closed here. A scroll view left out of one
// pass starts from zero again.
void StartPass() {
    EndEveryRegion();
    s_lastScrollContents = std::exchange(s_scrollContents, {});
}

void Clear() {
    EndEveryRegion();
}

const Region& CurrentRegion() {
    return Current();
}

void PushRegion(Vector2 topLeftOnScreen, const Rect& clip, const Rect& layoutArea) {
    // The clip is cut before the push, while Current is still the surrounding region. The first
    // region has none around it, and Current would throw.
    const Rect cut = s_regions.empty() ? clip : Rect::Intersection(clip, Current().clip);
    Region& region = s_regions.emplace_back(Region{topLeftOnScreen, cut, TakeGroups()});
    region.groups.push_back({.area = layoutArea, .cursor = layoutArea.Min()});
}

void PopRegion() {
    // The first region stays, because controls need one to work in; StartPass and Clear are what
    // remove it.
    if (s_regions.size() < 2) {
        throw Error("Immediate-mode regions are ended more often than begun");
    }
    EndRegion();
}

bool IsInnermostRegion() {
    return s_regions.size() < 2;
}

size_t RegionDepth() {
    return s_regions.size();
}

// The region's y grows downward and the screen's upward, so the rectangle's bottom edge gives its
// screen y. With the top left at (100, 500), the area (10, 20, 50, 30) becomes (110, 450, 50, 30),
// and ToRegion turns it back.
Rect ToScreen(const Rect& area) {
    return {Current().topLeft + Vector2(area.x, -area.YMax()), area.Size()};
}

Rect ToRegion(const Rect& onScreen) {
    const Vector2 topLeft = Current().topLeft;
    return {onScreen.x - topLeft.x, topLeft.y - onScreen.YMax(), onScreen.width, onScreen.height};
}

Group& CurrentGroup() {
    // There is a last group in any open region: PushRegion adds one, and PopGroup refuses to take
    // it.
    return Current().groups.back();
}

void PushGroup(const Group& group) {
    Current().groups.push_back(group);
}

Group PopGroup() {
    std::vector<Group>& groups = Current().groups;
    if (groups.size() < 2) {
        throw Error("A layout group is ended that was not begun here");
    }
    Group group = groups.back();
    groups.pop_back();
    return group;
}

float PlacedWidth(float natural, float fixed, bool fillsColumn) {
    const Group& group = CurrentGroup();
    const float room = group.area.XMax() - group.cursor.x;
    // Room without bounds cannot be filled, so the natural width is used there.
    const bool fills = fillsColumn && !group.isHorizontal && std::isfinite(room);
    return Choose(fixed, fills ? std::max(room, 0.0f) : natural);
}

// The cursor rests at the end of the last control and the gap comes only with the next one, so a
// group has none after its end. In a column that is not empty, with the cursor at y 20, a control
// 18 high goes to 24 and leaves the cursor at 42.
Rect Place(Vector2 natural, Vector2 fixed, bool fillsColumn) {
    Group& group = CurrentGroup();
    const float gap = group.isEmpty ? 0 : GuiLayout::kSpacing;
    Vector2 at = group.cursor;
    (group.isHorizontal ? at.x : at.y) += gap;
    const Vector2 size(PlacedWidth(natural.x, fixed.x, fillsColumn), Choose(fixed.y, natural.y));
    group.isEmpty = false;
    if (group.isHorizontal) {
        group.cursor.x = at.x + size.x;
        group.extent = std::max(group.extent, size.y);
    } else {
        group.cursor.y = at.y + size.y;
        group.extent = std::max(group.extent, size.x);
    }
    return {at, size};
}

Vector2 UsedSize(const Group& group) {
    const Vector2 flow = group.cursor - group.area.Min();
    // Controls 50 and 30 wide make a row 50 + 4 + 30 = 84 wide and as high as the higher one.
    const Vector2 used = group.isHorizontal ? Vector2(flow.x, group.extent) : Vector2(group.extent, flow.y);
    return {Choose(group.fixedSize.x, used.x), Choose(group.fixedSize.y, used.y)};
}

Vector2 TextSize(std::string_view text, const GuiStyle& style) {
    TextGenerationSettings settings;
    settings.font = &Font::Default();
    settings.fontSize = style.fontSize;
    settings.fontStyle = style.fontStyle;
    settings.richText = style.richText;
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    const float width = text.empty() ? 0 : TextGenerator::PreferredWidth(text, settings);
    // An empty text is measured as a space, so that its control is still one line high.
    const float height = TextGenerator::PreferredHeight(text.empty() ? std::string_view(" ") : text, settings);
    return {std::ceil(width) + 2 * style.padding, std::ceil(height)};
}

float WrappedHeight(std::string_view text, const GuiStyle& style, float width) {
    TextGenerationSettings settings;
    settings.font = &Font::Default();
    settings.fontSize = style.fontSize;
    settings.fontStyle = style.fontStyle;
    settings.richText = style.richText;
    // Takes off the padding that TextSize added, but leaves at least 1 pixel: a width of 60 with
    // padding 4 wraps at 52.
    settings.generationExtents = {std::max(width - 2 * style.padding, 1.0f), 0};
    return std::ceil(TextGenerator::PreferredHeight(text.empty() ? std::string_view(" ") : text, settings));
}

Vector2 FixedSize(const GuiStyle& style, Vector2 options) {
    // The options win over the style.
    return {Choose(options.x, style.fixedWidth), Choose(options.y, style.fixedHeight)};
}

Vector2 ScrollContent(const Rect& key) {
    // A size stored earlier in this pass is newer than that of the pass before.
    if (const auto kept = s_scrollContents.find(KeyOf(key)); kept != s_scrollContents.end()) {
        return kept->second;
    }
    const auto found = s_lastScrollContents.find(KeyOf(key));
    return found == s_lastScrollContents.end() ? Vector2::Zero() : found->second;
}

void KeepScrollContent(const Rect& key, Vector2 size) {
    s_scrollContents[KeyOf(key)] = size;
}

}  // namespace engine::GuiFrame
