#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace MWFoliage {

/// The sizes and limits shared by the grass data and its renderer.
struct FoliageGlobals {
    static constexpr int CELL_SIZE = 100;  ///< Metres.
    static constexpr int CELL_SIZE_HALF = 50;
    static constexpr engine::Vector3 CELL_SIZE3{100, 100, 100};
    static constexpr engine::Vector3 CELL_SIZE3_HALF{50, 50, 50};
    static constexpr int CELL_SUBDIVISIONS = 5;  ///< Sub-cells along each edge of a cell.
    static constexpr int CELL_SUBDIVIDED_SIZE = 20;
    static constexpr int CELL_SUBDIVIDED_SIZE_HALF = 10;
    static constexpr engine::Vector3 CELL_SUBDIVIDED_SIZE3{20, 20, 20};
    static constexpr engine::Vector3 CELL_SUBDIVIDED_SIZE3_HALF{10, 10, 10};
    static constexpr float FOLIAGE_MAX_GRASS_DISTANCE = 100;
    static constexpr float FOLIAGE_MAX_TREE_DISTANCE = 1000;
    static constexpr int RENDER_BATCH_SIZE = 1000;  ///< Instances in one batch, at most.
    static constexpr int RENDER_MAX_LOD_COUNT = 6;
    static constexpr int RENDER_MAX_GPU_INDIRECT_BATCH_COUNT = 1250;
    static constexpr int RENDER_MAX_GPU_INDIRECT_EVICTION_COUNT = 125;
    static constexpr float EDITOR_DELAY_PAINT_FOLIAGE = 0.01f;  ///< Seconds, for the offline painting tool.
    static constexpr float EDITOR_DELAY_REQUEST_UPDATE = 0.5f;  ///< Seconds, for the offline painting tool.
};

/// The grass code's log, which writes nothing in the game.
struct FoliageLog {
    static void i(const std::string&) {}
    static void d(const std::string&) {}
    static void w(const std::string&) {}
    static void e(const std::string&) {}
    static void SecureLog(const std::string&) {}
    static void Assert(bool, const std::string&) {}
};

}  // namespace MWFoliage
