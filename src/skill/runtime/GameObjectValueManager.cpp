/*
 * Stores values in nested maps, from index to object instance id to key, and recycles the inner
 * maps as they are dropped. Writes and most single-key calls go through _GetDicData, which makes
 * missing levels from the spare queues, while FindValues and the wider removals leave missing
 * levels alone. Removing an object or an index empties its maps into the queues, from which the
 * next new object or index is served. The state sits in one shared instance behind the static
 * methods.
 */
#include "skill/runtime/GameObjectValueManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// The warm sizes are for the maps that Init makes ahead of time, the new sizes for maps made when
// a spare queue has run dry.
constexpr size_t kIndexCapacity = 400;
constexpr size_t kWarmKeyMaps = 600;
constexpr size_t kWarmKeyMapCapacity = 300;
constexpr size_t kWarmObjectMaps = 300;
constexpr size_t kWarmObjectMapCapacity = 100;
constexpr size_t kNewKeyMapCapacity = 5;
constexpr size_t kNewObjectMapCapacity = 2;

}  // namespace

// Made on first use and not deleted, so it can still be called during shutdown.
GameObjectValueManager& GameObjectValueManager::Instance() {
    static auto& s_instance = *[] {
        auto* manager = new GameObjectValueManager();
        manager->_dic.reserve(kIndexCapacity);
        return manager;
    }();
    return s_instance;
}

// Clearing destroys the stored values at once, so a spare map holds on to nothing but its table.
void GameObjectValueManager::ReleaseKeyMap(KeyMap&& map) {
    map.clear();
    _ListKey.push_back(std::move(map));
}

void GameObjectValueManager::ReleaseObjectMap(ObjectMap&& map) {
    // The key maps are saved first, as clearing the object map would destroy them along with their
    // tables.
    for (auto& [id, keys] : map) {
        ReleaseKeyMap(std::move(keys));
    }
    map.clear();
    _ListObj.push_back(std::move(map));
}

// Adds whatever level is missing, even when called for a read: the first call for an index and
// object makes an object map and a key map, and the second finds both. Later insertions do not
// move the key map, so the reference outlives them.
GameObjectValueManager::KeyMap& GameObjectValueManager::_GetDicData(uint32_t index, const GameObject& object) {
    GameObjectValueManager& self = Instance();
    auto objects = self._dic.find(index);
    if (objects == self._dic.end()) {
        ObjectMap spare;
        if (self._ListObj.empty()) {
            spare.reserve(kNewObjectMapCapacity);
        } else {
            spare = std::move(self._ListObj.front());
            self._ListObj.pop_front();
        }
        objects = self._dic.emplace(index, std::move(spare)).first;
    }
    const int id = object.InstanceId();
    auto keys = objects->second.find(id);
    if (keys == objects->second.end()) {
        KeyMap spare;
        if (self._ListKey.empty()) {
            spare.reserve(kNewKeyMapCapacity);
        } else {
            spare = std::move(self._ListKey.front());
            self._ListKey.pop_front();
        }
        keys = objects->second.emplace(id, std::move(spare)).first;
    }
    return keys->second;
}

// An existing value under the key is replaced.
void GameObjectValueManager::_SetData(KeyMap& map, std::string_view key, Value value) {
    map.insert_or_assign(std::string(key), std::move(value));
}

// Returns a copy, and a key that was stored with an empty value looks the same as a missing one.
Value GameObjectValueManager::_GetData(const KeyMap& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? Value() : found->second;
}

void GameObjectValueManager::_RemoveData(KeyMap& map, std::string_view key) {
    if (const auto found = map.find(key); found != map.end()) {
        map.erase(found);
    }
}

void GameObjectValueManager::Add(uint32_t index, const GameObject& object, std::string_view key, Value value) {
    _SetData(_GetDicData(index, object), key, std::move(value));
}

Value GameObjectValueManager::GetValue(uint32_t index, const GameObject& object, std::string_view key) {
    return _GetData(_GetDicData(index, object), key);
}

// The ready hash in the key spares hashing its text again, and the text is still compared on a
// match. Adding other keys leaves the pointer valid. Like GetValue, a miss still creates the
// object's maps.
const Value* GameObjectValueManager::FindValue(uint32_t index, const GameObject& object, const Key& key) {
    const KeyMap& map = _GetDicData(index, object);
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Adds no maps, so asking about an object without values leaves the store as it was.
const GameObjectValueManager::KeyMap* GameObjectValueManager::FindValues(uint32_t index, const GameObject& object) {
    const GameObjectValueManager& self = Instance();
    const auto objects = self._dic.find(index);
    if (objects == self._dic.end()) {
        return nullptr;
    }
    const auto keys = objects->second.find(object.InstanceId());
    return keys == objects->second.end() ? nullptr : &keys->second;
}

const Value* GameObjectValueManager::FindValue(const KeyMap& values, const Key& key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

// False for a missing key and also for a value of another type.
bool GameObjectValueManager::GetValueBool(uint32_t index, const GameObject& object, std::string_view key) {
    const Value value = GetValue(index, object, key);
    const bool* flag = value.GetIf<bool>();
    return flag && *flag;
}

// The object's key map stays in place even when its last key goes.
void GameObjectValueManager::Remove(uint32_t index, const GameObject& object, std::string_view key) {
    _RemoveData(_GetDicData(index, object), key);
}

void GameObjectValueManager::Remove(uint32_t index, const GameObject& object) {
    GameObjectValueManager& self = Instance();
    const auto objects = self._dic.find(index);
    if (objects == self._dic.end()) {
        return;
    }
    const auto keys = objects->second.find(object.InstanceId());
    if (keys == objects->second.end()) {
        return;
    }
    // The map is moved out before the erase, which destroys the entry that held it. The index
    // keeps its object map, even if this was the last object.
    KeyMap released = std::move(keys->second);
    objects->second.erase(keys);
    self.ReleaseKeyMap(std::move(released));
}

// Ends everything saved under one index in a single step, such as at the end of a play, and
// returns the object map and all its key maps to the queues.
void GameObjectValueManager::Remove(uint32_t index) {
    GameObjectValueManager& self = Instance();
    const auto objects = self._dic.find(index);
    if (objects == self._dic.end()) {
        return;
    }
    ObjectMap released = std::move(objects->second);
    self._dic.erase(objects);
    self.ReleaseObjectMap(std::move(released));
}

// Walks the hierarchy as it is now, so a child that was moved elsewhere since its values were
// saved is not reached.
void GameObjectValueManager::RemoveAllChilds(uint32_t index, const GameObject& object) {
    Remove(index, object);
    for (const Transform* child : object.GetTransform()->Children()) {
        RemoveAllChilds(index, *child->GetGameObject());
    }
}

// An index counts from the call that makes its object map, a read through GetValue included, until
// the index is removed or everything is cleared.
int GameObjectValueManager::KeyCount() {
    return static_cast<int>(Instance()._dic.size());
}

// With the queues emptied too, later maps start at the small new sizes until Init runs again.
void GameObjectValueManager::Clear() {
    GameObjectValueManager& self = Instance();
    self._dic.clear();
    self._ListKey.clear();
    self._ListObj.clear();
}

// Adds to the queues without looking at what they hold, so a second call on full queues leaves
// 1200 spare key maps instead of 600. Released maps join at the back, so the warm ones are handed
// out before them.
void GameObjectValueManager::Init() {
    GameObjectValueManager& self = Instance();
    for (size_t i = 0; i < kWarmKeyMaps; ++i) {
        KeyMap& map = self._ListKey.emplace_back();
        map.reserve(kWarmKeyMapCapacity);
    }
    for (size_t i = 0; i < kWarmObjectMaps; ++i) {
        ObjectMap& map = self._ListObj.emplace_back();
        map.reserve(kWarmObjectMapCapacity);
    }
}

size_t GameObjectValueManager::SpareKeyMapCount() {
    return Instance()._ListKey.size();
}

size_t GameObjectValueManager::SpareObjectMapCount() {
    return Instance()._ListObj.size();
}

}  // namespace SkillsEditor::Framework
