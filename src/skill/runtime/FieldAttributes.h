#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Value.h"

namespace SkillsEditor::Framework {

class SkillData;

// The marks that skill records and plug-ins put on their described fields. A mark is named after its class, and its
// arguments are those of the class's constructor: `.Mark("FloatSliderAttribute", {0.0f, 1.0f})`. The writers and
// readers of the skill formats consult the first two; the others tell an authoring host how to edit a field.

/// The field is never written by the skill writers.
struct NoSaveAttribute {
    BRASK_RECORD(NoSaveAttribute)
};

/// The field is not read when a skill is built for play.
struct NoPlayDataAttribute {
    BRASK_RECORD(NoPlayDataAttribute)
};

/// The planning table fills the field, rather than the field the table.
struct EditorNoAttribute {
    BRASK_RECORD(EditorNoAttribute)
};

/// No input control for the field.
struct NoFieldEditorAttribute {
    BRASK_RECORD(NoFieldEditorAttribute)
};

/// Edit as multi-line text of at least this height.
struct TextAttribute {
    BRASK_RECORD(TextAttribute)

    float m_minHeight = 0;
};

/// The field's display name.
struct NameAttribute {
    BRASK_RECORD(NameAttribute)

    std::string m_name;
};

/// Edit as a slider between the bounds.
struct FloatSliderAttribute {
    BRASK_RECORD(FloatSliderAttribute)

    float m_min = 0;
    float m_max = 0;
};

struct IntSliderAttribute {
    BRASK_RECORD(IntSliderAttribute)

    int m_min = 0;
    int m_max = 0;
};

/// The field mirrors a property of the owning skill: "SkillId" (its `number`) or "SkillName" (its `name`).
struct DataAcquireAttribute {
    BRASK_RECORD(DataAcquireAttribute)

    std::string _getValueFunName;
    std::vector<engine::Value> obj;

    /// The skill's id for "SkillId", its name for "SkillName", else empty.
    engine::Value GetValue(const std::shared_ptr<SkillData>& skill) const;
    /// Sets the id from an int32 or the name from a text; other names and values change nothing.
    void setValue(const std::shared_ptr<SkillData>& skill, const engine::Value& value) const;

    static engine::Value SkillId(const std::shared_ptr<SkillData>& skill);
    static void SkillId(const std::shared_ptr<SkillData>& skill, const engine::Value& value);
    static engine::Value SkillName(const std::shared_ptr<SkillData>& skill);
    static void SkillName(const std::shared_ptr<SkillData>& skill, const engine::Value& value);
};

/// Finds the marks of a described field, for code and for an authoring host.
class EditorAttributes {
    BRASK_CLASS(EditorAttributes)

public:
    /// The mark `attribute` of the field as its class, or empty when the field lacks it. Throws for an unknown class
    /// or field.
    static engine::Value Get(const std::string& className, const std::string& fieldName, const std::string& attribute);
    /// The names of the field's marks, in the order described.
    static std::vector<std::string> Names(const std::string& className, const std::string& fieldName);

    template <class A>
    static std::optional<A> Find(const engine::Member& field) {
        const engine::MemberMark* mark = field.FindMark(engine::ClassOf<A>().Name());
        return mark ? std::optional<A>(mark->Make().As<A>()) : std::nullopt;
    }
};

}  // namespace SkillsEditor::Framework
