#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Transform.h"

/// Small helpers on scene objects. Searches go depth first, and include inactive objects.
namespace EngineExtends {

using Transforms = std::vector<engine::Handle<engine::Transform>>;

template <class T>
engine::Handle<T> AddUniqueCompoment(engine::GameObject& object) {
    return object.GetOrAddComponent<T>();
}

template <class T>
engine::Handle<T> ForceGetComponent(engine::GameObject& object) {
    return AddUniqueCompoment<T>(object);
}

/// On an ancestor, never on the object itself.
template <class T>
engine::Found<T> GetComponentUpwards(const engine::GameObject& object) {
    const engine::Handle<engine::Transform> parent = object.GetTransform()->Parent();
    return parent ? parent->GetComponentInParent<T>(true) : nullptr;
}

template <class T>
engine::Found<T> FindParentComponent(const engine::Component& component) {
    return GetComponentUpwards<T>(*component.GetGameObject());
}

/// Takes a scene object or a component.
template <class T, class Origin>
engine::Found<T> GetComponentInChildrenFast(const Origin& origin) {
    return origin.template GetComponentInChildren<T>(true);
}

/// The transform itself counts.
engine::Handle<engine::Transform> GetChildByName(engine::Transform& transform, std::string_view childName);
/// Only descendants count.
engine::Handle<engine::Transform> GetChildWithName(const engine::Transform& transform, std::string_view searchName);
/// Both append each descendant after its own.
Transforms& GetAllChildrenWithName(const engine::Transform& transform, std::string_view searchName, Transforms& result);
Transforms& GetAllChildren(const engine::Transform& transform, Transforms& result);
/// A deep search begins with `parent` itself; any other looks at the direct children alone.
engine::Handle<engine::Transform> FindChildContains(engine::Transform& parent, std::string_view subString,
                                                    bool deep = true);

/// From the root; or from the nearest object named `firstName`, where there is one.
std::string GetPath(const engine::Transform& current);
std::string GetPath(const engine::Transform& current, std::string_view firstName);

/// Both destroy the children.
engine::Transform& Clear(engine::Transform& transform);
engine::Transform& ImmediateClear(engine::Transform& transform);
/// A scene object leaves its parent at once.
void Destroy(engine::Handle<engine::Object> object);
void Destroy(engine::Handle<engine::Object> object, float waitTime);
void DestroyImmediate(engine::Handle<engine::Object> object);

/// Also activates `parent` itself.
void SetActiveAllChilds(engine::Transform& parent, bool show);
void SetActiveAllChildsExcept(const engine::Transform& parent, bool show, std::string_view name);

/// An axis whose world scale is zero stays as it is.
void SetLossyScale(engine::Transform& transform, const engine::Vector3& worldScale);
float DisInHorizontalTo(const engine::Transform& transform, const engine::Vector3& to);

std::string FormatColorString(std::string_view text, std::string_view color);
std::string ListToString(std::span<const std::string> lines);
inline void DoNothing() {}

}  // namespace EngineExtends

namespace MyExtensionMethods {

constexpr engine::Vector3 Vec3;

void Identity(engine::Transform& transform);

inline void Clear(std::string& builder) {
    builder.clear();
}

inline void AppendLineEx(std::string& builder, std::string_view line) {
    builder.append(line).append("\r\n");
}

}  // namespace MyExtensionMethods

namespace VectorExtensions {

/// Brings each angle one turn nearer to the range from -180 to 180.
engine::Vector3 NormalizeAngle(engine::Vector3 eulerAngle);

}  // namespace VectorExtensions

/// Each stores the value, and returns whether it differed.
namespace SetPropertyUtilityExt {

template <class T>
bool SetStruct(T& currentValue, const T& newValue) {
    return !(std::exchange(currentValue, newValue) == newValue);
}

template <class T>
bool SetClass(T& currentValue, const T& newValue) {
    return (currentValue || newValue) && SetStruct(currentValue, newValue);
}

inline bool SetColor(engine::Color& currentValue, const engine::Color& newValue) {
    return !std::exchange(currentValue, newValue).Equals(newValue);
}

}  // namespace SetPropertyUtilityExt
