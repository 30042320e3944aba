/*
 * Works out a reduced render texture size from the side that exceeds its limit by the smaller
 * factor, so the other side may stay over its own.
 */
#include "render/pipeline/RenderTextureUtils.h"

#include "engine/math/Mathf.h"

#include <algorithm>

using namespace engine;

Vector2Int RenderTextureUtils::GetRenderTextureSize(int width, int height, int maxWidth, int maxHeight,
                                                    float extraScale) {
    const auto excess = [](int size, int limit, int suggested) {
        return std::max(1.0f, static_cast<float>(size) / static_cast<float>(limit != 0 ? limit : suggested));
    };
    // 3600 by 1800 with the default limits gives factors of 2.4 and 2. The smaller one wins, and
    // the result is 1800 by 900.
    const float ratio =
        std::min(excess(width, maxWidth, SUGGEST_MAX_WIDTH), excess(height, maxHeight, SUGGEST_MAX_HEIGHT));
    const float scale = 1 / ratio * extraScale;
    return {Mathf::FloorToInt(scale * static_cast<float>(width)),
            Mathf::FloorToInt(scale * static_cast<float>(height))};
}
