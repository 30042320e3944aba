#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/object/Handle.h"
#include "engine/object/Value.h"

namespace engine {
class GameObject;
}

namespace SkillsEditor::Framework {

/// Values saved per (index, scene object, key): skills save an object's state before they change it and put it back
/// later. Index 1 holds what belongs to a pooled template instance, an action group's running index what belongs to
/// one play. Objects are keyed by their instance id, so values last as long as the object. Main thread only.
class GameObjectValueManager {
public:
    using KeyMap = std::unordered_map<std::string, engine::Value>;

    static void Add(uint32_t index, const engine::GameObject& object, std::string_view key, engine::Value value);
    /// Empty when never set.
    static engine::Value GetValue(uint32_t index, const engine::GameObject& object, std::string_view key);
    static bool GetValueBool(uint32_t index, const engine::GameObject& object, std::string_view key);
    static void Remove(uint32_t index, const engine::GameObject& object, std::string_view key);
    static void Remove(uint32_t index, const engine::GameObject& object);
    static void Remove(uint32_t index);
    /// The object and, depth first, every object below it.
    static void RemoveAllChilds(uint32_t index, const engine::GameObject& object);
    /// The number of indexes that have values.
    static int KeyCount();
    static void Clear();
    /// Reserves room ahead of the first plays.
    static void Init();

    /// The object's key map, made when missing.
    static KeyMap& _GetDicData(uint32_t index, const engine::GameObject& object);

private:
    using ObjectMap = std::unordered_map<int, KeyMap>;
    static std::unordered_map<uint32_t, ObjectMap>& Values();
};

}  // namespace SkillsEditor::Framework
