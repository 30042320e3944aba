#pragma once

#include <string>

#include "engine/object/ClassBuilder.h"

/// The keys of the quality settings among the player's preferences. Each holds an integer.
class GradeConst {
    BRASK_CLASS(GradeConst)

public:
    static inline const std::string k_GradeLevelKey = "GradeLevelKey";
    static inline const std::string k_SuggestGradeLevelKey = "SuggestGradeLevelKey";
    static inline const std::string k_GradeRankOffsetKey = "GradeRankOffsetKey";
    static inline const std::string k_GradeLowLevelEndsKey = "LowLevelEnds";
    static inline const std::string k_ShaderKey = "ShaderKey";
    static inline const std::string k_FXShaderKey = "FXShaderKey";
    static inline const std::string k_CharactorShaderKey = "CharactorShaderKey";
    static inline const std::string k_DPIKey = "DPIKey";  ///< The scripts' own.
};
