/*
 * Answers lookups on the parsed skill tree and registers its classes for scripts. A field can be
 * had in its stored form or converted to a run-time value, and the conversion and the text form
 * are left to other classes. An absent field is an empty answer here, not an error.
 */
#include "skill/format/ConfigData.h"

#include "engine/base/Format.h"
#include "skill/format/ConfigDataToConfig.h"
#include "skill/format/ConfigDataToString.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// Stands in for absent entries, with type 0 and no value, so `Get<int>()` on it gives 0. It is
// static because it is returned by reference.
const ConfigFields kNoField;
}  // namespace

// The reference points into the node's entry list, so it must not be kept once a field is added or
// the node is gone.
const ConfigFields& ConfigBase::GetConfigFields(std::string_view name) const {
    const ConfigFields* field = m_fields.TryGet(name);
    return field ? *field : kNoField;
}

// Converts anew on each call and stores nothing back in the node.
Value ConfigBase::GetField(std::string_view name) const {
    const ConfigFields* field = m_fields.TryGet(name);
    return field ? ConfigDataToConfig::instance().GetField(*field) : Value();
}

// The pointer belongs to this skill's group list and ends with it. With the ids 1, 2, 2, asking
// for 2 gives the second group.
const ConfigTimeGroup* ConfigSkillData::GetTimeGroup(int id) const {
    for (const ConfigTimeGroup& group : m_timeGroupList) {
        if (group.ID == id) {
            return &group;
        }
    }
    return nullptr;
}

std::string ConfigSkillData::ToString() const {
    return ConfigDataToString::GetSkill(*this);
}

void ConfigListData::Describe(ClassBuilder<ConfigListData>& type) {
    type.Field("type", &ConfigListData::type, Scripted).Field("list", &ConfigListData::list, Scripted);
}

void ConfigFields::Describe(ClassBuilder<ConfigFields>& type) {
    type.Field("type", &ConfigFields::type, Scripted).Field("value", &ConfigFields::value, Scripted);
}

void ConfigBase::Describe(ClassBuilder<ConfigBase>& type) {
    // GetField is also a template, so the cast names the signature that is wanted.
    type.Method("IsField", &ConfigBase::IsField, Scripted)
        .Method("GetField", static_cast<engine::Value (ConfigBase::*)(std::string_view) const>(&ConfigBase::GetField),
                Scripted);
}

void ConfigDataBase::Describe(ClassBuilder<ConfigDataBase>& type) {
    type.Field("name", &ConfigDataBase::name, Scripted);
}

void ConfigPlugin::Describe(ClassBuilder<ConfigPlugin>&) {}

void ConfigTimeData::Describe(ClassBuilder<ConfigTimeData>&) {}

void ConfigTimeGroup::Describe(ClassBuilder<ConfigTimeGroup>& type) {
    type.Field("LoadObjList", &ConfigTimeGroup::LoadObjList, Scripted).Field("ID", &ConfigTimeGroup::ID, Scripted);
}

// The group list itself is not registered; scripts get the ids and asset paths that the reader
// worked out.
void ConfigSkillData::Describe(ClassBuilder<ConfigSkillData>& type) {
    type.Field("SkillID", &ConfigSkillData::SkillID, Scripted)
        .Field("LoadObjList", &ConfigSkillData::LoadObjList, Scripted)
        .Field("TimeGroupIDs", &ConfigSkillData::TimeGroupIDs, Scripted)
        .Method("ToString", &ConfigSkillData::ToString, Scripted);
}

}  // namespace SkillsEditor::Framework
