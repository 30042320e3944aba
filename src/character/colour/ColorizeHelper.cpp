/*
 * Turns hue, saturation and value from Lua tables into shader properties for clothes and hair. An
 * update first makes sure the lists are long enough, then switches the materials, stores the new
 * numbers, reads the property block, writes the changed entries and applies the block to the
 * renderers. Clothes also get an RGB colour per area and a lowered value; hair gets its three
 * numbers as given. The block and the value list belong to the base class and are shared by these
 * steps.
 */
#include "character/colour/ColorizeHelper.h"

#include <algorithm>
#include <array>

using namespace engine;

namespace {

// Both lists are indexed by area, counted from 0, and need `AREA_NUM` entries.
constexpr const char* m_originalVNameList[] = {"_OriginalColorV0", "_OriginalColorV1", "_OriginalColorV2"};
constexpr const char* m_colorPropNameList[] = {"_ColorizeRGBColor0", "_ColorizeRGBColor1", "_ColorizeRGBColor2"};

constexpr int kValueIndex = 3;

/// The channels that an index stands for, counted from 0.
struct Channels {
    // Index 0 gives first 0 and count 3, the whole area; index 2 gives first 1 and count 1, the
    // saturation.
    explicit Channels(int index)
        : first(std::max(index - 1, 0)), count(index == 0 ? ColorizeModelHelper::AREA_PROPER_NUM : 1) {}

    int first;
    int count;
};

/// An absent entry is 0. An entry that is no number raises, before anything is stored.
void CopyEntries(const LuaTable& table, std::span<float> values) {
    std::array<float, ColorizeModelHelper::AREA_PROPER_NUM> read{};
    const auto entries = std::span(read).first(std::min(values.size(), read.size()));
    for (size_t index = 0; index < entries.size(); ++index) {
        // Lua lists count from 1. For a single channel the number is therefore read from entry 1
        // of the table, whichever channel it is meant for.
        entries[index] = table.Get<float>(static_cast<int>(index) + 1);
    }
    std::ranges::copy(entries, values.begin());
}

}  // namespace

Color ColorizeHelper::HSVtoRGB(float h, float s, float v) {
    constexpr double kLastHue = 0.9995;
    // A hue of 1 is the same red as 0. Without the fold it would land in the default case with
    // `along` at 0 and come out magenta.
    const float sixths = h > kLastHue ? 0 : h * 360 / 60;
    const float along = sixths - std::floor(sixths);
    const float least = v * (1 - s);
    const float falling = v * (1 - along * s);
    const float rising = v * (1 - (1 - along) * s);
    // A hue of 0.25 at full saturation and value is 1.5 sixths: `along` and `falling` are 0.5,
    // `least` is 0, and case 1 gives (0.5, 1, 0).
    switch (Mathf::FloorToInt(sixths)) {
        case 0:
            return {v, rising, least};
        case 1:
            return {falling, v, least};
        case 2:
            return {least, v, rising};
        case 3:
            return {least, falling, v};
        case 4:
            return {rising, least, v};
        default:
            return {v, least, falling};
    }
}

void ColorizeHelper::Init() {
    // The first set-up drops saved colours so that they are read from the block again. Saved
    // original values stay, and the loops below fill just the missing entries. This runs before
    // each update too, so that indexing by area stays in range after a script has shortened a
    // list.
    if (SetUp(AREA_NUM)) {
        m_colorRGBValue.clear();
    }
    while (m_originalVValue.size() < AREA_NUM) {
        m_originalVValue.push_back(m_block.GetFloat(m_originalVNameList[m_originalVValue.size()]));
    }
    while (m_colorRGBValue.size() < AREA_NUM) {
        const ShaderName name = m_colorPropNameList[m_colorRGBValue.size()];
        m_colorRGBValue.push_back(m_renderers.empty() ? Color::Black() : m_block.GetColor(name));
    }
}

void ColorizeHelper::UpdateColorize(const LuaTable& table, int area, int index, bool notColorize) {
    Init();
    UpdateMaterial(notColorize);
    // Going back to the normal materials ignores the table and leaves the stored values alone.
    if (notColorize) {
        return;
    }
    area = std::clamp(area, 0, AREA_NUM);
    index = std::clamp(index, 0, AREA_PROPER_NUM);
    if (table) {
        UpdateColorizeValue(table, area, index);
    }
    // The block is read afresh so that properties not written here survive when it is applied.
    ReadBlock();
    if (area == 0) {
        for (int each = 0; each < AREA_NUM; ++each) {
            WriteArea(each);
        }
    } else if (index == 0) {
        WriteArea(area - 1);
    } else {
        // Area 2 with index 3 is position 5, "_ColorizeV1". The area's RGB colour is not written
        // in this case.
        WriteValues((area - 1) * AREA_PROPER_NUM + index - 1, 1);
    }
    ApplyBlock();
}

void ColorizeHelper::UpdateColorizeValue(const LuaTable& table, int area, int index) {
    if (area == 0) {
        // The numbers go into a copy first, so a read that raises midway leaves the stored list
        // whole. Table entry 6 is the value of the second area.
        std::vector<float> values = m_colorizeValue;
        for (int position = 0; position < std::ssize(values); ++position) {
            values[position] = table.Get<float>(position + 1, values[position]);
        }
        m_colorizeValue = std::move(values);
        for (int each = 0; each < AREA_NUM; ++each) {
            FinishArea(each);
        }
        return;
    }
    const Channels channels(index);
    const auto values =
        std::span(m_colorizeValue).subspan((area - 1) * AREA_PROPER_NUM + channels.first, channels.count);
    CopyEntries(table, values);
    if (index == 0) {
        FinishArea(area - 1);
    } else if (index == kValueIndex) {
        // A value set alone is lowered here, since `FinishArea` does not run: 0.8 is stored as 0.3
        // with the default `m_diffV`.
        values.front() -= m_diffV;
    }
}

void ColorizeHelper::FinishArea(int area) {
    const auto hsv = std::span(m_colorizeValue).subspan(area * AREA_PROPER_NUM, AREA_PROPER_NUM);
    // The colour must be worked out before the next line lowers the value. Each call lowers it
    // once more, so a call belongs after fresh numbers have been stored.
    m_colorRGBValue[area] = HSVtoRGB(hsv[0], hsv[1], hsv[2]);
    hsv[2] -= m_diffV;
}

void ColorizeHelper::WriteArea(int area) const {
    WriteValues(area * AREA_PROPER_NUM, AREA_PROPER_NUM);
    // This fills the block only; the renderers see it after `ApplyBlock`.
    m_block.SetColor(m_colorPropNameList[area], m_colorRGBValue[area]);
}

void ColorizeHelper::SetOriginalV(const LuaTable& table) {
    if (!table) {
        return;
    }
    // Makes the list at least `AREA_NUM` long, which the span below relies on.
    Init();
    CopyEntries(table, std::span(m_originalVValue).first(AREA_NUM));
    ReadBlock();
    for (int area = 0; area < AREA_NUM; ++area) {
        m_block.SetFloat(m_originalVNameList[area], m_originalVValue[area]);
    }
    ApplyBlock();
}

void ColorizeHairHelper::UpdateColorize(const LuaTable& table, int index, bool notColorize) {
    SetUp(1);
    UpdateMaterial(notColorize);
    if (notColorize) {
        return;
    }
    const Channels channels(std::clamp(index, 0, AREA_PROPER_NUM));
    if (table) {
        // Hair values are stored as given, with no `m_diffV` taken off and no RGB colour derived.
        CopyEntries(table, std::span(m_colorizeValue).subspan(channels.first, channels.count));
    }
    ReadBlock();
    WriteValues(channels.first, channels.count);
    ApplyBlock();
}

void ColorizeHelper::Describe(ClassBuilder<ColorizeHelper>& type) {
    type.Field("m_originalVValue", &ColorizeHelper::m_originalVValue, Saved | Scripted)
        .Field("m_colorRGBValue", &ColorizeHelper::m_colorRGBValue, Saved | Scripted)
        .Field("m_diffV", &ColorizeHelper::m_diffV, Saved | Scripted)
        .Method("UpdateColorize", &ColorizeHelper::UpdateColorize, Scripted)
        .Method("SetOriginalV", &ColorizeHelper::SetOriginalV, Scripted);
}

void ColorizeHairHelper::Describe(ClassBuilder<ColorizeHairHelper>& type) {
    type.Method("UpdateColorize", &ColorizeHairHelper::UpdateColorize, Scripted);
}
