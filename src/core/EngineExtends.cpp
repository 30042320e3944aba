#include "core/EngineExtends.h"

#include <cmath>
#include <limits>

#include "engine/base/Format.h"
#include "engine/base/Text.h"

using namespace engine;

namespace EngineExtends {
namespace {

template <class Predicate>
Handle<Transform> FindBelow(const Transform& transform, const Predicate& matches) {
    for (Transform* child : transform.Children()) {
        if (const Handle<Transform> found = matches(*child) ? Handle(child) : FindBelow(*child, matches)) {
            return found;
        }
    }
    return nullptr;
}

template <class Predicate>
Transforms& CollectBelow(const Transform& transform, const Predicate& matches, Transforms& result) {
    for (Transform* child : transform.Children()) {
        CollectBelow(*child, matches, result);
        if (matches(*child)) {
            result.emplace_back(child);
        }
    }
    return result;
}

/// The children are noted first, as `action` may change them.
template <class Action>
void ForEachChild(const Transform& parent, Action action) {
    for (Transform* child : Transforms(parent.Children().begin(), parent.Children().end())) {
        if (child) {
            action(*child->GetGameObject());
        }
    }
}

void Detach(Handle<Object> object) {
    if (const Handle<GameObject> sceneObject = object.As<GameObject>()) {
        sceneObject->GetTransform()->SetParent(nullptr);
    }
}

}  // namespace

Handle<Transform> GetChildByName(Transform& transform, std::string_view childName) {
    return transform.Name() == childName ? Handle(&transform) : GetChildWithName(transform, childName);
}

Handle<Transform> GetChildWithName(const Transform& transform, std::string_view searchName) {
    return FindBelow(transform, [searchName](const Transform& each) { return each.Name() == searchName; });
}

Transforms& GetAllChildrenWithName(const Transform& transform, std::string_view searchName, Transforms& result) {
    return CollectBelow(transform, [searchName](const Transform& each) { return each.Name() == searchName; }, result);
}

Transforms& GetAllChildren(const Transform& transform, Transforms& result) {
    return CollectBelow(transform, [](const Transform&) { return true; }, result);
}

Handle<Transform> FindChildContains(Transform& parent, std::string_view subString, bool deep) {
    const auto matches = [subString](const Transform& each) { return Text::Contains(each.Name(), subString); };
    if (deep) {
        return matches(parent) ? Handle(&parent) : FindBelow(parent, matches);
    }
    for (Transform* child : parent.Children()) {
        if (matches(*child)) {
            return child;
        }
    }
    return nullptr;
}

std::string GetPath(const Transform& current) {
    return current.Parent() ? GetPath(*current.Parent()) + "/" + current.Name() : current.Name();
}

std::string GetPath(const Transform& current, std::string_view firstName) {
    const bool isFirst = !current.Parent() || current.Name() == firstName;
    return isFirst ? current.Name() : GetPath(*current.Parent(), firstName) + "/" + current.Name();
}

Transform& Clear(Transform& transform) {
    ForEachChild(transform, [](GameObject& child) { engine::Destroy(&child); });
    return transform;
}

Transform& ImmediateClear(Transform& transform) {
    ForEachChild(transform, [](GameObject& child) { engine::DestroyImmediate(&child); });
    return transform;
}

void Destroy(Handle<Object> object) {
    Detach(object);
    engine::Destroy(object);
}

void Destroy(Handle<Object> object, float waitTime) {
    engine::Destroy(object, waitTime);
}

void DestroyImmediate(Handle<Object> object) {
    Detach(object);
    engine::DestroyImmediate(object);
}

void SetActiveAllChilds(Transform& parent, bool show) {
    ForEachChild(parent, [show](GameObject& child) { child.SetActive(show); });
    parent.GetGameObject()->SetActive(true);
}

void SetActiveAllChildsExcept(const Transform& parent, bool show, std::string_view name) {
    ForEachChild(parent, [show, name](GameObject& child) {
        if (child.Name() != name) {
            child.SetActive(show);
        }
    });
}

void SetLossyScale(Transform& transform, const Vector3& worldScale) {
    const Vector3 present = transform.LossyScale();
    Vector3 scale = transform.LocalScale();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(present[axis]) > std::numeric_limits<float>::denorm_min()) {
            scale[axis] *= worldScale[axis] / present[axis];
        }
    }
    transform.SetLocalScale(scale);
}

float DisInHorizontalTo(const Transform& transform, const Vector3& to) {
    return Vector3::Distance(transform.Position().WithY(0), to.WithY(0));
}

std::string FormatColorString(std::string_view text, std::string_view color) {
    return Format("{0}{1}[-]", color, text);
}

std::string ListToString(std::span<const std::string> lines) {
    return Text::Join(lines, "\n");
}

}  // namespace EngineExtends

void MyExtensionMethods::Identity(Transform& transform) {
    transform.SetLocalPose(Vec3, Quaternion::Identity(), Vector3::One());
}

Vector3 VectorExtensions::NormalizeAngle(Vector3 eulerAngle) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(eulerAngle[axis]) > 180) {
            eulerAngle[axis] -= std::copysign(360.0f, eulerAngle[axis]);
        }
    }
    return eulerAngle;
}
