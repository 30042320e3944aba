/*
 * Turns the origin record of a plate's state into the shader records of its elements. A rebuild
 * calls `SelectState` first, because the getters for sprite, text and font read the `m_StateIdx`
 * that it sets; it then fills the accessor's `ShaderCacheData` and passes the records on through
 * `SetShaderData`. Images and health bars write slot 0, while texts write one slot for each glyph
 * and blank the rest. The lists of sprites, texts and fonts run parallel to `m_ShaderOriginData`,
 * so resizing or removing a state has to touch them together.
 */
#include "ui/hud/GpuHudStyles.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/object/MathTypes.h"
#include "engine/text/DistanceFieldFont.h"
#include "ui/hud/GpuHudDataAccessor.h"
#include "ui/hud/GpuHudStyleDataAccessor.h"
#include "ui/hud/GpuHudUtils.h"

namespace GpuHud {

using namespace engine;

namespace {

/// Entry `index` of a per-state list, or the type's zero where the list is short.
template <class E>
E StateEntry(const std::vector<E>& list, int index) {
    // The lists are separate fields, open to scripts and saving, so their lengths can differ from
    // the number of states; the bounds test turns such a gap into a null handle or an empty
    // string.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : E();
}

/// The cache must hold a record for each slot, whatever a script made of it.
template <class T>
std::vector<T>& CacheOf(GpuHudStyleDataAccessor<T>& accessor, const T& origin) {
    // `resize` copies `origin` only into slots that it adds. Records already there keep their
    // fields, so a rebuild must assign whatever depends on the state, the plate or the element.
    accessor.ShaderCacheData.resize(static_cast<size_t>(accessor.BlockCount()), origin);
    return accessor.ShaderCacheData;
}

}  // namespace

template <class T>
void GpuHudStyleBase<T>::StateCount(int count) {
    // A negative count is treated as 0; cast to `size_t` as it is, it would ask for an enormous
    // list.
    m_ShaderOriginData.resize(static_cast<size_t>(std::max(count, 0)));
    ClampState();
}

template <class T>
T GpuHudStyleBase<T>::ShaderOriginData() {
    // `m_StateIdx` is a public field and stays 0 when there are no states, so it may name no
    // record here; an empty style throws too.
    if (m_StateIdx < 0 || m_StateIdx >= StateCount()) {
        throw Error("Style '{}' has no state {} among its {}.", m_Name, m_StateIdx, StateCount());
    }
    return m_ShaderOriginData[m_StateIdx];
}

template <class T>
void GpuHudStyleBase<T>::RemoveStateAt(int idx) {
    // The index itself does not follow the removal: with state 1 current, removing state 0 leaves
    // 1, which now names the former state 2. Only an index past the new end is pulled back, as
    // from 2 to 1 when the last of three states goes.
    RemoveAt(m_ShaderOriginData, idx);
    ClampState();
}

template <class T>
template <class E>
void GpuHudStyleBase<T>::RemoveAt(std::vector<E>& array, int idx) {
    // This comes before the range check so that a style whose side list was never filled can still
    // lose a state; for an empty array any `idx` is accepted.
    if (array.empty()) {
        return;
    }
    if (idx < 0 || idx >= static_cast<int>(array.size())) {
        throw Error("There is no state {} among {}.", idx, array.size());
    }
    array.erase(array.begin() + idx);
}

template <class T>
const T& GpuHudStyleBase<T>::SelectState(const GpuHudStyleDataAccessor<T>& accessor) {
    // A state that the style lacks is refused before it is selected, so that the style stays usable by other plates.
    const int state = accessor.Plate().StateIdx;
    if (state < 0 || state >= StateCount()) {
        throw Error("Style '{}' has no state {} among its {}.", m_Name, state, StateCount());
    }
    m_StateIdx = state;
    return m_ShaderOriginData[m_StateIdx];
}

template <class T>
void GpuHudStyleBase<T>::ClampState() {
    // The empty case is split off because `std::clamp` is undefined when its upper bound, here -1,
    // lies below its lower one.
    m_StateIdx = StateCount() == 0 ? 0 : std::clamp(m_StateIdx, 0, StateCount() - 1);
}

// The template's members are defined in this source file, so other sources can link only against
// the record types instantiated here. A style with a new record type needs its own line.
template class GpuHudStyleBase<ImageStyleShaderData>;
template class GpuHudStyleBase<TextStyleShaderData>;
template class GpuHudStyleBase<HealthBarStyleShaderData>;

// Images

void GpuHudImageStyleAsset::StateCount(int count) {
    GpuHudStyleBase::StateCount(count);
    // Sized from the base's list after the base call, not from `count`, so that a negative count
    // has already become 0.
    m_Sprites.resize(m_ShaderOriginData.size());
}

ImageStyleShaderData GpuHudImageStyleAsset::ShaderOriginData() {
    // Called for its side effect: it stores the sprite's rectangle in the current origin, which
    // the base then copies out. Without a sprite the stored rectangle stays as it was.
    UVRect();
    return GpuHudStyleBase::ShaderOriginData();
}

void GpuHudImageStyleAsset::RemoveStateAt(int idx) {
    // The sprites go first: an index outside a non-empty sprite list throws here, before the
    // origin records have changed.
    RemoveAt(m_Sprites, idx);
    GpuHudStyleBase::RemoveStateAt(idx);
}

Handle<Sprite> GpuHudImageStyleAsset::sprite() const {
    return StateEntry(m_Sprites, m_StateIdx);
}

Vector4 GpuHudImageStyleAsset::UVRect() {
    const Handle<Sprite> current = sprite();
    if (!current) {
        return Vector4::Zero();
    }
    const Vector4 rect = GpuHudUtils::GetUVRect(current);
    // The sprite list may be longer than the origin list. The rectangle is then still returned,
    // but there is no record to store it in.
    if (m_StateIdx >= 0 && m_StateIdx < StateCount()) {
        m_ShaderOriginData[m_StateIdx].UVRect = rect;
    }
    return rect;
}

void GpuHudImageStyleAsset::RebuildShaderData(GpuHudStyleDataAccessor<ImageStyleShaderData>& accessor) {
    const ImageStyleShaderData& origin = SelectState(accessor);
    // An image element supplies its own sprite, even a null one, which gives a zero rectangle. Any
    // other accessor of this record type falls back on the style's sprite for the selected state.
    const auto* image = dynamic_cast<const GpuHudImageStyleAccessor*>(&accessor);
    ImageStyleShaderData& record = CacheOf(accessor, origin)[0];
    record.Position = origin.Position + accessor.Plate().Position();
    record.Size = origin.Size;
    record.UVRect = GpuHudUtils::GetUVRect(image ? image->sprite() : sprite());
    accessor.SetShaderData(record, 0);
}

// Texts

void GpuHudTextStyleAsset::StateCount(int count) {
    GpuHudStyleBase::StateCount(count);
    // Both lists follow the origin list, so new states begin with an empty text and a null font.
    m_Texts.resize(m_ShaderOriginData.size());
    m_FontAssets.resize(m_ShaderOriginData.size());
}

void GpuHudTextStyleAsset::RemoveStateAt(int idx) {
    RemoveAt(m_Texts, idx);
    RemoveAt(m_FontAssets, idx);
    GpuHudStyleBase::RemoveStateAt(idx);
}

std::string GpuHudTextStyleAsset::Text() const {
    return StateEntry(m_Texts, m_StateIdx);
}

Handle<DistanceFieldFont> GpuHudTextStyleAsset::FontAsset() const {
    return StateEntry(m_FontAssets, m_StateIdx);
}

void GpuHudTextStyleAsset::RebuildShaderData(GpuHudStyleDataAccessor<TextStyleShaderData>& accessor) {
    const TextStyleShaderData origin = SelectState(accessor);
    const auto* text = dynamic_cast<const GpuHudTextStyleAccessor*>(&accessor);
    // The string may come from the element, but the font below is taken from the style in either
    // case. Each UTF-16 unit takes one slot.
    const std::u16string units = engine::Text::ToUtf16(text ? text->Text() : Text());
    const Handle<DistanceFieldFont> font = FontAsset();
    // Thrown before the cache is touched or anything is sent, so the element keeps its earlier
    // records.
    if (!font) {
        throw Error("Style '{}' has no font in state {}.", m_Name, m_StateIdx);
    }
    std::vector<TextStyleShaderData>& cache = CacheOf(accessor, origin);
    const int slots = accessor.BlockCount();
    // Text longer than the element's slots is cut off at the end; with 8 slots, a text of 10 units
    // shows its first 8.
    const int shown = std::min(static_cast<int>(units.size()), slots);
    const auto atlasWidth = static_cast<float>(font->AtlasWidth());
    const auto atlasHeight = static_cast<float>(font->AtlasHeight());
    const auto padding = static_cast<float>(font->AtlasPadding());
    const Vector3 anchor = origin.Position.XYZ() + accessor.Plate().Position();

    float pen = 0;
    for (int i = 0; i < shown; ++i) {
        TextStyleShaderData record;
        const char32_t code = units[i];
        // A character that the font lacks, and cannot add, leaves a zero record that gets just the
        // colour and the centring shift. It does not advance the pen, so the next glyph takes its
        // place.
        if (font->FindGlyph(code) || font->TryAddCharacter(code)) {
            const DistanceFieldGlyph& glyph = *font->FindGlyph(code);
            const auto [gx, gy, gw, gh] = glyph.rect;
            const auto width = static_cast<float>(gw);
            const auto height = static_cast<float>(gh);
            record.UVRect = {(static_cast<float>(gx) - padding) / atlasWidth,
                             (static_cast<float>(gy) - padding) / atlasHeight, (width + padding) / atlasWidth,
                             (height + padding) / atlasHeight};
            const float k = origin.Size.y / ((height + atlasHeight) * 0.5f);
            record.Size = {k * width, k * height};
            if (i == 0) {
                // Cancels the first glyph's bearing, so that the line's left edge lies at 0. With
                // k = 0.5 and a bearing of 2 the pen starts at -1, and the glyph lands at -1 + 1 =
                // 0.
                pen = -(k * glyph.bearingX);
            }
            // The anchor is the same for the whole line; the glyph's own horizontal offset travels
            // in `w`.
            record.Position = Vector4(anchor, pen + k * glyph.bearingX);
            pen += k * glyph.advance + m_CharacterSpacing;
        }
        record.FaceColor = origin.FaceColor;
        cache[i] = record;
    }
    // The centring needs the whole line's width, so the glyphs are laid out in the cache first and each record goes
    // to the collection once, centred.
    for (int i = 0; i < shown; ++i) {
        // `pen` now holds the width of the line, including the spacing after its last glyph. At a
        // width of 12, a glyph laid out at 0 moves to -6.
        cache[i].Position.w -= pen * 0.5f;
        accessor.SetShaderData(cache[i], i);
    }
    // Blanks what a longer text may have left in the collection. The cache entries of these slots
    // are not cleared.
    for (int i = shown; i < slots; ++i) {
        accessor.SetShaderData(TextStyleShaderData(), i);
    }
}

// Health bars

void GpuHudHealthBarStyleAsset::RebuildShaderData(GpuHudStyleDataAccessor<HealthBarStyleShaderData>& accessor) {
    const HealthBarStyleShaderData& origin = SelectState(accessor);
    auto* bar = dynamic_cast<GpuHudHealthBarAccessor*>(&accessor);
    HealthBarStyleShaderData& record = CacheOf(accessor, origin)[0];
    record.Position = origin.Position + accessor.Plate().Position();
    // An accessor that is not a health bar counts as empty. For a health bar the clamped value is
    // written back, so a `Percent` of 1.3 reads as 1 afterwards.
    const float percent = std::clamp(bar ? bar->Percent : 0.0f, 0.0f, 1.0f);
    if (bar) {
        bar->Percent = percent;
    }
    // Maps the fill into the background's span of the texture: with x = 0.25, width 0.5 and a fill
    // of 0.5, the edge lies at u = 0.25 + 0.25 = 0.5.
    record.Percent = origin.UVRectBg.x + origin.UVRectBg.z * percent;
    record.UVRectBar.z = m_UVRect2Z / percent;
    accessor.SetShaderData(record, 0);
}

// Descriptions

namespace {

constexpr MemberFlags kOpen = Saved | Scripted;

template <class Style>
void DescribeBase(ClassBuilder<Style>& type) {
    // Members are named through the concrete style, so its overrides are looked up first. An
    // override of `StateCount(int)` hides the getter, which is why those classes repeat it with a
    // using declaration; without that, `Overload<>` would find no match.
    type.Field("m_StateIdx", &Style::m_StateIdx, kOpen)
        .Field("m_ShaderOriginData", &Style::m_ShaderOriginData, kOpen)
        .Field("m_Name", &Style::m_Name, kOpen)
        .Property("Name", &Style::Name, Scripted)
        .Property("StateCount", Overload<>(&Style::StateCount), Overload<int>(&Style::StateCount), Scripted)
        .Property("ShaderOriginData", &Style::ShaderOriginData, Scripted)
        .Method("RemoveStateAt", &Style::RemoveStateAt, Scripted);
}

}  // namespace

void GpuHudImageStyleAsset::Describe(ClassBuilder<GpuHudImageStyleAsset>& type) {
    using Self = GpuHudImageStyleAsset;
    DescribeBase(type);
    type.Field("m_Sprites", &Self::m_Sprites, kOpen)
        .Field("preserveAspect", &Self::preserveAspect, kOpen)
        .Property("sprite", &Self::sprite, Scripted)
        .Property("UVRect", &Self::UVRect, Scripted);
}

void GpuHudTextStyleAsset::Describe(ClassBuilder<GpuHudTextStyleAsset>& type) {
    using Self = GpuHudTextStyleAsset;
    DescribeBase(type);
    type.Field("m_CharacterSpacing", &Self::m_CharacterSpacing, kOpen)
        .Field("m_Texts", &Self::m_Texts, kOpen)
        .Field("m_FontAssets", &Self::m_FontAssets, kOpen)
        .Property("Text", &Self::Text, Scripted)
        .Property("FontAsset", &Self::FontAsset, Scripted);
}

void GpuHudHealthBarStyleAsset::Describe(ClassBuilder<GpuHudHealthBarStyleAsset>& type) {
    using Self = GpuHudHealthBarStyleAsset;
    DescribeBase(type);
    type.Field("m_UVRect2Z", &Self::m_UVRect2Z, kOpen);
}

}  // namespace GpuHud
