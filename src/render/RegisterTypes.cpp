#include "render/RegisterTypes.h"

#include "assets/AssetHooks.h"
#include "render/ShaderManager.h"
#include "render/effects/fx/AirDoorUtil.h"
#include "render/effects/fx/ConeCreator.h"
#include "render/effects/fx/DrawMesh.h"
#include "render/effects/fx/EffectDepth.h"
#include "render/effects/fx/EffectGroup.h"
#include "render/effects/fx/FlowMaterials.h"
#include "render/effects/fx/MWParticleCollider.h"
#include "render/effects/fx/RenderControl.h"
#include "render/effects/fx/RenderOutline.h"
#include "render/effects/fx/RenderingUtilities.h"
#include "render/effects/fx/ReplaceMaterials.h"
#include "render/effects/fx/ReplaceShader.h"
#include "render/effects/fx/ScrollUV.h"
#include "render/effects/fx/SetEmission.h"
#include "render/effects/fx/SpaceParticles.h"
#include "render/effects/fx/TAPainter.h"
#include "render/effects/fx/TREffect_DissolveCtrl.h"
#include "render/effects/fx/TexAnimation.h"
#include "render/effects/fx/XRayEffect.h"
#include "render/effects/fx/batching/EffectOptimizeMeshComps.h"
#include "render/effects/fx/batching/EffectOptimizeParticleComps.h"
#include "render/effects/screen/CustomRadialBlurEffect.h"
#include "render/effects/screen/DOFCtrl.h"
#include "render/effects/screen/DXDepthOfField.h"
#include "render/effects/screen/GrabRTControl.h"
#include "render/effects/screen/ImageAlphaToLinear.h"
#include "render/effects/screen/MWDisturbance.h"
#include "render/effects/screen/MWFetchRenderBuffer.h"
#include "render/effects/screen/MWGrabToRawImg.h"
#include "render/effects/screen/ModelRTTSettings.h"
#include "render/effects/screen/MyBloom.h"
#include "render/effects/screen/OpenBloom.h"
#include "render/effects/stripping/TAShaderVarientsStripping.h"
#include "render/lighting/CollectionLightingSetup.h"
#include "render/lighting/GetSecondDirLight.h"
#include "render/lighting/daynight/DayNightPropertyClone.h"
#include "render/lighting/daynight/DayNightToolSet.h"
#include "render/lighting/daynight/LightRotator.h"
#include "render/lighting/environment/EnvironmentSetup.h"
#include "render/lighting/environment/FogComponents.h"
#include "render/lighting/foliage/FoliageRenderer.h"
#include "render/lighting/foliage/GrassCollisition.h"
#include "render/lighting/probe/ProbeUtilities.h"
#include "render/lighting/probe/ZeravSHL2.h"
#include "render/lighting/reflection/GetMirror.h"
#include "render/lighting/reflection/MWPlaneReflection.h"
#include "render/lighting/reflection/MWPlaneReflectionVolume.h"
#include "render/lighting/reflection/MWRenderTexture.h"
#include "render/lighting/reflection/MirrorManager.h"
#include "render/lighting/reflection/MirrorReflectionUtils.h"
#include "render/lighting/reflection/TAMirrorManagerSRP.h"
#include "render/lighting/reflection/TAMirrorManagerSRPonSinglePlane.h"
#include "render/lighting/reflection/TAMirrorReflectionRenderSetup.h"
#include "render/lighting/water/MWFloatingObj.h"
#include "render/lighting/water/MWHelpUtils.h"
#include "render/lighting/water/MWWaterVolume.h"
#include "render/lighting/water/MWWaterWaves.h"
#include "render/pipeline/RegisterPipelineTypes.h"
#include "render/post/RegisterPostTypes.h"
#include "render/shadows/RegisterShadowTypes.h"

void brask::render::RegisterTypes() {
    RegisterPipelineTypes();
    RegisterShadowTypes();
    RegisterPostTypes();

    engine::Register<ShaderManager, EffectInfo, EffectGroup, EffectDepth, EffectSortingOrders, TREffect_DissolveCtrl,
                     DrawMesh, RenderControl, EffectActiveNotDestroy, SpaceParticles, ParticalMove, ReplaceMaterials,
                     TAPainter, TAPainterMask>();
    engine::Register<CollectionLightingSetup, CollectionLightingSetup::CollectionData, GetSecondDirLight>();
    engine::Register<ExtractConfig, ZeravSHL2, ZeravSHL2Character, ZeravSHL2Dynamic, ZeravSHL2DynamicLoading>();
    engine::Register<InstancingSetup, ScatterLightProbe, TRReflectionProbe>();
    engine::Register<MWWaterVolume, MWFloatingObj, MWFloatingTarget, MWWaterWaves, RevirAzavovWaveGenerator,
                     RevirAzavovWave, BatchMeshInstanceData, MWHelpUtils>();
    {
        using namespace MWFoliage;
        engine::Register<FoliageCell, FoliageCellSubdividedBatchData, FoliageCellSubdividedType,
                         FoliageCellSubdividedData, FoliageCellSubdivided, FoliageCellData, FoliageData,
                         FoliageTypeLODGrass, FoliageTypeRuntimeData, FoliageTypeRenderInfo, FoliageType,
                         FoliageRenderSettings, FoliageRenderer>();
    }
    engine::Register<GrassCollisition>();
    engine::Register<ModelRTTSettings, ImageAlphaToLinear, GrabRTControl, MWDisturbance, MWFetchRenderBuffer,
                     MWGrabToRawImg, DXDepthOfField, DOFCtrl, MyBloom, OpenBloom, CustomRadialBlurEffect>();
    engine::Register<MirrorReflectionUtils, MWPlaneReflection, MWPlaneReflectionVolume, MWRenderTexture, MirrorManager,
                     GetMirror, TAMirrorReflectionRenderSetup, TAMirrorManagerSRP, TAMirrorManagerSRPonSinglePlane>();
    engine::Register<DayNightLightInfo, LightRotator, TA::DayNight::DayNightPropertyClone, EnvironmentSetup,
                     AmbientLight, CameraLight>();
    engine::Register<VolumetricFog, FakeFogGradeController, FogDisperseEffect, ParameterControl>();
    {
        using namespace DayNightToolSet;
        BRASK_ENUM(Global::ShadowMapSize, _512, _1024, _2048, _4096, _8192, _16384, _32768);
        BRASK_ENUM(Global::LightmapType, Color, Direction, ShadowMask);
        BRASK_ENUM(Global::ShadowCombineType, Combine32, Combine4);
        engine::Register<LightingDataHolder, LookAtInfo, SubdivisionSpace, ShadowMaskConfigData, LightingBakeTools,
                         DayCombineData>();
    }
    engine::Register<XRayEffect, RenderOutline, RenderOutlineUtil, ConeCreator, ReplaceShader>();
    engine::Register<ScrollUV, SetEmission, SetFlowLightMatrial, SetFlowTexMaterial, TexAnimationInfo, TexAnimation,
                     AirDoorUtil::MaterData, AirDoorUtil, MWParticleCollider>();
    {
        using namespace EffectOptimizer;
        BRASK_ENUM(EffectRendererType, Mesh, Particle);
        BRASK_ENUM(BlendOp, Add, Blend, ZeroAlpha);
        BRASK_ENUM(OptimizeStrategy, Aggresive, Conservative);
        engine::Register<EffectOptimizeInfo, CombinedCommonInfo, CombinedDisplacementMaskedInfo,
                         CombinedDisplacementScreenInfo, CombinedSineInfo, CombinedSoftParticleInfo,
                         EffectOptimizeCompUtils, EffectOptimizeMeshComp, EffectOptimizeMeshDisplacementMaskComp,
                         EffectOptimizeMeshDisplacementScreenComp, EffectOptimizeSineMeshComp, AtlasedMeshEffect>();
        engine::Register<EffectOptimizeParticleComp, EffectOptimizeSineParticleComp, EffectOptimizeSoftParticleComp>();
    }
    engine::Register<TR::Rendering::ColorUtilities, TR::Rendering::MinAttribute, TR::Rendering::RuntimeUtilities>();
    {
        using namespace TAShaderVarientsStripping;
        engine::Register<VariantKeywordInfo, ShaderBuildInfo, StrippingShaderInfo, TAShaderVarientsStrippingAsset,
                         TAShaderStrippingUtils>();
    }
    using Hooks = BraskEngine::AssetHooks::Shaders;
    Hooks::Init = &ShaderManager::Init;
    Hooks::ShaderVariantCollectionWarmUp = &ShaderManager::ShaderVariantCollectionWarmUp;
    Hooks::IsSpecialModelWarmUp = &ShaderManager::IsSpecialModelWarmUp;
}
