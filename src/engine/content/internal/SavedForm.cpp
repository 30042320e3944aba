/*
 * Turns the class and member names found in content into reflected classes and members, and throws
 * an error fit for the content's author when a name does not suit its role. The role checks for
 * components, shared records and assets build on `KnownClass` and then test what the class derives
 * from and whether it can be made.
 */
#include "engine/content/internal/SavedForm.h"

#include "engine/base/Error.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"

namespace engine::SavedForm {

const Class& KnownClass(std::string_view name) {
    if (const Class* found = Class::Find(name)) {
        return *found;
    }
    // Only reached when the lookup failed, so a class with this short name means that the name was
    // ambiguous rather than unknown.
    for (const Class* namesake : Class::All()) {
        if (namesake->Name() == name) {
            throw Error("several classes are called '{}'; write it in full, such as '{}'", name, namesake->FullName());
        }
    }
    throw Error("unknown class '{}'", name);
}

const Type& TypeOfMember(const Member& member) {
    // A setter's parameter type takes precedence over the member's own. A string view owns no
    // characters, so such a value is held as a `std::string` instead.
    const Type& type = member.setter ? *member.setter.signature->parameters[0].type : *member.type;
    return type.kind == TypeKind::StringView ? TypeOf<std::string>() : type;
}

const Member& SavedMember(const Class& owner, std::string_view name) {
    const auto members = owner.SavedMembers();
    // Goes backwards, so that of several members with the same name the last one listed wins.
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if ((*member)->name == name) {
            return **member;
        }
    }
    std::string known;
    for (const Member* member : members) {
        known += known.empty() ? "" : ", ";
        known += member->name;
    }
    throw Error("unknown field '{}'; {} saves {}", name, owner.Name(), known.empty() ? "none" : known);
}

size_t ComponentCount(TypeKind kind) {
    switch (kind) {
        case TypeKind::Vector2:
            return 2;
        case TypeKind::Vector3:
            return 3;
        case TypeKind::Vector4:
        case TypeKind::Quaternion:
        case TypeKind::Color:
        case TypeKind::Color32:
            return 4;
        default:
            return 0;
    }
}

const Class& ComponentClass(std::string_view name) {
    const Class& found = KnownClass(name);
    if (!found.IsA(ClassOf<Component>()) || !found.GetFacts().newObject) {
        throw Error("'{}' is not a component that can be added", name);
    }
    return found;
}

const Class& SharedClass(std::string_view name, const Class& base) {
    // A record need not be registered to stand for itself.
    const Class& found = name == base.FullName() ? base : KnownClass(name);
    if (!found.IsA(base) || !found.GetFacts().makeShared) {
        throw Error("'{}' is not a kind of {} that can be made", name, base.Name());
    }
    return found;
}

const Class& AssetClass(std::string_view name) {
    // Checked ahead of `KnownClass`, so these two match by short name even if another class shares
    // it, and need not pass the `newObject` test below. Components are refused there because they
    // exist only as parts of an object.
    for (const Class* tree : {&ClassOf<GameObject>(), &ClassOf<Scene>()}) {
        if (name == tree->Name() || name == tree->FullName()) {
            return *tree;
        }
    }
    const Class& found = KnownClass(name);
    if (!found.GetFacts().newObject || found.IsA(ClassOf<Component>())) {
        throw Error("'{}' is not a kind of asset", name);
    }
    return found;
}

bool IsTree(const Class& assetClass) {
    // Compares identity, so a class derived from either does not count.
    return &assetClass == &ClassOf<GameObject>() || &assetClass == &ClassOf<Scene>();
}

}  // namespace engine::SavedForm
