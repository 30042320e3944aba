#pragma once

#include <cstdint>
#include <deque>
#include <functional>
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
/// one play. Objects are keyed by their instance id, so values last as long as the object. Dropped maps go to spare
/// queues and are handed out again, so steady play does not allocate map tables. Main thread only.
class GameObjectValueManager {
public:
    /// A key whose hash is worked out once, for one that is asked for on every use of an object.
    struct Key {
        explicit Key(std::string_view key) : text(key), hash(std::hash<std::string_view>{}(key)) {}
        friend bool operator==(const std::string& stored, const Key& key) { return stored == key.text; }

        std::string_view text;
        size_t hash;
    };

    /// Looked up by the key's text as it is given, without making a string of it.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
        size_t operator()(const Key& key) const { return key.hash; }
    };
    using KeyMap = std::unordered_map<std::string, engine::Value, KeyHash, std::equal_to<>>;

    static void Add(uint32_t index, const engine::GameObject& object, std::string_view key, engine::Value value);
    /// Empty when never set.
    static engine::Value GetValue(uint32_t index, const engine::GameObject& object, std::string_view key);
    /// The value itself, or null when never set; good until the object's values change.
    static const engine::Value* FindValue(uint32_t index, const engine::GameObject& object, const Key& key);
    /// The object's values, or null when it has none; good until its values are removed. For one that looks up several
    /// keys of one object in a row.
    static const KeyMap* FindValues(uint32_t index, const engine::GameObject& object);
    static const engine::Value* FindValue(const KeyMap& values, const Key& key);
    static bool GetValueBool(uint32_t index, const engine::GameObject& object, std::string_view key);
    static void Remove(uint32_t index, const engine::GameObject& object, std::string_view key);
    static void Remove(uint32_t index, const engine::GameObject& object);
    static void Remove(uint32_t index);
    /// The object and, depth first, every object below it.
    static void RemoveAllChilds(uint32_t index, const engine::GameObject& object);
    /// The number of indexes that have values.
    static int KeyCount();
    /// Drops every value and both spare queues.
    static void Clear();
    /// Fills the spare queues ahead of the first plays.
    static void Init();

    /// The object's key map, made from the spare queues when missing. The reference stays good until the object's
    /// values are removed.
    static KeyMap& _GetDicData(uint32_t index, const engine::GameObject& object);
    static void _SetData(KeyMap& map, std::string_view key, engine::Value value);
    /// Empty when the map lacks the key.
    static engine::Value _GetData(const KeyMap& map, std::string_view key);
    static void _RemoveData(KeyMap& map, std::string_view key);

    /// The number of spare key maps and object maps waiting for reuse.
    static size_t SpareKeyMapCount();
    static size_t SpareObjectMapCount();

private:
    using ObjectMap = std::unordered_map<int, KeyMap>;

    static GameObjectValueManager& Instance();
    void ReleaseKeyMap(KeyMap&& map);
    void ReleaseObjectMap(ObjectMap&& map);

    std::unordered_map<uint32_t, ObjectMap> _dic;
    std::deque<KeyMap> _ListKey;
    std::deque<ObjectMap> _ListObj;
};

}  // namespace SkillsEditor::Framework
