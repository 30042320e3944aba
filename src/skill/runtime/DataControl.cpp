/*
 * Holds the shared state of the skill editor and its runtime: the skill list, the current
 * selection, the scene objects that skills act on, and the table rows. All of it sits in the one
 * object that `instance` returns, and scripts can read and change many of its fields directly, so
 * the methods allow for empty places in the skill list. Deleting goes through `DelSkill`, which
 * keeps list and selected skill in step. Target names are turned into objects by `GetTarget` and
 * objects into names by `isTarget`.
 */
#include "skill/runtime/DataControl.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/editor/SkillShowRuntimecs.h"
#include "skill/plugins/Runtimes.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/GameObjectValueManager.h"
#include "skill/runtime/SkillData.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// These hold the same text as the `TARGET_` constants in `Common`; a change to one set has to be
// made in the other too.
constexpr const char* kActionTarget = "actionTarget";
constexpr const char* kSceneTarget = "scene_target";
constexpr const char* kSceneFoe = "scene_foe";
constexpr const char* kClientTarget = "clientTarget";

}  // namespace

DataControl& DataControl::instance() {
    // Created on first use and never deleted, so no destructor runs at program exit and the
    // reference stays valid for code that runs late in shutdown.
    static auto& control = *new DataControl();
    return control;
}

// Play mode counts as auto play whatever the flag says; the flag alone decides only outside it.
bool DataControl::IsEditorAutoPlay() const {
    return m_isEditorAutoPlay || Application::IsPlaying();
}

// When several skills share a number, the first in the list wins and the later ones cannot be
// reached this way. `CheckIdRepeat` finds such numbers. Returns null when nothing matches.
std::shared_ptr<SkillData> DataControl::GetSkill(int id) const {
    for (const std::shared_ptr<SkillData>& skill : m_skillData) {
        if (skill && skill->number == id) {
            return skill;
        }
    }
    return nullptr;
}

// The list and the caller share the new skill. Its number is not set here, and it does not become
// the selected one.
std::shared_ptr<SkillData> DataControl::NewSkill() {
    auto skill = std::make_shared<SkillData>();
    skill->name = "New Skill";
    m_skillData.push_back(skill);
    return skill;
}

// Takes the skill out of the list, then tells it, then drops the selection. A skill listed twice
// loses both places but gets `OnDestroy` once, and one that is not in the list gets it as well.
void DataControl::DelSkill(const std::shared_ptr<SkillData>& skill) {
    // Held here, since `skill` may be the list's own element, which the erase destroys. Scripts may have left empty
    // places in the list, which go too.
    const std::shared_ptr<SkillData> removed = skill;
    std::erase(m_skillData, removed);
    if (!removed) {
        return;
    }
    // The skill has already left the list here, so a `GetSkill` call made during `OnDestroy` no
    // longer returns this one.
    removed->OnDestroy();
    if (m_selectSkillData == removed) {
        m_selectSkillData = nullptr;
    }
}

void DataControl::DelSkillSelect() {
    if (m_selectSkillData) {
        // The member itself is passed by reference. The copy held in `DelSkill` keeps the skill
        // alive when that member is set to null.
        DelSkill(m_selectSkillData);
    }
}

void DataControl::DelAllSkill() {
    // Each call removes at least the front element, and a null front removes all the empty places
    // at once: A, null, null, B takes three rounds. Because the list shrinks during the call, an
    // iterator or index loop would not do here.
    while (!m_skillData.empty()) {
        DelSkill(m_skillData.front());
    }
    // Comes last, so the values are still there while the skills run `OnDestroy`.
    GameObjectValueManager::Clear();
}

void DataControl::DelTableAll() {
    m_listTable = {};
}

// Returns the number of the earliest skill that has a later twin, or -1 if there is none: 5, 7, 7,
// 5 gives 5. Empty places are passed over. With an empty list the outer loop never runs, so
// `size() - 1` is not evaluated and cannot wrap.
int DataControl::CheckIdRepeat() const {
    for (size_t i = 0; i < m_skillData.size(); ++i) {
        for (size_t j = m_skillData.size() - 1; j > i; --j) {
            if (m_skillData[i] && m_skillData[j] && m_skillData[i]->number == m_skillData[j]->number) {
                return m_skillData[i]->number;
            }
        }
    }
    return -1;
}

// Returns copies, so changes to them do not reach `m_listTable`; `GetTableRows` is the variant for
// editing in place.
std::vector<TableFieldUpdate::Row> DataControl::GetTableFieldList(int resourceId) const {
    std::vector<TableFieldUpdate::Row> rows;
    for (const TableFieldUpdate::Row& row : m_listTable) {
        if (TableFieldUpdate::GetTableFieldValue<int>(row, ExcelTableDiff::s_excelTableSkillResouceId) == resourceId) {
            rows.push_back(row);
        }
    }
    return rows;
}

// The pointers lead into `m_listTable` itself, so they must not be kept across anything that adds,
// removes or replaces rows, such as `DelTableAll`.
std::vector<TableFieldUpdate::Row*> DataControl::GetTableRows(int resourceId) {
    std::vector<TableFieldUpdate::Row*> rows;
    for (TableFieldUpdate::Row& row : m_listTable) {
        if (TableFieldUpdate::GetTableFieldValue<int>(row, ExcelTableDiff::s_excelTableSkillResouceId) == resourceId) {
            rows.push_back(&row);
        }
    }
    return rows;
}

std::vector<TableIndex> DataControl::GetTableIndexList(int resourceId) const {
    std::vector<TableIndex> list;
    for (const TableFieldUpdate::Row& row : GetTableFieldList(resourceId)) {
        list.push_back(
            {TableFieldUpdate::GetTableFieldValue<int>(row, ExcelTableDiff::s_excelTableFieldNameId),
             TableFieldUpdate::GetTableFieldValue<std::string>(row, ExcelTableDiff::s_excelTableFieldNameSkillName)});
    }
    return list;
}

// The order of the tests decides when one object fills several roles: an object that is both
// action and scene target is reported as "actionTarget". A null object matches the first role that
// is unset, so a result does not prove that the object exists.
std::optional<std::string> DataControl::isTarget(Handle<GameObject> object) const {
    // Handles compare equal when both are dead or null, as the engine's object equality has it.
    const auto same = [](Handle<GameObject> left, Handle<GameObject> right) {
        return left == right || (!left && !right);
    };
    if (same(object, m_targetObject)) {
        return kActionTarget;
    }
    if (same(object, m_targetScene)) {
        return kSceneTarget;
    }
    if (same(object, m_foeObject)) {
        return kSceneFoe;
    }
    return std::nullopt;
}

std::vector<std::string> DataControl::GetTargetArray() const {
    return {kActionTarget, kSceneTarget, kSceneFoe, kClientTarget};
}

std::vector<std::string> DataControl::GetTargetOptionArray() const {
    return {"targetOptionClient", "targetOptionSelf"};
}

// An unset action or scene target is logged, yet the empty handle is still returned, so callers
// must test it. Any other name, "scene_foe" and "clientTarget" included, gives an empty handle
// without a log entry.
Handle<GameObject> DataControl::GetTarget(std::string_view name) const {
    if (name == kActionTarget) {
        if (!m_targetObject) {
            Common::LogError("[Skill Editor]动画对象未设置！");
        }
        return m_targetObject;
    }
    if (name == kSceneTarget) {
        if (!m_targetScene) {
            Common::LogError("[Skill Editor]场景对象未设置！");
        }
        return m_targetScene;
    }
    return {};
}

// A missing target gives the zero vector, which looks the same as a target standing at the origin.
// Callers that need to tell them apart should use `GetTarget`.
Vector3 DataControl::GetTargetPositon(std::string_view name) const {
    const Handle<GameObject> target = GetTarget(name);
    return target ? target->GetTransform()->Position() : Vector3();
}

// Does nothing when there is no action target or when it carries no `Animator`.
void DataControl::ResetAnimator() const {
    if (!m_targetObject) {
        return;
    }
    if (const Handle<Animator> animator = m_targetObject->GetComponent<Animator>()) {
        AnimatorRuntime::ResetAnimator(animator);
    }
}

void DataControl::SetSelectTimeGroupGameObject() const {
    if (!m_selectTimeGroup) {
        return;
    }
    // The names cross over here: `m_targetObject` is the group's own object, while the group's
    // target is `m_foeObject`. Unset objects are handed on too.
    m_selectTimeGroup->SetOneselfGameObject(m_targetObject);
    m_selectTimeGroup->SetSceneGameObject(m_targetScene);
    m_selectTimeGroup->SetTargetGameObject(m_foeObject);
}

// Clearing works downwards: "skill" or an empty kind drops the skill and everything selected below
// it, while "timeGroup" keeps the skill. Any other kind changes nothing.
void DataControl::UIClear(std::string_view kind) {
    if (kind == "skill" || kind.empty()) {
        m_selectSkillData = nullptr;
    }
    if (kind == "timeGroup" || kind == "skill" || kind.empty()) {
        m_selectTimeData = nullptr;
        m_selectTimeGroup = nullptr;
        // The play line goes back to the first frame along with the group that it was moving
        // through.
        m_playLineFrame = 0;
    }
}

void TableIndex::Describe(ClassBuilder<TableIndex>& type) {
    type.Field("id", &TableIndex::id, Scripted).Field("name", &TableIndex::name, Scripted);
}

// `m_isEditorAutoPlay` is the bare flag, while the property `IsEditorAutoPlay` also takes in play
// mode. `GetTableRows` is not registered, so scripts get rows through the copies of
// `GetTableFieldList` or through `m_listTable`.
void DataControl::Describe(ClassBuilder<DataControl>& type) {
    type.Method("instance", &DataControl::instance, Scripted)
        .Field("repaint", &DataControl::repaint, Scripted)
        .Field("getEditorWindowValue", &DataControl::getEditorWindowValue, Scripted)
        .Field("m_isEditorAutoPlay", &DataControl::m_isEditorAutoPlay, Scripted)
        .Field("USER_FILE_NAME", &DataControl::USER_FILE_NAME, Scripted)
        .Field("m_skillData", &DataControl::m_skillData, Scripted)
        .Field("m_foeObject", &DataControl::m_foeObject, Scripted)
        .Field("m_targetObject", &DataControl::m_targetObject, Scripted)
        .Field("m_targetScene", &DataControl::m_targetScene, Scripted)
        .Field("m_sceneCamera", &DataControl::m_sceneCamera, Scripted)
        .Field("m_tableFile", &DataControl::m_tableFile, Scripted)
        .Field("m_tableSkillFile", &DataControl::m_tableSkillFile, Scripted)
        .Field("m_tableSkillDir", &DataControl::m_tableSkillDir, Scripted)
        .Field("m_frameSpeed", &DataControl::m_frameSpeed, Scripted)
        .Field("m_listTable", &DataControl::m_listTable, Scripted)
        .Field("m_pluginColor", &DataControl::m_pluginColor, Scripted)
        .Field("m_skillShowRuntimecs", &DataControl::m_skillShowRuntimecs, Scripted)
        .Field("m_skillShowRuntimecs", &DataControl::m_skillShowRuntimecs, Scripted)
        .Field("m_uiPlayEffect", &DataControl::m_uiPlayEffect, Scripted)
        .Field("m_isLogShowAnimatorMoveEvent", &DataControl::m_isLogShowAnimatorMoveEvent, Scripted)
        .Field("m_selectTimeData", &DataControl::m_selectTimeData, Scripted)
        .Field("m_selectSkillData", &DataControl::m_selectSkillData, Scripted)
        .Field("m_selectTimeGroup", &DataControl::m_selectTimeGroup, Scripted)
        .Field("m_playLineFrame", &DataControl::m_playLineFrame, Scripted)
        .Property("IsEditorAutoPlay", &DataControl::IsEditorAutoPlay, Scripted)
        .Method("AllRepaint", &DataControl::AllRepaint, Scripted)
        .Method("SendPluginValue", &DataControl::SendPluginValue, Scripted)
        .Method("GetSkill", &DataControl::GetSkill, Scripted)
        .Method("NewSkill", &DataControl::NewSkill, Scripted)
        .Method("DelSkill", &DataControl::DelSkill, Scripted)
        .Method("DelSkillSelect", &DataControl::DelSkillSelect, Scripted)
        .Method("DelAllSkill", &DataControl::DelAllSkill, Scripted)
        .Method("DelTableAll", &DataControl::DelTableAll, Scripted)
        .Method("CheckIdRepeat", &DataControl::CheckIdRepeat, Scripted)
        .Method("GetTableFieldList", &DataControl::GetTableFieldList, Scripted)
        .Method("GetTableIndexList", &DataControl::GetTableIndexList, Scripted)
        .Method("UpdateSkillsTable", &DataControl::UpdateSkillsTable, Scripted)
        .Method("SkillSearch", &DataControl::SkillSearch, Scripted)
        .Method("isTarget", &DataControl::isTarget, Scripted)
        .Method("GetTargetArray", &DataControl::GetTargetArray, Scripted)
        .Method("GetTargetOptionArray", &DataControl::GetTargetOptionArray, Scripted)
        .Method("GetTarget", &DataControl::GetTarget, Scripted)
        .Method("GetTargetPositon", &DataControl::GetTargetPositon, Scripted)
        .Method("ResetAnimator", &DataControl::ResetAnimator, Scripted)
        .Method("SetSelectTimeGroupGameObject", &DataControl::SetSelectTimeGroupGameObject, Scripted)
        .Method("UIClear", &DataControl::UIClear, Scripted);
}

}  // namespace SkillsEditor::Framework
