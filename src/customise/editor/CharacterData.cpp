/*
 * Fills the selection screen with one switched-off instance and one tab button for each loaded
 * template, then swaps the visible instance as tabs are chosen. Load stores the instances in a
 * class-wide list, and each button's handler passes its index to SelectCharacter, which hides the
 * previous instance, shows the new one and publishes its head and body. The selection is shared by
 * all CharacterData objects, while the instance to hide next is kept per object. Load has to come
 * first, since SelectCharacter throws on an empty list.
 */
#include "customise/editor/CharacterData.h"

#include <stdexcept>
#include <string>

#include "customise/AssetsManager.h"
#include "customise/editor/MorphCategory.h"
#include "customise/editor/ParseString.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/UIControllor.h"
#include "engine/canvas/events/EventDispatch.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// A character template holds its head model first and its body second.
constexpr int kHeadChild = 0;
constexpr int kBodyChild = 1;

// Gives an empty handle instead of failing when the child is absent: with one child, index 1 meets
// 1 <= 1 and returns nothing, so a template without a body can still be selected.
Handle<GameObject> ChildOrNone(const Handle<GameObject>& parent, int index) {
    const Handle<Transform> transform = parent->GetTransform();
    if (transform->ChildCount() <= index) {
        return {};
    }
    return transform->GetChild(index)->GetGameObject();
}

}  // namespace

void CharacterData::Load(Handle<Transform> parent) {
    if (!parent || parent->ChildCount() == 0) {
        throw std::invalid_argument(
            "CharacterData.Load: give the selection panel, whose first child holds the buttons");
    }
    // The buttons' handlers are bound to this object's life, which only a shared pointer shows.
    if (weak_from_this().expired()) {
        throw std::logic_error("CharacterData.Load: the character data must be held by a shared pointer");
    }
    const Handle<GameObject> buttonParent = parent->GetChild(0)->GetGameObject();
    // Reuses a group that is already there, so loading again under the same panel does not add a
    // second one.
    Handle<TabGroup> group = buttonParent->GetComponent<TabGroup>();
    if (!group) {
        group = buttonParent->AddComponent<TabGroup>();
    }
    const std::vector<Handle<Object>> templates = Resources::LoadAll(kFolder, &ClassOf<GameObject>());
    _charactersCount = static_cast<int>(templates.size());
    // A second load with more templates than the first would otherwise store past the end.
    if (_characters.size() < templates.size()) {
        _characters.resize(templates.size());
    }
    for (int i = 0; i < _charactersCount; ++i) {
        const Handle<GameObject> instance = Instantiate(Handle<GameObject>(templates[i].Id()));
        instance->SetActive(false);
        _characters[i] = instance;
        const Handle<GameObject> button =
            AssetsManager::GetAsset(AssetsManager::AssetsType::BUTTON, buttonParent->GetTransform());
        if (!button) {
            throw std::runtime_error("CharacterData.Load: the button template did not load");
        }
        const std::string name = instance->Name();
        UIControllor::ReNameUIElement(button, name, ParseString::RemoveSub(name, kCopySuffixLength));
        const Handle<TabButton> tab = button->AddComponent<TabButton>();
        tab->tabGroup = group;
        tab->Init();
        // The index is captured by value, so each button keeps its own: the third button selects
        // _characters[2] whatever i has become since.
        tab->onTabSelected += Bind(this, [this, i] { SelectCharacter(i); });
        // The click comes after the instance is stored and the handler bound, because a selection
        // made during it needs slot 0 filled. On a first load the later slots are still empty
        // here, and selecting one of them would throw.
        if (i == 0) {
            _currentChara = instance;
            PointerEventData click;
            EventDispatch::Send(button, &IPointerClickHandler::OnPointerClick, click);
        }
    }
}

void CharacterData::SelectCharacter(int index) {
    // Rejects a negative index, one past the end (4 of 4) and a slot without an instance. The
    // check precedes every assignment, so a failed call leaves the previous selection intact.
    if (index < 0 || index >= static_cast<int>(_characters.size()) || !_characters[index]) {
        throw std::out_of_range("CharacterData.SelectCharacter: there is no character " + std::to_string(index) +
                                " of " + std::to_string(_characters.size()));
    }
    _selectedChara = _characters[index];
    // Hiding comes before showing: when the chosen character is already the current one, it is
    // switched off and on again and ends visible. The reverse order would leave it hidden.
    if (_currentChara) {
        _currentChara->SetActive(false);
    }
    _currentChara = _selectedChara;
    _currentChara->SetActive(true);
    _selectedCharacterHead = ChildOrNone(_selectedChara, kHeadChild);
    _selectedCharacterBody = ChildOrNone(_selectedChara, kBodyChild);
}

// Acts on the class-wide selection, so it also works from an object that did not make the choice.
// Before any selection it does nothing.
void CharacterData::EnableCharacter() {
    if (_selectedChara) {
        _selectedChara->SetActive(true);
    }
}

// Hides the selected instance without forgetting it, so EnableCharacter can bring the same one
// back.
void CharacterData::DisableCharacter() {
    if (_selectedChara) {
        _selectedChara->SetActive(false);
    }
}

void CharacterData::Describe(ClassBuilder<CharacterData>& type) {
    type.Constructor<>()
        .Field("_charactersCount", &CharacterData::_charactersCount, Scripted)
        .Field("_currentChara", &CharacterData::_currentChara, Scripted)
        .Field("hair", &CharacterData::hair, Scripted)
        .Property("characters", &CharacterData::characters, Scripted)
        .Property("selectedCharacter", &CharacterData::selectedCharacter, Scripted)
        .Property("selectedCharacterHead", &CharacterData::selectedCharacterHead, Scripted)
        .Property("selectedCharacterBody", &CharacterData::selectedCharacterBody, Scripted)
        .Method("Load", &CharacterData::Load, Scripted)
        .Method("SelectCharacter", &CharacterData::SelectCharacter, Scripted)
        .Method("EnableCharacter", &CharacterData::EnableCharacter, Scripted)
        .Method("DisableCharacter", &CharacterData::DisableCharacter, Scripted);
}

}  // namespace CharacterCustomize
