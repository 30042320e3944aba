#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/object/Class.h"

namespace engine {

/// A checked reference is an object with one of the first three keys, and the others.
namespace CheckedReference {

constexpr std::string_view kAsset = "$asset";          ///< A path below the source folder.
constexpr std::string_view kBuiltin = "$builtin";      ///< A name.
constexpr std::string_view kObject = "$object";        ///< The id of an object of the same template or scene.
constexpr std::string_view kComponent = "$component";  ///< Of that object, if the source named one.
constexpr std::string_view kWanted = "$wanted";        ///< The field's class, by its `Class::Index`.
constexpr std::string_view kPlace = "$place";          ///< Where it was written, for messages.

inline bool Is(const Json& value) {
    return value.Contains(kWanted);
}

const Class& WantedClass(const Json& reference);

}  // namespace CheckedReference

/// Holds the values of a source file against their types, and gives each in its one plain form: an enumeration as a
/// number, a vector as a full list, a record as an object, a map as a list of pairs. A checked value passes again as it
/// is.
class ValueChecker {
public:
    /// Gives the id of the object at a path, for references that start with "@".
    using ObjectFinder = std::function<std::string(std::string_view path)>;

    explicit ValueChecker(std::string file) : m_file(std::move(file)) {}

    void SetObjectFinder(ObjectFinder finder) { m_findObject = std::move(finder); }

    Json Check(const Type& type, const Json& value);
    Json CheckFields(const Class& owner, const Json& fields);

    /// Runs a step with `part` added to the place. After an exception, `Place` still tells where it was thrown.
    template <class Step>
    void At(std::string_view part, Step step) {
        const size_t length = m_place.size();
        m_place += part;
        step();
        m_place.resize(length);
    }
    const std::string& Place() const { return m_place; }

    static bool IsComment(std::string_view key) { return key.starts_with("//"); }

private:
    Json CheckRecord(const Class& owner, const Json& value);
    Json CheckShared(const Type& type, const Json& value);
    Json CheckList(const Type& type, const Json& value);
    Json CheckMap(const Type& type, const Json& value);
    Json CheckReference(const Class& wanted, const Json& value);
    void AddObjectTarget(Json& reference, std::string_view path) const;

    std::string m_file;
    std::string m_place;
    ObjectFinder m_findObject;
    int m_depth = 0;
};

}  // namespace engine
