/*
 * Builds a list of hit zones by walking the whole hierarchy below the object and reading tags, and
 * can later strip the colliders from those zones. ClearCollider works from the stored list and not
 * from the tags, so FindHitParts has to have filled it, unless it was filled in some other way.
 */
#include "character/mounts/CharacterHitParts.h"

#include "core/EngineExtends.h"
#include "engine/physics/Collider.h"

using namespace engine;

namespace {

// An object with none of the three tags gives None, which the search takes as no zone.
CharacterHitPartType ZoneOf(const GameObject& object) {
    using enum CharacterHitPartType;
    return object.CompareTag("Head")    ? Head
           : object.CompareTag("Body")  ? Body
           : object.CompareTag("Limbs") ? Limbs
                                        : None;
}

}  // namespace

void CharacterHitParts::FindHitParts() {
    // Find only appends, so without this a second search would list each zone twice.
    HitParts.clear();
    Find(*GetTransform());
}

void CharacterHitParts::Find(const Transform& root) {
    for (const Transform* child : root.Children()) {
        if (const auto zone = ZoneOf(*child->GetGameObject()); zone != CharacterHitPartType::None) {
            HitParts.push_back({zone, child->GetGameObject()});
        }
        // The walk goes on below a tagged object too: a "Head" inside a "Body" is listed as a zone
        // of its own, after the body. The object that the search starts from is not tested.
        Find(*child);
    }
}

void CharacterHitParts::ClearCollider() {
    // The list is emptied before the first collider goes, and the loop runs over the old contents.
    // A second call therefore finds nothing to do. Entries without an object or a collider are
    // skipped.
    for (const CharacterHitPart& zone : std::exchange(HitParts, {})) {
        if (const Handle<Collider> collider = zone.Part ? zone.Part->GetComponent<Collider>() : nullptr) {
            EngineExtends::DestroyImmediate(collider);
        }
    }
}

void CharacterHitPart::Describe(ClassBuilder<CharacterHitPart>& type) {
    type.Field("Type", &CharacterHitPart::Type, Saved).Field("Part", &CharacterHitPart::Part, Saved);
}

void CharacterHitParts::Describe(ClassBuilder<CharacterHitParts>& type) {
    BRASK_ENUM(CharacterHitPartType, None, Head, Body, Limbs);
    type.Field("HitParts", &CharacterHitParts::HitParts, Saved)
        .Method("FindHitParts", &CharacterHitParts::FindHitParts, ByName)
        .Method("ClearCollider", &CharacterHitParts::ClearCollider, ByName);
}
