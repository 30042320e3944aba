#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

enum class CharacterHitPartType { None, Head, Body, Limbs };

struct CharacterHitPart {
    BRASK_RECORD(CharacterHitPart)

    CharacterHitPartType Type = CharacterHitPartType::None;
    engine::Handle<engine::GameObject> Part;
};

/// The hit zones of a model: the objects below it that are tagged "Head", "Body" or "Limbs".
class CharacterHitParts : public engine::Behaviour {
    BRASK_CLASS(CharacterHitParts, engine::Behaviour)

public:
    void FindHitParts();
    /// Appends the zones below `root`, parents first.
    void Find(const engine::Transform& root);
    /// Destroys the collider of each zone, and forgets the zones.
    void ClearCollider();

    std::vector<CharacterHitPart> HitParts;
};
