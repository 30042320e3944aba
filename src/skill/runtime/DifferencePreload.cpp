// The framework's warm-up: everything that a first play would otherwise make.
#include <array>

#include "core/Debugger.h"
#include "skill/plugins/Runtimes.h"
#include "skill/plugins/sound/TimeLineRuntime.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/GameObjectValueManager.h"
#include "skill/runtime/PluginBase.h"
#include "skill/runtime/SkillEditorClassManager.h"
#include "skill/runtime/SkillPlayer.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;
using namespace SkillsEditor::Framework;

namespace SkillsEditor::Difference {

namespace {

// These four numbers are the counts that PreloadClass passes to SkillEditorClassManager::Preload,
// one for each preloaded type.
constexpr int kPreloadedGroups = 100;
constexpr int kPreloadedTracks = 200;
constexpr int kPreloadedPlayers = 50;
constexpr int kPreloadedLoadFields = 125;

/// The plug-in kinds whose field tables are made ahead, in the order they are made.
constexpr std::array<const char*, 47> kPreloadedPlugins = {
    "FrequencyEventPlugin",
    "AutoEventPointPlugin",
    "AttackEventPointPlugin",
    "SkillOverEventPlugin",
    "FreedomPlayerEventPointPlugin",
    "AttackStorageAttributePlugin",
    "AttackFrontAttributePlugin",
    "AttackSingAttributePlugin",
    "AttackAttributePlugin",
    "AttackEndAttributePlugin",
    "TrajectoryTargetManagerPlugin",
    "TrajectoryManagerPlugin",
    "FramePausePlugin",
    "IndicatorCirclePlugin",
    "IndicatorLinePlugin",
    "FlyRaycastPlugin",
    "IndicatorSectorPlugin",
    "MoveToTargetPlugin",
    "MoveToPositionPlugin",
    "MultipointTrajectoryPlugin",
    "RaycastPlugin",
    "RimLightPlugin",
    "RootMotionPlugin",
    "StraightTrajectoryPlugin",
    "ThrownPlugin",
    "TimelinePlugin",
    "MovePlugin",
    "AnimatorParametersBoolPlugin",
    "EffectsMagnifyPlugin",
    "EffectPointerPlugin",
    "AnimotorPlugin",
    "AttackPositionPlugin",
    "AttackRangeCirclePlugin",
    "AttackRangeRectanglePlugin",
    "AudioSourcePlugin",
    "BulletPlugin",
    "CameraBarrierPlugin",
    "CameraDistancePlugin",
    "CameraShakePlugin",
    "VirtualCameraPlugin",
    "ComplexEffectsPlugin",
    "TRCameraScopePlugin",
    "TRDeathDissolvePlugin",
    "TRDeathDissolveTexturePlugin",
    "TRDeathFallPlugin",
    "TrajectoryPlugin",
    "OrvaneAudioPlugin",
};

}  // namespace

// Warms up in three steps: counted preloads of the framework's own types, one call into each
// shared runtime or cache, then an entry for each plug-in kind listed above. A bad plug-in name
// costs a log line and not the rest of the warm-up.
void Difference::PreloadClass() {
    SkillEditorClassManager::Preload<TimeGroup>(kPreloadedGroups);
    SkillEditorClassManager::Preload<TimeData>(kPreloadedTracks);
    SkillEditorClassManager::Preload<SkillPlayer>(kPreloadedPlayers);
    // With IsSkillDataCache off, no load data is preloaded and this count goes unused.
    if (IsSkillDataCache) {
        SkillEditorClassManager::Preload<TimeGroupPluginLoadData>(kPreloadedLoadFields);
    }

    // The results of these calls are dropped: they are made for what the first access sets up, not
    // for what it returns.
    GameObjectValueManager::KeyCount();
    AnimatorRuntime::instance();
    AnimationRuntime::instance();
    EffectsRuntime::instance();
    ComplexEffectsRuntime::instance();
    TimeLineRuntime::instance();
    SkillPlayerStartQueue::instance();
    PluginTypeCacheManager::Count();
    DataControl::instance();

    // GetPluginNamespace maps a listed name to the one that Class::Find looks up. The array's size
    // of 47 is written out by hand: a 48th name without a larger size does not compile, and a size
    // larger than the list leaves null pointers at its end, which would arrive here as names.
    for (const char* name : kPreloadedPlugins) {
        const Class* type = Class::Find(PluginTypeCacheManager::GetPluginNamespace(name));
        // Add takes a reference, so an unknown class has to be skipped before the pointer is
        // dereferenced.
        if (!type) {
            Debugger::LogError(std::string("PreloadClass: there is no plug-in kind ") + name);
            continue;
        }
        PluginTypeCacheManager::Add(*type);
    }
}

}  // namespace SkillsEditor::Difference
