/*
 * Sets the editor label of each skill data record and registers the record's fields by name with
 * the engine's class description. Every constructor writes the inherited m_editorName, and the
 * matching Describe ties a text name to a member pointer, so fields are reached by that name
 * instead of by their place in the class. All registered fields carry both the Saved and Scripted
 * flags. The records hold data only and share no state; GameTimeActionData alone builds on another
 * record, GameSkillData.
 */
#include "skill/runtime/DataRecords.h"

using namespace engine;

namespace SkillsEditor::Plugin {

// The label is assigned in the body because a member of the base class cannot be named in this
// class's initializer list. It reads "skill data", the same text as in GameSkillData and
// GameTimeActionData, so it cannot be used to tell the three types apart.
TRSkillData::TRSkillData() {
    m_editorName = "技能数据";
}

// Each entry holds a name and a member pointer. The pointer carries the member's type, so changing
// a type in the header needs no edit here, while renaming a member breaks the build until its
// pointer is updated. The text name is independent of that and stays as it is unless edited. A new
// member must be added to this chain to be registered at all.
void TRSkillData::Describe(ClassBuilder<TRSkillData>& type) {
    type.Field("Id", &TRSkillData::Id, Saved | Scripted)
        .Field("level", &TRSkillData::level, Saved | Scripted)
        .Field("name", &TRSkillData::name, Saved | Scripted)
        .Field("description", &TRSkillData::description, Saved | Scripted)
        .Field("needConsumables", &TRSkillData::needConsumables, Saved | Scripted)
        .Field("needItem", &TRSkillData::needItem, Saved | Scripted)
        .Field("needStatus", &TRSkillData::needStatus, Saved | Scripted)
        .Field("ignoreDisabled", &TRSkillData::ignoreDisabled, Saved | Scripted)
        .Field("cd", &TRSkillData::cd, Saved | Scripted)
        .Field("gcdGroupID", &TRSkillData::gcdGroupID, Saved | Scripted)
        .Field("gcdGroupLength", &TRSkillData::gcdGroupLength, Saved | Scripted)
        .Field("gcdFactor", &TRSkillData::gcdFactor, Saved | Scripted)
        .Field("needTarget", &TRSkillData::needTarget, Saved | Scripted)
        .Field("needStatusTarget", &TRSkillData::needStatusTarget, Saved | Scripted)
        .Field("needDefault", &TRSkillData::needDefault, Saved | Scripted)
        .Field("needDistanceMin", &TRSkillData::needDistanceMin, Saved | Scripted)
        .Field("needDistanceMax", &TRSkillData::needDistanceMax, Saved | Scripted)
        .Field("range", &TRSkillData::range, Saved | Scripted)
        .Field("referencePoint", &TRSkillData::referencePoint, Saved | Scripted)
        .Field("maxQuantity", &TRSkillData::maxQuantity, Saved | Scripted)
        .Field("targetFilter", &TRSkillData::targetFilter, Saved | Scripted)
        .Field("targetState", &TRSkillData::targetState, Saved | Scripted)
        .Field("preparationTimes", &TRSkillData::preparationTimes, Saved | Scripted)
        .Field("castTime", &TRSkillData::castTime, Saved | Scripted)
        .Field("releaseTime", &TRSkillData::releaseTime, Saved | Scripted)
        .Field("releaseInterval", &TRSkillData::releaseInterval, Saved | Scripted)
        .Field("runDisabled", &TRSkillData::runDisabled, Saved | Scripted)
        .Field("bulletType", &TRSkillData::bulletType, Saved | Scripted)
        .Field("physicalMovement", &TRSkillData::physicalMovement, Saved | Scripted)
        .Field("power", &TRSkillData::power, Saved | Scripted)
        .Field("enmity", &TRSkillData::enmity, Saved | Scripted)
        .Field("effectType1", &TRSkillData::effectType1, Saved | Scripted)
        .Field("effect1Parameter", &TRSkillData::effect1Parameter, Saved | Scripted)
        .Field("effectType2", &TRSkillData::effectType2, Saved | Scripted)
        .Field("effect2Parameter", &TRSkillData::effect2Parameter, Saved | Scripted)
        .Field("effectType3", &TRSkillData::effectType3, Saved | Scripted)
        .Field("effect3Parameter", &TRSkillData::effect3Parameter, Saved | Scripted)
        .Field("effectType4", &TRSkillData::effectType4, Saved | Scripted)
        .Field("effect4Parameter", &TRSkillData::effect4Parameter, Saved | Scripted)
        .Field("effectType5", &TRSkillData::effectType5, Saved | Scripted)
        .Field("effect5Parameter", &TRSkillData::effect5Parameter, Saved | Scripted)
        .Field("effectType6", &TRSkillData::effectType6, Saved | Scripted)
        .Field("effect6Parameter", &TRSkillData::effect6Parameter, Saved | Scripted)
        .Field("effectType7", &TRSkillData::effectType7, Saved | Scripted)
        .Field("effect7Parameter", &TRSkillData::effect7Parameter, Saved | Scripted)
        .Field("effectType8", &TRSkillData::effectType8, Saved | Scripted)
        .Field("effect8Parameter", &TRSkillData::effect8Parameter, Saved | Scripted)
        .Field("selfEffect1", &TRSkillData::selfEffect1, Saved | Scripted)
        .Field("selfEffect1Parameter", &TRSkillData::selfEffect1Parameter, Saved | Scripted)
        .Field("selfEffect2", &TRSkillData::selfEffect2, Saved | Scripted)
        .Field("selfEffect2Parameter", &TRSkillData::selfEffect2Parameter, Saved | Scripted);
}

// Runs for GameTimeActionData objects too, as their base constructor.
GameSkillData::GameSkillData() {
    m_editorName = "技能数据";
}

// Names are separate from those of TRSkillData and differ even where they look alike: the number
// here is "SkillID", not "Id", and "CD" is a float where "cd" there is an int. Code that handles
// both records must not swap the names.
void GameSkillData::Describe(ClassBuilder<GameSkillData>& type) {
    type.Field("SkillID", &GameSkillData::SkillID, Saved | Scripted)
        .Field("Name", &GameSkillData::Name, Saved | Scripted)
        .Field("CastAni", &GameSkillData::CastAni, Saved | Scripted)
        .Field("hit", &GameSkillData::hit, Saved | Scripted)
        .Field("CD", &GameSkillData::CD, Saved | Scripted)
        .Field("DamageRadio", &GameSkillData::DamageRadio, Saved | Scripted)
        .Field("DamageValue", &GameSkillData::DamageValue, Saved | Scripted)
        .Field("DamagePercent", &GameSkillData::DamagePercent, Saved | Scripted)
        .Field("DelayTime", &GameSkillData::DelayTime, Saved | Scripted)
        .Field("TargetType", &GameSkillData::TargetType, Saved | Scripted)
        .Field("TargetNum", &GameSkillData::TargetNum, Saved | Scripted)
        .Field("isRandom", &GameSkillData::isRandom, Saved | Scripted)
        .Field("AreaCenter", &GameSkillData::AreaCenter, Saved | Scripted)
        .Field("AreaSize", &GameSkillData::AreaSize, Saved | Scripted);
}

// The GameSkillData constructor has already stored this same text when the body runs, so the label
// changes only if the two literals are made to differ.
GameTimeActionData::GameTimeActionData() {
    m_editorName = "技能数据";
}

// Lists just the three members this class adds. The inherited ones, from SkillID to AreaSize, are
// registered by GameSkillData::Describe.
void GameTimeActionData::Describe(ClassBuilder<GameTimeActionData>& type) {
    type.Field("attr_4", &GameTimeActionData::attr_4, Saved | Scripted)
        .Field("attr_5", &GameTimeActionData::attr_5, Saved | Scripted)
        .Field("attr_6", &GameTimeActionData::attr_6, Saved | Scripted);
}

// This label is also used by GameTimeEffectsData and GameTimeEventData.
GameTimeData::GameTimeData() {
    m_editorName = "Game Data";
}

// The record has no fields of its own, so nothing is registered.
void GameTimeData::Describe(ClassBuilder<GameTimeData>& type) {
    // The cast marks the parameter as used, which keeps compilers from warning about it.
    static_cast<void>(type);
}

GameTimeEffectsData::GameTimeEffectsData() {
    m_editorName = "Game Data";
}

// The three fields are an int, a float and a string, in that order.
void GameTimeEffectsData::Describe(ClassBuilder<GameTimeEffectsData>& type) {
    type.Field("attr_1", &GameTimeEffectsData::attr_1, Saved | Scripted)
        .Field("attr_2", &GameTimeEffectsData::attr_2, Saved | Scripted)
        .Field("attr_3", &GameTimeEffectsData::attr_3, Saved | Scripted);
}

GameTimeEventData::GameTimeEventData() {
    m_editorName = "Game Data";
}

// Repeats the names and types of GameTimeEffectsData, but the classes are unrelated apart from
// their base: a field added to one does not appear in the other.
void GameTimeEventData::Describe(ClassBuilder<GameTimeEventData>& type) {
    type.Field("attr_1", &GameTimeEventData::attr_1, Saved | Scripted)
        .Field("attr_2", &GameTimeEventData::attr_2, Saved | Scripted)
        .Field("attr_3", &GameTimeEventData::attr_3, Saved | Scripted);
}

}  // namespace SkillsEditor::Plugin
