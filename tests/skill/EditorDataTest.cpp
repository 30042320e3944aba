/*
 * Tests how a skill travels between its in-memory tree, JSON text, folder files and base64 byte
 * rows, along with the editor state and the field texts behind it. Helper plug-ins and a record
 * register fields of chosen kinds, MakeSkill builds a tree around them, and most checks write that
 * tree, read it into a new SkillData and compare the two written forms. The managers are
 * singletons shared by the tests in the process, so Control() clears the skills, table rows and
 * selection, and tests that set paths, targets or cached objects reset them on their own.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <regex>

#include "engine/base/Base64.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/device/Application.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/editor/ConfigFileLoad.h"
#include "skill/editor/ConfigFileSave.h"
#include "skill/editor/ConfigToFiles.h"
#include "skill/editor/ConfigToJson.h"
#include "skill/editor/DicToResourceList.h"
#include "skill/editor/FilesToConfig.h"
#include "skill/editor/JsonToConfig.h"
#include "skill/editor/Serialization.h"
#include "skill/format/ConfigToByte.h"
#include "skill/plugins/indicators/IndicatorPlugins.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/FieldAttributes.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/GameObjectValueManager.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/skill/support/SkillFixture.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Framework;

namespace SkillsEditor::Plugin {

// A one-field record that serves as the type of LeftOutPlugin::m_record, so that the tests cover a
// nested record among the kinds that get no JSON form.
struct SpanRecord {
    BRASK_RECORD(SpanRecord)

    int from = 0;
};

void SpanRecord::Describe(ClassBuilder<SpanRecord>& type) {
    type.Field("from", &SpanRecord::from, Saved);
}

/// A plug-in whose saved fields are all of the kinds that the editor's JSON has a text form for.
class TableKindsPlugin : public Framework::PluginBase {
    BRASK_CLASS(TableKindsPlugin, Framework::PluginBase)

public:
    std::string m_text = "text";
    // FailsOnNamesOfOtherClassesAndOnMissingKeys relies on this default: when the JSON holds a
    // value that the field cannot take, m_int must still read 1 and not the written -12.
    int m_int = 1;
    int64_t m_long = 3;
    float m_float = 5;
    bool m_bool = false;
    Color m_color;
    Vector2 m_vector2;
    // FilledPlugin leaves this field alone, so the expected JSON shows the default as "0,0,0".
    Vector3 m_vector3;
    Vector4 m_vector4;
    Handle<GameObject> m_template;
    AnimationCurve m_curve;
    std::vector<int64_t> m_longs;
    std::vector<int> m_ints;
    std::vector<float> m_floats;
    std::vector<std::string> m_texts;
    std::vector<Handle<GameObject>> m_templates;
    SkillSystemUserType m_kind = SkillSystemUserType::All;
    // The default must differ from the 4 that FilledPlugin sets. Reading for play has to leave 9
    // here, which tells a skipped field apart from one that was read.
    int m_displayOnly = 9;
};

/// The kinds that the JSON leaves out, and the two marks.
class LeftOutPlugin : public Framework::PluginBase {
    BRASK_CLASS(LeftOutPlugin, Framework::PluginBase)

public:
    double m_double = 4;
    uint32_t m_uint = 2;
    int16_t m_short = 7;
    // The lists hold an element from the start. An empty list of a supported kind is still
    // written, with an empty Data array, so these are left out because of their element type and
    // not for want of content.
    std::vector<bool> m_bools = {true};
    std::vector<double> m_doubles = {1};
    std::vector<Vector3> m_vectors = {{}};
    SpanRecord m_record;
    // A bool has a text form, as TableKindsPlugin::m_bool shows. This field is missing from the
    // output because of its NoSaveAttribute mark alone.
    bool m_editorOnly = true;
    // The one field of this class that is written, which shows that the writer carries on after
    // the fields it passes over.
    float m_slider = 0.5f;
};

// A record that hangs on the skill itself, not on a track. Its one field is marked
// EditorNoAttribute, and the expected JSON holds just the class name: {"Name": "ToolRecord"}.
class ToolRecord : public Framework::DataBase {
    BRASK_CLASS(ToolRecord, Framework::DataBase)

public:
    int castTime = 0;
};

void TableKindsPlugin::Describe(ClassBuilder<TableKindsPlugin>& type) {
    // The texts given here become the JSON keys, and the order of the calls becomes the order of
    // the written fields. Renaming or moving an entry therefore changes the expected documents
    // below.
    type.Field("m_text", &TableKindsPlugin::m_text, Saved)
        .Field("m_int", &TableKindsPlugin::m_int, Saved)
        .Field("m_long", &TableKindsPlugin::m_long, Saved)
        .Field("m_float", &TableKindsPlugin::m_float, Saved)
        .Field("m_bool", &TableKindsPlugin::m_bool, Saved)
        .Field("m_color", &TableKindsPlugin::m_color, Saved)
        .Field("m_vector2", &TableKindsPlugin::m_vector2, Saved)
        .Field("m_vector3", &TableKindsPlugin::m_vector3, Saved)
        .Field("m_vector4", &TableKindsPlugin::m_vector4, Saved)
        .Field("m_template", &TableKindsPlugin::m_template, Saved)
        .Field("m_curve", &TableKindsPlugin::m_curve, Saved)
        .Field("m_longs", &TableKindsPlugin::m_longs, Saved)
        .Field("m_ints", &TableKindsPlugin::m_ints, Saved)
        .Field("m_floats", &TableKindsPlugin::m_floats, Saved)
        .Field("m_texts", &TableKindsPlugin::m_texts, Saved)
        .Field("m_templates", &TableKindsPlugin::m_templates, Saved)
        .Field("m_kind", &TableKindsPlugin::m_kind, Saved)
        .Field("m_displayOnly", &TableKindsPlugin::m_displayOnly, Saved)
        .Mark("NoPlayDataAttribute");
}

void LeftOutPlugin::Describe(ClassBuilder<LeftOutPlugin>& type) {
    // A Mark call belongs to the Field call before it: NoSaveAttribute goes to m_editorOnly, while
    // FloatSliderAttribute and NameAttribute both go to m_slider. Inserting a field between a
    // Field and its Mark would move the mark.
    type.Field("m_double", &LeftOutPlugin::m_double, Saved)
        .Field("m_uint", &LeftOutPlugin::m_uint, Saved)
        .Field("m_short", &LeftOutPlugin::m_short, Saved)
        .Field("m_bools", &LeftOutPlugin::m_bools, Saved)
        .Field("m_doubles", &LeftOutPlugin::m_doubles, Saved)
        .Field("m_vectors", &LeftOutPlugin::m_vectors, Saved)
        .Field("m_record", &LeftOutPlugin::m_record, Saved)
        .Field("m_editorOnly", &LeftOutPlugin::m_editorOnly, Saved)
        .Mark("NoSaveAttribute")
        .Field("m_slider", &LeftOutPlugin::m_slider, Saved)
        .Mark("FloatSliderAttribute", {0.25f, 2.0f})
        .Mark("NameAttribute", {"Slider"});
}

void ToolRecord::Describe(ClassBuilder<ToolRecord>& type) {
    type.Field("castTime", &ToolRecord::castTime, Saved).Mark("EditorNoAttribute");
}

}  // namespace SkillsEditor::Plugin

namespace {

using SkillsEditor::Plugin::LeftOutPlugin;
using SkillsEditor::Plugin::TableKindsPlugin;
using SkillsEditor::Plugin::ToolRecord;

// FilledPlugin and MakeSkill both call this, some tests call it again, and one test builds dozens
// of skills, so the registration has to stand being repeated within one process.
void RegisterEditorTestTypes() {
    test::RegisterSkillTestTypes();
    Register<SkillsEditor::Plugin::SpanRecord, TableKindsPlugin, LeftOutPlugin, ToolRecord>();
}

// Gives the shared DataControl with its skills, table rows and selection cleared. Call it at the
// start of a test, before adding skills, since it drops whatever the list holds.
DataControl& Control() {
    DataControl& control = DataControl::instance();
    control.DelAllSkill();
    control.DelTableAll();
    control.UIClear("");
    return control;
}

// Fills the plug-in with values that are easily damaged on the way through text: quotes and
// non-ASCII letters, a small exponent, a negative number and a float that needs more than 7
// digits. m_vector3, m_template and m_templates keep their defaults, so null and empty forms are
// covered too.
std::shared_ptr<TableKindsPlugin> FilledPlugin() {
    RegisterEditorTestTypes();
    auto plugin = std::shared_ptr<TableKindsPlugin>(new TableKindsPlugin());
    plugin->SetPlauingIndex("6f0c1d2e-guid");
    plugin->m_text = "火球 \"one\"";
    plugin->m_int = -12;
    // This is 2^53 + 1, which a double cannot hold. If the writer or the reader passed the number
    // through a double, it would come back as 9007199254740992.
    plugin->m_long = 9007199254740993;
    plugin->m_float = 0.1f;
    plugin->m_bool = true;
    plugin->m_color = {0.25f, 0.5f, 1, 1};
    plugin->m_vector2 = {1.5f, -2};
    plugin->m_vector4 = {1, 2, 3, 1e-5f};
    // The JSON text puts the second argument of a key before the first: Keyframe(1, 2, ...) is
    // written as "2,1,...". Two keys with different numbers make a swap on one side visible.
    plugin->m_curve.SetKeys({Keyframe(0, 1, 0, 0, 0.5f, 0.5f), Keyframe(1, 2, 0.25f, 0.25f, 0.5f, 0.5f)});
    plugin->m_longs = {5};
    plugin->m_ints = {1, 2};
    // Seven digits do not hold this float: it is written as 0.5490196, which reads back as the
    // neighbouring float. Tests that compare bytes after a trip through the JSON replace this list
    // first.
    plugin->m_floats = {0.54901963f};
    plugin->m_texts = {"a", "b", "c"};
    plugin->m_kind = SkillSystemUserType::LocalPlayer;
    plugin->m_displayOnly = 4;
    return plugin;
}

/// A skill with a record and two groups, the first holding a track with the filled plug-in.
std::shared_ptr<SkillData> MakeSkill(int number) {
    RegisterEditorTestTypes();
    auto skill = std::make_shared<SkillData>();
    skill->name = "火球术";
    skill->number = number;
    skill->AddDataBase(std::make_shared<ToolRecord>());
    std::shared_ptr<TimeGroup> first = skill->NewTimeGroup();
    // Readers find a group by this number and not by its place in the list, so the two groups need
    // different ones.
    first->number = 1;
    // The second group keeps its default of 100, so the expected JSON shows one changed and one
    // default frame count.
    first->m_frameCount = 40;
    std::shared_ptr<TimeData> track = first->NewTimeData();
    track->name = "cast";
    track->m_startFrame = 2;
    track->m_endFrame = 30;
    track->m_eventFrame = {3, 9};
    track->m_isClientControl = true;
    // On a track this is written as the number "1" with its own type name, unlike a plug-in's enum
    // field, which is written by name.
    track->UserLimit = SkillSystemUserType::LocalPlayer;
    track->AddPlugin(FilledPlugin());
    std::shared_ptr<TimeGroup> second = skill->NewTimeGroup();
    second->number = 2;
    // Set on the second group alone, so that both "True" and "False" occur in the output.
    second->m_forever = true;
    return skill;
}

TEST(EditorState, FindsRepeatedIdsAndClearsTheSelectionByKind) {
    const test::FreshScene fresh;
    DataControl& control = Control();
    struct Case {
        std::vector<int> ids;
        int repeated;
    };
    // The result is the id whose first occurrence comes earliest, not the pair that closes first:
    // for 4, 6, 6, 4 it is 4, although the second 6 comes before the second 4. Without a repeat
    // the result is -1.
    for (const Case& entry : {Case{{5, 7, 5}, 5}, Case{{}, -1}, Case{{1, 2, 3}, -1}, Case{{4, 6, 6, 4}, 4}}) {
        control.DelAllSkill();
        for (const int id : entry.ids) {
            control.NewSkill()->number = id;
        }
        EXPECT_EQ(control.CheckIdRepeat(), entry.repeated) << entry.ids.size();
    }
    control.DelAllSkill();
    const std::shared_ptr<SkillData> first = control.NewSkill();
    const std::shared_ptr<SkillData> second = control.NewSkill();
    EXPECT_EQ(first->name, "New Skill");
    EXPECT_EQ(second->number, 0);
    // New skills start with number 0, so two untouched ones count as a repeat of id 0. That is a
    // real finding and differs from the -1 that means none, so a caller must not test the result
    // for being zero.
    EXPECT_EQ(control.CheckIdRepeat(), 0);
    second->number = 8;
    EXPECT_EQ(control.GetSkill(8), second);
    EXPECT_EQ(control.GetSkill(9), nullptr);

    control.m_selectSkillData = first;
    control.m_selectTimeGroup = first->NewTimeGroup();
    control.m_playLineFrame = 12;
    // Clearing by "timeGroup" drops the selected group and moves the play line back to 0, but
    // keeps the selected skill.
    control.UIClear("timeGroup");
    EXPECT_EQ(control.m_selectSkillData, first);
    EXPECT_EQ(control.m_selectTimeGroup, nullptr);
    EXPECT_EQ(control.m_playLineFrame, 0);
    control.m_playLineFrame = 3;
    // A kind that is not known changes nothing, so the play line stays at 3.
    control.UIClear("other");
    EXPECT_EQ(control.m_playLineFrame, 3);
    // Removes the selected skill from the list as well as the selection, which leaves the second
    // skill in first place.
    control.DelSkillSelect();
    EXPECT_EQ(control.m_selectSkillData, nullptr);
    ASSERT_EQ(control.m_skillData.size(), 1u);
    EXPECT_EQ(control.m_skillData[0], second);

    // An empty place that a script left in the list is passed over, and removed with the rest.
    control.m_skillData.insert(control.m_skillData.begin(), nullptr);
    EXPECT_EQ(control.GetSkill(8), second);
    EXPECT_EQ(control.CheckIdRepeat(), -1);
    control.DelAllSkill();
    EXPECT_TRUE(control.m_skillData.empty());
}

TEST(EditorState, NamesItsTargetsAndLogsTheMissingOnes) {
    const test::FreshScene fresh;
    DataControl& control = Control();
    // Control() does not promise anything about the target objects, so the test starts them from a
    // known unset state.
    control.m_targetObject = nullptr;
    control.m_targetScene = nullptr;
    control.m_foeObject = nullptr;
    // The framework's error hook discards what these report.
    EXPECT_FALSE(control.GetTarget("actionTarget"));
    EXPECT_EQ(control.GetTargetPositon("scene_target"), Vector3());
    EXPECT_FALSE(control.GetTarget("clientTarget"));
    // A missing object equals an unset one.
    EXPECT_EQ(control.isTarget(nullptr), "actionTarget");

    const Handle<GameObject> caster = GameObject::Create("caster");
    const Handle<GameObject> foe = GameObject::Create("foe");
    // The position gives GetTargetPositon a result that differs from the zero vector it returned
    // above for an unset target.
    caster->GetTransform()->SetPosition({1, 2, 3});
    control.m_targetObject = caster;
    control.m_foeObject = foe;
    EXPECT_EQ(control.GetTargetPositon("actionTarget"), Vector3(1, 2, 3));
    EXPECT_EQ(control.isTarget(foe), "scene_foe");
    EXPECT_EQ(control.isTarget(caster), "actionTarget");
    // The same question gave "actionTarget" above. Now the caster and the foe are set, so the
    // scene target is the first unset one in the order that GetTargetArray lists, and null matches
    // it.
    EXPECT_EQ(control.isTarget(nullptr), "scene_target");
    EXPECT_EQ(control.GetTargetArray(),
              (std::vector<std::string>{"actionTarget", "scene_target", "scene_foe", "clientTarget"}));

    const std::shared_ptr<SkillData> skill = control.NewSkill();
    control.m_selectTimeGroup = skill->NewTimeGroup();
    // Hands the editor's caster and foe to the selected group, where the group's own getters then
    // find them.
    control.SetSelectTimeGroupGameObject();
    EXPECT_EQ(control.m_selectTimeGroup->GetOneselfGameObject(), caster);
    EXPECT_EQ(control.m_selectTimeGroup->GetTargetGameObject(), foe);
    // The singleton outlives this test, so its handles to the objects made here are dropped.
    control.m_targetObject = nullptr;
    control.m_foeObject = nullptr;
    control.DelAllSkill();
    // Once the skills are deleted, no keys may remain in this shared store for the group that
    // received its objects above.
    EXPECT_EQ(GameObjectValueManager::KeyCount(), 0);
}

TEST(EditorState, ListsTheRowsOfASkill) {
    const test::FreshScene fresh;
    DataControl& control = Control();
    // The lambda gives a braced list of cells the type of a row, which the nested initializer
    // below could not settle as clearly by itself.
    const auto row = [](std::vector<TableField> cells) { return cells; };
    const std::string& resource = ExcelTableDiff::s_excelTableSkillResouceId;
    const std::string& edit = ExcelTableDiff::s_excelTableFieldNameId;
    control.m_listTable = {
        row({{resource, Value(7)}, {edit, Value(1)}, {"name", Value(std::string("first"))}}),
        row({{resource, Value(8)}, {edit, Value(2)}}),
        row({{resource, Value(7)}, {edit, Value(3)}, {"name", Value(std::string("third"))}}),
        row({{edit, Value(4)}}),
    };
    // The rows are filtered by the resource column and keep their table order: resource 7 has the
    // rows with edit ids 1 and 3, so index 1 of the result is the row named "third", although it
    // stands third in the table.
    const std::vector<TableIndex> indexes = control.GetTableIndexList(7);
    ASSERT_EQ(indexes.size(), 2u);
    EXPECT_EQ(indexes[0].id, 1);
    EXPECT_EQ(indexes[1].name, "third");
    // Rows without a resource column belong to resource 0.
    EXPECT_EQ(control.GetTableFieldList(0).size(), 1u);
    control.DelTableAll();
    EXPECT_TRUE(control.m_listTable.empty());
}

TEST(EditorAttributes, MakesTheMarksOfAFieldWithTheirArguments) {
    const test::FreshScene fresh;
    RegisterEditorTestTypes();
    // The arguments of the mark fill the attribute's members in order, so {0.25f, 2.0f} becomes
    // m_min and m_max. The As call needs the exact attribute type.
    const FloatSliderAttribute slider =
        EditorAttributes::Get("LeftOutPlugin", "m_slider", "FloatSliderAttribute").As<FloatSliderAttribute>();
    EXPECT_EQ(slider.m_min, 0.25f);
    EXPECT_EQ(slider.m_max, 2.0f);
    EXPECT_EQ(EditorAttributes::Names("LeftOutPlugin", "m_slider"),
              (std::vector<std::string>{"FloatSliderAttribute", "NameAttribute"}));
    // A known field without the mark gives an empty value, while an unknown field name, as checked
    // below, throws. A misspelt field is thus told apart from an unmarked one.
    EXPECT_TRUE(EditorAttributes::Get("LeftOutPlugin", "m_double", "NameAttribute").IsEmpty());
    EXPECT_TRUE(EditorAttributes::Find<EditorNoAttribute>(*ClassOf<ToolRecord>().FindMember("castTime")));
    EXPECT_THROW(EditorAttributes::Get("LeftOutPlugin", "nothing", "NameAttribute"), std::invalid_argument);

    const auto skill = std::make_shared<SkillData>();
    // The text picks which member of the skill the attribute reads and writes: "SkillId" goes with
    // a whole number and "SkillName" with a string. Any other key, such as "Other" below, reads as
    // empty.
    const DataAcquireAttribute id{"SkillId"};
    const DataAcquireAttribute name{"SkillName"};
    id.setValue(skill, Value(42));
    name.setValue(skill, Value(std::string("冰")));
    // A value of the wrong type is ignored without an error, so the name set by the line before
    // must survive.
    name.setValue(skill, Value(3));
    EXPECT_EQ(id.GetValue(skill).As<int>(), 42);
    EXPECT_EQ(name.GetValue(skill).As<std::string>(), "冰");
    EXPECT_TRUE(DataAcquireAttribute{"Other"}.GetValue(skill).IsEmpty());
}

TEST(SkillJsonWriter, WritesAPluginsFieldsBasesFirstAsPairsOfTextAndTypeName) {
    const test::FreshScene fresh;
    RegisterEditorTestTypes();
    const std::shared_ptr<TableKindsPlugin> plugin = FilledPlugin();
    // AddFieldToDic takes the class description and a plain pointer to the object, so the class
    // passed must be that of the object itself.
    const Json fields =
        JsonToDictionary::ToJson(ConfigToJson::instance().AddFieldToDic(plugin->GetClass(), plugin.get()));
    // A single value is a pair of its text and its type name, and a list is an object with type,
    // dataType and Data. Booleans are capitalised, small floats use the form 1E-05, and a null
    // object is written as "-[NULL]-" so that its key stays present.
    const Json expected = Json::Parse(R"({
        "m_plauginName": ["Plaug-in Name", "String"],
        "m_messagePlauginList": {"type": "List`1", "dataType": "String", "Data": []},
        "UserType": ["All", "BaseType.Enum"],
        "m_text": ["火球 \"one\"", "String"],
        "m_int": ["-12", "Int32"],
        "m_long": ["9007199254740993", "Int64"],
        "m_float": ["0.1", "Single"],
        "m_bool": ["True", "Boolean"],
        "m_color": ["0.25,0.5,1,1", "Color"],
        "m_vector2": ["1.5,-2", "Vector2"],
        "m_vector3": ["0,0,0", "Vector3"],
        "m_vector4": ["1,2,3,1E-05", "Vector4"],
        "m_template": ["-[NULL]-", "GameObject"],
        "m_curve": ["8|8|1,0,0,0,0.5,0.5,3|2,1,0.25,0.25,0.5,0.5,3", "AnimationCurve"],
        "m_longs": {"type": "List`1", "dataType": "Int64", "Data": ["5"]},
        "m_ints": {"type": "List`1", "dataType": "Int32", "Data": ["1", "2"]},
        "m_floats": {"type": "List`1", "dataType": "Single", "Data": ["0.5490196"]},
        "m_texts": {"type": "List`1", "dataType": "String", "Data": ["a", "b", "c"]},
        "m_templates": {"type": "List`1", "dataType": "GameObject", "Data": []},
        "m_kind": ["LocalPlayer", "BaseType.Enum"],
        "m_displayOnly": ["4", "Int32"]
    })");
    EXPECT_EQ(fields.Dump(), expected.Dump());

    LeftOutPlugin leftOut;
    const Dic none = ConfigToJson::instance().AddFieldToDic(leftOut.GetClass(), &leftOut);
    // The names are gathered in the order the dictionary yields them, so the comparison checks
    // that the base class's fields come first as well as which fields are there.
    std::vector<std::string> names;
    for (const auto& [name, value] : none) {
        names.push_back(name);
    }
    // Doubles, unsigned and short integers, records, lists of bools, doubles and vectors, and the unsaved mark.
    EXPECT_EQ(names, (std::vector<std::string>{"m_plauginName", "m_messagePlauginList", "UserType", "m_slider"}));
}

TEST(SkillJsonWriter, WritesTheSkillTreeInItsOrder) {
    const test::FreshScene fresh;
    DataControl& control = Control();
    const std::shared_ptr<SkillData> skill = MakeSkill(1001);
    // The plug-in's fields have a test of their own. Without them the expected tree stays short,
    // and an empty pluginBase array gets checked.
    skill->m_timeGroupList[0]->m_timeLineList[0]->m_pluginList.clear();
    const Json json = Json::Parse(ConfigToJson::instance().GetSkillJson(skill));
    // The dumps must match in full, so a key that is added to a skill, a group or a track has to
    // be added here too. Numbers are written as text, and the default colour is cut to 7 digits.
    const Json expected = Json::Parse(R"({
        "name": ["火球术", "String"], "number": ["1001", "Int32"], "dataBase": [{"Name": "ToolRecord"}],
        "timeGroupLine": [
            {"name": ["New Time Group", "String"], "number": ["1", "Int32"], "m_frameCount": ["40", "Int32"],
             "m_forever": ["False", "Boolean"], "timeLine": [
                {"m_startFrame": ["2", "Int32"], "m_endFrame": ["30", "Int32"], "name": ["cast", "String"],
                 "color": ["0,0.7019608,0.5490196,1", "Color"],
                 "m_eventFrame": {"type": "List`1", "dataType": "Int32", "Data": ["3", "9"]},
                 "m_forever": ["False", "Boolean"], "m_isClientControl": ["True", "Boolean"],
                 "UserLimit": ["1", "SkillSystemUserType"], "pluginBase": []}]},
            {"name": ["New Time Group", "String"], "number": ["2", "Int32"], "m_frameCount": ["100", "Int32"],
             "m_forever": ["True", "Boolean"], "timeLine": []}]
    })");
    EXPECT_EQ(json.Dump(), expected.Dump());

    // The overload that takes a number searches the DataControl list. The skill exists but has not
    // been added to that list yet, so there is no result.
    EXPECT_EQ(ConfigToJson::instance().GetSkillJson(1001), std::nullopt);
    control.m_skillData.push_back(skill);
    EXPECT_EQ(ConfigToJson::instance().GetSkillJson(1001), ConfigToJson::instance().GetSkillJson(skill));
    control.DelAllSkill();
    const Json empty = Json::Parse(ConfigToJson::instance().GetJson());
    // The time changes from run to run, so its shape is checked and not its value.
    EXPECT_TRUE(std::regex_match(empty.At("UpdateTime").AsString(), std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)")));
    EXPECT_EQ(empty.At("Data").Dump(), "[]");
}

TEST(SkillJsonWriter, ReplacesTheSavedFileWholeOrNotAtAll) {
    const test::FreshScene fresh;
    DataControl& control = Control();
    test::TempFolder folder;
    // Save puts temp.json into the persistent folder, so this must be set before the first call.
    Application::Configure({.persistentFolder = folder.Path()});
    control.m_skillData.push_back(MakeSkill(7));
    ConfigToJson::instance().Save();
    const Json saved = Json::ParseFile(folder / "temp.json");
    // Just the Data parts are compared, because UpdateTime may move on by a second between Save
    // and the second GetJson.
    EXPECT_EQ(saved.At("Data").Dump(), Json::Parse(ConfigToJson::instance().GetJson()).At("Data").Dump());

    // A file-size limit, which binds root too, makes the next write fail part-way.
    const std::string before = folder.Read("temp.json");
    for (int id = 8; id < 40; ++id) {
        control.m_skillData.push_back(MakeSkill(id));
    }
    // Makes sure that the limit set below falls inside the new document. The new text is more than
    // twice the old size, so a cap of the old size plus 100 bytes stops the write part-way instead
    // of letting it pass.
    ASSERT_GT(ConfigToJson::instance().GetJson().size(), 2 * before.size());
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // The soft limit alone is lowered. The hard limit keeps its old value, since a process without
    // privileges could not raise it again afterwards.
    const rlimit small{.rlim_cur = before.size() + 100, .rlim_max = old.rlim_max};
    // Passing the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that Save can turn into an exception.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_ANY_THROW(ConfigToJson::instance().Save());
    // The limit covers the whole process, so it is lifted before anything else is written. The
    // expectation above catches the exception, so these two restoring lines run either way.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    // The earlier file must still be there byte for byte, neither cut short nor partly
    // overwritten.
    EXPECT_EQ(folder.Read("temp.json"), before);
    control.DelAllSkill();
}

TEST(SkillJsonReader, RebuildsWhatTheWriterWrote) {
    const test::FreshScene fresh;
    Control();
    const std::shared_ptr<SkillData> skill = MakeSkill(1001);
    const std::string json = ConfigToJson::instance().GetSkillJson(skill);
    const auto copy = std::make_shared<SkillData>();
    JsonToConfig::instance().GetSkillDataJson(copy, json);
    // Writing the copy again and comparing the text covers the whole tree at once. It cannot show
    // a mistake that writer and reader share, so some members are also checked one by one below.
    EXPECT_EQ(ConfigToJson::instance().GetSkillJson(copy), json);
    // The skill names no assets, as its templates are null or empty, so the reader made no load
    // queue.
    EXPECT_EQ(JsonToConfig::instance()._asset, nullptr);
    ASSERT_EQ(copy->m_dataList.size(), 1u);
    // Each record points back to the skill that owns it. After reading, that must be the copy and
    // not the skill the JSON came from.
    EXPECT_EQ(copy->m_dataList[0]->m_skillData, copy.get());
    const TimeData& track = *copy->m_timeGroupList[0]->m_timeLineList[0];
    EXPECT_EQ(track.m_eventFrame, (std::vector<int>{3, 9}));
    EXPECT_EQ(track.UserLimit, SkillSystemUserType::LocalPlayer);
    // The cast is unchecked and holds because MakeSkill adds a TableKindsPlugin as the track's
    // first plug-in.
    const auto& plugin = static_cast<const TableKindsPlugin&>(*track.m_pluginList[0]);
    EXPECT_EQ(plugin.PlauingIndex(), "6f0c1d2e-guid");
    EXPECT_EQ(plugin.m_long, 9007199254740993);
    EXPECT_EQ(plugin.m_curve.Keys(),
              skill->m_timeGroupList[0]->m_timeLineList[0]->FindPlugin<TableKindsPlugin>()->m_curve.Keys());
    // The reader leaves the last vector it parsed in this shared static. The value shows that
    // 1E-05 came back as the same float.
    EXPECT_EQ(JsonToConfig::s_CacheVector4, Vector4(1, 2, 3, 1e-5f));

    // For play: pooled objects, no names, and the field marked for editing only keeps its default.
    const Dic map = JsonToDictionary::instance().JsonToDic(json);
    // The group is chosen by its number, 1, and not by its index. Asking for number 5 below gives
    // null instead of an error.
    const std::shared_ptr<TimeGroup> group = JsonToConfig::instance().GetSkillTimeGroup(map, 1, nullptr, false);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, "");
    EXPECT_EQ(group->m_timeLineList[0]->FindPlugin<TableKindsPlugin>()->m_displayOnly, 9);
    EXPECT_EQ(JsonToConfig::instance().GetSkillTimeGroup(map, 5, nullptr, false), nullptr);
}

TEST(SkillJsonReader, AnAssetFieldGoesByTheUrlThatTheObjectCacheHoldsItUnder) {
    const test::FreshScene fresh;
    Control();
    const std::string url = "Assets/Fx/fire.prefab";
    const Handle<GameObject> fire = GameObject::Create("fire");
    // The cache links the url and the object in both directions: the writer looks up the url of a
    // handle, and the reader finds the object by that url. Without this entry there would be no
    // path to write.
    GameObjectCacheManager::instance().Register(url, fire);
    const std::shared_ptr<SkillData> skill = MakeSkill(44);
    const std::shared_ptr<TableKindsPlugin> plugin =
        skill->m_timeGroupList[0]->m_timeLineList[0]->FindPlugin<TableKindsPlugin>();
    plugin->m_template = fire;
    // The null in the list must keep its place, written as "-[NULL]-" and read back as a null
    // handle, so that later elements do not move up.
    plugin->m_templates = {fire, nullptr};
    std::string json = ConfigToJson::instance().GetSkillJson(skill);
    EXPECT_NE(json.find(R"("m_template":["Assets/Fx/fire.prefab","GameObject"])"), std::string::npos);
    EXPECT_NE(json.find(R"("Data":["Assets/Fx/fire.prefab","-[NULL]-"])"), std::string::npos);
    // Keys that the reader does not name are passed over.
    json.replace(json.find("\"pluginBase\""), 0, R"("m_clientKey":["k","String"],)");
    json.replace(json.find("\"GetFields\""), 0, R"("namespace":"SkillsEditor.Plugin",)");

    // The template is cached already, so its queue finishes within the call.
    const auto copy = std::make_shared<SkillData>();
    JsonToConfig::instance().GetSkillDataJson(copy, json);
    // In contrast to a skill without assets, a queue was made here, even though the object was
    // already cached.
    ASSERT_NE(JsonToConfig::instance()._asset, nullptr);
    ASSERT_EQ(copy->m_timeGroupList.size(), 2u);
    const auto read = copy->m_timeGroupList[0]->m_timeLineList[0]->FindPlugin<TableKindsPlugin>();
    EXPECT_EQ(read->m_template, fire);
    EXPECT_EQ(read->m_templates, (std::vector<Handle<GameObject>>{fire, nullptr}));
    // The cache is shared between tests and would otherwise still hold the object made here.
    GameObjectCacheManager::instance().Clear(true);
}

TEST(SkillJsonReader, TakesTheTreeAsTheFormatShapesIt) {
    const test::FreshScene fresh;
    // An array of nothing but texts becomes Texts, whatever its length. An empty array or one with
    // other elements becomes Values, so code that reads a list must expect either type. Bare
    // numbers and nulls become empty values, as the format keeps its numbers as text.
    const Dic tree = JsonToDictionary::instance().JsonToDic(
        R"({"pair": ["1", "Int32"], "one": ["a"], "three": ["a", "b", "c"], "empty": [], "mixed": ["a", {}],
            "number": 5, "null": null, "map": {"k": "v"}})");
    EXPECT_NE(tree.at("pair").GetIf<Texts>(), nullptr);
    EXPECT_EQ(tree.at("three").As<Texts>().size(), 3u);
    EXPECT_EQ(tree.at("empty").As<Values>().size(), 0u);
    EXPECT_EQ(tree.at("mixed").As<Values>().size(), 2u);
    EXPECT_TRUE(tree.at("number").IsEmpty());
    EXPECT_TRUE(tree.at("null").IsEmpty());
    EXPECT_EQ(tree.at("map").As<Dic>().at("k").As<std::string>(), "v");
    // The root has to be an object, so an array is refused even though it is valid JSON.
    EXPECT_THROW(JsonToDictionary::instance().JsonToDic("[1]"), std::invalid_argument);

    const JsonToConfig& reader = JsonToConfig::instance();
    // Three outcomes are kept apart: the null text and an unknown type name give an empty value,
    // while a known type with a malformed text throws.
    EXPECT_TRUE(reader.GetValue("Int32", "-[NULL]-", nullptr).IsEmpty());
    EXPECT_TRUE(reader.GetValue("Double", "1", nullptr).IsEmpty());
    // The letter case of a boolean does not matter when reading, although the writer uses "True"
    // and "False".
    EXPECT_EQ(reader.GetValue("Boolean", "tRUE", nullptr).As<bool>(), true);
    // An enum's type name in the JSON is the general "BaseType.Enum", so the field's own type must
    // be passed for the name to be looked up. A name that the enum does not have reads as 0.
    EXPECT_EQ(reader.GetValue("BaseType.Enum", "LocalPlayer", &TypeOf<SkillSystemUserType>()).As<int>(), 1);
    EXPECT_EQ(reader.GetValue("BaseType.Enum", "Nobody", &TypeOf<SkillSystemUserType>()).As<int>(), 0);
    EXPECT_TRUE(reader.GetValue("AnimationCurve", "", nullptr).As<AnimationCurve>().Keys().empty());
    EXPECT_THROW(reader.GetValue("Int32", "x", nullptr), std::invalid_argument);
    EXPECT_THROW(reader.GetValue("Vector3", "1,2", nullptr), std::invalid_argument);
    // Without a load queue there is no asset to find; the reader keeps the queue of the skill it built last.
    JsonToConfig::instance()._asset = nullptr;
    EXPECT_TRUE(reader.GetValue("GameObject", "Assets/Fx/fire.prefab", nullptr).IsEmpty());
}

TEST(SkillJsonReader, FailsOnNamesOfOtherClassesAndOnMissingKeys) {
    const test::FreshScene fresh;
    RegisterEditorTestTypes();
    const std::shared_ptr<SkillData> skill = MakeSkill(3);
    const std::string json = ConfigToJson::instance().GetSkillJson(skill);
    // Changes the first occurrence in a fresh copy of the text. If the searched text is absent,
    // find gives npos and replace throws out_of_range, so a change in the JSON's spelling shows up
    // here at once.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = json;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The first three put a name that is no plug-in where a plug-in belongs, and the next two do
    // the same for a record. The last three rename a required key or put a word where a number is
    // needed. Each must fail, because a class name in the file decides which object gets made.
    const std::string cases[] = {
        replaced("\"Name\":\"TableKindsPlugin\"", "\"Name\":\"ToolRecord\""),
        replaced("\"Name\":\"TableKindsPlugin\"", "\"Name\":\"ConfigToJson\""),
        replaced("\"Name\":\"TableKindsPlugin\"", "\"Name\":\"Framework.ConfigToJson\""),
        replaced("\"Name\":\"ToolRecord\"", "\"Name\":\"TableKindsPlugin\""),
        replaced("\"Name\":\"ToolRecord\"", "\"Name\":\"Nothing\""),
        replaced("\"m_endFrame\"", "\"m_end\""),
        replaced("[\"40\",\"Int32\"]", "[\"forty\",\"Int32\"]"),
        replaced("\"m_eventFrame\":{", "\"eventFrame\":{"),
    };
    for (const std::string& text : cases) {
        EXPECT_ANY_THROW(JsonToConfig::instance().GetSkillDataJson(std::make_shared<SkillData>(), text)) << text;
    }

    // A value that the field cannot take is skipped, and the next fields are still set.
    const auto copy = std::make_shared<SkillData>();
    // The type name in the JSON changes along with the text here. A pair of "x" and "Int32" would
    // fail to parse and throw, while a valid String that does not fit an int field is skipped.
    JsonToConfig::instance().GetSkillDataJson(copy, replaced("[\"-12\",\"Int32\"]", "[\"x\",\"String\"]"));
    EXPECT_EQ(copy->m_timeGroupList[0]->m_timeLineList[0]->FindPlugin<TableKindsPlugin>()->m_long, 9007199254740993);
    // The int keeps its default of 1, neither -12 nor 0.
    EXPECT_EQ(copy->m_timeGroupList[0]->m_timeLineList[0]->FindPlugin<TableKindsPlugin>()->m_int, 1);
}

TEST(SkillJsonReader, ListsTheAssetsOfASkillInOrderWithRepeats) {
    const test::FreshScene fresh;
    const Dic skill = JsonToDictionary::instance().JsonToDic(R"({"number": ["12", "Int32"], "timeGroupLine": [
        {"number": ["1", "Int32"], "timeLine": [{"pluginBase": [
            {"GetFields": {"a": ["Assets/Fx/fire.prefab", "GameObject"], "b": ["x", "String"],
                           "c": ["-[NULL]-", "AudioClip"]}},
            {"GetFields": {"d": ["Assets/Fx/fire.prefab", "GameObject"],
                           "e": {"type": "List`1", "dataType": "AudioClip", "Data": ["boom.wav", "-[NULL]-", "late"]}}}
        ]}]},
        {"number": ["2", "Int32"], "timeLine": [{"pluginBase": [
            {"GetFields": {"f": {"type": "List`1", "dataType": "GameObject", "Data": ["one", "two"]}}}]}]}]})");
    DicToResourceList& lister = DicToResourceList::instance();
    test::LogCapture log;
    // A group of -1 takes in every group. The prefab occurs twice as it is named twice, "x" is
    // left out for being a String, and "late" is missing because a list is read up to its first
    // null entry.
    EXPECT_EQ(lister.GetLoadSkillList(skill, -1),
              (std::vector<std::string>{"Assets/Fx/fire.prefab", "Assets/Fx/fire.prefab", "boom.wav", "one", "two"}));
    // The two messages come from the unset field "c" and from the null entry in the list "e", both
    // in group 1.
    EXPECT_EQ(log.Count("[Skill Edit] 技能ID：12 动作组：1  资源对象没有设置！"), 2);
    // With a group number, the result holds the assets of that group alone.
    EXPECT_EQ(lister.GetLoadSkillList(skill, 2), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(lister.GetTimeGroupID(skill), (std::vector<int>{1, 2}));
}

TEST(SkillJsonReader, ReloadsTheEditorStateOnlyFromAFileThatReads) {
    const test::FreshScene fresh;
    DataControl& control = Control();
    test::TempFolder folder;
    control.m_skillData.push_back(MakeSkill(5));
    control.m_tableFile = "";
    JsonToConfig::instance().EditorLoad();
    EXPECT_EQ(control.m_skillData.size(), 1u);
    // A file that does not exist leaves the loaded skills as they were.
    control.m_tableFile = folder / "missing.json";
    JsonToConfig::instance().EditorLoad();
    EXPECT_EQ(control.m_skillData.size(), 1u);

    // This is valid JSON, but its skill lacks keys that the reader requires, so reading fails
    // after parsing has succeeded.
    control.m_tableFile = folder.Write("broken.json", R"({"Data": [{"number": ["1", "Int32"]}]})");
    EXPECT_ANY_THROW(JsonToConfig::instance().EditorLoad());
    // The old skills are still in place after the exception, so the new list has to be read in
    // full before the current one is replaced. Clearing first would lose the user's work on a
    // broken file.
    ASSERT_EQ(control.m_skillData.size(), 1u);
    EXPECT_EQ(control.m_skillData[0]->number, 5);

    control.m_skillData.push_back(MakeSkill(6));
    const std::string document = ConfigToJson::instance().GetJson();
    control.m_tableFile = folder.Write("skills.json", document);
    control.m_selectSkillData = control.m_skillData[0];
    JsonToConfig::instance().EditorLoad();
    // The selected skill was replaced by a newly read object, so the selection is dropped instead
    // of pointing at one that is no longer in the list.
    EXPECT_EQ(control.m_selectSkillData, nullptr);
    ASSERT_EQ(control.m_skillData.size(), 2u);
    EXPECT_EQ(control.m_skillData[1]->number, 6);
    EXPECT_EQ(Json::Parse(ConfigToJson::instance().GetJson()).At("Data").Dump(),
              Json::Parse(document).At("Data").Dump());
    control.DelAllSkill();
}

TEST(SkillJsonReader, ABinaryRowComesBackThroughTheJsonByteForByte) {
    const test::FreshScene fresh;
    Control();
    const std::shared_ptr<SkillData> skill = MakeSkill(1001);
    // Floats that 7 digits hold exactly, as the JSON keeps 7.
    std::shared_ptr<TimeData> track = skill->m_timeGroupList[0]->m_timeLineList[0];
    track->color = {0.25f, 0.5f, 0.75f, 1};
    track->FindPlugin<TableKindsPlugin>()->m_floats = {0.5f, 0.1f, -1234.5f};
    // The bytes of this skill are the reference. The path is row to skill, skill to JSON, JSON to
    // a second skill, and that skill back to bytes.
    const std::string base64 = Base64::Encode(ConfigToByte::instance().Skill(*skill));
    const auto fromRow = std::make_shared<SkillData>();
    // The skill is filled from the "byteData" cell of a table row, which holds the bytes as base64
    // text.
    fromRow->NewSkillUpdateTableField({TableField{.name = "byteData", .value = Value(base64)}});
    const auto fromJson = std::make_shared<SkillData>();
    JsonToConfig::instance().GetSkillDataJson(fromJson, ConfigToJson::instance().GetSkillJson(fromRow));
    // Equal bytes cover fields that the JSON comparison could not reveal, such as one that the
    // JSON leaves out but the binary form keeps.
    EXPECT_EQ(Base64::Encode(ConfigToByte::instance().Skill(*fromJson)), base64);
}

TEST(SkillJsonReader, ASkillGoesThroughTheFolderFilesAndTheJsonBackToItsRow) {
    const test::FreshScene fresh;
    DataControl& control = Control();
    test::TempFolder folder;
    Application::Configure({.persistentFolder = folder.Path()});
    const std::shared_ptr<SkillData> original = MakeSkill(1001);
    std::shared_ptr<TimeData> track = original->m_timeGroupList[0]->m_timeLineList[0];
    track->color = {0.25f, 0.5f, 0.75f, 1};
    track->FindPlugin<TableKindsPlugin>()->m_floats = {0.5f, 0.1f, -1234.5f};
    // The sound track stands between the start of the second group and another track, so the test
    // also shows that leaving it out does not disturb the track after it.
    std::shared_ptr<TimeData> sound = original->m_timeGroupList[1]->NewTimeData();
    sound->name = "sound";
    std::shared_ptr<PluginBase> orvane = PluginTypeCacheManager::MakePlugin("OrvaneAudioPlugin", false);
    orvane->SetPlauingIndex("sound-1");
    sound->AddPlugin(orvane);
    std::shared_ptr<TimeData> after = original->m_timeGroupList[1]->NewTimeData();
    after->name = "after the sound";
    after->m_startFrame = 4;
    // The default colour's 140/255 needs more than the JSON's 7 digits.
    after->color = {0.5f, 0.25f, 0, 1};
    std::shared_ptr<TableKindsPlugin> second = FilledPlugin();
    second->SetPlauingIndex("second");
    // FilledPlugin's list holds a float that 7 digits do not keep, which would break the byte
    // comparison at the end.
    second->m_floats = {};
    after->AddPlugin(second);

    control.NewSkill()->NewSkillUpdateTableField(
        {TableField{.name = "byteData", .value = Value(Base64::Encode(ConfigToByte::instance().Skill(*original)))}});
    control.m_tableSkillDir = folder / "skills";
    // The order matters: SaveSkills writes the skills in DataControl to the folder, LoadSkills
    // reads them back into it, Save writes that state to temp.json, and Load reads this file into
    // a separate list.
    ASSERT_TRUE(ConfigToFiles::SaveSkills());
    FilesToConfig::LoadSkills();
    ConfigToJson::instance().Save();
    const std::vector<std::shared_ptr<SkillData>> loaded = JsonToConfig::instance().Load(folder / "temp.json");
    // One skill and not two: loading from the folder replaced the skill that was in DataControl
    // instead of adding to it.
    ASSERT_EQ(loaded.size(), 1u);

    // The folder files leave sound plug-ins out.
    original->m_timeGroupList[1]->DelTimeData(sound);
    EXPECT_EQ(Base64::Encode(ConfigToByte::instance().Skill(*loaded[0])),
              Base64::Encode(ConfigToByte::instance().Skill(*original)));
    control.DelAllSkill();
    // DataControl lives on after the test, so the path into the temporary folder is not left
    // behind in it.
    control.m_tableSkillDir = "";
}

TEST(SkillRowReader, ASkillWhoseTemplateMustLoadIsFilledOnceItHasLoaded) {
    const test::FreshScene fresh;
    const test::RunningAssets assets({{"Fx/Resources/Ring.prefab", R"({"name": "Ring"})"}});
    Control();
    // The writer names a template by the url under which the object cache holds it.
    const std::string url = "Art/Fx/Resources/Ring.prefab";
    // This object exists so that the writer finds a url for the template. It has another name than
    // the prefab, which lets the last check tell the two apart.
    const Handle<GameObject> standIn = GameObject::Create("stand-in");
    GameObjectCacheManager::instance().Register(url, standIn);
    const std::shared_ptr<SkillData> written = MakeSkill(45);
    auto mark = std::static_pointer_cast<Plugin::IndicatorCirclePlugin>(
        PluginTypeCacheManager::MakePlugin("IndicatorCirclePlugin", false));
    mark->SetPlauingIndex("ring");
    mark->Prefab = standIn;
    mark->Scale = 4;
    written->m_timeGroupList[0]->m_timeLineList[0]->AddPlugin(mark);
    const std::string base64 = Base64::Encode(ConfigToByte::instance().Skill(*written));
    // Both steps are needed to force a real load: the url is taken out of the cache, and the
    // object is destroyed, so that reading cannot pick it up again.
    GameObjectCacheManager::instance().AssetClear();
    DestroyImmediate(standIn.Get());

    const auto read = std::make_shared<SkillData>();
    read->NewSkillUpdateTableField({TableField{.name = "byteData", .value = Value(base64)}});
    // Reading a row returns before its assets have arrived, and the skill stays unfilled until
    // then. Code that uses the number or the groups right after this call would see the defaults.
    EXPECT_EQ(read->number, 0) << "filled before its template had loaded";
    // Lets the pending loads finish, after which the skill is filled.
    test::RunningAssets::Settle();
    ASSERT_EQ(read->number, 45);
    const auto& plugins = read->m_timeGroupList.at(0)->m_timeLineList.at(0)->m_pluginList;
    ASSERT_EQ(plugins.size(), 2u);
    const auto& loaded = static_cast<const Plugin::IndicatorCirclePlugin&>(*plugins[1]);
    EXPECT_EQ(loaded.Scale, 4);
    ASSERT_TRUE(loaded.Prefab);
    // The name comes from the prefab's own text, which shows that the template was loaded and is
    // not the object registered above.
    EXPECT_EQ(loaded.Prefab->Name(), "Ring");
    GameObjectCacheManager::instance().AssetClear();
}

TEST(FieldValueTexts, WriteAndReadTheValuesOfTheSmallerTable) {
    const test::FreshScene fresh;
    ConfigFileSave& save = ConfigFileSave::instance();
    ConfigFileLoad& load = ConfigFileLoad::instance();
    struct Case {
        const char* typeName;
        Value value;
        const char* text;
    };
    const Case cases[] = {
        {"String", Value(std::string("x,y")), "x,y"},
        {"Int32", Value(-3), "-3"},
        {"Int64", Value(int64_t{1} << 40), "1099511627776"},
        {"Single", Value(2.5f), "2.5"},
        {"Boolean", Value(false), "False"},
        {"Vector2", Value(Vector2(1, 2)), "1,2"},
        {"Vector3", Value(Vector3(1, 2, 3)), "1,2,3"},
        {"Vector4", Value(Vector4(0, 0, 0, 1)), "0,0,0,1"},
        {"Color", Value(Color(1, 0, 0, 0.5f)), "1,0,0,0.5"},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(save.ObjectToString(entry.typeName, entry.value), entry.text) << entry.typeName;
        // The way back is checked by writing the value that was read and comparing texts, which
        // works for every type in the table without comparing two Value objects.
        EXPECT_EQ(save.ObjectToString(entry.typeName, load.GetValue(entry.typeName, entry.text)), entry.text);
    }
    EXPECT_TRUE(load.GetValue("Int32", "-[NULL]-").IsEmpty());
    // A type that the table does not know gives no text if there is a value, but an empty value is
    // written as the null text whatever its type name, as the next check shows.
    EXPECT_EQ(save.ObjectToString("Material", Value(1)), std::nullopt);
    EXPECT_EQ(save.ObjectToString("Material", Value()), "-[NULL]-");
    EXPECT_EQ(save.ObjectToString("GameObject", Value(Handle<GameObject>())), "-[NULL]-");
    EXPECT_TRUE(load.GetValue("AnimationCurve", "").IsEmpty());
    // A path with no asset behind it reads as empty, whereas the malformed texts below throw.
    EXPECT_TRUE(load.GetValue("GameObject", "Nothing/Here").IsEmpty());
    EXPECT_THROW(load.GetValue("Color", "1,0,0"), std::invalid_argument);
    EXPECT_THROW(load.GetValue("Single", "one"), std::invalid_argument);
    // The field is found by its name on the object, and its type is taken from the registration.
    EXPECT_EQ(save.AttributeToString("m_float", *FilledPlugin()), "0.1");
}

TEST(FieldValueTexts, AMapWrapperPairsItsListsUpToTheShorter) {
    const test::FreshScene fresh;
    using Wrapped = Serialization<std::string, int>;
    Wrapped map;
    map.keys = {"a", "b", "c"};
    map.values = {1, 2};
    // Builds the map from the two public lists. With three keys and two values, the pairs are a-1
    // and b-2, and "c" is dropped without an error.
    map.OnAfterDeserialize();
    EXPECT_EQ(map.ToDictionary().size(), 2u);
    EXPECT_EQ(map.ToDictionary().at("b"), 2);

    // The lists are written from the map and not as they were assigned, so the dropped "c" is gone
    // from the stored text as well.
    const Json stored = map.ToJson();
    EXPECT_EQ(stored.Dump(), R"({"keys":["a","b"],"values":[1,2]})");
    EXPECT_EQ(Wrapped::FromJson(stored).ToDictionary().at("a"), 1);
    // A repeated key is refused, as one of its two values would otherwise be lost without notice.
    EXPECT_THROW(Wrapped::FromJson(Json::Parse(R"({"keys":["a","a"],"values":[1,2]})")), std::invalid_argument);
    // With a single type argument the same template wraps a plain list, which keeps its order on
    // the way through the JSON.
    EXPECT_EQ(Serialization<int>::FromJson(Serialization<int>({4, 5}).ToJson()).ToList(), (std::vector<int>{4, 5}));
}

}  // namespace
