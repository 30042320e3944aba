#include "character/CharacterUtil.h"

#include "engine/animation/Animator.h"

using namespace engine;

void CharacterUtil::AddCharacter(GameObject& root, Handle<GameObject> model, uint64_t uid, bool isLocalPlayer) {
    const Handle<Character> character = root.GetOrAddComponent<Character>();
    character->Uid = uid;
    character->SetIsLocalPlayer(isLocalPlayer);
    character->SetSelfShadow(isLocalPlayer);
    if (const Handle<Animator> animator = model ? model->GetComponent<Animator>() : nullptr) {
        character->SetAnimator(animator);
    }
    character->ResetRenderers();
    Character::AddCharacter(*character);
}

void CharacterUtil::FadeAnimatorFloat(uint64_t uid, int hash, float value, int dampTime) {
    if (const auto character = GetCharacter(uid)) {
        character->FadeAnimatorFloat(hash, value, static_cast<float>(dampTime));
    }
}

void CharacterUtil::StopAnimatorFloat(uint64_t uid, int hash) {
    if (const auto character = GetCharacter(uid)) {
        character->StopAnimatorFloat(hash);
    }
}

void CharacterUtil::ReplaceAnimationClip(uint64_t uid, Handle<Animator> animator, std::string_view animationName,
                                         const std::vector<std::string>& replaceNames) {
    if (const auto character = GetCharacter(uid)) {
        character->AnimationClipReplace(animator, animationName, replaceNames);
    }
}

void CharacterUtil::ResetAnimationClip(uint64_t uid) {
    if (const auto character = GetCharacter(uid)) {
        character->ResetAnimationClip();
    }
}

void CharacterUtil::ReplaceMaterials(uint64_t uid, std::string_view materialName) {
    if (const auto character = GetCharacter(uid)) {
        character->ReplaceMaterials(materialName);
    }
}

void CharacterUtil::ResetMaterials(uint64_t uid) {
    if (const auto character = GetCharacter(uid)) {
        character->ResetMaterials();
    }
}

void CharacterUtil::ActiveRenderers(uint64_t uid, bool active) {
    if (const auto character = GetCharacter(uid)) {
        character->ActiveRenderers(active);
    }
}

void CharacterUtil::Describe(ClassBuilder<CharacterUtil>& type) {
    type.Method("AddCharacter", &AddCharacter, Scripted)
        .Method("RemoveCharacter", &RemoveCharacter, Scripted)
        .Method("FadeAnimatorFloat", &FadeAnimatorFloat, Scripted)
        .Method("StopAnimatorFloat", &StopAnimatorFloat, Scripted)
        .Method("ReplaceAnimationClip", &ReplaceAnimationClip, Scripted)
        .Method("ResetAnimationClip", &ResetAnimationClip, Scripted)
        .Method("ReplaceMaterials", &ReplaceMaterials, Scripted)
        .Method("ResetMaterials", &ResetMaterials, Scripted)
        .Method("ActiveRenderers", &ActiveRenderers, Scripted);
}
