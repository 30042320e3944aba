#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A terrain's height grid: `Width` by `Height` samples from 0 to 1, spread over `size` (x and z) and scaled by its y.
class TerrainData : public Object {
    BRASK_CLASS(TerrainData, Object)

public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Both at least 2. All samples become 0.
    void SetResolution(int width, int height);
    /// Row by row, `Width` in a row. Throws unless there are `Width` × `Height` of them, each within 0 to 1.
    void SetHeights(const std::vector<float>& heights);
    /// The sample of a row and column, each checked.
    float GetHeight(int row, int column) const;
    /// The world height at a point of the grid in the terrain's own units, between the samples around it.
    float GetInterpolatedHeight(float x, float z) const;
    /// Differs after every change of the samples, for those who keep something made from them.
    std::uint64_t Version() const { return m_version; }

    Vector3 size = {1, 1, 1};

private:
    int m_width = 2;
    int m_height = 2;
    std::vector<float> m_heights = std::vector<float>(4);
    std::uint64_t m_version = 1;
};

}  // namespace engine
