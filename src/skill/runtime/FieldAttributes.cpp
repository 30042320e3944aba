/*
 * Looks up the marks on described fields by class and field name, and carries out the one mark
 * that has behaviour, DataAcquireAttribute. EditorAttributes::Get and Names both go through
 * FieldOf, which throws for an unknown class or field, while a mark that is merely absent gives an
 * empty result. DataAcquireAttribute picks a property of the skill by the text in _getValueFunName
 * and passes on to a static reader or writer of that property. The Describe functions register the
 * constructors and fields of each mark.
 */
#include "skill/runtime/FieldAttributes.h"

#include <stdexcept>

#include "skill/runtime/SkillData.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// Searches the fields in turn with an exact, case-sensitive comparison. The result is a reference
// to the class's own Member, not a copy, and the two exceptions tell a wrong class name from a
// wrong field name.
const Member& FieldOf(const std::string& className, const std::string& fieldName) {
    const Class* type = Class::Find(className);
    if (!type) {
        throw std::invalid_argument("EditorAttributes: no class is named \"" + className + "\".");
    }
    for (const Member* field : type->Fields()) {
        if (field->name == fieldName) {
            return *field;
        }
    }
    throw std::invalid_argument("EditorAttributes: " + className + " has no field \"" + fieldName + "\".");
}

}  // namespace

// The property name has to match exactly: "skillid" gives an empty value, just as a null skill
// does, so a caller cannot tell the two apart.
Value DataAcquireAttribute::GetValue(const std::shared_ptr<SkillData>& skill) const {
    if (_getValueFunName == "SkillId") {
        return SkillId(skill);
    }
    if (_getValueFunName == "SkillName") {
        return SkillName(skill);
    }
    return {};
}

void DataAcquireAttribute::setValue(const std::shared_ptr<SkillData>& skill, const Value& value) const {
    if (_getValueFunName == "SkillId") {
        SkillId(skill, value);
    } else if (_getValueFunName == "SkillName") {
        SkillName(skill, value);
    }
}

Value DataAcquireAttribute::SkillId(const std::shared_ptr<SkillData>& skill) {
    return skill ? Value(skill->number) : Value();
}

// An empty value may have no type, so GetType is tested before it is dereferenced. Any numeric
// type is taken: 12.0 sets the number to 12.
void DataAcquireAttribute::SkillId(const std::shared_ptr<SkillData>& skill, const Value& value) {
    // Scripts hand numbers over as doubles.
    if (skill && value.GetType() && value.GetType()->IsNumber()) {
        skill->number = value.As<int>();
    }
}

Value DataAcquireAttribute::SkillName(const std::shared_ptr<SkillData>& skill) {
    return skill ? Value(skill->name) : Value();
}

// Only a value that holds a std::string is taken; a number is not turned into text and leaves the
// name alone. An empty string does replace the name.
void DataAcquireAttribute::SkillName(const std::shared_ptr<SkillData>& skill, const Value& value) {
    if (const std::string* name = value.GetIf<std::string>(); skill && name) {
        skill->name = *name;
    }
}

Value EditorAttributes::Get(const std::string& className, const std::string& fieldName, const std::string& attribute) {
    const MemberMark* mark = FieldOf(className, fieldName).FindMark(attribute);
    return mark ? mark->Make() : Value();
}

// A field without marks gives an empty list, not an exception.
std::vector<std::string> EditorAttributes::Names(const std::string& className, const std::string& fieldName) {
    std::vector<std::string> names;
    for (const MemberMark& mark : FieldOf(className, fieldName).marks) {
        names.emplace_back(mark.name);
    }
    return names;
}

void NoSaveAttribute::Describe(ClassBuilder<NoSaveAttribute>& type) {
    type.Constructor<>();
}

void NoPlayDataAttribute::Describe(ClassBuilder<NoPlayDataAttribute>& type) {
    type.Constructor<>();
}

void EditorNoAttribute::Describe(ClassBuilder<EditorNoAttribute>& type) {
    type.Constructor<>();
}

void NoFieldEditorAttribute::Describe(ClassBuilder<NoFieldEditorAttribute>& type) {
    type.Constructor<>();
}

void TextAttribute::Describe(ClassBuilder<TextAttribute>& type) {
    type.Constructor<float>().Field("m_minHeight", &TextAttribute::m_minHeight, Scripted);
}

void NameAttribute::Describe(ClassBuilder<NameAttribute>& type) {
    type.Constructor<std::string>().Field("m_name", &NameAttribute::m_name, Scripted);
}

// Both bounds are floats, so their order alone tells the lower from the upper: {0.0f, 1.0f} means
// m_min 0 and m_max 1.
void FloatSliderAttribute::Describe(ClassBuilder<FloatSliderAttribute>& type) {
    type.Constructor<float, float>()
        .Field("m_min", &FloatSliderAttribute::m_min, Scripted)
        .Field("m_max", &FloatSliderAttribute::m_max, Scripted);
}

void IntSliderAttribute::Describe(ClassBuilder<IntSliderAttribute>& type) {
    type.Constructor<int, int>()
        .Field("m_min", &IntSliderAttribute::m_min, Scripted)
        .Field("m_max", &IntSliderAttribute::m_max, Scripted);
}

// SkillId and SkillName are each overloaded as a reader and a writer, so their addresses are
// ambiguous until cast to Read or Write. Both overloads are registered under one name and differ
// in their parameters.
void DataAcquireAttribute::Describe(ClassBuilder<DataAcquireAttribute>& type) {
    using Read = Value (*)(const std::shared_ptr<SkillData>&);
    using Write = void (*)(const std::shared_ptr<SkillData>&, const Value&);
    type.Constructor<std::string>()
        .Constructor<std::string, std::vector<Value>>()
        .Field("_getValueFunName", &DataAcquireAttribute::_getValueFunName, Scripted)
        .Field("obj", &DataAcquireAttribute::obj, Scripted)
        .Method("GetValue", &DataAcquireAttribute::GetValue, Scripted)
        .Method("setValue", &DataAcquireAttribute::setValue, Scripted)
        .Method("SkillId", static_cast<Read>(&DataAcquireAttribute::SkillId), Scripted)
        .Method("SkillId", static_cast<Write>(&DataAcquireAttribute::SkillId), Scripted)
        .Method("SkillName", static_cast<Read>(&DataAcquireAttribute::SkillName), Scripted)
        .Method("SkillName", static_cast<Write>(&DataAcquireAttribute::SkillName), Scripted);
}

void EditorAttributes::Describe(ClassBuilder<EditorAttributes>& type) {
    type.Method("Get", &EditorAttributes::Get, Scripted).Method("Names", &EditorAttributes::Names, Scripted);
}

}  // namespace SkillsEditor::Framework
