#pragma once

#include <stdexcept>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/OrderedMap.h"
#include "engine/object/JsonForm.h"

namespace SkillsEditor::Framework {

/// Wraps a list, or a map, so that an authoring host can store it with the engine's object serializer. A map is
/// stored as two lists, made just before it is written and turned back into the map just after it is read.
template <class... T>
struct Serialization;

template <class T>
struct Serialization<T> {
    BRASK_RECORD(Serialization)

    std::vector<T> target;

    Serialization() = default;
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}
    const std::vector<T>& ToList() const { return target; }

    engine::Json ToJson() const { return engine::JsonForm::Write(*this); }
    static Serialization FromJson(const engine::Json& json) { return engine::JsonForm::Read<Serialization>(json); }
};

template <class Key, class Mapped>
struct Serialization<Key, Mapped> {
    BRASK_RECORD(Serialization)

    std::vector<Key> keys;
    std::vector<Mapped> values;
    engine::OrderedMap<Key, Mapped> target;

    Serialization() = default;
    explicit Serialization(engine::OrderedMap<Key, Mapped> map) : target(std::move(map)) {}
    const engine::OrderedMap<Key, Mapped>& ToDictionary() const { return target; }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : target) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    /// Pairs the lists up to the shorter one's length; the rest is dropped. Throws on a repeated key.
    void OnAfterDeserialize() {
        const size_t count = std::min(keys.size(), values.size());
        target = {};
        for (size_t i = 0; i < count; ++i) {
            if (!target.emplace(keys[i], values[i]).second) {
                throw std::invalid_argument("Serialization: a key is stored twice.");
            }
        }
    }

    engine::Json ToJson() {
        OnBeforeSerialize();
        return engine::JsonForm::Write(*this);
    }

    static Serialization FromJson(const engine::Json& json) {
        auto wrapper = engine::JsonForm::Read<Serialization>(json);
        wrapper.OnAfterDeserialize();
        return wrapper;
    }
};

template <class T>
void Serialization<T>::Describe(engine::ClassBuilder<Serialization<T>>& type) {
    type.Field("target", &Serialization::target, engine::Saved | engine::Scripted);
}

template <class Key, class Mapped>
void Serialization<Key, Mapped>::Describe(engine::ClassBuilder<Serialization<Key, Mapped>>& type) {
    // The map itself is left undescribed, so that the serializer stores the two lists alone.
    type.Field("keys", &Serialization::keys, engine::Saved | engine::Scripted)
        .Field("values", &Serialization::values, engine::Saved | engine::Scripted);
}

}  // namespace SkillsEditor::Framework
