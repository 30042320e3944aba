/*
 * Holds the default limits for the grade levels, as an asset whose values can be authored. The
 * model and hardware settings have one entry for each of five tiers, while the runtime setting is
 * a single set of limits.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"

/// Authored limits of the grade levels. The client reads only `runtimeSetting`.
class GradeConfig : public engine::DataAsset {
    BRASK_CLASS(GradeConfig, engine::DataAsset)

public:
    struct ModelSetting {
        BRASK_RECORD(ModelSetting)

        std::vector<std::string> veryHigh = {"vh"};
        std::vector<std::string> high = {"h"};
        std::vector<std::string> medium = {"m"};
        std::vector<std::string> low = {"l"};
        std::vector<std::string> veryLow = {"vl"};
    };

    // The defaults in `HardWareSetting` fill these members by position, so reordering them would
    // shift the numbers: in `high`, 8 is `cpuCount` and 2500 is `cpuFrequency`.
    struct HardWare {
        BRASK_RECORD(HardWare)

        int cpuCount = 0;
        int cpuFrequency = 0;
        int systemMemtory = 0;
        int graphicsMemorySize = 0;
        int graphicsShaderLevel = 0;
        int graphicsFrequency = 0;
    };

    struct HardWareSetting {
        BRASK_RECORD(HardWareSetting)

        HardWare veryHigh = {10, 3000, 4096, 2048, 50, 550};
        HardWare high = {8, 2500, 3072, 1536, 40, 500};
        HardWare medium = {6, 2000, 2048, 1024, 30, 450};
        HardWare low = {4, 1500, 1536, 768, 20, 400};
        HardWare veryLow = {2, 1000, 1024, 512, 10, 350};
    };

    /// Below either limit, `Grade::RuntimeCheck` lowers the level.
    struct RuntimeSetting {
        BRASK_RECORD(RuntimeSetting)

        float interval = 60;  ///< Seconds.
        // Compared with a rate rounded down, and strictly: 20 passes, 19 lowers the level.
        int fps = 20;
        int memory = 50;  ///< Megabytes.
    };

    ModelSetting modelSetting;
    HardWareSetting hardWareSetting;
    RuntimeSetting runtimeSetting;
};
