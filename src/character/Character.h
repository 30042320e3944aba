#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "character/AnimatorFloatTween.h"
#include "core/lifetime/IPoolReset.h"
#include "engine/base/OrderedMap.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Behaviour.h"

class IMaterialsReplace;

namespace engine {
class AnimationClip;
class AnimatorOverrideController;
class Camera;
class Renderer;
}  // namespace engine

/// The handle on the root of every model that the scripts spawn: its identity on the server, its animator, its aim and
/// its renderers. The identity, the shadows and the replaced materials and clips survive pooling.
class Character : public engine::Behaviour, public IPoolReset {
    BRASK_CLASS(Character, engine::Behaviour)

public:
    using RendererList = std::vector<engine::Handle<engine::Renderer>>;

    static constexpr char SelfShadowKey[] = "SELFSHADOW";

    /// The first character of a uid stays, even once destroyed, until it is removed.
    static void AddCharacter(Character& character);
    static engine::Handle<Character> GetCharacter(uint64_t uid);
    static void RemoveCharacter(uint64_t uid);
    /// Around the registered characters that the camera sees. `distance` is compared with squared distances.
    static engine::Bounds GetBoundsOfCharacters(const engine::Camera& cam, float distance);

    bool IsLocalPlayer() const { return _isLocalPlayer; }
    void SetIsLocalPlayer(bool isLocalPlayer);
    /// Only the local player's bones sway.
    void OnLocalPlayerChanged(bool isPlayerSelf);

    void StartUpdate();
    void StopUpdate() { StopAllRoutines(); }

    engine::Vector3 AimPoint() const { return _aimPoint; }
    /// Turns `AimAngleY` to the point that is replaced. Refused while that point is the character's own position.
    void SetAimPoint(const engine::Vector3& point);
    void UpdateAimPoint();

    engine::Handle<engine::Animator> GetAnimator() const { return _animator; }
    void SetAnimator(engine::Handle<engine::Animator> animator);
    bool HasAnimatorParameter(int parameterId) const;
    void FadeAnimatorFloat(int paramNameHash, float value, float duration);
    void StopAnimatorFloat(int paramNameHash) { _animatorFloatTweens.erase(paramNameHash); }

    /// Plays the clip "model^animationName" in place of each "model^replaceName", until `ResetAnimationClip`.
    void AnimationClipReplace(engine::Handle<engine::Animator> animator, std::string_view animationName,
                              const std::vector<std::string>& replaceNameLs);
    void ResetAnimationClip();

    /// Inactive ones too. They are fetched once, and again by `ResetRenderers`.
    const RendererList& Renderers();
    void ResetRenderers();
    /// False while the renderers have not been fetched.
    bool TryGetBounds(engine::Bounds& bounds) const;
    void ActiveRenderers(bool active);

    void ReplaceMaterials(std::string_view materialName);
    void ReplaceMaterialsMatch(std::string_view materialName) { ReplaceMaterials(materialName); }
    void ResetMaterials();

    void SetSelfShadow(bool enable);
    void SetUniqueShadow(bool enable);

    bool InPool() const { return _inPool; }
    void PoolReset() override;
    void PoolReuse() override;
    void LuaReuse() override {}
    void ClearStateMachineBehaviours();

    uint64_t Uid = 0;
    bool IsActiveRender = true;
    float AimAngleY = 0;  ///< Degrees.
    bool IsEnemy = false;

protected:
    void OnEnable() override { StartUpdate(); }
    void OnDisable() override { StopUpdate(); }

private:
    engine::Routine DoUpdate();
    void UpdateTweens();
    void RememberClip(const std::string& key, engine::Handle<engine::AnimationClip> clip);

    static inline engine::OrderedMap<uint64_t, engine::Handle<Character>> AllCharacters;

    bool _isSwayBoneInited = false;
    bool _isLocalPlayer = false;
    bool _inPool = false;
    bool _isSelfShadowEnable = false;
    bool _isUniqueShadowEnable = false;

    engine::Vector3 _aimPoint;
    engine::Vector3 _originAimPoint;
    engine::Vector3 _targetAimPoint;
    float _updateAimPointTimer = 0;  ///< From 0 to 1, once in the component's life.

    engine::Handle<engine::Animator> _animator;
    std::vector<int> _parameters;
    engine::OrderedMap<int, AnimatorFloatTween> _animatorFloatTweens;

    std::optional<RendererList> _renderers;
    std::shared_ptr<IMaterialsReplace> _materialsReplace;

    engine::Handle<engine::AnimatorOverrideController> animOverCtrl;
    /// The replaced keys, and the clip that each had first.
    std::vector<std::string> _animationName;
    std::vector<engine::Handle<engine::AnimationClip>> animationClip;
};
