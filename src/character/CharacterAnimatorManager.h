#pragma once

#include <list>

#include "core/lifetime/ComponentSingleton.h"

class Character;

namespace BraskClient::Char {

/// The characters other than the local player, in a list that moves round a little each frame.
class CharacterAnimatorManager : public ComponentSingleton<CharacterAnimatorManager> {
    BRASK_CLASS(CharacterAnimatorManager, engine::Behaviour)

public:
    bool EnableControl() const { return m_enableControl; }
    void SetEnableControl(bool enable) { m_enableControl = enable; }

    void AddCharacter(Character& character);
    void RemoveCharacter(engine::Handle<Character> character) { allCharacters.remove(character); }
    const std::list<engine::Handle<Character>>& Characters() const { return allCharacters; }

    int UpdatePerFrame = 1;

protected:
    void Awake() override { StartRoutine(Rotate()); }

private:
    engine::Routine Rotate();

    bool m_enableControl = true;
    std::list<engine::Handle<Character>> allCharacters;
};

}  // namespace BraskClient::Char
