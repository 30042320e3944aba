#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "character/PerfTunerRecords.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"
#include "engine/object/Delegate.h"
#include "engine/object/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"
#include "engine/script/LuaTable.h"
#include "engine/script/LuaValue.h"

class AnimatorTransition;
class AnimatorTransitionStore;

namespace BraskEngine {
class RefSet;
}  // namespace BraskEngine

namespace PostProcessing {
class PostProcessVolume;
}  // namespace PostProcessing

namespace engine {
class AnimationClip;
class Animator;
class Canvas;
class Dropdown;
class GameObject;
class Image;
class Material;
class Renderer;
class RectTransform;
class TextGraphic;
class Transform;
class ParentConstraint;
}  // namespace engine

/// The scripts' gameplay facade: static helpers that take flat numbers and engine objects, so that per-frame Lua work
/// stays cheap. The one component on the start scene hosts the facade's routines and runs the ground snapping. Higher
/// folders add to it with `Extend`. Main thread only; the scratch values and `ReachableArray` are shared by every call.
class PerfTuner : public engine::Behaviour {
    BRASK_CLASS(PerfTuner, engine::Behaviour)

public:
    using DelayInvokeCb = engine::Action<>;

    /// The registered component, or none.
    static engine::Handle<PerfTuner> Instance() { return SInstance; }

    /// Read by scripts only.
    static inline int TargetFrameRate = 30;
    static inline bool IsShowUI = false;
    static inline engine::Handle<engine::Material> SimpleShadowMaterial;
    /// Scratch values of the position setters.
    static inline engine::Vector3 Temp;
    static inline engine::Vector2 TempVec2;

    /// The layers that block walking, and the same with non-player characters as walls.
    static inline int ObstacleMask = 0;
    static inline int ObstacleMaskIncludeNpc = 0;
    static inline int WaterMask = 0;
    /// The screen's size when the client started, and when the resolution level was last applied.
    static inline int ScreenMaxWidth = 0;
    static inline int ScreenMaxHeight = 0;
    static inline int ScreenWidth = 0;
    static inline int ScreenHeight = 0;
    /// The width scale of resolution levels 1 to 3, and the limits of the width that they give.
    static inline std::vector<float> ScreenRes = {0.8f, 0.8f, 0.8f};
    static inline int StandardMaxWidth = 1920;
    static inline int StandardMinWidth = 1136;
    static constexpr float AspectRatio169 = 16.0f / 9;
    /// The layers that the player's aiming ray hits, that hold aimable characters, and that stop a thrown object.
    static inline int TpsHitLayerMask = 0;
    static inline int TPSTargetMask = 0;
    static inline int ThrownHitLayerMask = 0;
    /// The name or path of a child that cut-scene models hide; empty for none.
    static inline std::string HandleHookParent;
    /// Draws navigation markers and logs path sizes.
    static inline bool debugNavPath = false;
    /// How far the nearest mesh point may lie.
    static inline float maxDistance = 5;

    /// Builds the layer masks from the package's layer names and a fresh path. The game manager runs it after every
    /// scene load.
    void Init();
    /// Whether both are the same object, or both none.
    static bool op_Equality(engine::Handle<engine::Object> a, engine::Handle<engine::Object> b);
    /// Does nothing.
    void RegisterAnimator(engine::Handle<engine::Animator> animator);

    static void SetTimeScale(float timeScale);
    static float GetTimeScale();
    /// Runs the callback in the next frame, or after scaled seconds. Dropped while no component is registered; a
    /// pending one dies with the component.
    static void DelayInvoke(DelayInvokeCb cb);
    static void DelayInvoke(float seconds, DelayInvokeCb cb);
    engine::Routine DelayInvokeIns(float seconds, DelayInvokeCb cb);
    engine::Routine DelayInvokeIns(DelayInvokeCb cb);

    // The ground and walking (PerfTunerGround.cpp, PerfTunerPhysics.cpp).
    static constexpr float kNoGround = -999;
    static constexpr float kNoDistance = -1;
    /// Each mask is a list of layer names, joined by "|".
    static void InitPhysicsInfo(std::string_view waterMask, std::string_view terrainMask, float sphereCastRadius,
                                std::string_view terrainFloorMask);
    static void InitCapsuleCastInfo(std::string_view obstacleMask, std::string_view obstacleMaskIncludeNpc,
                                    float reachableRadius, float reachableOff_Y1, float reachableOff_Y2,
                                    float reachableRadiusForJump, float reachableJumpOff_Y1, float reachableJumpOff_Y2);
    /// The height of the terrain below a point, or with `bUp` of the terrain or floor above it.
    static float GetPosSphereCast(float oriX, float oriY, float oriZ, bool bUp);
    /// Both the same as the downward `GetPosSphereCast`.
    static float GetPosBoxCast(float oriX, float oriY, float oriZ);
    static float GetPosRayCast(float oriX, float oriY, float oriZ);
    static float GetWaterPosRaycast(float oriX, float oriZ);
    static float GetPosForJumpCube(float oriX, float oriY, float oriZ);
    /// How far a walker can go toward (endX, endZ) before its capsule meets something other than `self`; -1 for
    /// nothing.
    static float GetDistanceReachable(float startX, float startY, float startZ, float endX, float endZ,
                                      engine::GameObject& self, bool includeNpcWall);
    /// [distance, layer of what was hit], or [-1, -1]; the same list each time.
    static std::vector<float>& GetDistanceReachable2(float startX, float startY, float startZ, float endX, float endZ,
                                                     engine::GameObject& self, bool includeNpcWall);
    static std::vector<float>& GetDistanceReachableNoOff(float startX, float startY, float startZ, float endX,
                                                         float endZ, engine::GameObject& self, bool includeNpcWall);
    /// The side to slide round what blocks the way: 1, -1, or 0 for none.
    static int GetReacheableOffsetDirection(float startX, float startY, float startZ, float endX, float endZ,
                                            engine::GameObject& self, bool includeNpcWall);
    static float GetReachableDirectForJump(float startX, float startY, float startZ, float dirX, float dirY,
                                           float dirZ);
    static float GetDistanceByRaycast(float startX, float startY, float startZ, float dirX, float dirZ);
    static bool HasBlock(const engine::Vector3& start, const engine::Vector3& end, float height);
    /// Moves the object by `offset`, onto the terrain below when there is some.
    static void TranslateGameObjectWithTerrainCheck(engine::Handle<engine::GameObject> go,
                                                    const engine::Vector3& offset);
    static bool IsInMask(int layer, int mask);
    /// The distance from the point to the line through the two others.
    static float DisPoint2Line(const engine::Vector3& point, const engine::Vector3& linePoint1,
                               const engine::Vector3& linePoint2);

    // Navigation (PerfTunerNavigation.cpp).
    static std::vector<engine::Vector3> GetNavigationList(const engine::Vector3& startPos,
                                                          const engine::Vector3& targetPos, bool addInputTarget);
    static engine::LuaTable LuaGetNavigationList(const engine::Vector3& startPos, const engine::Vector3& targetPos,
                                                 bool addInputTarget);
    static bool LuaCheckIfCanReachPos(const engine::Vector3& startPos, const engine::Vector3& targetPos,
                                      bool checkOutMesh);
    /// The path's points, with an end or a start off the mesh moved onto it once.
    static std::vector<engine::Vector3> GetNavPathList(engine::Vector3 startPos, engine::Vector3 endPos,
                                                       bool addInputTarget);
    static bool CheckInMesh(const engine::Vector3& position);
    /// The nearest point of the mesh within `maxDistance`, or zero.
    static engine::Vector3 FindEdgePoint(const engine::Vector3& position);
    /// The path with corners that a straight walk skips left out, and "status" when it is not complete.
    static engine::LuaTable LuaGetNavigationListShort(const engine::Vector3& startPos, const engine::Vector3& targetPos,
                                                      bool addInputTarget);
    static bool SamplePosition(float x, float y, float z, float distance, float& outX, float& outY, float& outZ);
    static bool IsMeshRaycast(float startX, float startY, float startZ, float endX, float endY, float endZ, int mask,
                              float& outX, float& outY, float& outZ);
    static int GetNavAreaMask(std::string_view areaName);
    static engine::Vector3 GetRandomNavigationSkillDestination(engine::GameObject& selfGo, engine::GameObject& targetGo,
                                                               float radius);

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
    static void TranslateGameObject(engine::Handle<engine::GameObject> go, float x, float y, float z);
    static void TranslateGameObject(engine::Handle<engine::GameObject> go, const engine::Vector3& offset);
    static void TranslateGameObjectXZ(engine::Handle<engine::GameObject> go, float x, float z);
    static void SetLocalPosXZByGO(engine::Handle<engine::GameObject> go, float x, float z);
    static void SetLocalPosXYByGO(engine::Handle<engine::GameObject> go, float x, float y);
    static void SetLocalPosYByGO(engine::Handle<engine::GameObject> go, float y);
    static void SetLocalPosYZByGO(engine::Handle<engine::GameObject> go, float y, float z);
    static void SetLocalPosXYZByUIGO(engine::Handle<engine::GameObject> go, float x, float y, float z);
    static void SetAnchorPosByGO(engine::Handle<engine::GameObject> go, float x, float y);
    static void SetAnchorPosByRT(engine::Handle<engine::RectTransform> rect, float x, float y);
    /// World angles (xaw, yaw, zaw).
    static void SetGameObjectYaw(engine::Handle<engine::GameObject> go, float yaw, float xaw, float zaw);
    /// One step toward the angles; true once there.
    static bool LerpGameObjRotation(engine::Handle<engine::GameObject> go, float x, float y, float z, float t);
    static bool IsObjectNull(const engine::LuaValue& value);
    static engine::Handle<engine::Component> AddOneComponent(engine::GameObject& go, const engine::Class* type);
    static void LookAt(engine::Transform& source, const engine::Transform& target);
    static void LookAtUp(engine::Transform& source, const engine::Transform& target);
    static void SetUnitRootProperty(engine::GameObject& go, float x, float y, float z, float scale, float angle);
    static void SetUnitObjectProperty(engine::Handle<engine::GameObject> go, float x, float y, float z);
    static void SetUnitObjectInited(engine::Handle<engine::GameObject> rootObject,
                                    engine::Handle<engine::GameObject> go, bool active);
    /// On the object or an active ancestor, else on any ancestor; logs "com is null" without an object.
    static engine::Handle<engine::Component> GetComponentInParent(engine::Handle<engine::GameObject> go,
                                                                  const engine::Class* type);
    /// Parses an HTML colour, transparent black when it does not parse.
    static void SetImageColor(engine::Handle<engine::Image> image, std::string_view color);
    /// The point as the player camera sees it on the screen.
    static void WorldToScreenPoint(float x, float y, float z, float& outX, float& outY, float& outZ);
    /// Puts `toRect` where the screen point lies in `fromRect`'s plane, seen by the UI camera.
    static void ScreenPointToLocalPointInRectangle(engine::RectTransform& fromRect, engine::RectTransform& toRect,
                                                   float x, float y);
    /// The first 2D body under the object follows the pointer in the UI camera's world, with an axis held if asked.
    static void MoveRigidBody2D(engine::GameObject& go, bool forbidX, bool forbidY);
    /// Dynamic, or static.
    static void SwitchRigidBody2D(engine::GameObject& go, bool sw);
    /// Mode 0 is a force, 1 an impulse.
    static void AddForceRigidBody2D(engine::GameObject& go, const engine::Vector2& force, int mode);
    /// Replaces source `index`, or adds the source when the constraint has no such index.
    static void SetConstraintSource(engine::ParentConstraint& constraint, engine::Handle<engine::Transform> source,
                                    float weight, int index);
    static bool RectContains(engine::RectTransform& root, engine::RectTransform& child);
    static bool IsInPnlView(engine::Handle<engine::GameObject> go);
    static int GetUICanvasDepth(engine::Handle<engine::GameObject> go);
    static engine::Vector3 GetRendererCenter(engine::Handle<engine::GameObject> go);
    static void SetTextColor(engine::Handle<engine::TextGraphic> text, std::string_view color);
    static float GetTextPreferredHeight(engine::TextGraphic& text, const std::string& content);
    static void DropdownAddOptions(engine::Handle<engine::Dropdown> dropdown, const engine::LuaTable& table);
    static void TweenScale(engine::Transform& transform, float endScale, float duration);

    // Throws and arcs (PerfTunerThrow.cpp).
    /// The straight way from `start` to `end` at `t` (clamped), lifted by 4 `height` (t - t t) with `t` as given.
    static engine::Vector3 Parabola(const engine::Vector3& start, const engine::Vector3& end, float height, float t);
    /// Where a throw at `speed` first meets the world, and when.
    static engine::Vector3 GetThrownPositionAndTime(const engine::Vector3& origin, const engine::Vector3& destination,
                                                    float speed, float g, float radius, float& time);
    static engine::Vector3 GetParabolaPosition(const engine::Vector3& origin, const engine::Vector3& initialVelocity,
                                               float g, float time);
    /// Moves the transform along an arc under gravity 10 to the target in `duration` seconds.
    static void ParabolicMotion(engine::Handle<engine::Transform> transform, const engine::Vector3& targetPos,
                                float duration);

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

    // Screen, resolution and scene rendering (PerfTunerScreen.cpp).
    /// Scales the screen's width by the level's share, within the two limits.
    static void InitSetResolutionLevel(int level);
    static int ScreenAspectRatioCompare169();
    static int GetSceneQualitySetting();
    static int GetCharacerSetting();
    static int GetFXSetting();
    static void EnableCutScene(bool enable);
    /// Shows or hides the colliders' meshes under the scene's "Arts", coloured by layer.
    static void ShowArtRender(bool value);
    static std::string GetDeviceName();
    /// The desktop window's sizes, which a phone has not.
    static int GetWindowsScreenWidth() { return 0; }
    static int GetWindowsScreenHeight() { return 0; }
    static int GetWindowsScreenWorkingAreaWidth() { return 0; }
    static int GetWindowsScreenWorkingAreaHeight() { return 0; }

    // Shadows (PerfTunerShadows.cpp).
    static bool ShadowMapEnabled() { return SShadowMapEnabled; }
    static void SetShadowMapEnabled(bool enabled);
    /// Scene renderers stop casting once listed; only those that received at first are switched.
    static void SetSceneShadowMapEnabled(bool enabled);
    static void ClearSceneMRCache();
    static void SetRendererShadowMapEnabled(bool inSelf, engine::Handle<engine::Renderer> renderer, bool enabled);
    static void TurnOffGameObjectShadowMap(engine::GameObject& go);
    static void SetShadowPieceEnabled(engine::Handle<engine::GameObject> go, bool enabled);
    static void SetMiniShadowEnabled(engine::Handle<engine::GameObject> go, bool enabled, bool needNew);
    static void SetPlayerShadowMapEnabled(bool /*enabled*/) {}
    static void ToggleSelfShadow(engine::GameObject& go, bool visible);
    static void BindShadowTarget(engine::Handle<engine::GameObject> go,
                                 engine::Handle<engine::GameObject> shadowCastGo);
    static void CrashProcess(engine::GameObject& go);
    static inline engine::Handle<engine::GameObject> ShadowPieceGo;

    // Post-processing (PerfTunerPost.cpp). Each does nothing without the volume, its profile or the effect.
    /// Type 1, the radial blur, only: on at offset `sec`, or off after a tween of the offset to 0 over `sec`.
    static void ChangePostProcess(engine::Handle<PostProcessing::PostProcessVolume> volume, int type, bool enable,
                                  float sec);
    static void SetPostProcessMWDepthOfFieldFocusDistance(engine::Handle<PostProcessing::PostProcessVolume> volume,
                                                          float value);
    static void SetPostProcessMWDepthOfFieldBokehRadius(engine::Handle<PostProcessing::PostProcessVolume> volume,
                                                        float value);
    static void SetPostProcessMWColorGradingPostExposure(engine::Handle<PostProcessing::PostProcessVolume> volume,
                                                         float value);
    /// Of the strongest volume over the main camera's post layer; 0 without one.
    static float GetPostProcessExposureValue();
    static void ChangeToneGrayscalePostProcess(engine::Handle<PostProcessing::PostProcessVolume> volume, bool open,
                                               float sec);
    static void setMWBloomPostProcess(engine::Handle<PostProcessing::PostProcessVolume> volume, float sec,
                                      float fromThreshold, float fromIntensity, float fromSoftKnee, float fromOffset,
                                      float toThreshold, float toIntensity, float toSoftKnee, float toOffset);
    static void setMWBloomPP(engine::Handle<PostProcessing::PostProcessVolume> volume, float threshold, float intensity,
                             float softKnee, float offset, int iterator, const engine::Color& color);
    static void setMWFogPP(engine::Handle<PostProcessing::PostProcessVolume> volume, float height, float density,
                           float fallOff, float maxOpacity, float startDistance, float cutoffDistance,
                           const engine::Color& color);
    static void setMWColorGradingPP(engine::Handle<PostProcessing::PostProcessVolume> volume, float toeStrength,
                                    float toeLength, float shoulderStrength, float shoulderLength, float shoulderAngle,
                                    float gamma);
    static void setMWToneGrayscalePP(engine::Handle<PostProcessing::PostProcessVolume> volume, bool open, float sec,
                                     const engine::Color& darkTone, const engine::Color& brightTone, float brightness);
    static void PostProcessLayerInitBundles(engine::Handle<engine::GameObject> go);
    /// Enables and then disables the object's depth request, so that its settings are ready before first use.
    static void PreheatMWDepthForCamera(engine::Handle<engine::GameObject> go);

    // Screen-rectangle selection and ground snapping (PerfTunerSelection.cpp).
    /// The records under a grid of rays through the rectangle, cast from `startPoint`; none without the game camera.
    static std::optional<std::vector<RaycastGameObjectPtr>> RaycastByRect(const engine::Vector3& startPoint,
                                                                          const engine::Vector2& centerPoint, int width,
                                                                          int height, int step, float maxDistance,
                                                                          float showDistance, int targetLayer,
                                                                          int layerMask);
    static std::optional<std::vector<RaycastGameObjectPtr>> RaycastBySpecialPoint(const engine::Vector3& startPoint,
                                                                                  int width, int height,
                                                                                  float maxDistance, float showDistance,
                                                                                  int targetLayer, int layerMask);
    /// Keeps the object on the terrain; the local player's model is only listed.
    static void AddRaycastGameObject(engine::Handle<engine::GameObject> go);
    static void RemoveRaycastGameObject(engine::Handle<engine::GameObject> go);

    // Effects and levels of detail (PerfTunerEffects.cpp).
    static void ParticleSystemStopLoop(engine::Handle<engine::GameObject> go);
    static void SetPlayerAlpha(engine::Handle<engine::GameObject> /*go*/, bool /*isActive*/) {}

    // Bone hierarchies (PerfTunerBones.cpp).
    /// The bones that stay objects when a model's hierarchy is optimised, which scripts set; none at first.
    static const std::optional<std::vector<std::string>>& OptimizeTransformKeepNames() {
        return SOptimizeTransformKeepNames;
    }
    static void SetOptimizeTransformKeepNames(std::optional<std::vector<std::string>> names);
    /// Strips the model's bone objects but the kept ones, and hangs what was under those back in the next frame.
    static void OptimizeTransformHierarchy(engine::Handle<engine::GameObject> model);
    /// Gives the model its bone objects back, with what hangs under the kept ones.
    static void DeoptimizeTransformHierarchy(engine::Handle<engine::GameObject> model);
    /// Takes the children off each named bone found under the model, noting where they were.
    static void DettachChildren(engine::GameObject& model, const std::vector<std::string>& names,
                                std::vector<TransformSnapShot>& detached, std::vector<std::string>& validNames);
    /// Hangs each back, under a bone of its tag's name where the one it had is gone.
    static void AttachChildren(engine::GameObject& model, const std::vector<TransformSnapShot>& detached);

    // Scripts' helpers (PerfTunerText.cpp).
    static int GetStringLength(std::string_view str);
    static std::string Substring(const std::string& str, int startIndex, int length);
    static int StringToLen(std::string_view str);
    static std::vector<std::string> StringToArray(std::string_view str);
    static std::string GetGUID();
    static bool IsPrefab(std::string_view path);
    static bool IsController(std::string_view path);
    static bool DuringProfiler() { return false; }
    /// Plain tables for objects and arrays.
    static engine::Value ToJsonObject(std::string_view text);
    /// Logs the `num` Lua functions with the most calls (1), the most time (2) or the longest call (3).
    static void LuaStatisticLog(int type, int num);
    static void LuaStatisticIsOpen(bool value);
    /// The audio state "PlayerStatus".
    static void SetAudioStatus(const std::string& status);
    static void PlayVoiceWithEndCallback(const std::string& voiceName, engine::Action<> callback,
                                         engine::Handle<engine::GameObject> source);
    static std::optional<engine::AnimationCurve> GetPlotDataToCurve(std::string_view text);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<PerfTuner> SInstance;
    static inline bool SShadowMapEnabled = false;
    static inline int TerrianMask = 0;
    static inline int TerrianFloorMask = 0;
    static inline int TerrainMask = 0;
    static inline float SphereCastRadius = 0.15f;
    static inline float ReachableCastRadius = 0.15f;
    static inline float ReachableOff_Y1 = 0.55f;
    static inline float ReachableOff_Y2 = 1.45f;
    static inline float JumpReachableCastRadius = 0.1f;
    static inline float ReachableJumpOff_Y1 = 0.15f;
    static inline float ReachableJumpOff_Y2 = 1.65f;
    static inline std::vector<float> ReachableArray = {0, 0};
    static inline std::unique_ptr<engine::NavMeshPath> tempPath;
    static inline std::vector<RaycastGameObjectPtr> RaycastGoes;
    static inline std::vector<RaycastGameObjectPtr> RaycastMyGoes;
    static inline std::vector<std::shared_ptr<RaycastDebug>> RaycastDebugs;
    static inline bool IsDebug = true;
    static inline int ModelRttLayer = 0;
    static inline engine::Vector3 _preThrownPosition;
    static inline std::vector<engine::Handle<engine::Renderer>> _shadowedSceneMeshRenderers;
    static inline bool s_sceneRenderersListed = false;
    static inline std::shared_ptr<BraskEngine::RefSet> ShadowPieceRefSet;
    static inline std::string MiniShadowName = "MiniShadowReceiver";
    static inline std::shared_ptr<BraskEngine::RefSet> MiniShadowRefSet;
    static inline std::optional<std::vector<std::string>> SOptimizeTransformKeepNames;
    static inline engine::Handle<engine::GameObject> MiniShadowPrefab;

    /// The path that the navigation queries reuse; throws before `Init`.
    static engine::NavMeshPath& TempPath();
    /// The bit of the layer "Terrain", looked up on first use.
    static int TerrainLayerMask();
    void FrameRateSleep();
    void UpdateRaycastGoes();
    static bool UpdateRaycastGameObject(RaycastGameObject& record, bool force);
    static RaycastGameObjectPtr AddRaycastGameObject(engine::GameObject& go, std::vector<RaycastGameObjectPtr>& list);
    static void RemoveRaycastGameObject(engine::GameObject& go, std::vector<RaycastGameObjectPtr>& list);
    static void AddRaycastObjList(std::vector<RaycastGameObjectPtr>& resultList,
                                  std::vector<engine::Handle<engine::GameObject>>& seenObjects,
                                  const std::vector<RaycastGameObjectPtr>& hits);
    static float ReachableCast(float startX, float startY, float startZ, float endX, float endZ,
                               engine::GameObject& self, bool includeNpcWall, float firstLift, int& layer,
                               engine::Vector3* hitPoint = nullptr);
    static void LoadShadowPiece();
    static void LoadMiniShadow(engine::Handle<engine::GameObject> go);
    static void GetMiniShadow(engine::Action<> callback);
    static void CompleteOptimisation(engine::Handle<engine::GameObject> model,
                                     engine::Handle<engine::Animator> animator,
                                     const std::vector<TransformSnapShot>& detached, bool mounted);
    /// Resets and sets the trigger, at once or as soon as the animator is ready.
    static void ReplayTrigger(engine::Animator& animator, int hash);
    static engine::Routine ThrowArc(engine::Handle<engine::Transform> transform, engine::Vector3 velocity,
                                    float duration);

    int raycastGoCursor = 0;
    engine::Handle<engine::GameObject> shadowGo;
    float lastSleepTouch = 0;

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
