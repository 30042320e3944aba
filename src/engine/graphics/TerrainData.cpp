/*
 * Stores terrain heights row by row as fractions from 0 to 1 and answers height queries, either at
 * a sample or between four of them. The setters check their input before they change anything, so
 * a call that they reject leaves the grid and its version as they were. A successful change
 * advances the version, by which users of the data notice it.
 */
#include "engine/graphics/TerrainData.h"

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Even at this limit, a grid of two triangles a cell needs 4096 × 4096 × 6 = 100,663,296 indices,
// a count that still fits an int.
constexpr int kLargestSide = 4097;

/// Where `along` lies across a side of length `extent`, from 0 to 1; a side without length has its samples at 0.
float Fraction(float along, float extent) {
    // Clamping would not remove a NaN, and the caller turns the result into an integer index,
    // which a NaN cannot become.
    if (!std::isfinite(along)) {
        throw Error(Format("A terrain's height is asked at a point that is not finite: {0}.", along));
    }
    return extent > 0 ? Mathf::Clamp(along / extent, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void TerrainData::SetResolution(int width, int height) {
    if (width < 2 || height < 2 || width > kLargestSide || height > kLargestSide) {
        throw Error(
            Format("A terrain's grid has from 2 to {0} samples a side, not {1} by {2}.", kLargestSide, width, height));
    }
    m_width = width;
    m_height = height;
    m_heights.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    ++m_version;
}

void TerrainData::SetHeights(const std::vector<float>& heights) {
    if (heights.size() != m_heights.size()) {
        throw Error(Format("A terrain of {0} by {1} samples takes {2} heights, not {3}.", m_width, m_height,
                           static_cast<int>(m_heights.size()), static_cast<int>(heights.size())));
    }
    // Written as a negated range test so that a NaN, for which every comparison is false, is
    // rejected too.
    if (std::any_of(heights.begin(), heights.end(), [](float h) { return !(h >= 0 && h <= 1); })) {
        throw Error("A terrain's heights lie from 0 to 1.");
    }
    m_heights = heights;
    ++m_version;
}

float TerrainData::GetHeight(int row, int column) const {
    if (row < 0 || row >= m_height || column < 0 || column >= m_width) {
        throw Error(
            Format("A terrain of {0} by {1} samples has no row {2}, column {3}.", m_width, m_height, row, column));
    }
    const size_t index = static_cast<size_t>(row) * static_cast<size_t>(m_width) + static_cast<size_t>(column);
    // The sides and the samples are saved as separate fields, so loaded data may disagree even
    // when the row and column are in range.
    if (index >= m_heights.size()) {
        throw Error(Format("A terrain of {0} by {1} samples was saved with only {2} heights.", m_width, m_height,
                           static_cast<int>(m_heights.size())));
    }
    return m_heights[index];
}

float TerrainData::GetInterpolatedHeight(float x, float z) const {
    // A side of n samples has n - 1 gaps: with 5 columns and a size.x of 100, x 30 becomes column
    // 1.2, which is 0.2 of the way from column 1 to column 2.
    const float column = Fraction(x, size.x) * static_cast<float>(m_width - 1);
    const float row = Fraction(z, size.z) * static_cast<float>(m_height - 1);
    // At the far edge the cell before it is used, so that c0 + 1 stays in the grid: of 5 columns,
    // column 4 gives c0 3 and u 1, which yields the last sample exactly.
    const int c0 = std::min(static_cast<int>(column), m_width - 2);
    const int r0 = std::min(static_cast<int>(row), m_height - 2);
    const float u = column - static_cast<float>(c0);
    const float v = row - static_cast<float>(r0);
    const float near = Mathf::Lerp(GetHeight(r0, c0), GetHeight(r0, c0 + 1), u);
    const float far = Mathf::Lerp(GetHeight(r0 + 1, c0), GetHeight(r0 + 1, c0 + 1), u);
    return Mathf::Lerp(near, far, v) * size.y;
}

void TerrainData::Describe(ClassBuilder<TerrainData>& type) {
    type.Field("size", &TerrainData::size, Saved | Scripted)
        .Field("m_width", &TerrainData::m_width, Saved)
        .Field("m_height", &TerrainData::m_height, Saved)
        .Field("m_heights", &TerrainData::m_heights, Saved)
        .Property("Width", &TerrainData::Width, Scripted)
        .Property("Height", &TerrainData::Height, Scripted)
        .Method("SetResolution", &TerrainData::SetResolution, Scripted)
        .Method("SetHeights", &TerrainData::SetHeights, Scripted)
        .Method("GetHeight", &TerrainData::GetHeight, Scripted)
        .Method("GetInterpolatedHeight", &TerrainData::GetInterpolatedHeight, Scripted);
}

}  // namespace engine
