/*
 * Connects the curves of a clip to members and blend shapes of living objects. PropertyPath::Parse
 * works on classes alone and yields a member, the type of a number and its offset in the member's
 * value; AnimatedProperty::Find then ties such a path to one object. SlotOf has to register a
 * number, giving it a place in the pose, before it can be animated. After that, Take copies the
 * numbers out of a pose and Write puts them into the object, while ReadInto goes the other way.
 */
#include "engine/animation/internal/AnimatedProperty.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr std::string_view kBlendShapePrefix = "blendShape.";

/// The one-letter names of a type's numbers.
std::string_view LettersOf(TypeKind kind) {
    switch (kind) {
        case TypeKind::Vector2:
            return "xy";
        case TypeKind::Vector3:
            return "xyz";
        case TypeKind::Vector4:
        case TypeKind::Quaternion:
            return "xyzw";
        case TypeKind::Color:
        case TypeKind::Color32:
            return "rgba";
        default:
            return {};
    }
}

/// Steps into a part of the value that the path has reached. False when it has none of that name.
bool Descend(PropertyPath& path, std::string_view name) {
    if (path.number->kind == TypeKind::Record) {
        const Member* field = path.number->getClass().FindMember(name);
        // Properties are refused here, since the path needs an offset within the record.
        if (!field || field->kind != MemberKind::Field || field->isStatic) {
            return false;
        }
        path.number = field->type;
        path.offset += field->offset;
        return true;
    }
    // A plain number has no letters, so a path that goes on past one fails here.
    const size_t index = name.size() == 1 ? LettersOf(path.number->kind).find(name) : std::string_view::npos;
    if (index == std::string_view::npos) {
        return false;
    }
    // The letter's index is also the number's index in memory: z of a Vector3 lies 8 bytes in, b
    // of a Color32 only 2.
    path.number = path.number->kind == TypeKind::Color32 ? &TypeOf<uint8_t>() : &TypeOf<float>();
    path.offset += static_cast<ptrdiff_t>(index * path.number->size);
    return true;
}

bool IsWritable(const Member* member) {
    return member && !member->isStatic && (member->kind == MemberKind::Field || member->setter);
}

}  // namespace

PropertyPath PropertyPath::Parse(std::string_view component, std::string_view property) {
    PropertyPath path = {Class::Find(component)};
    if (!path.type || !(path.type->IsA(ClassOf<Component>()) || path.type == &ClassOf<GameObject>())) {
        throw Error("A curve names the component \"{}\", but there is no such class.", component);
    }
    // Comes before the split at dots, so that a shape may have dots in its name:
    // "blendShape.brow.up" means the shape "brow.up". Whether a mesh has it is left to Find.
    if (path.type->IsA(ClassOf<SkinnedMeshRenderer>()) && property.starts_with(kBlendShapePrefix)) {
        path.blendShape = property.substr(kBlendShapePrefix.size());
        return path;
    }
    const std::vector<std::string> names = Text::Split(property, '.');
    path.member = names.empty() ? nullptr : path.type->FindMember(names.front());
    bool isFound = IsWritable(path.member);
    path.number = isFound ? path.member->type : nullptr;
    // With a Vector3 member "size", the path "size.y" ends at a float with offset 4. Stopping at
    // "size" is refused below, as a whole vector is no single number.
    for (size_t index = 1; isFound && index < names.size(); ++index) {
        isFound = Descend(path, names[index]);
    }
    if (!isFound || !(path.number->IsNumber() || path.number->kind == TypeKind::Bool)) {
        throw Error("A curve names \"{}\" of {}, which is no number or flag that can be written.", property, component);
    }
    return path;
}

std::optional<AnimatedProperty> AnimatedProperty::Find(Transform& object, const PropertyPath& path) {
    AnimatedProperty property;
    GameObject* gameObject = object.GetGameObject();
    property.m_member = path.member;
    property.m_owner = path.type == &ClassOf<GameObject>() ? Handle<Object>(gameObject)
                                                           : Handle<Object>(gameObject->FindComponent(*path.type));
    if (!property.m_owner) {
        return std::nullopt;
    }
    if (!path.member) {
        const Handle<Mesh> mesh = property.m_owner.As<SkinnedMeshRenderer>()->SharedMesh();
        property.m_blendShape = mesh ? mesh->GetBlendShapeIndex(path.blendShape) : -1;
        if (property.m_blendShape < 0) {
            return std::nullopt;
        }
    } else if (path.member->name == "localEulerAngles") {
        // Angles do not read back as they were written, so those without a curve must come from here.
        property.m_restAngles = path.member->Get(property.m_owner);
    }
    return property;
}

bool AnimatedProperty::IsSameMember(const AnimatedProperty& other) const {
    // The shape's index has to count too: all shapes of a renderer share the same owner and a null
    // member.
    return m_owner == other.m_owner && m_member == other.m_member && m_blendShape == other.m_blendShape;
}

int AnimatedProperty::SlotOf(const PropertyPath& path, std::vector<float>& rest) {
    // Two curves that name the same number share one slot, and its rest value is read only once.
    for (const Part& part : m_parts) {
        if (part.offset == path.offset) {
            return part.slot;
        }
    }
    rest.push_back(Read(path));
    return m_parts.emplace_back(path.number, path.offset, static_cast<int>(rest.size()) - 1).slot;
}

float AnimatedProperty::Read(const PropertyPath& path) const {
    if (!m_member) {
        return m_owner.As<SkinnedMeshRenderer>()->GetBlendShapeWeight(m_blendShape);
    }
    const Value value = m_member->Get(m_owner);
    return static_cast<float>(ReadNumber(*path.number, static_cast<const std::byte*>(value.Address()) + path.offset));
}

void AnimatedProperty::Take(std::span<const float> values) {
    for (Part& part : m_parts) {
        part.value = values[part.slot];
    }
}

void AnimatedProperty::ReadInto(std::span<float> values) const {
    Object* owner = m_owner;
    // When the object is gone, the places keep what they had.
    if (!owner || m_parts.empty()) {
        return;
    }
    if (!m_member) {
        values[m_parts.front().slot] = static_cast<SkinnedMeshRenderer*>(owner)->GetBlendShapeWeight(m_blendShape);
        return;
    }
    const Value value = m_member->Get(owner);
    for (const Part& part : m_parts) {
        values[part.slot] =
            static_cast<float>(ReadNumber(*part.number, static_cast<const std::byte*>(value.Address()) + part.offset));
    }
}

void AnimatedProperty::Write() {
    Object* owner = m_owner;
    if (!owner) {
        return;
    }
    if (!m_member) {
        auto& renderer = static_cast<SkinnedMeshRenderer&>(*owner);
        // The mesh may have been exchanged since Find looked up the index.
        if (renderer.SharedMesh() && m_blendShape < renderer.SharedMesh()->BlendShapeCount()) {
            renderer.SetBlendShapeWeight(m_blendShape, m_parts.front().value);
        }
    } else if (m_member->kind == MemberKind::Field) {
        // A field is changed in place, where no setter can notice it, so OnAnimated tells the
        // component, and only after a real change.
        if (WriteParts(m_member->FieldAddress(owner)) && owner->Is<Component>()) {
            static_cast<Component*>(owner)->OnAnimated();
        }
    } else {
        // A setter takes the whole value, so the animated numbers are put into the present one and
        // the others pass through as they were.
        Value value = m_restAngles.IsEmpty() ? m_member->Get(owner) : m_restAngles;
        // With rest angles, WriteParts has compared against those and not against the object, so
        // the setter runs even when it reports no change.
        if (WriteParts(value.Address()) || !m_restAngles.IsEmpty()) {
            m_member->Set(owner, value);
        }
    }
}

bool AnimatedProperty::WriteParts(void* value) const {
    bool hasChanged = false;
    for (const Part& part : m_parts) {
        const bool isWhole = part.number->IsInteger() || part.number->kind == TypeKind::Bool;
        // Rounding comes before the comparison: 2.6 becomes 3, and an integer that is already 3
        // does not count as changed.
        const double number = isWhole ? Mathf::Round(part.value) : part.value;
        void* address = static_cast<std::byte*>(value) + part.offset;
        hasChanged |= ReadNumber(*part.number, address) != number;
        WriteNumber(*part.number, address, number);
    }
    return hasChanged;
}

}  // namespace engine
