#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

class Transform;

/// Where the number that a curve names lies within a class.
struct PropertyPath {
    const Class* type = nullptr;
    const Member* member = nullptr;  ///< Null for a blend shape.
    const Type* number = nullptr;
    ptrdiff_t offset = 0;  ///< Within the member's value.
    std::string blendShape;

    /// Throws when there is no such number, or it cannot be written.
    static PropertyPath Parse(std::string_view component, std::string_view property);
};

/// One member or blend shape of a living object. The animated numbers of a member are written together, so that a
/// setter sees a whole colour or vector.
class AnimatedProperty {
public:
    /// Nothing when the object lacks the component or the blend shape.
    static std::optional<AnimatedProperty> Find(Transform& object, const PropertyPath& path);

    bool IsSameMember(const AnimatedProperty& other) const;
    /// The place in a pose's values that feeds a number. A number that is new here takes the next of `rest`.
    int SlotOf(const PropertyPath& path, std::vector<float>& rest);

    /// Apart from `Write`, because setters run code that may reuse the pose.
    void Take(std::span<const float> values);
    /// Reads what the numbers of the member are now into their places of a pose.
    void ReadInto(std::span<float> values) const;
    void Write();

private:
    struct Part {
        const Type* number;
        ptrdiff_t offset;
        int slot;
        float value = 0;
    };

    float Read(const PropertyPath& path) const;
    /// False when all numbers were there already.
    bool WriteParts(void* value) const;

    Handle<Object> m_owner;
    const Member* m_member = nullptr;
    int m_blendShape = -1;
    std::vector<Part> m_parts;
    Value m_restAngles;
};

}  // namespace engine
