#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/math/AnimationCurve.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Value.h"

namespace SkillsEditor::Framework {

/// The value tags of the binary skill format.
enum class ValueTag : uint8_t {
    Unknown = 0,
    String = 1,
    Int32 = 2,
    UInt32 = 3,
    Int64 = 4,
    Double = 5,
    Float = 6,
    True = 7,
    False = 8,
    Color = 9,
    Vector2 = 10,
    Vector3 = 11,
    Vector4 = 12,
    GameObject = 13,
    AudioClip = 14,
    Material = 15,
    Curve = 16,
    List = 17,
    Enum = 18,
    AnimationClip = 19,
};

/// The element kinds of a stored list.
enum class ListKind : uint8_t {
    Unknown = 0,
    Int64 = 1,
    Int32 = 2,
    UInt32 = 3,
    Float = 4,
    Double = 5,
    Bool = 6,
    String = 7,
    Vector3 = 8,
    GameObject = 9,
};

/// The bytes that frame the binary skill format.
struct SkillFormat {
    static constexpr uint8_t kEntry = 99;
    static constexpr uint8_t kSkip = 0;
    static constexpr uint8_t kDataBase = 101;
    static constexpr uint8_t kTimeGroup = 102;
    static constexpr uint8_t kTimeData = 103;
    static constexpr uint8_t kPlugin = 104;
    static constexpr uint8_t kPluginFields = 105;
    static constexpr uint8_t kWeightedKeys = 7;
    static constexpr size_t kMaxLength = 65535;
};

/// A stored list: its element kind and a typed list (`std::vector` of the kind's type; texts for kind 9's paths).
struct ConfigListData {
    BRASK_RECORD(ConfigListData)

    uint8_t type = 0;
    engine::Value list;
};

/// One stored field: its value tag (0 when the tag was unknown) and the value as read.
struct ConfigFields {
    BRASK_RECORD(ConfigFields)

    uint8_t type = 0;
    engine::Value value;

    /// The value as T: T's default when there is none; a value of another kind throws.
    template <class T>
    T Get() const {
        return value.IsEmpty() ? T{} : value.As<T>();
    }
};

/// The entries of a fields section in their stored order. The names are interned and live as long as the program.
/// A section holds a few entries, so a list that is searched in order serves it best.
class ConfigFieldMap {
public:
    using Entry = std::pair<std::string_view, ConfigFields>;

    const ConfigFields* TryGet(std::string_view name) const {
        for (const Entry& entry : m_entries) {
            if (entry.first == name) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    bool contains(std::string_view name) const { return TryGet(name) != nullptr; }
    /// False, leaving the map as it was, when the name is there already.
    bool Add(std::string_view name, ConfigFields field) {
        if (contains(name)) {
            return false;
        }
        m_entries.emplace_back(name, std::move(field));
        return true;
    }
    size_t size() const { return m_entries.size(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};

/// A node of the parsed skill tree: its stored fields, converted only when asked for.
class ConfigBase {
    BRASK_CLASS(ConfigBase)

public:
    ConfigFieldMap m_fields;

    /// The stored entry, or one with tag 0 and no value.
    const ConfigFields& GetConfigFields(std::string_view name) const;
    bool IsField(std::string_view name) const { return m_fields.TryGet(name) != nullptr; }
    /// The converted value, or empty when absent.
    engine::Value GetField(std::string_view name) const;
    /// T's default when absent; a present entry without a value throws for numbers, booleans and colours.
    template <class T>
    T GetField(std::string_view name) const {
        const ConfigFields* field = m_fields.TryGet(name);
        if (!field) {
            return T{};
        }
        const engine::Value value = GetField(name);
        if (value.IsEmpty()) {
            if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, engine::Color>) {
                throw std::runtime_error("The skill entry \"" + std::string(name) + "\" holds no value.");
            } else {
                return T{};
            }
        }
        return value.As<T>();
    }
};

class ConfigDataBase {
    BRASK_CLASS(ConfigDataBase)

public:
    std::string name;  ///< The record's class name.
};

class ConfigPlugin : public ConfigBase {
    BRASK_CLASS(ConfigPlugin, ConfigBase)

public:
    ConfigBase m_pluginFields;  ///< The field block; this node's own fields hold "Name" and "index".
};

class ConfigTimeData : public ConfigBase {
    BRASK_CLASS(ConfigTimeData, ConfigBase)

public:
    std::vector<ConfigPlugin> m_listPlugin;
};

class ConfigTimeGroup : public ConfigBase {
    BRASK_CLASS(ConfigTimeGroup, ConfigBase)

public:
    std::vector<ConfigTimeData> m_listTimeData;
    std::vector<std::string> LoadObjList;  ///< The asset paths of the group, in stream order.
    int ID = 0;
};

/// A parsed skill, as the config cache keeps it.
class ConfigSkillData : public ConfigBase {
    BRASK_CLASS(ConfigSkillData, ConfigBase)

public:
    std::vector<ConfigTimeGroup> m_timeGroupList;
    std::vector<ConfigDataBase> m_dataList;
    int SkillID = 0;
    std::vector<std::string> LoadObjList;  ///< The asset paths of all groups.
    std::vector<int> TimeGroupIDs;

    /// The first group of that id, or null.
    const ConfigTimeGroup* GetTimeGroup(int id) const;
    std::string ToString() const;
};

}  // namespace SkillsEditor::Framework
