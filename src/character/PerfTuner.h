#pragma once

#include <string>
#include <unordered_map>

#include "engine/math/Vector3.h"
#include "engine/object/Delegate.h"
#include "engine/object/Object.h"
#include "engine/scene/Routine.h"
#include "engine/script/LuaTable.h"

class AnimatorTransition;
class AnimatorTransitionStore;

namespace engine {
class AnimationClip;
class Animator;
class GameObject;
class Transform;
}  // namespace engine

/// The scripts' gameplay facade, as far as characters need it. Higher folders add to it with `Extend`.
class PerfTuner {
    BRASK_CLASS(PerfTuner)

public:
    /// The layers that block walking and climbing.
    static inline int ObstacleMask = 0;
    /// The screen's size when the client started.
    static inline int ScreenMaxWidth = 0;
    static inline int ScreenMaxHeight = 0;
    /// The layers that the player's aiming ray hits, that hold aimable characters, and that stop a thrown object.
    static inline int TpsHitLayerMask = 0;
    static inline int TPSTargetMask = 0;
    static inline int ThrownHitLayerMask = 0;
    /// The name or path of a child that cut-scene models hide; empty for none.
    static inline std::string HandleHookParent;

    /// Builds the layer masks from the package's layer names. The game manager runs it after every scene load.
    static void Init();

    // The ground (PerfTunerGround.cpp).
    static constexpr float kNoGround = -999;
    /// Each mask is a list of layer names, joined by "|".
    static void InitPhysicsInfo(std::string_view waterMask, std::string_view terrainMask, float sphereCastRadius,
                                std::string_view terrainFloorMask);
    /// The height of the terrain below a point, or with `bUp` of the terrain or floor above it.
    static float GetPosSphereCast(float oriX, float oriY, float oriZ, bool bUp);

    // Transforms (PerfTunerTransforms.cpp).
    /// Both log an error without an object.
    static void SetLocalPosByGO(engine::Handle<engine::GameObject> go, float x, float y, float z);
    static void SetLocalScaleByGO(engine::Handle<engine::GameObject> go, float x, float y, float z);
    /// Local position and angles zero, local scale one. Logs an error without an object.
    static void ResetGO(engine::Handle<engine::GameObject> go);
    /// The anchored position of the object's rect transform. Nothing without an object or a rect transform.
    static void SetLocalPosByUIGO(engine::Handle<engine::GameObject> go, float x, float y);
    /// Puts `go` under the parent with its local position, rotation and scale kept.
    static void SetParent(engine::GameObject& go, engine::Handle<engine::Transform> ptrans);
    static void SetParent(engine::GameObject& go, engine::Handle<engine::GameObject> parent);
    /// Changes the object's own active state only when it differs.
    static void SetActive(engine::GameObject& go, bool active);
    /// The straight distance between two points.
    static float Distance(float x1, float y1, float z1, float x2, float y2, float z2);
    /// Puts the object and everything under it, inactive ones included, on the layer. Nothing without an object.
    static void SetLayer(engine::Handle<engine::GameObject> go, int layer);
    /// Activates or deactivates the object of every renderer under `go`, inactive ones included.
    static void SetLODObjActive(engine::GameObject& go, bool isActive);
    /// Gives every effect depth under `go`, inactive ones included, the base order `value`; with `createcanvas` also
    /// gives `go`, unless it has them, a canvas that sorts itself at `value` and a raycaster.
    static void SetEffectDepth(engine::GameObject& go, int value, bool createcanvas);
    /// Whether `a` is the parent of `b`, or a higher ancestor.
    static bool IsAncestor(engine::Transform& a, const engine::Transform& b);
    /// The straight way from `start` to `end` at `t` (clamped), lifted by 4 `height` (t - t t) with `t` as given.
    static engine::Vector3 Parabola(const engine::Vector3& start, const engine::Vector3& end, float height, float t);

    /// Switches to a state over `fadeValue` seconds; for NaN, as the animator's `AnimatorTransition` has it. Layer -1
    /// is the first that has the state.
    static void CrossFade(engine::Handle<engine::Animator> animator, int nameHash, float speed, int layer,
                          float fadeValue);
    static void CacheTransition(AnimatorTransition& transitionComponent);
    static void SetTransitionAsset(engine::GameObject& go, engine::Handle<AnimatorTransitionStore> transitionStore);
    /// Sends every layer to its idle state, and every parameter to its default.
    static void ResetAnimator(engine::Handle<engine::Animator> animator);
    /// Sets the float parameter "Speed", then plays the state by name on the layer from the normalised time.
    static void PlayAnim(engine::Handle<engine::Animator> animator, const std::string& stateName, float normalizedTime,
                         float speed, int layer);

    // Animator helpers (PerfTunerAnimator.cpp).
    /// Forgets the clip lengths; run on a return to the update screen.
    static void Reset();
    /// Sets the trigger of the action at once, or as soon as the animator is initialised.
    static void SetTrigger(engine::Animator& animator, int id);
    static void ResetTrigger(engine::Animator& animator, int id);
    /// Resets the trigger set by name before on this animator, sets this one and lets it take effect in this frame.
    static void SetTrigger(engine::Animator& animator, const std::string& trigger, float speed);
    /// The last trigger set or reset by action id, or 0.
    static int LastTrigger(engine::Handle<engine::Animator> animator);
    /// The state that the facade last switched the animator to, or 0.
    static int GetCurrentStateHash(engine::Handle<engine::Animator> animator);
    static void CacheState(engine::Handle<engine::Animator> animator, int hash);
    /// Plays the state only when the layer has it.
    static void PlayAnimationWhenExist(engine::Handle<engine::Animator> animator, const std::string& stateName,
                                       float normalizedTime, float speed, int layer);
    /// The first layer that has the state, or -1.
    static int GetAnimationLayerIndex(engine::Handle<engine::Animator> animator, int stateHash);
    static void PlayInNormalizedTime(engine::Handle<engine::Animator> animator, int nameHash, float normalizedTime,
                                     int layer);
    /// Seconds of the last clip of the controller with that name, a prefix up to "^" left out; 0 for none.
    static float GetAnimationClipLength(engine::Handle<engine::Animator> animator, const std::string& animName);
    /// The first clip playing on layer 0, or "".
    static std::string GetCurrentClipName(engine::Handle<engine::Animator> animator);
    /// Gives `ani`'s controller, avatar and settings to `resAni`.
    static void CompyAnimator(engine::Handle<engine::Animator> resAni, engine::Handle<engine::Animator> ani);
    static void SetAnimationSoundSuffix(engine::Handle<engine::GameObject> go, int suffix);
    /// True as well once the animator or its object is gone, so that no one waits for it.
    static bool AnimatorIsInitialized(engine::Handle<engine::Animator> animator);

    // Clips loaded into override controllers (PerfTunerClips.cpp).
    /// Maps a controller's name to a table that maps a state's name to the suffix of its "act@" clip.
    static void SetSkillResNameData(const engine::LuaTable& table);
    /// False only while the animator's override controller has a slot of that name that holds no clip of its own.
    static bool CheckAnimationClip(engine::Handle<engine::Animator> animator, const std::string& triggerName);
    /// Loads a clip into the slot `stateName` of the animator's override controller, then calls back. Without a
    /// resource name the clip is found through the skill table; without either nothing happens. The clip stays loaded
    /// for as long as the animator's object lives.
    static void PreloadAnimationClipWithCallback(engine::Handle<engine::Animator> animator,
                                                 const std::string& stateName, std::string resName,
                                                 const engine::Action<>& callback);
    /// Loads the trigger's clip of the controller's model, and gives the animator a new override controller with it.
    static void PreLoadAnimationClip(engine::Handle<engine::Animator> animator, const std::string& triggerName);
    /// Loads a clip into the slot "dynamic_clip", in place of the one before, and then calls back with `table`.
    /// False when the clip is unknown or the animator has no controller.
    static bool SetDynamicAnimationClip(engine::Handle<engine::Animator> animator, const std::string& clipName,
                                        const engine::LuaFunction& callback, const engine::LuaTable& table);
    static void SetDynamicAnimationClip(engine::Handle<engine::Animator> animator,
                                        engine::Handle<engine::AnimationClip> clip);

    // Characters (PerfTunerCharacters.cpp).
    /// Tells every pooled component of a reused model, inactive ones included, that the scripts have set it up. Logs an
    /// error without an object.
    static void SetUnitObjectLuaReuse(engine::Handle<engine::GameObject> go);
    /// Enables or disables the sway bones on the active objects of a model. Nothing without an object.
    static void SetSwayBoneState(engine::Handle<engine::GameObject> go, bool active);
    /// Marks the sounds of an effect as the local player's, or not. The object and its effect sound must exist.
    static void EffectSoundSetUnderPlayerControl(engine::Handle<engine::GameObject> go, bool isMain);
    /// Turns the head to a target, or back; adds the look-at component, with a warning, where it is missing. False
    /// without an object.
    static bool SetAnimatorHeadLookAt(engine::Handle<engine::GameObject> go, engine::Handle<engine::Transform> lookObj,
                                      bool isLook, bool immediate);
    /// The first segment's limits, in degrees; adds the look-at component where it is missing. Nothing without an
    /// object or a segment.
    static void SetHeadLookAtAngleLimit(engine::Handle<engine::GameObject> go, float left, float right, float up,
                                        float down);

private:
    static inline int TerrianMask = 0;
    static inline int TerrianFloorMask = 0;
    static inline float SphereCastRadius = 0.15f;
    static inline engine::LuaTable m_skillResNameData;

    static engine::Routine DelaySetTrigger(engine::Handle<engine::Animator> animator, int hash);
    static bool TryStoredTransition(engine::Animator& animator, int nameHash, int layer);

    static inline std::unordered_map<engine::Handle<engine::Animator>, int> AnimatorLastTrigger;
    static inline std::unordered_map<engine::Handle<engine::Animator>, std::string> PreTrigerDic;
    /// Clip seconds by controller name and clip name.
    static inline std::unordered_map<std::string, std::unordered_map<std::string, float>> AnimatorClipNumber;
    /// The state that each animator was last switched to.
    static inline std::unordered_map<engine::Handle<engine::Animator>, int> PreStateDic;
    static inline std::unordered_map<engine::Handle<engine::Animator>, engine::Handle<AnimatorTransition>>
        TransitionDict;
};
