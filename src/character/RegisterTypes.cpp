/*
 * Makes the character classes known to the engine and ties some of them into the asset layer.
 * RegisterTypes is the only function visible outside; it registers a base group and then runs five
 * local helpers, split by subject. Most of the work is plain registration, but RegisterAnimation
 * also sets an asset hook, and RegisterCrowds adds an importer, a second hook and a property on
 * ResourcesManager. A new class belongs in the helper that already opens its namespace.
 */
#include "character/RegisterTypes.h"

#include "assets/AssetHooks.h"
#include "character/Character.h"
#include "character/CharacterAnimatorManager.h"
#include "character/CharacterUtil.h"
#include "character/MaterialsReplace.h"
#include "character/PerfTuner.h"
#include "character/animator/ActionHashMgr.h"
#include "character/animator/AnimToUnScaledTime.h"
#include "character/animator/AnimatorBoneInfoAsset.h"
#include "character/animator/AnimatorCompanions.h"
#include "character/animator/AnimatorHash.h"
#include "character/animator/AnimatorOverrideNameAsset.h"
#include "character/animator/AnimatorRuntimeAssets.h"
#include "character/animator/AnimatorTransition.h"
#include "character/baked/BakedTextureImport.h"
#include "character/baked/GPUSkinningAllBoneAnimation.h"
#include "character/baked/TAInstancedAnimationManager.h"
#include "character/baked/TARunSkinnedMeshGPUInstance.h"
#include "character/blendshapes/Normalblend.h"
#include "character/blendshapes/TestWeightsSet.h"
#include "character/blendshapes/VerifyDeltaSet.h"
#include "character/climbing/ClimbingAbility.h"
#include "character/climbing/JumpClimbing.h"
#include "character/climbing/JumpController.h"
#include "character/colour/ColorPickManager.h"
#include "character/colour/ColorizeHelper.h"
#include "character/colour/ColorizeImageHelper.h"
#include "character/colour/SetMaterialsRim.h"
#include "character/equipment/EquipInfo.h"
#include "character/equipment/EquipSkeletonInfo.h"
#include "character/events/ActionListener.h"
#include "character/events/AnimationEventReceivers.h"
#include "character/events/AnimationTimeEndEvent.h"
#include "character/ik/AnimatorHeadLookAtCtrl.h"
#include "character/ik/AnimatorHumanBoneLock.h"
#include "character/ik/AnimatorIK.h"
#include "character/ik/EyeLookAt.h"
#include "character/ik/IdleAnimatorFloorIK.h"
#include "character/mounts/CharacterHitParts.h"
#include "character/mounts/CharacterMountPoints.h"
#include "character/mounts/Weapon.h"
#include "character/mouth/MouthAnimation.h"
#include "character/mouth/MouthAnimationSyncHelper.h"
#include "character/states/ChildControlState.h"
#include "character/states/ExitState.h"
#include "character/states/LuaRootMotionState.h"
#include "character/sway/MWSwayBone.h"
#include "character/sway/SwayBoneInfo.h"
#include "engine/content/Importer.h"

namespace brask::character {
namespace {

using namespace engine;
using BraskEngine::ResourcesManager;

// Besides registering types, this sets the ResetAnimator hook, so it has an effect beyond the
// class registry.
void RegisterAnimation() {
    // The table is all static, so registration serves to give the scripts InitAction and
    // GetActionHash. They must fill the table before they look anything up.
    Register<BraskClient::ActionHashMgr>();
    Register<SetMaterialsRim>();
    // The asset classes among these keep their contents in fields that their Describe marks as
    // Saved, and the code that loads them casts the loaded object to the class listed here.
    Register<AnimatorStateNameAsset, AnimatorRuntimeAssets, AnimatorOverrideNameAsset, AnimatorTransitionStore,
             AnimatorTransition, AnimatorBoneInfoAsset>();
    // StateMachineChecker and AnimToUnScaledTime describe no members, so for them registration
    // makes known just the class itself.
    Register<RootMotion, AnimatorPoolReset, DynamicState, NpcInfo, CustomAnimationCurve, StateMachineChecker,
             AnimToUnScaledTime>();
    Register<TRStateBehaviour, ExitState, LuaRootMotionState, ChildControlState>();
    Register<ActionListener, AnimationTimeEndEvent, NormalAnimationEventTrigger, AnimationEventHandler,
             TAAnimationEventPlayExpression>();
    Register<MouthAnimationSyncHelper, MouthAnimation>();
    // A plain function pointer lets the asset layer reset an animator without depending on the
    // character code. The function must keep the signature that the hook declares.
    BraskEngine::AssetHooks::Animation::ResetAnimator = &PerfTuner::ResetAnimator;
}

// The using directive inside the body keeps the short names of that namespace out of the other
// helpers. This helper registers only and sets no hooks.
void RegisterPoseCorrections() {
    using namespace Halvar::Animator;
    Register<BendingSegment, NonAffectedJoints, AnimatorHeadLookAtCtrl, EyeLookAt>();
    Register<AnimatorIK, IdleAnimatorFloorIK, AnimatorHumanBoneLock, AnimatorHumanBoneLegTest>();
    Register<ClimbingSystem::ClimbingAbility, JumpClimbing, JumpController, JumpResetPoint, JumpProtectPoint>();
}

void RegisterAttachments() {
    using namespace Morwen::Animation;
    // MountPointData is nested in CharacterMountPoints but is a type of its own to the registry,
    // so it is listed beside its outer class.
    Register<CharacterMountPoints, CharacterMountPoints::MountPointData, CharacterMountPoint, CharacterHitParts>();
    Register<Weapon, Gun, Sword, Umbrella>();
    Register<EquipInfo, EquipSkeletonInfo, SwayCollider, SwayPlaneCollider, SwayBoneInfo, MWSwayBone>();
}

// Registration only; no hook, importer or property depends on this helper.
void RegisterLooks() {
    Register<ColorizeMaterials, ColorizeHelper, ColorizeHairHelper, ColorizeImageHelper, ColorizeSaturationHelper>();
    Register<ColorRGB, ColorPanel, ColorCircle, ColorPickManager>();
    Register<Normalblend, BSFrameWeights, TestWeightsSet, TestDeltasSet, VerifyDeltaSet>();
}

// The crowd types need more than registration: baked textures come in through an importer, and the
// manager is reached through static state that the asset layer can renew and scripts can replace.
void RegisterCrowds() {
    using Manager = TAInstancedAnimationManager;
    Register<GPUSkinningAllBoneAnimation, GPUSkinningBoneAnimationData, GPUSkinningBoneAnimationFrame,
             TARunSkinnedMeshGPUInstance, Manager>();
    // The importer is chosen by file extension, so it is tied to the ending ".bytes" and not to
    // one asset or folder.
    Importers::Add(".bytes", &ImportBakedAnimationTexture);
    // Renew runs once directly here, and the same function then goes into the hook, so the start
    // and later renewals by the asset layer follow one path.
    Manager::Renew();
    BraskEngine::AssetHooks::Animation::RenewInstancedAnimationManager = &Manager::Renew;
    // The property appears on ResourcesManager, yet both accessors ignore the instance and use the
    // static Manager::Current, so its value is the same whichever instance is asked. The unary
    // plus turns each lambda into a plain function pointer, which works only while they capture
    // nothing. The setter takes its own share of the manager and moves it into Current.
    Extend<ResourcesManager>().ExtensionProperty(
        "TAInstancedAnimationManager", +[](ResourcesManager&) { return Manager::Current; },
        +[](ResourcesManager&, std::shared_ptr<Manager> manager) { Manager::Current = std::move(manager); }, Scripted);
}

}  // namespace

// Meant to run once at startup: each call registers all the types, adds the importer and calls
// Renew again, since nothing here records an earlier run.
void RegisterTypes() {
    Register<Character, CharacterUtil, BraskClient::Char::CharacterAnimatorManager, MaterialsReplace, PerfTuner>();
    Register<RaycastGameObject, RaycastDebug, TransformSnapShot>();
    RegisterAnimation();
    RegisterPoseCorrections();
    RegisterAttachments();
    RegisterLooks();
    RegisterCrowds();
}

}  // namespace brask::character
