#pragma once

#include "engine/math/Vector2Int.h"

struct RenderTextureUtils {
    static constexpr int SUGGEST_MAX_WIDTH = 1500;
    static constexpr int SUGGEST_MAX_HEIGHT = 900;

    /// Shrinks a size, keeping its aspect, until one side is within its limit. A limit of 0 is the suggested one.
    static engine::Vector2Int GetRenderTextureSize(int width, int height, int maxWidth = 0, int maxHeight = 0,
                                                   float extraScale = 1);
};
