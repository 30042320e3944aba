/*
 * Describes the animator to scripts and to saving: which properties, fields and methods exist,
 * under which names. Methods that take an `AnimatorKey` are registered twice, once for hashes and
 * once for names, through small static functions that convert the key. The rest is registered
 * directly, split into layers, body and general settings. `Describe` ties the groups together.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"

namespace engine {
namespace {

/// Scripts give a state or a parameter as a name or as a hash: `Key` is the one or the other.
template <class Key, auto method, class = decltype(method)>
struct Keyed;

// Takes the type of a method apart to build a static function with the same parameters, except
// that `Key` replaces `AnimatorKey`. For `Play` with an `int` key, `Call` takes the animator, an
// `int`, the layer and the time. It fits only non-const methods of `Animator` whose first
// parameter is the key; for others `Keyed` stays undefined and does not compile.
template <class Key, auto method, class Result, class... Rest>
struct Keyed<Key, method, Result (Animator::*)(AnimatorKey, Rest...)> {
    static Result Call(Animator& animator, Key key, Rest... rest) { return (animator.*method)(key, rest...); }
};

// Written out by hand because the layer comes before the key here, which the pattern of `Keyed`
// does not match.
template <class Key>
bool HasState(Animator& animator, int layer, Key state) {
    return animator.HasState(layer, state);
}

// Runs once for each type of key, so that every name here gets two overloads. A new method that
// takes a key belongs in this list, or scripts could not call it in both ways.
template <class Key>
void DescribeKeyedMethods(ClassBuilder<Animator>& type) {
    // A pointer to a method carries no default arguments, so those in `Animator.h` are repeated
    // here and must be changed in both places. They fill the last parameters: `Play("Run")`
    // becomes a call with layer -1 and time NaN, and `CrossFadeInFixedTime("Run", 0.2)` one with
    // layer -1 and an offset of 0 seconds.
    type.Extension("Play", &Keyed<Key, &Animator::Play>::Call, Scripted)
        .Defaults({Animator::kAnyLayer, Mathf::kNaN})
        .Extension("CrossFade", &Keyed<Key, &Animator::CrossFade>::Call, Scripted)
        .Defaults({Animator::kAnyLayer, Mathf::kNaN})
        .Extension("CrossFadeInFixedTime", &Keyed<Key, &Animator::CrossFadeInFixedTime>::Call, Scripted)
        .Defaults({Animator::kAnyLayer, 0.0f})
        .Extension("HasState", &HasState<Key>, Scripted)
        .Extension("GetFloat", &Keyed<Key, &Animator::GetFloat>::Call, Scripted)
        .Extension("GetInteger", &Keyed<Key, &Animator::GetInteger>::Call, Scripted)
        .Extension("GetBool", &Keyed<Key, &Animator::GetBool>::Call, Scripted)
        .Extension("SetFloat", &Keyed<Key, &Animator::SetFloat>::Call, Scripted)
        .Extension("SetInteger", &Keyed<Key, &Animator::SetInteger>::Call, Scripted)
        .Extension("SetBool", &Keyed<Key, &Animator::SetBool>::Call, Scripted)
        .Extension("SetTrigger", &Keyed<Key, &Animator::SetTrigger>::Call, Scripted)
        .Extension("ResetTrigger", &Keyed<Key, &Animator::ResetTrigger>::Call, Scripted);
}

// These methods take a layer's index or name and no key, so they can be registered as they are.
// `Overload<int>` selects the form of `GetCurrentAnimatorClipInfo` that returns a list, since the
// bare name could mean either form.
void DescribeLayers(ClassBuilder<Animator>& type) {
    type.Property("layerCount", &Animator::LayerCount, Scripted)
        .Method("GetLayerIndex", &Animator::GetLayerIndex, Scripted)
        .Method("GetLayerName", &Animator::GetLayerName, Scripted)
        .Method("GetLayerWeight", &Animator::GetLayerWeight, Scripted)
        .Method("SetLayerWeight", &Animator::SetLayerWeight, Scripted)
        .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo, Scripted)
        .Method("GetNextAnimatorStateInfo", &Animator::GetNextAnimatorStateInfo, Scripted)
        .Method("IsInTransition", &Animator::IsInTransition, Scripted)
        .Method("GetAnimatorTransitionInfo", &Animator::GetAnimatorTransitionInfo, Scripted)
        .Method("GetCurrentAnimatorClipInfo", Overload<int>(&Animator::GetCurrentAnimatorClipInfo), Scripted);
}

// Nothing here is marked `Saved`, as it all comes from the last step, the present pose or the
// current IK pass. `bodyPosition` is the one property with a setter.
void DescribeBody(ClassBuilder<Animator>& type) {
    type.Property("deltaPosition", &Animator::DeltaPosition, Scripted)
        .Property("deltaRotation", &Animator::DeltaRotation, Scripted)
        .Property("rootPosition", &Animator::RootPosition, Scripted)
        .Property("rootRotation", &Animator::RootRotation, Scripted)
        .Property("isHuman", &Animator::IsHuman, Scripted)
        .Property("bodyPosition", &Animator::BodyPosition, &Animator::SetBodyPosition, Scripted)
        .Method("ApplyBuiltinRootMotion", &Animator::ApplyBuiltinRootMotion, Scripted)
        .Method("GetBoneTransform", &Animator::GetBoneTransform, Scripted)
        .Method("GetIKPosition", &Animator::GetIKPosition, Scripted)
        .Method("GetIKRotation", &Animator::GetIKRotation, Scripted)
        .Method("SetIKPosition", &Animator::SetIKPosition, Scripted)
        .Method("SetIKRotation", &Animator::SetIKRotation, Scripted)
        .Method("SetIKPositionWeight", &Animator::SetIKPositionWeight, Scripted)
        .Method("SetIKRotationWeight", &Animator::SetIKRotationWeight, Scripted)
        .Method("SetIKHintPosition", &Animator::SetIKHintPosition, Scripted)
        .Method("SetIKHintPositionWeight", &Animator::SetIKHintPositionWeight, Scripted);
}

}  // namespace

void Animator::Describe(ClassBuilder<Animator>& type) {
    BRASK_ENUM(AnimatorUpdateMode, Normal, UnscaledTime);
    BRASK_ENUM(AnimatorCullingMode, AlwaysAnimate, CullUpdateTransforms, CullCompletely);
    // The controller and the avatar go through their setters, because a new value may have to drop
    // the run or the humanoid, which writing the field would not do. The settings registered with
    // `Field` have plain setters, so direct access does the same.
    type.Property("runtimeAnimatorController", &Animator::Controller, &Animator::SetController, Saved | Scripted)
        .Property("avatar", &Animator::GetAvatar, &Animator::SetAvatar, Saved | Scripted)
        .Field("speed", &Animator::m_speed, Saved | Scripted)
        .Field("applyRootMotion", &Animator::m_applyRootMotion, Saved | Scripted)
        .Field("keepAnimatorStateOnDisable", &Animator::m_keepAnimatorStateOnDisable, Saved | Scripted)
        .Field("updateMode", &Animator::m_updateMode, Saved | Scripted)
        .Field("cullingMode", &Animator::m_cullingMode, Saved | Scripted)
        .Property("isInitialized", &Animator::IsInitialized, Scripted)
        .Property("parameters", &Animator::Parameters, Scripted)
        .Method("StringToHash", &Animator::StringToHash, Scripted)
        .Method("Update", &Animator::Evaluate, Scripted)
        .Method("Rebind", &Animator::Rebind, Scripted);
    // The `int` form takes what `StringToHash` returns, so a script can hash a name once and use
    // the number from then on.
    DescribeKeyedMethods<int>(type);
    DescribeKeyedMethods<std::string_view>(type);
    DescribeLayers(type);
    DescribeBody(type);
}

}  // namespace engine
