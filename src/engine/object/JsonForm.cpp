/*
 * Turns values whose type is known only at run time into JSON and back, through a switch on the
 * kind of type that calls itself for the values inside. Write builds a new Json from the innermost
 * values outwards, while Read has a Reader fill the caller's value in place. The Reader keeps the
 * path from the root, `$`, to the value in hand, so that an error can say where it arose. Both
 * directions take a record's fields from FieldsOf and pass over those that IsData refuses, so a
 * new kind needs a case in each switch and a decision in IsData.
 */
#include "engine/object/JsonForm.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/object/Class.h"
#include "engine/object/Enum.h"
#include "engine/object/MathTypes.h"

namespace engine::JsonForm {
namespace {

/// The fields of a record, its bases' first.
std::vector<const Member*> FieldsOf(const Class& owner) {
    std::vector<const Class*> lineage;
    for (const Class* level = &owner; level; level = level->Base()) {
        // The walk goes upwards and meets the most derived class first, so each level goes in at
        // the front: Puppy, Dog, Animal ends as Animal, Dog, Puppy.
        lineage.insert(lineage.begin(), level);
    }
    std::vector<const Member*> fields;
    for (const Class* level : lineage) {
        for (const auto& member : level->Members()) {
            // Only storage inside the object counts: a static field belongs to no single value.
            // The member's flags are not consulted, so a field need not be marked Saved to get
            // into the JSON.
            if (member->kind == MemberKind::Field && !member->isStatic) {
                fields.push_back(member.get());
            }
        }
    }
    return fields;
}

// Whether a field of this type takes part in JSON at all. Optionals, lists and maps pass the
// question on to their element, so a list of lists of handles is refused just as a handle is. A
// record is accepted without a look at its fields, which are tested one by one when it is read or
// written; so the question also ends for a record that holds a list of its own type.
bool IsData(const Type& type) {
    switch (type.kind) {
        case TypeKind::Instance:
        case TypeKind::Handle:
        case TypeKind::Pointer:
        case TypeKind::Delegate:
        case TypeKind::Event:
        case TypeKind::Class:
        case TypeKind::Any:
        case TypeKind::Script:
        // A view owns no characters, so one filled from JSON would point into text that may be
        // gone after the reading.
        case TypeKind::StringView:
            return false;
        case TypeKind::Shared:
            return type.element->kind == TypeKind::Record;
        case TypeKind::Optional:
        case TypeKind::List:
        // Only the map's values are asked about. An unfit key type shows itself later, as an
        // exception at the first entry.
        case TypeKind::Map:
            return IsData(*type.element);
        default:
            return true;
    }
}

// Pairs of a name and a pointer to member let one function serve each type made of floats. The
// components are set in the order of the list.
template <class T>
Json Components(const T& value, std::initializer_list<std::pair<const char*, float T::*>> names) {
    Json json = Json::Object{};
    for (const auto& [name, component] : names) {
        json.Set(name, value.*component);
    }
    return json;
}

Json WriteKey(const Type& type, const void* key);

// One reading, from the root down. The path is its only state. An exception leaves the path as it
// stood, which does no harm because Read makes a new Reader for each call.
class Reader {
public:
    void Value(const Json& json, const Type& type, void* value);

private:
    [[noreturn]] void Fail(std::string_view expected, const Json& found) const;
    // Hands back the JSON it was given, so that the test and the access fit in one expression and
    // the `As` call runs only on a value of the right kind.
    const Json& Expect(const Json& json, bool fits, std::string_view expected) const {
        if (!fits) {
            Fail(expected, json);
        }
        return json;
    }
    template <class T>
    void Components(const Json& json, T& value, std::initializer_list<std::pair<const char*, float T::*>> names);
    void Record(const Json& json, const Class& owner, void* value);

    std::string m_path = "$";
};

void Reader::Fail(std::string_view expected, const Json& found) const {
    // The value found may be a whole document, so no more than the first 80 characters of its text
    // are quoted.
    throw Error("JSON at {} should be {}, not {}.", m_path, expected, found.Dump().substr(0, 80));
}

template <class T>
void Reader::Components(const Json& json, T& value, std::initializer_list<std::pair<const char*, float T::*>> names) {
    Expect(json, json.IsObject(), "an object");
    for (const auto& [name, component] : names) {
        // A component that the JSON lacks keeps its value: reading {"x": 1} into (4, 5, 6) gives
        // (1, 5, 6).
        if (const Json* found = json.Find(name)) {
            value.*component = Expect(*found, found->IsNumber(), "a number").AsFloat();
        }
    }
}

void Reader::Record(const Json& json, const Class& owner, void* value) {
    Expect(json, json.IsObject(), "an object");
    // The record's own path, from which the path of each field is built afresh. Without this copy
    // the second field would be appended to the first, as in `$.name.size` instead of `$.size`.
    const std::string path = m_path;
    for (const Member* field : FieldsOf(owner)) {
        const Json* found = json.Find(field->name);
        // Members of the JSON that match no field are never looked at, so they raise no error.
        if (!found || !IsData(*field->type)) {
            continue;
        }
        m_path = path + "." + std::string(field->name);
        Value(*found, *field->type, field->FieldAddress(value));
    }
    m_path = path;
}

// Fills `value`, which must point at a living object of exactly this `type`, since the casts check
// nothing. Parts are written as they are reached, so those read before an exception stay changed.
void Reader::Value(const Json& json, const Type& type, void* value) {
    switch (type.kind) {
        case TypeKind::Bool:
            *static_cast<bool*>(value) = Expect(json, json.IsBool(), "true or false").AsBool();
            return;
        case TypeKind::Float:
        case TypeKind::Double:
            WriteNumber(type, value, Expect(json, json.IsNumber(), "a number").AsDouble());
            return;
        case TypeKind::String:
            *static_cast<std::string*>(value) = Expect(json, json.IsString(), "a text").AsString();
            return;
        case TypeKind::Vector2:
            Components<Vector2>(json, *static_cast<Vector2*>(value), {{"x", &Vector2::x}, {"y", &Vector2::y}});
            return;
        case TypeKind::Vector3:
            Components<Vector3>(json, *static_cast<Vector3*>(value),
                                {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}});
            return;
        case TypeKind::Vector4:
            Components<Vector4>(json, *static_cast<Vector4*>(value),
                                {{"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}});
            return;
        case TypeKind::Quaternion:
            Components<Quaternion>(
                json, *static_cast<Quaternion*>(value),
                {{"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z}, {"w", &Quaternion::w}});
            return;
        case TypeKind::Color:
            Components<Color>(json, *static_cast<Color*>(value),
                              {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}});
            return;
        // The channels are bytes, so Components, which takes pointers to float members, cannot
        // serve here.
        case TypeKind::Color32: {
            Expect(json, json.IsObject(), "an object");
            auto& colour = *static_cast<Color32*>(value);
            for (const auto& [name, channel] :
                 {std::pair{"r", &colour.r}, {"g", &colour.g}, {"b", &colour.b}, {"a", &colour.a}}) {
                if (const Json* found = json.Find(name)) {
                    *channel = static_cast<uint8_t>(Expect(*found, found->IsInteger(), "an integer").AsInt());
                }
            }
            return;
        }
        case TypeKind::Record:
            Record(json, type.getClass(), value);
            return;
        case TypeKind::Optional:
            if (json.IsNull()) {
                type.optional->reset(value);
            } else {
                // `emplace` returns the address of the inner value, which is then filled like any
                // other.
                Value(json, *type.element, type.optional->emplace(value));
            }
            return;
        case TypeKind::Shared: {
            if (json.IsNull()) {
                type.shared->set(value, nullptr);
                return;
            }
            // A record that is already there is filled in place, so everyone who shares it sees
            // the change. Only an empty pointer gets a new record.
            std::shared_ptr<void> target = type.shared->get(value);
            if (!target) {
                target = type.element->getClass().GetFacts().makeShared();
                type.shared->set(value, target);
            }
            Value(json, *type.element, target.get());
            return;
        }
        case TypeKind::List: {
            const Json::Array& items = Expect(json, json.IsArray(), "an array").AsArray();
            // A list without `resize` has a fixed length, and the JSON must match it exactly:
            // three places given two items fail with "an array of 3".
            if (type.list->resize) {
                type.list->resize(value, items.size());
            } else if (type.list->size(value) != items.size()) {
                Fail("an array of " + std::to_string(type.list->size(value)), json);
            }
            const std::string path = m_path;
            for (size_t index = 0; index < items.size(); ++index) {
                m_path = path + "[" + std::to_string(index) + "]";
                // Some lists cannot give the address of an item, as with the packed bits of
                // `std::vector<bool>`. Such an item travels through a local bool, so a list
                // without addresses must hold bools.
                if (void* slot = type.list->at ? type.list->at(value, index) : nullptr) {
                    Value(items[index], *type.element, slot);
                } else {
                    bool flag = false;
                    Value(items[index], *type.element, &flag);
                    type.list->set(value, index, &flag);
                }
            }
            m_path = path;
            return;
        }
        case TypeKind::Map: {
            const Json::Object& members = Expect(json, json.IsObject(), "an object").AsObject();
            // Unlike a record, a map is emptied first: entries that the JSON lacks are gone
            // afterwards.
            type.map->clear(value);
            const std::string path = m_path;
            for (const auto& [name, item] : members) {
                m_path = path + "." + name;
                // The key's type is known only at run time, so the key is built by hand in this
                // aligned buffer. The size is tested before `construct`, which would otherwise
                // write past the end.
                alignas(std::max_align_t) std::byte storage[2 * sizeof(std::string)];
                if (type.key->size > sizeof(storage)) {
                    Fail("an object with text or integer keys", json);
                }
                void* key = storage;
                type.key->construct(key);
                // The buffer does not destroy what was built in it, so the key has to be destroyed
                // on both ways out, after an exception and after success.
                try {
                    if (type.key->kind == TypeKind::String) {
                        *static_cast<std::string*>(key) = name;
                    } else if (type.key->IsInteger()) {
                        WriteInteger(*type.key, key, std::stoll(name));
                    } else {
                        Fail("an object with text or integer keys", json);
                    }
                    // The entry is inserted first and then filled where it lies in the map.
                    Value(item, *type.element, type.map->insert(value, key));
                } catch (...) {
                    type.key->destroy(key);
                    throw;
                }
                type.key->destroy(key);
            }
            m_path = path;
            return;
        }
        default:
            if (type.IsInteger()) {
                Expect(json, json.IsInteger(), "an integer");
                // An enum is stored as an integer of its element type, so it is that type which
                // decides how the number is written.
                WriteInteger(type.kind == TypeKind::Enum ? *type.element : type, value, json.AsInt64());
                return;
            }
            // The kinds that IsData refuses end here when they are read directly, not as fields of
            // a record.
            Fail("of a kind that JSON cannot fill (" + type.Name() + ")", json);
    }
}

// JSON names its members by text, so a number becomes its decimal digits, 7 giving "7", and an
// enum key the digits of its number.
Json WriteKey(const Type& type, const void* key) {
    if (type.kind == TypeKind::String) {
        return *static_cast<const std::string*>(key);
    }
    if (type.IsInteger()) {
        return std::to_string(ReadInteger(type.kind == TypeKind::Enum ? *type.element : type, key));
    }
    throw Error("A map with keys of {} cannot be written as JSON.", type.Name());
}

}  // namespace

Json Write(const Type& type, const void* value) {
    switch (type.kind) {
        case TypeKind::Bool:
            return *static_cast<const bool*>(value);
        case TypeKind::Float:
            return *static_cast<const float*>(value);
        case TypeKind::Double:
            return *static_cast<const double*>(value);
        case TypeKind::String:
            return *static_cast<const std::string*>(value);
        case TypeKind::Vector2:
            return Components<Vector2>(*static_cast<const Vector2*>(value), {{"x", &Vector2::x}, {"y", &Vector2::y}});
        case TypeKind::Vector3:
            return Components<Vector3>(*static_cast<const Vector3*>(value),
                                       {{"x", &Vector3::x}, {"y", &Vector3::y}, {"z", &Vector3::z}});
        case TypeKind::Vector4:
            return Components<Vector4>(
                *static_cast<const Vector4*>(value),
                {{"x", &Vector4::x}, {"y", &Vector4::y}, {"z", &Vector4::z}, {"w", &Vector4::w}});
        case TypeKind::Quaternion:
            return Components<Quaternion>(
                *static_cast<const Quaternion*>(value),
                {{"x", &Quaternion::x}, {"y", &Quaternion::y}, {"z", &Quaternion::z}, {"w", &Quaternion::w}});
        case TypeKind::Color:
            return Components<Color>(*static_cast<const Color*>(value),
                                     {{"r", &Color::r}, {"g", &Color::g}, {"b", &Color::b}, {"a", &Color::a}});
        case TypeKind::Color32: {
            const auto& colour = *static_cast<const Color32*>(value);
            Json json = Json::Object{};
            json.Set("r", colour.r);
            json.Set("g", colour.g);
            json.Set("b", colour.b);
            json.Set("a", colour.a);
            return json;
        }
        case TypeKind::Record: {
            Json json = Json::Object{};
            for (const Member* field : FieldsOf(type.getClass())) {
                if (IsData(*field->type)) {
                    // The accessors take a plain pointer for reading and writing alike. The cast
                    // is there for their sake; nothing is written through it here.
                    json.Set(field->name, Write(*field->type, field->FieldAddress(const_cast<void*>(value))));
                }
            }
            return json;
        }
        case TypeKind::Optional: {
            void* inner = type.optional->get(const_cast<void*>(value));
            // An empty optional is written as null, not left out, so that reading it back empties
            // the target instead of leaving it as it was.
            return inner ? Write(*type.element, inner) : Json();
        }
        case TypeKind::Shared: {
            // The local pointer keeps the record alive while it is written. Two fields that share
            // one record each write it in full, so reading them into empty pointers gives two
            // separate records.
            const std::shared_ptr<void> target = type.shared->get(value);
            return target ? Write(*type.element, target.get()) : Json();
        }
        case TypeKind::List: {
            Json json = Json::Array{};
            const size_t count = type.list->size(value);
            for (size_t index = 0; index < count; ++index) {
                if (void* item = type.list->at ? type.list->at(const_cast<void*>(value), index) : nullptr) {
                    json.Add(Write(*type.element, item));
                } else {
                    bool flag = false;
                    type.list->get(value, index, &flag);
                    json.Add(flag);
                }
            }
            return json;
        }
        case TypeKind::Map: {
            // `forEach` takes a callback without captures and passes `state` through to it, so the
            // key and element types and the growing result travel in this struct.
            struct Context {
                const Type& type;
                Json json = Json::Object{};
            } context{type};
            type.map->forEach(const_cast<void*>(value), &context, [](void* state, const void* key, void* item) {
                auto& into = *static_cast<Context*>(state);
                into.json.Set(WriteKey(*into.type.key, key).AsString(), Write(*into.type.element, item));
            });
            return context.json;
        }
        default:
            if (type.IsInteger()) {
                return ReadInteger(type.kind == TypeKind::Enum ? *type.element : type, value);
            }
            throw Error("A value of {} cannot be written as JSON.", type.Name());
    }
}

void Read(const Json& json, const Type& type, void* value) {
    Reader().Value(json, type, value);
}

}  // namespace engine::JsonForm
