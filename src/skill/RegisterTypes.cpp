/*
 * Makes the skill types known to the engine's object system, ties a handler to an asset extension
 * and adds script methods to a class that belongs to the character code, all in one function that
 * keeps no state of its own. Types are passed as template arguments, in lists grouped by the part
 * of the program they serve, so a name has to be declared by one of the headers above before it
 * can be listed. Editor, format and runtime types come first, plug-ins and effects follow, and the
 * importer and the PerfTuner methods close the function.
 */
#include "skill/RegisterTypes.h"
#include "character/PerfTuner.h"
#include "engine/animation/Animator.h"
#include "skill/plugins/PerfTunerSkills.h"

#include "engine/content/Importer.h"
#include "skill/editor/ActionColorSet.h"
#include "skill/editor/ConfigFileLoad.h"
#include "skill/editor/ConfigFileSave.h"
#include "skill/editor/ConfigToFiles.h"
#include "skill/editor/ConfigToJson.h"
#include "skill/editor/DicToResourceList.h"
#include "skill/editor/ExcelManage.h"
#include "skill/editor/FilesToConfig.h"
#include "skill/editor/JsonToConfig.h"
#include "skill/editor/JsonToDictionary.h"
#include "skill/editor/Pinyin.h"
#include "skill/editor/SkillShowRuntimecs.h"
#include "skill/editor/TempSkill.h"
#include "skill/editor/UserGlobalSetting.h"
#include "skill/format/ByteToConfig.h"
#include "skill/format/ByteToConfigData.h"
#include "skill/format/ConfigCacheManager.h"
#include "skill/format/ConfigData.h"
#include "skill/format/ConfigDataToConfig.h"
#include "skill/format/ConfigDataToResourceList.h"
#include "skill/format/ConfigDataToString.h"
#include "skill/format/ConfigToByte.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/plugins/EffectControl.h"
#include "skill/plugins/EffectShake.h"
#include "skill/plugins/EffectTemplateFill.h"
#include "skill/plugins/EventPlugins.h"
#include "skill/plugins/Fx_Delay.h"
#include "skill/plugins/Runtimes.h"
#include "skill/plugins/camera/CameraControlPlugins.h"
#include "skill/plugins/camera/CameraShake.h"
#include "skill/plugins/camera/CameraShakePlugin.h"
#include "skill/plugins/camera/EffectsMagnifyPlugin.h"
#include "skill/plugins/camera/VirtualCameraPlugin.h"
#include "skill/plugins/casts/BulletPlugin.h"
#include "skill/plugins/casts/RaycastPlugins.h"
#include "skill/plugins/indicators/AttackRangePlugins.h"
#include "skill/plugins/indicators/IndicatorBase.h"
#include "skill/plugins/indicators/IndicatorPlugins.h"
#include "skill/plugins/look/DeathPlugins.h"
#include "skill/plugins/look/RimLightPlugin.h"
#include "skill/plugins/motion/AnimationPlugins.h"
#include "skill/plugins/motion/EffectMovePlugins.h"
#include "skill/plugins/motion/MovePlugins.h"
#include "skill/plugins/present/AfterImageEffects.h"
#include "skill/plugins/present/Destructibles.h"
#include "skill/plugins/present/EffectFrames.h"
#include "skill/plugins/present/EffectTouches.h"
#include "skill/plugins/present/GameObjectArrayPlayer.h"
#include "skill/plugins/present/Ghost.h"
#include "skill/plugins/present/HitTipCS.h"
#include "skill/plugins/present/RagdollEffect.h"
#include "skill/plugins/present/UIComboTip.h"
#include "skill/plugins/sound/AudioSourcePlugin.h"
#include "skill/plugins/sound/OrvaneAudioPlugin.h"
#include "skill/plugins/sound/TimeLineRuntime.h"
#include "skill/plugins/sound/TimelinePlugin.h"
#include "skill/plugins/trajectory/Bezier.h"
#include "skill/plugins/trajectory/MultipointTrajectoryPlugin.h"
#include "skill/plugins/trajectory/StraightTrajectoryPlugin.h"
#include "skill/plugins/trajectory/ThrownPlugin.h"
#include "skill/plugins/trajectory/TrajectoryManagers.h"
#include "skill/plugins/trajectory/TrajectoryPlugin.h"
#include "skill/runtime/AssetCacheManager.h"
#include "skill/runtime/AssetLoadQueue.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/DataRecords.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/FieldAttributes.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/MountPointRecorder.h"
#include "skill/runtime/PluginBase.h"
#include "skill/runtime/SkillConst.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/SkillPlayer.h"
#include "skill/runtime/SkillSystemGlobal.h"
#include "skill/runtime/TRGameObectValueCache.h"
#include "skill/runtime/TimeGroup.h"

namespace brask::skill {

// The using-directives below hold inside this function only. They make names visible as if
// declared in the global namespace, so a type of the same name in brask or brask::skill would hide
// the one meant, and a name found in two of the opened namespaces would have to be qualified.
void RegisterTypes() {
    using engine::Register;
    using namespace SkillsEditor;
    using namespace SkillsEditor::Framework;
    using namespace SkillsEditor::Plugin;
    // DataControl holds the shared editor state: ConfigToFiles and ConfigToJson both take the
    // skills they write from DataControl::instance().m_skillData.
    Register<TableField, TablePlayData, ExcelTableDiff, TableFieldUpdate, TableIndex, DataControl>();
    // SkillsEditor::Difference is not opened by a using-directive, so its types carry the full
    // path.
    Register<SkillsEditor::Difference::ExcelTableFieldPos, SkillsEditor::Difference::ExcelTableFieldPluginUpdate,
             ExcelManage, Pinyin, ConfigToFiles, FilesToConfig, ActionColorSet, ActionColorFrameBar, TempSkill, Temp>();
    Register<UserGlobalSetting, SkillShowRuntimecs, PlayTarget>();
    // NoSaveAttribute is also known by its text: ConfigToJson::AddFieldToDic asks a field for the
    // mark "NoSaveAttribute". A rename has to be made in both places, and the compiler does not
    // notice when one is forgotten.
    Register<NoSaveAttribute, NoPlayDataAttribute, EditorNoAttribute, NoFieldEditorAttribute, TextAttribute,
             NameAttribute, FloatSliderAttribute, IntSliderAttribute, DataAcquireAttribute, EditorAttributes>();
    // The two file classes lean on the JSON ones: ConfigFileSave gets its non-asset texts from
    // ConfigToJson, and ConfigFileLoad parses them with JsonToConfig. A change to a text form in
    // the JSON pair therefore changes the skill file as well.
    Register<ConfigToJson, JsonToDictionary, DicToResourceList, JsonToConfig, ConfigFileSave, ConfigFileLoad>();
    // The namespace Difference holds a type of the same name. A bare Difference would find the
    // namespace here, so the type needs its whole path.
    Register<SkillConstEvent, TimeGroupMessagesCounstCmd, Common, SkillsEditor::Difference::Difference,
             SkillsEditor::Difference::RefSetManager, SkillsEditor::Difference::MountPointRecorder>();
    // These nest: a SkillData lists DataBase records and TimeGroups, a TimeGroup lists TimeData
    // tracks, and a track lists its PluginBase objects. The editor's writers walk them in that
    // order.
    Register<PluginBase, PluginTypeCacheManager, TimeData, TimeGroup, TimeGroupPluginLoadData, DataBase, SkillData>();
    Register<TRSkillData, GameSkillData, GameTimeActionData, GameTimeData, GameTimeEffectsData, GameTimeEventData>();
    // ConfigToByte serves both writers: ConfigToFiles takes its file contents from it, and
    // ConfigToJson takes from it the text that stands for an asset.
    Register<ConfigListData, ConfigFields, ConfigBase, ConfigDataBase, ConfigPlugin, ConfigTimeData, ConfigTimeGroup,
             ConfigSkillData, ConfigDataToString, ByteToConfigData, ConfigToByte, ConfigDataToResourceList,
             ConfigDataToConfig, ByteToConfig, SkillDataCacheManager, ConfigCacheManager, SkillPlayConfigLoader,
             SkillEditorDataInit>();
    Register<GameObjectCacheManager, GameObectValueCache, TRGameObectValueCache, AssetLoadQueue, AssetCacheManager,
             LoadData, JsonLoadQueue, SkillPlayer, SkillPlayerStartQueue>();
    Register<SkillSystemGlobal, SkillSystem, TRSkillSystem, SkillSystemPosition, SkillSystemPlayerRecycleManager>();
    Register<AttackAttributePlugin, AttackStorageAttributePlugin, PhaseTagPlugin, AttackFrontAttributePlugin,
             AttackSingAttributePlugin, AttackEndAttributePlugin, AttackEventPointPlugin, FreedomPlayerEventPointPlugin,
             AutoEventPointPlugin, FrequencyEventPlugin, FramePausePlugin, SkillOverEventPlugin>();
    // GameFramework::Battle::Core is not opened above, hence the full paths for the effect types.
    Register<AnimatorRuntime, AnimationRuntime, EffectsRuntime, ComplexEffectsRuntime, SkillsEditor::Fx_Delay,
             GameFramework::Battle::Core::EffectControl, GameFramework::Battle::Core::EffectManager,
             GameFramework::Battle::Core::EffectShake, SkillScriptBase>();
    Register<ComplexEffectsPlugin, BulletPlugin, RaycastData, RaycastPlugin, FlyRaycastPlugin>();
    Register<Bezier, StraightTrajectoryPlugin, TrajectoryPlugin, MultipointTrajectoryPlugin, ThrownPlugin,
             TrajectoryTargetManagerPlugin, TrajectoryManagerPlugin>();
    // The indicator base and sector live in Assets::Scripts::Indicators and are qualified for the
    // same reason; the plug-ins beside them are found through the opened namespaces.
    Register<Assets::Scripts::Indicators::IndicatorBase, Assets::Scripts::Indicators::IndicatorSector,
             IndicatorCirclePlugin, IndicatorLinePlugin, IndicatorSectorPlugin, AttackRangeCirclePlugin,
             AttackRangeRectanglePlugin, AttackPositionPlugin>();
    Register<AnimotorPlugin, AnimatorParametersBoolPlugin, RootMotionPlugin, MovePlugin, MoveToPositionPlugin,
             MoveToTargetPlugin, EffectMovePlugin, EffectPointerPlugin>();
    Register<RimLightPlugin, TRDeathDissolvePlugin, TRDeathDissolveTexturePlugin, TRDeathFallPlugin>();
    Register<RagdollEffect, DestructibleObjectController, DestructibleOutline>();
    // GhostUnit and RenderData are nested in Ghost but are types of their own, so they are listed
    // beside it. The same goes for ShakeState and MaskGameObject in the camera list.
    Register<Ghost, Ghost::GhostUnit, Ghost::RenderData, AfterImage, AfterImageEffects>();
    // ConfigToFiles finds OrvaneAudioPlugin by a text name and treats a class it cannot find as
    // meaning that no plug-in is a sound plug-in. Renaming the class or its namespace therefore
    // needs the same change in that text.
    Register<AudioSourcePlugin, OrvaneAudioPlugin, TimeLineRuntime, TimelinePlugin, HitTipCS, UIComboTip>();
    Register<FX_UVAnimFrames, FX_Material, FX_UVAnim, FX_ModelRandomMove, FX_ModifyShaderColor, IGameObjectPlayer,
             GameObjectArrayPlayer>();
    Register<CameraShake, CameraShake::ShakeState, CameraShakePlugin, CameraDistancePlugin, CameraBarrierPlugin,
             CameraBarrierPlugin::MaskGameObject, VirtualCameraPlugin, TRCameraScopePlugin, EffectsMagnifyPlugin>();
    // Only the function's address is handed over here; nothing is imported while the types are
    // being registered.
    engine::Importers::Add(".prefab", &GameFramework::Battle::Core::FillEffectArrays);
    // PerfTuner stands in none of the lists above; it is only extended. The functions belong to
    // PerfTunerSkills, so the character code does not have to name them, and scripts find them
    // under the quoted names, which have to stay as they are when a C++ function is renamed.
    engine::Extend<PerfTuner>()
        .Method("EffectControlSetActive", &PerfTunerSkills::EffectControlSetActive, engine::Scripted)
        .Method("EffectControlDestroy", &PerfTunerSkills::EffectControlDestroy, engine::Scripted)
        .Method("EffectSetNoShake", &PerfTunerSkills::EffectSetNoShake, engine::Scripted)
        .Method("SetDestructibleOutLine", &PerfTunerSkills::SetDestructibleOutLine, engine::Scripted)
        .Method("PreLoadSkillAnimationRes", &PerfTunerSkills::PreLoadSkillAnimationRes, engine::Scripted);
}

}  // namespace brask::skill
