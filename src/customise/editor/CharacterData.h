#pragma once

#include <memory>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

class MorphCategory;

/// The base characters of the face editor's selection screen: one hidden instance of each template of the resource
/// folder "Character" (child 0 the head model, child 1 the body), and one tab button each. The instances and the
/// selection are class-wide, made once for the editor's life. `Load` needs the object held by a shared pointer, as
/// scripts hold it. Main thread only.
class CharacterData : public std::enable_shared_from_this<CharacterData> {
    BRASK_CLASS(CharacterData)

public:
    static constexpr const char* kFolder = "Character";
    /// What the engine appends to a copy's name, cut from a button's label.
    static constexpr int kCopySuffixLength = 7;

    /// Builds the character buttons under the panel's first child, and selects character 0.
    void Load(engine::Handle<engine::Transform> parent);
    /// Throws for an index that names no character.
    void SelectCharacter(int index);
    void EnableCharacter();
    void DisableCharacter();

    static const std::vector<engine::Handle<engine::GameObject>>& characters() { return _characters; }
    static engine::Handle<engine::GameObject> selectedCharacter() { return _selectedChara; }
    static engine::Handle<engine::GameObject> selectedCharacterHead() { return _selectedCharacterHead; }
    static engine::Handle<engine::GameObject> selectedCharacterBody() { return _selectedCharacterBody; }

    static inline std::vector<engine::Handle<engine::GameObject>> _characters;
    static inline engine::Handle<engine::GameObject> _selectedChara;
    static inline engine::Handle<engine::GameObject> _selectedCharacterHead;
    static inline engine::Handle<engine::GameObject> _selectedCharacterBody;

    int _charactersCount = 0;
    engine::Handle<engine::GameObject> _currentChara;
    /// The hair category, which the screen builder hands over once the categories are built.
    std::shared_ptr<MorphCategory> hair;
};

}  // namespace CharacterCustomize
