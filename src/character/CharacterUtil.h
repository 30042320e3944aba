#pragma once

#include "character/Character.h"

/// The scripts' way to characters by uid. A uid without a live character is ignored.
class CharacterUtil {
    BRASK_CLASS(CharacterUtil)

public:
    static void AddCharacter(engine::GameObject& root, engine::Handle<engine::GameObject> model, uint64_t uid,
                             bool isLocalPlayer);
    static void RemoveCharacter(uint64_t uid) { Character::RemoveCharacter(uid); }
    static engine::Handle<Character> GetCharacter(uint64_t uid) { return Character::GetCharacter(uid); }

    /// `dampTime` is in whole seconds.
    static void FadeAnimatorFloat(uint64_t uid, int hash, float value, int dampTime);
    static void StopAnimatorFloat(uint64_t uid, int hash);
    static void ReplaceAnimationClip(uint64_t uid, engine::Handle<engine::Animator> animator,
                                     std::string_view animationName, const std::vector<std::string>& replaceNames);
    static void ResetAnimationClip(uint64_t uid);
    static void ReplaceMaterials(uint64_t uid, std::string_view materialName);
    static void ResetMaterials(uint64_t uid);
    static void ActiveRenderers(uint64_t uid, bool active);
};
