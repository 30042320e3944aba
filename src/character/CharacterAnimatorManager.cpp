/*
 * Keeps a list, without duplicates, of characters that were not the local player when added, and
 * moves its front entries to the back each frame while control is enabled.
 */
#include "character/CharacterAnimatorManager.h"

#include <algorithm>

#include "character/Character.h"

namespace BraskClient::Char {

using namespace engine;

void CharacterAnimatorManager::AddCharacter(Character& character) {
    const Handle<Character> entry = &character;
    if (!character.IsLocalPlayer() && std::ranges::find(allCharacters, entry) == allCharacters.end()) {
        allCharacters.push_back(entry);
    }
}

Routine CharacterAnimatorManager::Rotate() {
    for (;;) {
        co_await NextFrame();
        if (m_enableControl) {
            // The clamp keeps the iterator inside the list for a negative or too large setting.
            // With 2, the order a b c d e becomes c d e a b.
            const auto count = std::clamp<ptrdiff_t>(UpdatePerFrame, 0, std::ssize(allCharacters));
            std::ranges::rotate(allCharacters, std::next(allCharacters.begin(), count));
        }
    }
}

void CharacterAnimatorManager::Describe(ClassBuilder<CharacterAnimatorManager>& type) {
    type.Field("m_enableControl", &CharacterAnimatorManager::m_enableControl, Saved)
        .Field("UpdatePerFrame", &CharacterAnimatorManager::UpdatePerFrame, Saved);
}

}  // namespace BraskClient::Char
