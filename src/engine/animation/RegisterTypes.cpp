/*
 * Enters the animation types, the importers for their files, the loaders for their assets and
 * their steps of the frame into the engine's registries, all in one call.
 */
#include "engine/animation/RegisterTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/animation/import/ClipImporters.h"
#include "engine/animation/import/ControllerImporter.h"
#include "engine/content/AssetTypes.h"
#include "engine/content/Importer.h"
#include "engine/scene/FrameLoop.h"

namespace brask::animation {

using namespace engine;

void RegisterTypes() {
    Register<AnimatorStateInfo, AnimatorTransitionInfo, AnimatorClipInfo, AnimationEvent, AnimationClip, AnimationState,
             Animation>();
    Register<AnimatorControllerParameter, AnimatorCondition, StateMachineBehaviour, AnimatorController,
             AnimatorOverrideController, Avatar, Animator, ConstraintSource, ParentConstraint>();

    Importers::Add(".anim", ImportClip);
    Importers::Add(".gltf", ImportModelClips);
    Importers::Add(".glb", ImportModelClips);
    Importers::Add(".controller", ImportController);
    Importers::AddJson(".overrides", "AnimatorOverrideController");
    Importers::AddJson(".avatar", "Avatar");
    // The other end of the payload that `ImportClip` encodes. A change to the layout in
    // `ClipTracks::Encode` has to be made in `Decode` as well.
    AssetTypes::Add<AnimationClip>(&ClipTracks::Decode, &AnimationClip::SetTracks);
    // Hands over a function rather than an avatar, so the lookup goes through `Standard` and its
    // shared object.
    AssetTypes::AddBuiltin<Avatar>(Avatar::kStandardName, [] { return Avatar::Standard().Get(); });

    // `ParentConstraint` needs no step here, as it runs from its own `LateUpdate`.
    FrameLoop::AddStep(Phase::Animation, &Animation::AdvanceAll);
    FrameLoop::AddStep(Phase::Animation, &Animator::EvaluateAll);
}

}  // namespace brask::animation
