#pragma once

#include <cstdint>
#include <string_view>

#include "engine/object/Class.h"

/// What the packer and the loader agree on about an asset's fields block.
///
/// A plain asset's block is one record. That of a template or a scene lists its objects, parents first (the parent's
/// number or 0, name, tag, layer, active flag, pose, component classes), followed by a record for each component.
/// Values carry a tag and fields their name, so that content outlives additions to a class, and a mismatch is noticed.
namespace engine::SavedForm {

enum class Tag : uint8_t {
    Null,
    False,
    True,
    Integer,
    Float,
    Double,
    String,
    List,     ///< A count and the values. A map is a list of pairs, a vector a list of floats.
    Record,   ///< A count, and a name and a value for each field. A shared record starts with `kClassKey`.
    Part,     ///< The index of an object of this block, and its `PartIndex`.
    Link,     ///< An index into the asset's links.
    Builtin,  ///< A name.
};

/// The listed components follow from `FirstComponent`.
enum PartIndex : size_t { ObjectItself, ItsTransform, FirstComponent };

constexpr std::string_view kClassKey = "class";
/// Of values within values, and of objects below objects.
constexpr int kMaxDepth = 256;

/// The type in which a saved member is written and read.
const Type& TypeOfMember(const Member& member);
/// Throws when the class has no saved member of that name.
const Member& SavedMember(const Class& owner, std::string_view name);
/// How many numbers a vector, a rotation or a colour has; 0 for other kinds.
size_t ComponentCount(TypeKind kind);

/// Throws when there is none.
const Class& KnownClass(std::string_view name);
/// These throw unless the name is that of a class that content may make in this role.
const Class& ComponentClass(std::string_view name);
const Class& SharedClass(std::string_view name, const Class& base);
/// `GameObject` for a template, and `Scene` for a scene.
const Class& AssetClass(std::string_view name);
bool IsTree(const Class& assetClass);

}  // namespace engine::SavedForm
