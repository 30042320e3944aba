#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Delegate.h"
#include "engine/object/Handle.h"
#include "engine/object/Value.h"
#include "skill/runtime/TableField.h"

namespace engine {
class GameObject;
}

namespace SkillsEditor::Framework {

class SkillData;
class SkillShowRuntimecs;
class TimeData;
class TimeGroup;

/// A planning row as the editor's lists show it: the row's edit id and its name column.
struct TableIndex {
    BRASK_RECORD(TableIndex)

    int id = 0;
    std::string name;
};

/// The state that the skill editor's tools share: the editable skills, the planning-table rows, the selection, the
/// preview scene's objects, the paths the tools read and write, and the frame speed that every skill timeline runs at.
/// There is no editor window here; an authoring host (a script) registers the two callbacks and drives the rest.
/// Made on first use and never destroyed.
class DataControl {
    BRASK_CLASS(DataControl)

public:
    using Repaint = engine::Action<>;
    /// (plug-in guid, command, value) → the window's answer.
    using GetEditorWindowValue = engine::Delegate<engine::Value(std::string, std::string, engine::Value)>;

    static inline const std::string USER_FILE_NAME = "userFile.xml";

    static DataControl& instance();

    Repaint repaint;
    GetEditorWindowValue getEditorWindowValue;
    bool m_isEditorAutoPlay = false;
    std::vector<std::shared_ptr<SkillData>> m_skillData;
    engine::Handle<engine::GameObject> m_foeObject;      ///< The preview enemy.
    engine::Handle<engine::GameObject> m_targetObject;   ///< The preview caster, whose animator plays the skill.
    engine::Handle<engine::GameObject> m_targetScene;    ///< The preview scene's root.
    engine::Handle<engine::GameObject> m_sceneCamera;    ///< The camera that the skill runtime uses outside play.
    std::string m_tableFile;                             ///< The skill JSON file that `JsonToConfig.EditorLoad` reads.
    std::string m_tableSkillFile;                        ///< Kept for an authoring host; nothing here reads it.
    std::string m_tableSkillDir;                         ///< Root folder of the per-folder skill files.
    int m_frameSpeed = 30;                               ///< Frames per second of every skill timeline.
    std::vector<TableFieldUpdate::Row> m_listTable;      ///< The planning-table rows.
    engine::OrderedMap<std::string, int> m_pluginColor;  ///< Colour codes of plug-in kinds for an authoring window.
    std::shared_ptr<SkillShowRuntimecs> m_skillShowRuntimecs;  ///< The preview that is running, if any.
    bool m_uiPlayEffect = false;
    bool m_isLogShowAnimatorMoveEvent = true;
    std::shared_ptr<TimeData> m_selectTimeData;
    std::shared_ptr<SkillData> m_selectSkillData;
    std::shared_ptr<TimeGroup> m_selectTimeGroup;
    int m_playLineFrame = 0;  ///< Frame of the play line in the selected action group.

    /// True when the auto-play switch is on or the game is running, which the client always is.
    bool IsEditorAutoPlay() const;
    /// Hooks for an authoring window; the client has none to forward to.
    void AllRepaint() {}
    void SendPluginValue(const std::string& /*guid*/, const std::string& /*command*/, const engine::Value& /*value*/) {}

    /// The first skill whose id is `id`, or null.
    std::shared_ptr<SkillData> GetSkill(int id) const;
    /// Appends a skill named "New Skill" with id 0.
    std::shared_ptr<SkillData> NewSkill();
    /// Removes the skill, destroys its action groups and drops it from the selection.
    void DelSkill(const std::shared_ptr<SkillData>& skill);
    void DelSkillSelect();
    /// Removes every skill, then every saved per-object value of the skill runtime.
    void DelAllSkill();
    void DelTableAll();
    /// The first skill id that a later skill repeats, else -1.
    int CheckIdRepeat() const;

    /// A new list of the rows whose resource id column holds that id. The rows are copies.
    std::vector<TableFieldUpdate::Row> GetTableFieldList(int resourceId) const;
    /// The same rows, in place, for code that rewrites their cells. Good until `m_listTable` changes.
    std::vector<TableFieldUpdate::Row*> GetTableRows(int resourceId);
    std::vector<TableIndex> GetTableIndexList(int resourceId) const;
    /// The planning-table update of every skill, in list order.
    void UpdateSkillsTable();
    /// The skills whose name, id, full reading or reading's initials match the text, in list order.
    std::vector<std::shared_ptr<SkillData>> SkillSearch(const std::string& text) const;

    /// "actionTarget", "scene_target" or "scene_foe" for the preview object that `object` is, else none.
    std::optional<std::string> isTarget(engine::Handle<engine::GameObject> object) const;
    std::vector<std::string> GetTargetArray() const;
    std::vector<std::string> GetTargetOptionArray() const;
    engine::Handle<engine::GameObject> GetTarget(std::string_view name) const;
    /// The zero vector when there is no such target.
    engine::Vector3 GetTargetPositon(std::string_view name) const;
    void ResetAnimator() const;
    /// Binds the preview's caster, scene and enemy to the selected action group.
    void SetSelectTimeGroupGameObject() const;
    /// "skill" or "" clears the selected skill; "timeGroup", "skill" or "" clear the group, track and play line.
    void UIClear(std::string_view kind);

private:
    DataControl() = default;
};

}  // namespace SkillsEditor::Framework
