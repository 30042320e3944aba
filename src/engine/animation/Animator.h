#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Avatar.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AnimatorRun;
class ClipMixer;
class Humanoid;
class LayerPlayer;
class Renderer;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

/// What an animator does while no camera sees any renderer on or below its object.
enum class AnimatorCullingMode {
    AlwaysAnimate,
    CullUpdateTransforms,  ///< States, events and root motion go on, but nothing is posed.
    CullCompletely,
};

/// An enabled component beside an animator that implements this takes over its root motion.
class IAnimatorMove {
public:
    /// `RootPosition` and `RootRotation` tell where the step would put the object.
    virtual void OnAnimatorMove() = 0;

protected:
    ~IAnimatorMove() = default;
};

/// An enabled component beside a humanoid's animator that implements this is called for each layer with an IK pass.
class IAnimatorIK {
public:
    virtual void OnAnimatorIK(int layer) = 0;

protected:
    ~IAnimatorIK() = default;
};

/// Runs a controller on its object and those below. Each frame, between `Update` and `LateUpdate`, it steps the states,
/// writes the whole pose afresh, tells the state behaviours, sends events, moves the root and solves IK.
///
/// Disabling it pauses it; deactivating its object also sends it back to the first states and the parameters' defaults.
/// Without a controller, or for a layer that does not exist, questions get empty answers. An unknown state or parameter
/// gets a warning.
class Animator final : public Behaviour {
    BRASK_CLASS(Animator, Behaviour)

public:
    static constexpr int kAnyLayer = -1;

    Animator();
    ~Animator() override;

    static int StringToHash(std::string_view name) { return AnimatorKey(name).Hash(); }
    /// For the frame loop.
    static void EvaluateAll();

    Handle<RuntimeAnimatorController> Controller() const { return m_controller; }
    /// The states go on undisturbed when only the clips differ, as between a controller and an override of it.
    void SetController(Handle<RuntimeAnimatorController> controller);
    Handle<Avatar> GetAvatar() const { return m_avatar; }
    void SetAvatar(Handle<Avatar> avatar);
    /// It has a controller, and its object is active.
    bool IsInitialized() const;
    /// Starts over and looks for the animated objects again, after some have been added.
    void Rebind();

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    /// Whether deactivating its object keeps the states, times and parameters instead of starting over. Disabling the
    /// component alone always keeps them.
    bool KeepStateOnDisable() const { return m_keepAnimatorStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { m_keepAnimatorStateOnDisable = keep; }
    AnimatorUpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
    AnimatorCullingMode CullingMode() const { return m_cullingMode; }
    void SetCullingMode(AnimatorCullingMode mode) { m_cullingMode = mode; }

    /// Makes a step now, even when disabled or culled; one of 0 seconds only takes up what has been asked for. From one
    /// of this animator's own callbacks, it follows the step in progress. Scripts know it as `Update`.
    void Evaluate(float deltaTime);

    // These three take effect at the next step, and the last one for a layer wins. Without a start time, a state that
    // is playing already goes on, and any other starts at 0.
    void Play(AnimatorKey state, int layer = kAnyLayer, float normalizedTime = Mathf::kNaN);
    /// The duration is in lengths of the state that is left, the offset in lengths of the new one.
    void CrossFade(AnimatorKey state, float duration, int layer = kAnyLayer, float offset = Mathf::kNaN);
    void CrossFadeInFixedTime(AnimatorKey state, float seconds, int layer = kAnyLayer, float offsetSeconds = 0);

    bool HasState(int layer, AnimatorKey state);
    /// During a transition the current state is the one that is being left.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    bool IsInTransition(int layer);
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer);
    /// The clips of the current state. The second form refills a list, so it need not allocate.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer);
    void GetCurrentAnimatorClipInfo(int layer, std::vector<AnimatorClipInfo>& clips);

    int LayerCount();
    /// -1 when there is none.
    int GetLayerIndex(std::string_view name);
    std::string GetLayerName(int layer);
    float GetLayerWeight(int layer);
    /// The first layer always has its full weight.
    void SetLayerWeight(int layer, float weight);

    std::vector<AnimatorControllerParameter> Parameters();
    float GetFloat(AnimatorKey parameter) { return static_cast<float>(GetParameter(parameter)); }
    int GetInteger(AnimatorKey parameter) { return Mathf::ToInt(GetParameter(parameter)); }
    bool GetBool(AnimatorKey parameter) { return GetParameter(parameter) != 0; }
    void SetFloat(AnimatorKey parameter, float value) { SetParameter(parameter, value); }
    void SetInteger(AnimatorKey parameter, int value) { SetParameter(parameter, value); }
    void SetBool(AnimatorKey parameter, bool value) { SetParameter(parameter, value); }
    /// A trigger stays set until a transition uses it.
    void SetTrigger(AnimatorKey parameter) { SetParameter(parameter, 1); }
    void ResetTrigger(AnimatorKey parameter) { SetParameter(parameter, 0); }

    /// This animator's own copies, of all states.
    template <class T>
    std::vector<std::shared_ptr<T>> GetBehaviours() {
        std::vector<std::shared_ptr<T>> found;
        for (const std::shared_ptr<StateMachineBehaviour>& behaviour : AllBehaviours()) {
            if (auto match = std::dynamic_pointer_cast<T>(behaviour)) {
                found.push_back(std::move(match));
            }
        }
        return found;
    }

    /// Clips that are mixed over the controller's pose after each step that poses, until the mixer is dropped or
    /// `nullptr` is set: a timeline's animation track. Not kept alive by the animator.
    void SetPoseOverride(const std::shared_ptr<ClipMixer>& mixer) { m_poseOverride = mixer; }

    /// Whether root motion moves the object when nothing takes it over.
    bool AppliesRootMotion() const { return m_applyRootMotion; }
    void SetAppliesRootMotion(bool applies) { m_applyRootMotion = applies; }
    /// The root motion of the last step: in the world, and about the object's own axes.
    Vector3 DeltaPosition() const { return m_deltaPosition; }
    Quaternion DeltaRotation() const { return m_deltaRotation; }
    /// The object's place in the world. In a move callback, the place that the step leads to.
    Vector3 RootPosition() const;
    Quaternion RootRotation() const;
    /// For a move callback that wants the object moved after all.
    void ApplyBuiltinRootMotion();

    /// It has an avatar whose hips are among its objects.
    bool IsHuman();
    /// Null when there is no such bone.
    Handle<Transform> GetBoneTransform(HumanBodyBones bone);
    /// Of the hips, in the world. Moving them in an IK pass leaves the goals where they are.
    Vector3 BodyPosition();
    void SetBodyPosition(const Vector3& position);

    // Each IK pass starts with the goals where the pose has put the limbs, and all weights 0. Everything is in the
    // world. A goal's rotation is that of the object while the hand or foot is turned as in the model at rest.
    Vector3 GetIKPosition(AvatarIKGoal goal);
    Quaternion GetIKRotation(AvatarIKGoal goal);
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKHintPosition(AvatarIKHint hint, const Vector3& position);
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);

    /// Strips the bone objects below this one, but those named: the animator then poses them out of sight, and the
    /// skinned renderers still follow them. Each named bone stays as an object right under this one, which the
    /// animator places each frame, and which keeps what hangs under it; what hangs under the other bones goes with
    /// them. Nothing happens when it is stripped already.
    void OptimizeTransformHierarchy(const std::vector<std::string>& exposedNames);
    /// Puts the bones back as objects, in their present pose.
    void DeoptimizeTransformHierarchy();
    /// False while stripped.
    bool HasTransformHierarchy() const { return !m_skeleton; }

    /// The stripped bones, which a copy of the model takes along, so that the copy is stripped as well.
    GameObject* Companion() const override { return m_skeleton.Get(); }

protected:
    void OnCopied(const Object& source) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct ExposedBone {
        Handle<Transform> object;   ///< The named bone, now right under the animator's object.
        Handle<Transform> standIn;  ///< Its place in the stripped skeleton.
    };
    void FollowModel();
    void PlaceExposedBones();

    /// The running controller, started or brought up to date first. Null when there is none.
    AnimatorRun* Run();
    LayerPlayer* Layer(int layer);
    Humanoid& GetHumanoid();
    void DropRun();
    std::span<const std::shared_ptr<StateMachineBehaviour>> AllBehaviours();
    double GetParameter(AnimatorKey parameter);
    void SetParameter(AnimatorKey parameter, double value);
    double* FindParameter(AnimatorKey parameter);
    void Request(AnimatorKey state, int layer, float duration, float offset, bool inSeconds);

    void EvaluateFrame();
    bool IsSeen();
    void Advance(float deltaTime, bool poses);
    void Step(float deltaTime, bool poses);
    void NotifyStates(AnimatorRun& run);
    void SendEvents(AnimatorRun& run);
    void MoveRoot(AnimatorRun& run);
    void RunIKPass(AnimatorRun& run, int layer);
    /// False once a callback has destroyed this animator or made it drop the run.
    bool StillRuns(const AnimatorRun& run) const { return IsAlive() && m_run.get() == &run; }

    Handle<RuntimeAnimatorController> m_controller;
    Handle<Avatar> m_avatar;
    float m_speed = 1;
    bool m_applyRootMotion = false;
    bool m_keepAnimatorStateOnDisable = false;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode m_cullingMode = AnimatorCullingMode::AlwaysAnimate;

    std::shared_ptr<AnimatorRun> m_run;  ///< Shared, so that a step can keep it while a callback replaces it.
    Handle<GameObject> m_skeleton;       ///< Out of sight, at this object's pose: the stripped bones.
    std::vector<ExposedBone> m_exposedBones;
    std::unique_ptr<Humanoid> m_humanoid;
    std::weak_ptr<ClipMixer> m_poseOverride;

    bool m_isStepping = false;
    std::optional<float> m_followingStep;
    bool m_hasUnappliedMotion = false;
    Vector3 m_deltaPosition;
    Quaternion m_deltaRotation;
    std::vector<Handle<Renderer>> m_renderers;
    int m_nextRendererSearch = 0;  ///< A frame number.
};

}  // namespace engine
