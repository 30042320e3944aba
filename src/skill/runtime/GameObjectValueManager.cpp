#include "skill/runtime/GameObjectValueManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace SkillsEditor::Framework {

std::unordered_map<uint32_t, GameObjectValueManager::ObjectMap>& GameObjectValueManager::Values() {
    static auto& values = *new std::unordered_map<uint32_t, ObjectMap>(400);
    return values;
}

GameObjectValueManager::KeyMap& GameObjectValueManager::_GetDicData(uint32_t index, const GameObject& object) {
    return Values()[index][object.InstanceId()];
}

void GameObjectValueManager::Add(uint32_t index, const GameObject& object, std::string_view key, Value value) {
    _GetDicData(index, object).insert_or_assign(std::string(key), std::move(value));
}

Value GameObjectValueManager::GetValue(uint32_t index, const GameObject& object, std::string_view key) {
    const KeyMap& keys = _GetDicData(index, object);
    const auto found = keys.find(std::string(key));
    return found == keys.end() ? Value() : found->second;
}

bool GameObjectValueManager::GetValueBool(uint32_t index, const GameObject& object, std::string_view key) {
    const Value value = GetValue(index, object, key);
    const bool* flag = value.GetIf<bool>();
    return flag && *flag;
}

void GameObjectValueManager::Remove(uint32_t index, const GameObject& object, std::string_view key) {
    _GetDicData(index, object).erase(std::string(key));
}

void GameObjectValueManager::Remove(uint32_t index, const GameObject& object) {
    const auto found = Values().find(index);
    if (found != Values().end()) {
        found->second.erase(object.InstanceId());
    }
}

void GameObjectValueManager::Remove(uint32_t index) {
    Values().erase(index);
}

void GameObjectValueManager::RemoveAllChilds(uint32_t index, const GameObject& object) {
    Remove(index, object);
    for (const Transform* child : object.GetTransform()->Children()) {
        RemoveAllChilds(index, *child->GetGameObject());
    }
}

int GameObjectValueManager::KeyCount() {
    return static_cast<int>(Values().size());
}

void GameObjectValueManager::Clear() {
    Values().clear();
}

void GameObjectValueManager::Init() {
    Values().reserve(400);
}

}  // namespace SkillsEditor::Framework
