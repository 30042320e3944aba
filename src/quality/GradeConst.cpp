/*
 * Shows the preference keys to the scripts, so that both sides name the same entries. The keys are
 * static constants, hence the plain addresses in place of member pointers.
 */
#include "quality/GradeConst.h"

using namespace engine;

void GradeConst::Describe(ClassBuilder<GradeConst>& type) {
    type.Field("k_GradeLevelKey", &k_GradeLevelKey, Scripted)
        .Field("k_SuggestGradeLevelKey", &k_SuggestGradeLevelKey, Scripted)
        .Field("k_GradeRankOffsetKey", &k_GradeRankOffsetKey, Scripted)
        .Field("k_GradeLowLevelEndsKey", &k_GradeLowLevelEndsKey, Scripted)
        .Field("k_ShaderKey", &k_ShaderKey, Scripted)
        .Field("k_FXShaderKey", &k_FXShaderKey, Scripted)
        .Field("k_CharactorShaderKey", &k_CharactorShaderKey, Scripted)
        .Field("k_DPIKey", &k_DPIKey, Scripted);
}
