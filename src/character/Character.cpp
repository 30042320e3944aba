/*
 * Keeps a registry of characters by uid and, for each character, runs a per-frame routine that
 * blends the aim point and eases animator floats. The routine runs only while the component is
 * enabled and out of the pool. The renderer list is fetched on demand and shared by the bounds,
 * visibility and shadow methods. Replaced clips and materials are remembered so that they can be
 * put back. PoolReset drops the animator, the eases and the renderer list, so after PoolReuse the
 * animator has to be set again before floats can fade.
 */
#include "character/Character.h"

#include <algorithm>

#include "audio/components/AnimationSound.h"
#include "character/MaterialsReplace.h"
#include "character/states/TRStateBehaviour.h"
#include "character/sway/MWSwayBone.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Frustum.h"
#include "render/shadows/character/MWCharacterUniqueShadow.h"

using namespace engine;

namespace {

// Per second, so a whole blend takes about 0.3 seconds.
constexpr float kAimBlendRate = 3.3f;

// Only the size counts, so bounds shrunk to a point are empty wherever they lie.
bool IsEmpty(const Bounds& bounds) {
    return bounds.extents == Vector3::Zero();
}

// The first part replaces the empty start value, and later ones widen it.
void Enclose(Bounds& bounds, const Bounds& part) {
    if (IsEmpty(bounds)) {
        bounds = part;
    } else {
        bounds.Encapsulate(part);
    }
}

/// The model's name without "(Clone)", and the clip's.
std::string ClipKey(const Animator& animator, std::string_view clipName) {
    const std::string_view model = animator.Name();
    // A name without a bracket is kept whole, as find then returns npos. "Hero(Clone)" with "Run"
    // gives "Hero^Run".
    return Format("{0}^{1}", model.substr(0, model.find('(')), clipName);
}

}  // namespace

void Character::AddCharacter(Character& character) {
    AllCharacters.emplace(character.Uid, &character);
}

Handle<Character> Character::GetCharacter(uint64_t uid) {
    return AllCharacters.GetOr(uid);
}

void Character::RemoveCharacter(uint64_t uid) {
    AllCharacters.erase(uid);
}

Bounds Character::GetBoundsOfCharacters(const Camera& cam, float distance) {
    // This order of the product gives planes in world space, where the renderers' bounds lie too.
    const Frustum view = Frustum::FromMatrix(cam.ProjectionMatrix() * cam.WorldToCameraMatrix());
    const Vector3 eye = cam.GetTransform()->Position();
    Bounds result;
    for (const auto& [uid, character] : AllCharacters) {
        // TryGetBounds does not fetch renderers, so a character whose list was never fetched, or
        // was dropped by PoolReset, is left out.
        Bounds bounds;
        // Empty bounds lie at the world's origin, and would stretch the result there.
        const bool isShown = character && character->TryGetBounds(bounds) && !IsEmpty(bounds);
        // To reach 10 units, the caller passes 100.
        if (isShown && bounds.SqrDistance(eye) <= distance && view.Intersects(bounds)) {
            Enclose(result, bounds);
        }
    }
    return result;
}

void Character::SetIsLocalPlayer(bool isLocalPlayer) {
    if (isLocalPlayer != _isLocalPlayer) {
        _isLocalPlayer = isLocalPlayer;
        if (const auto sound = GetGameObject()->GetComponentInChildren<GameAudio::Components::AnimationSound>()) {
            sound->UnderPlayerControl = _isLocalPlayer;
        }
    }
    // Stands outside the check for a change: a first call with false changes no flag, yet still
    // has to switch the sway chains off. PoolReset clears the mark, so the first call after reuse
    // does this again.
    if (!_isSwayBoneInited) {
        OnLocalPlayerChanged(_isLocalPlayer);
        _isSwayBoneInited = true;
    }
}

void Character::OnLocalPlayerChanged(bool isPlayerSelf) {
    for (const auto chain : GetComponentsInChildren<Morwen::Animation::MWSwayBone>()) {
        chain->SetEnabled(isPlayerSelf);
    }
}

void Character::StartUpdate() {
    // Stopping first keeps two loops from advancing the eases twice in a frame.
    StopAllRoutines();
    if (IsActiveAndEnabled() && !_inPool) {
        StartRoutine(DoUpdate());
    }
}

Routine Character::DoUpdate() {
    // Waits before the first update, so nothing advances in the frame of the start. The condition
    // is tested after each update, and ends the loop when the component was disabled or pooled
    // during it.
    do {
        co_await NextFrame();
        UpdateAimPoint();
        UpdateTweens();
    } while (IsEnabled() && !_inPool);
}

void Character::UpdateTweens() {
    if (!_animator) {
        return;
    }
    // Finished eases stay in the map and idle, until StopAnimatorFloat or PoolReset removes them.
    for (auto& [hash, tween] : _animatorFloatTweens) {
        tween.Update(Time::DeltaTime());
    }
}

void Character::SetAimPoint(const Vector3& point) {
    const Vector3 direction = _aimPoint - GetTransform()->Position();
    if (direction != Vector3::Zero()) {
        AimAngleY = Quaternion::LookRotation(direction).EulerAngles().y;
        _aimPoint = point;
    }
}

void Character::UpdateAimPoint() {
    if (_updateAimPointTimer < 1) {
        // The cap at 1 makes the last blend land exactly on the target. At 60 frames a second each
        // step is 0.055, so this takes 19 frames. After that the method leaves the aim point
        // alone, and a point set by a script stays.
        _updateAimPointTimer = std::min(_updateAimPointTimer + kAimBlendRate * Time::DeltaTime(), 1.0f);
        SetAimPoint(Vector3::Lerp(_originAimPoint, _targetAimPoint, _updateAimPointTimer));
    }
}

void Character::SetAnimator(Handle<Animator> animator) {
    _animator = animator;
    // The hashes always belong to the present animator. With none the list stays empty, and
    // HasAnimatorParameter is false for every id.
    _parameters.clear();
    if (animator) {
        for (const AnimatorControllerParameter& parameter : animator->Parameters()) {
            _parameters.push_back(parameter.nameHash);
        }
    }
}

bool Character::HasAnimatorParameter(int parameterId) const {
    return std::ranges::find(_parameters, parameterId) != _parameters.end();
}

void Character::FadeAnimatorFloat(int paramNameHash, float value, float duration) {
    if (!_animator || !HasAnimatorParameter(paramNameHash)) {
        return;
    }
    // One ease for each parameter: a new fade takes over the entry of the one still running.
    AnimatorFloatTween& tween = _animatorFloatTweens[paramNameHash];
    tween.Id = paramNameHash;
    // Also a running ease follows the character to an animator that it has been given since.
    tween.Animator = _animator;
    // Id and Animator have to be set before this, because SetValue reads the parameter's present
    // value as its start. A fade broken off at 0.4 therefore goes on from 0.4 without a jump.
    tween.SetValue(value, duration);
}

void Character::AnimationClipReplace(Handle<Animator> animator, std::string_view animationName,
                                     const std::vector<std::string>& replaceNameLs) {
    if (!animator) {
        return;
    }
    // Made once from the controller of the first animator passed in, then used again by later
    // calls.
    if (!animOverCtrl) {
        animOverCtrl = CreateObject<AnimatorOverrideController>(animator->Controller());
        Resources::UnloadWhenUnused(animOverCtrl);
    }
    const Handle<AnimationClip> source = animOverCtrl->GetClip(ClipKey(*animator, animationName));
    for (const std::string& name : replaceNameLs) {
        const std::string key = ClipKey(*animator, name);
        const Handle<AnimationClip> replaced = animOverCtrl->GetClip(key);
        // A name without a clip is skipped, and the animator keeps its controller until at least
        // one clip is really replaced.
        if (source && replaced) {
            RememberClip(key, replaced);
            animOverCtrl->SetClip(key, source);
            animator->SetController(animOverCtrl);
        }
    }
}

void Character::RememberClip(const std::string& key, Handle<AnimationClip> clip) {
    // Only the first clip of a key is kept. If "Run" is replaced twice, the second call finds the
    // first substitute, and recording that would lose the clip to restore. Both lists grow
    // together, so one index serves both.
    if (std::ranges::find(_animationName, key) == _animationName.end()) {
        _animationName.push_back(key);
        animationClip.push_back(clip);
    }
}

void Character::ResetAnimationClip() {
    // Puts each first clip back by its slot. The override controller itself stays on the animator
    // and is used for the next replacement.
    for (size_t slot = 0; animOverCtrl && slot < _animationName.size(); ++slot) {
        animOverCtrl->SetClip(_animationName[slot], animationClip[slot]);
    }
    // Emptied together to keep the slots matched, and so that a later replacement records its
    // clips anew.
    _animationName.clear();
    animationClip.clear();
}

const Character::RendererList& Character::Renderers() {
    // An unset optional means not fetched yet. A fetched list may be empty, and is then not
    // fetched again.
    if (!_renderers) {
        ResetRenderers();
    }
    return *_renderers;
}

void Character::ResetRenderers() {
    _renderers = GetComponentsInChildren<Renderer>(true);
}

bool Character::TryGetBounds(Bounds& bounds) const {
    // Cleared first, so the caller gets empty bounds with a false result. They are also empty with
    // a true result when no renderer is active, which is why GetBoundsOfCharacters tests both.
    bounds = {};
    if (!_renderers) {
        return false;
    }
    for (const Handle<Renderer> renderer : *_renderers) {
        if (renderer && renderer->IsActiveAndEnabled()) {
            Enclose(bounds, renderer->GetBounds());
        }
    }
    return true;
}

void Character::ActiveRenderers(bool active) {
    // Set even when no renderers have been fetched, in which case no object is switched.
    IsActiveRender = active;
    // Over a copy: what wakes may fetch the renderers again.
    for (const Handle<Renderer> renderer : _renderers.value_or(RendererList())) {
        if (renderer) {
            // Switches the renderer's whole object, so the other components on it stop or wake
            // with it.
            renderer->GetGameObject()->SetActive(active);
        }
    }
}

void Character::ReplaceMaterials(std::string_view materialName) {
    // Undoes an earlier replacement first, so that replacements do not stack.
    ResetMaterials();
    _materialsReplace = std::make_shared<MaterialsReplace>();
    _materialsReplace->Replace(GetGameObject(), materialName);
}

void Character::ResetMaterials() {
    // The member is emptied before Reset runs, so a nested call finds nothing to undo. Without a
    // replacement the call does nothing.
    if (const std::shared_ptr<IMaterialsReplace> replacer = std::move(_materialsReplace)) {
        replacer->Reset();
    }
}

void Character::SetSelfShadow(bool enable) {
    // Only a change reaches the materials, so repeating the present setting costs nothing and
    // touches no renderer.
    if (enable == _isSelfShadowEnable) {
        return;
    }
    // Fetches the renderers if needed. Destroyed ones can remain in the list, hence the test for
    // each.
    for (const Handle<Renderer> renderer : Renderers()) {
        if (!renderer) {
            Log::Warning(Name() + " mesh 已销毁");
            continue;
        }
        for (const Handle<Material> material : renderer->GetMaterials()) {
            if (material) {
                material->SetKeyword(SelfShadowKey, enable);
            }
        }
    }
    _isSelfShadowEnable = enable;
}

void Character::SetUniqueShadow(bool enable) {
    if (enable == _isUniqueShadowEnable) {
        return;
    }
    if (const Handle<BraskEngine::MWCharacterUniqueShadow> marker =
            GetGameObject()->GetComponent<BraskEngine::MWCharacterUniqueShadow>()) {
        enable ? marker->EnableUniqueShadow() : marker->DisableUniqueShadow();
    }
    // Recorded even when the object has no shadow component.
    _isUniqueShadowEnable = enable;
}

void Character::PoolReset() {
    // Has to come before the animator is dropped, as it reaches the state behaviours through it
    // and returns at once without one.
    ClearStateMachineBehaviours();
    _animatorFloatTweens.clear();
    _renderers.reset();
    _animator = nullptr;
    // While this is set, StartUpdate starts no routine, even when the pooled object is enabled.
    _inPool = true;
    _isSwayBoneInited = false;
    StopAllRoutines();
}

void Character::PoolReuse() {
    // Has to be cleared before StartUpdate, which refuses a pooled character.
    _inPool = false;
    StartUpdate();
}

void Character::ClearStateMachineBehaviours() {
    if (!_animator) {
        return;
    }
    for (const std::shared_ptr<TRStateBehaviour>& behaviour : _animator->GetBehaviours<TRStateBehaviour>()) {
        behaviour->PoolReset();
    }
}

void Character::Describe(ClassBuilder<Character>& type) {
    // The methods here only read _originAimPoint and _targetAimPoint, so the blend depends on the
    // values saved through these entries.
    type.Field("Uid", &Character::Uid, Saved | Scripted)
        .Field("IsActiveRender", &Character::IsActiveRender, Saved | Scripted)
        .Field("AimAngleY", &Character::AimAngleY, Saved | Scripted)
        .Field("_originAimPoint", &Character::_originAimPoint, Saved)
        .Field("_targetAimPoint", &Character::_targetAimPoint, Saved)
        .Field("_updateAimPointTimer", &Character::_updateAimPointTimer, Saved)
        .Field("IsEnemy", &Character::IsEnemy, Saved)
        .Field("_materialsReplace", &Character::_materialsReplace, ByName)
        .Field("animOverCtrl", &Character::animOverCtrl, ByName)
        .Field("animationClip", &Character::animationClip, ByName)
        .Property("IsLocalPlayer", &Character::IsLocalPlayer, &Character::SetIsLocalPlayer, Scripted)
        .Property("Animator", &Character::GetAnimator, &Character::SetAnimator, Scripted)
        .Property("AimPoint", &Character::AimPoint, &Character::SetAimPoint, Scripted)
        .Property("Renderers", &Character::Renderers, Scripted)
        .Method("InPool", &Character::InPool, Scripted)
        .Method("StartUpdate", &Character::StartUpdate, Scripted)
        .Method("StopUpdate", &Character::StopUpdate, Scripted)
        .Method("AddCharacter", &Character::AddCharacter, Scripted)
        .Method("GetCharacter", &Character::GetCharacter, Scripted)
        .Method("RemoveCharacter", &Character::RemoveCharacter, Scripted)
        .Method("FadeAnimatorFloat", &Character::FadeAnimatorFloat, Scripted)
        .Method("StopAnimatorFloat", &Character::StopAnimatorFloat, Scripted)
        .Method("ResetRenderers", &Character::ResetRenderers, Scripted)
        .Method("TryGetBounds", &Character::TryGetBounds, Scripted)
        .Method("GetBoundsOfCharacters", &Character::GetBoundsOfCharacters, Scripted)
        .Method("ActiveRenderers", &Character::ActiveRenderers, Scripted)
        .Method("ReplaceMaterials", &Character::ReplaceMaterials, Scripted)
        .Method("ReplaceMaterialsMatch", &Character::ReplaceMaterialsMatch, Scripted)
        .Method("ResetMaterials", &Character::ResetMaterials, Scripted)
        .Method("AnimationClipReplace", &Character::AnimationClipReplace, Scripted)
        .Method("ResetAnimationClip", &Character::ResetAnimationClip, Scripted)
        .Method("SetSelfShadow", &Character::SetSelfShadow, Scripted)
        .Method("SetUniqueShadow", &Character::SetUniqueShadow, Scripted)
        .Method("PoolReset", &Character::PoolReset, Scripted)
        .Method("PoolReuse", &Character::PoolReuse, Scripted)
        .Method("LuaReuse", &Character::LuaReuse, Scripted);
}
