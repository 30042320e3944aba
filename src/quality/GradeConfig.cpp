/*
 * Registers the authored limits with the engine's class builder as saved fields. The description
 * is nested like the data: `GradeConfig` names its three settings, and `HardWareSetting` in turn
 * names five tiers of `HardWare`. Each type lists just its own members.
 */
#include "quality/GradeConfig.h"

using namespace engine;

void GradeConfig::ModelSetting::Describe(ClassBuilder<ModelSetting>& type) {
    type.Field("veryHigh", &ModelSetting::veryHigh, Saved)
        .Field("high", &ModelSetting::high, Saved)
        .Field("medium", &ModelSetting::medium, Saved)
        .Field("low", &ModelSetting::low, Saved)
        .Field("veryLow", &ModelSetting::veryLow, Saved);
}

// The registered names are strings that repeat the members' spelling, `systemMemtory` included.
// The compiler does not compare the two, so a change to one has to be carried to the other by
// hand.
void GradeConfig::HardWare::Describe(ClassBuilder<HardWare>& type) {
    type.Field("cpuCount", &HardWare::cpuCount, Saved)
        .Field("cpuFrequency", &HardWare::cpuFrequency, Saved)
        .Field("systemMemtory", &HardWare::systemMemtory, Saved)
        .Field("graphicsMemorySize", &HardWare::graphicsMemorySize, Saved)
        .Field("graphicsShaderLevel", &HardWare::graphicsShaderLevel, Saved)
        .Field("graphicsFrequency", &HardWare::graphicsFrequency, Saved);
}

// Its fields are records themselves, so their contents are covered by `HardWare::Describe`, not
// here.
void GradeConfig::HardWareSetting::Describe(ClassBuilder<HardWareSetting>& type) {
    type.Field("veryHigh", &HardWareSetting::veryHigh, Saved)
        .Field("high", &HardWareSetting::high, Saved)
        .Field("medium", &HardWareSetting::medium, Saved)
        .Field("low", &HardWareSetting::low, Saved)
        .Field("veryLow", &HardWareSetting::veryLow, Saved);
}

void GradeConfig::RuntimeSetting::Describe(ClassBuilder<RuntimeSetting>& type) {
    type.Field("interval", &RuntimeSetting::interval, Saved)
        .Field("fps", &RuntimeSetting::fps, Saved)
        .Field("memory", &RuntimeSetting::memory, Saved);
}

void GradeConfig::Describe(ClassBuilder<GradeConfig>& type) {
    type.Field("modelSetting", &GradeConfig::modelSetting, Saved)
        .Field("hardWareSetting", &GradeConfig::hardWareSetting, Saved)
        .Field("runtimeSetting", &GradeConfig::runtimeSetting, Saved);
}
