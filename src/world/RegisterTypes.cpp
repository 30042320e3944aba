/*
 * Makes the world's types known to the engine in one function: streaming, level of detail,
 * culling, triggers, lighting, relic collection, gears and scene layout. The types are passed as
 * template arguments, in groups by topic, so a new type needs its header included here and its
 * name in one of the lists. At the end the function extends PerfTuner, a class from the character
 * code, with script methods whose bodies live in PerfTunerLod and EffectLod.
 */
#include "world/RegisterTypes.h"

#include "world/features/CollisionEventListener.h"
#include "world/features/gears/GearMoveModel.h"
#include "world/features/gears/GearPoolReset.h"
#include "world/features/gears/GearRotateModel.h"
#include "world/features/gears/GearTrigger.h"
#include "world/features/layout/SceneLayoutFloor.h"
#include "world/features/layout/SceneLayoutMove.h"
#include "world/features/layout/SceneLayoutMoveMgr.h"
#include "world/features/triggers/CameraTrigger.h"
#include "world/features/triggers/EffectBoxTrigger.h"
#include "world/features/triggers/FightWallTrigger.h"
#include "world/features/triggers/MovePointTrigger.h"
#include "world/features/triggers/TriggerEvent.h"

#include "character/PerfTuner.h"
#include "engine/particles/ParticleSystem.h"
#include "world/features/collection/BaseCollectionDrawer.h"
#include "world/features/collection/BaseCollectionFeature.h"
#include "world/features/collection/CollectionBoxBreaker.h"
#include "world/features/collection/CollectionBreakDebuger.h"
#include "world/features/collection/CollectionBreakUtil.h"
#include "world/features/collection/CollectionConnectionDetect.h"
#include "world/features/collection/CollectionData.h"
#include "world/features/collection/CollectionDebrisInfo.h"
#include "world/features/collection/CollectionDefective.h"
#include "world/features/collection/CollectionEditorTouchDestroy.h"
#include "world/features/collection/CollectionEditorTrigger.h"
#include "world/features/collection/CollectionMaskGenerator.h"
#include "world/features/collection/CollectionModelInfo.h"
#include "world/features/collection/CollectionModelInfos.h"
#include "world/features/collection/CollectionVertexColorPainter.h"
#include "world/lighting/DynamicLightmapSet.h"
#include "world/lighting/MWDayNightCircle.h"
#include "world/lighting/MWDayNightManager.h"
#include "world/lighting/TerrainLightMap.h"
#include "world/streaming/SceneLoadManager.h"
#include "world/streaming/SceneMask.h"
#include "world/streaming/chunks/ChunkManager.h"
#include "world/streaming/chunks/ZONAR_Chunk.h"
#include "world/streaming/chunks/ZONAR_LightmapTempFix.h"
#include "world/streaming/chunks/ZONAR_RegionLoader.h"
#include "world/streaming/culling/CameraCulling.h"
#include "world/streaming/culling/PPExcludeCollector.h"
#include "world/streaming/culling/PPExcludeCullingGroup.h"
#include "world/streaming/culling/ParticleSystemCullingGroup.h"
#include "world/streaming/lod/AssetPools.h"
#include "world/streaming/lod/ChangeLODBias.h"
#include "world/streaming/lod/EffectLod.h"
#include "world/streaming/lod/FXLODGroupManager.h"
#include "world/streaming/lod/HVLODGroup.h"
#include "world/streaming/lod/MWLODGroupManager.h"
#include "world/streaming/lod/PerfTunerLod.h"
#include "world/streaming/lod/PlayerLODHelper.h"
#include "world/streaming/lod/TimelineLODGroup.h"
#include "world/streaming/pvs/HLod.h"
#include "world/streaming/pvs/PoteniallyVisibleSetData.h"
#include "world/streaming/pvs/PvsDemo.h"
#include "world/streaming/sectors/ChunkReference.h"
#include "world/streaming/sectors/Sector.h"
#include "world/streaming/sectors/SectorMember.h"

namespace brask::world {

// Only the types are named here, not their members. CollisionEventListener, BaseCollectionDrawer
// and BaseCollectionFeature, for instance, name their fields and methods in their own Describe.
void RegisterTypes() {
    using engine::Register;
    Register<TransData, LightData, SceneNode, DynamicObject, SceneObject, SceneLoadManager, SceneMask>();
    // Morwen and Halvar both contain a namespace LOD, so these names are written out in full to
    // show which of the two is meant.
    Register<Morwen::LOD::MWLODGroup, Morwen::LOD::LODConfig, Morwen::LOD::MWLODGroupManager>();
    Register<Halvar::LOD::FXLODGroup, Halvar::LOD::FXLODGroupManager, Halvar::LOD::HVLODGroup>();
    Register<Halvar::LOD::CombineMeshManager, Halvar::LOD::TextureArrayManager, Halvar::LOD::PlayerLODHelper>();
    Register<EffectLod, ChangeLODBias, TimelineLODGroup>();
    Register<CameraCulling, ParticleSystemCullingGroup, PPExcludeCullingGroup, PPExcludeCollector>();
    // Names as general as Cell, Player and Main are found by ordinary lookup, from brask::world
    // outwards. A type of the same name declared in a nearer scope would be registered in their
    // place without an error here.
    Register<Portal, Cell, MapTile, TileGroup, PoteniallyVisibleSetSettings, PoteniallyVisibleSetItem, Player, Main>();
    Register<HLod, HLodManager>();
    // CollisionEventListener is declared in the global namespace, and lookup reaches it from here
    // because no nearer scope has that name.
    Register<CollisionEventListener, TriggerEvent, EffectBoxFlag, EffectBoxTrigger, FightWallTrigger>();
    Register<MovePointTrigger, CameraTrigger>();
    Register<Sector, SectorMember, ChunkReference, SectorLoader>();
    Register<ZONAR_Chunk, ZONAR_RegionLoader, ChunkManager, ZONAR_LightmapTempFix>();
    Register<MWDayNightManager, MWDayNightCircle, DynamicLightmapData, DynamicLightmapSet, DynamicLightmapControll>();
    Register<TerrainLightMap, TerrainManager, TerrainTest>();
    {
        using namespace BraskClient::Collection;
        // The using directive above ends with this block, so the short names of
        // BraskClient::Collection cannot become ambiguous with those in the lists before and after
        // it.
        Register<CollectionData, CollectionModelInfos, CollectionModelInfos::Info, CollectionModelInfo>();
        // Several classes here have a nested type called Info. Each is a type of its own and needs
        // its own entry, written with its outer class. BaseCollectionFeature stands before
        // BaseCollectionDrawer, which derives from it.
        Register<BaseCollectionFeature, BaseCollectionDrawer, CollectionDefective, CollectionDefective::Info>();
        Register<CollectionDebrisInfo, CollectionDebrisInfo::Info, CollectionDebrisRuntimeInfo>();
        // The types with "Editor" in their names are registered like the others, under no build
        // condition.
        Register<CollectionConnectionDetect, CollectionEditorTrigger, CollectionEditorTouchDestroy>();
        Register<CollectionMaskGenerator, CollectionVertexColorPainter, CollectionVertexColorPainter::Info>();
        Register<CollectionBoxBreaker, CollectionBoxBreaker::Info, CollectionBreakUtil, CollectionBreakDebuger>();
    }
    // Back outside the block, so a collection type added from here on would need its full name.
    Register<GearModel, GearMoveModel, GearMoveModelMgr, GearRotateModel, GearTrigger, GearPoolReset,
             GearUnitPoolReset>();
    Register<SceneLayout::SceneLayoutCell, SceneLayout::SceneLayoutFloor, SceneLayout::SceneLayoutMove,
             SceneLayout::SceneLayoutMoveMgr>();
    // PerfTuner is extended here, not registered. The functions belong to other classes, twelve to
    // PerfTunerLod and CheckEffectLod to EffectLod, yet scripts find them under PerfTuner. The
    // strings are the names that scripts use, so "ResetPlaeryLodGroup" and "AddCulingGroup" must
    // keep their spelling: a changed string still compiles, but a script that asks for the old
    // name no longer finds it.
    engine::Extend<PerfTuner>()
        .Method("AddSceneEffect", &PerfTunerLod::AddSceneEffect, engine::Scripted)
        .Method("CheckEffectLod", &EffectLod::CheckEffectLod, engine::Scripted)
        .Method("OverrideMaxDistanceFXLODGroup", &PerfTunerLod::OverrideMaxDistanceFXLODGroup, engine::Scripted)
        .Method("SetPlayerToLODS", &PerfTunerLod::SetPlayerToLODS, engine::Scripted)
        .Method("ResetPlaeryLodGroup", &PerfTunerLod::ResetPlaeryLodGroup, engine::Scripted)
        .Method("SetLodNew", &PerfTunerLod::SetLodNew, engine::Scripted)
        .Method("SetGOLodLevel", &PerfTunerLod::SetGOLodLevel, engine::Scripted)
        .Method("SetLodLayerMask", &PerfTunerLod::SetLodLayerMask, engine::Scripted)
        .Method("SetTargetToLODS", &PerfTunerLod::SetTargetToLODS, engine::Scripted)
        .Method("SetRTTToLODS", &PerfTunerLod::SetRTTToLODS, engine::Scripted)
        .Method("AddCameraCulling", &PerfTunerLod::AddCameraCulling, engine::Scripted)
        .Method("AddCulingGroup", &PerfTunerLod::AddCulingGroup, engine::Scripted)
        .Method("SetSceneShow", &PerfTunerLod::SetSceneShow, engine::Scripted);
}

}  // namespace brask::world
