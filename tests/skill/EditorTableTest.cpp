/*
 * Tests how planning table rows and skill records exchange values. Cells are parsed to their
 * column's kind and found by name, then copied from a row into a record's fields or from a record
 * into the row that the skill has selected. Some columns are derived instead: they are reset, or
 * computed from the skill's time group 2. The rows that an update works on live in the DataControl
 * singleton, which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include "skill/plugins/indicators/AttackRangePlugins.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/TableField.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace SkillsEditor::Framework;
using SkillsEditor::Difference::ExcelTableFieldPluginUpdate;

namespace SkillsEditor::Plugin {

/// A record with a field of each cell kind, and two that the planning table owns.
class PlanRecord : public Framework::DataBase {
    BRASK_CLASS(PlanRecord, Framework::DataBase)

public:
    // These defaults differ from the values in the tests' rows, so a copy in either direction can
    // be told from no copy.
    int cost = 4;
    float CD = 1.5f;
    std::string note = "own";
    int owned = 5;
    float ownedRate = 2;
};

// Publishes the fields under the names that table columns are matched against. Mark belongs to the
// Field call just before it, so the order of the chain decides that owned and ownedRate carry
// EditorNoAttribute.
void PlanRecord::Describe(ClassBuilder<PlanRecord>& type) {
    type.Field("cost", &PlanRecord::cost, Saved | Scripted)
        .Field("CD", &PlanRecord::CD, Saved | Scripted)
        .Field("note", &PlanRecord::note, Saved | Scripted)
        .Field("owned", &PlanRecord::owned, Saved | Scripted)
        .Mark("EditorNoAttribute")
        .Field("ownedRate", &PlanRecord::ownedRate, Saved | Scripted)
        .Mark("EditorNoAttribute");
}

}  // namespace SkillsEditor::Plugin

namespace {

using SkillsEditor::Plugin::PlanRecord;
using Row = TableFieldUpdate::Row;

// Without a value the cell is empty, which is not the same as zero; isNote makes it part of a
// comment column.
TableField Cell(std::string name, std::string type, Value value = {}, bool isNote = false) {
    return TableField{.name = std::move(name), .value = std::move(value), .type = std::move(type), .isNote = isNote};
}

// A skill with one PlanRecord attached. The record is kept here as well, so that a test can read
// what an update wrote into it.
struct TableSkill {
    std::shared_ptr<SkillData> skill = std::make_shared<SkillData>();
    std::shared_ptr<PlanRecord> record = std::make_shared<PlanRecord>();

    explicit TableSkill(int number) {
        // Runs for each TableSkill, and one test builds two, so registering the type again has to
        // be harmless.
        Register<PlanRecord>();
        skill->number = number;
        skill->AddDataBase(record);
    }

    // Puts a plugin on a new track in time group 2, the group that RangeData is computed from. The
    // group is created on the first call and found again later, so two calls give one group with
    // two tracks.
    void AddRangePlugin(int id, Vector3 position) {
        std::shared_ptr<TimeGroup> group = skill->GetTimeGroup(2);
        if (!group) {
            group = std::make_shared<TimeGroup>();
            group->number = 2;
            skill->AddTimeGroup(group);
        }
        auto track = std::make_shared<TimeData>();
        group->AddTimeData(track);
        auto plugin = std::make_shared<SkillsEditor::Plugin::AttackPositionPlugin>();
        plugin->m_id = id;
        plugin->m_position = position;
        track->AddPlugin(plugin);
    }
};

class EditorTable : public test::FreshSceneTest {
protected:
    // Rows left in the singleton would still be there for the next test.
    void TearDown() override { DataControl::instance().DelTableAll(); }
};

TEST_F(EditorTable, CellsAreTypedByTheirColumn) {
    struct Case {
        const char* type;
        const char* text;
        Value expected;
    };
    // Type names match in any case and spaces around a number are ignored. A bool is held as an
    // int, and long, which is not one of the numeric kinds here, keeps its text.
    const Case cases[] = {
        {"int", "5", Value(5)},
        {"UINT", " 7 ", Value(7)},
        {"bool", "0", Value(0)},
        {"float", "1.25", Value(1.25f)},
        {"Float", "-3", Value(-3.0f)},
        {"string", "[]", Value(std::string("[]"))},
        {"long", "12", Value(std::string("12"))},
    };
    for (const Case& c : cases) {
        TableField field = Cell("x", c.type);
        field.setStringToValue(c.text);
        // This must come first and end the test on a mismatch: GetIf gives null for another kind,
        // and the checks below dereference it.
        ASSERT_EQ(field.value.GetType(), c.expected.GetType()) << c.type << " " << c.text;
        if (const int* number = c.expected.GetIf<int>()) {
            EXPECT_EQ(*field.value.GetIf<int>(), *number);
        } else if (const float* real = c.expected.GetIf<float>()) {
            EXPECT_EQ(*field.value.GetIf<float>(), *real);
        } else {
            EXPECT_EQ(*field.value.GetIf<std::string>(), *c.expected.GetIf<std::string>());
        }
    }
    // An int column takes whole numbers only, and an empty text throws instead of becoming 0.
    for (const char* bad : {"[]", "", "1.5", "x1"}) {
        TableField field = Cell("x", "int");
        EXPECT_THROW(field.setStringToValue(bad), std::invalid_argument) << bad;
    }
    // Copy replaces name and value but leaves isNote alone: the source is no note, yet the target
    // stays one.
    TableField target = Cell("y", "string", {}, true);
    Cell("x", "int", Value(3)).Copy(target);
    EXPECT_EQ(target.name, "x");
    EXPECT_EQ(*target.value.GetIf<int>(), 3);
    EXPECT_TRUE(target.isNote);
}

TEST_F(EditorTable, CellsAreFoundByNameIgnoringCaseButNeverInCommentColumns) {
    const Row row = {Cell("editId", "int", Value(9), true), Cell("NAME", "string", Value(std::string("火球"))),
                     Cell("rate", "float", Value(0.5f))};
    // The only editId cell is in a comment column, so its 9 is ignored and the result is the same
    // 0 as for a missing name.
    EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<int>(row, "editId"), 0);
    EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<std::string>(row, "name"), "火球");
    EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<int>(row, "missing"), 0);
    // A cell that exists but holds another kind throws; only an absent one falls back to zero.
    EXPECT_THROW(TableFieldUpdate::GetTableFieldValue<int>(row, "rate"), std::invalid_argument);

    // A script's numbers arrive as doubles and take their column's kind.
    const Row scripted = {Cell("resourceId", "int", Value(2101.0)), Cell("rate", "float", Value(0.25)),
                          Cell("half", "int", Value(1.5))};
    EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<int>(scripted, "resourceId"), 2101);
    EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<float>(scripted, "rate"), 0.25f);
    // 2101.0 converts without loss, but 1.5 has no whole value and is refused rather than rounded.
    EXPECT_THROW(TableFieldUpdate::GetTableFieldValue<int>(scripted, "half"), std::invalid_argument);
}

TEST_F(EditorTable, DerivedColumnsAreResetOrComputedFromGroupTwo) {
    TableSkill plain(10);
    // The reset columns take the blank of their own kind: 0 for int and bool, 0.0 for float, []
    // for string. The second CastTime is a comment column and keeps its 8, other is no derived
    // column and keeps its 6, and RangeData becomes {} because this skill has no group 2.
    Row row = {Cell("CASTTIME", "int", Value(12)),      Cell("preparationTimes", "float", Value(3.0f)),
               Cell("ReleaseTime", "string"),           Cell("recoverTime", "bool", Value(1)),
               Cell("CastTime", "int", Value(8), true), Cell("RangeData", "string"),
               Cell("other", "int", Value(6))};
    for (TableField& column : row) {
        ExcelTableFieldPluginUpdate::FieldUpdate(column, *plain.skill, row);
    }
    EXPECT_EQ(*row[0].value.GetIf<int>(), 0);
    EXPECT_EQ(*row[1].value.GetIf<float>(), 0.0f);
    EXPECT_EQ(*row[2].value.GetIf<std::string>(), "[]");
    EXPECT_EQ(*row[3].value.GetIf<int>(), 0);
    EXPECT_EQ(*row[4].value.GetIf<int>(), 8);
    EXPECT_EQ(*row[5].value.GetIf<std::string>(), "{}");
    EXPECT_EQ(*row[6].value.GetIf<int>(), 6);

    TableSkill ranged(11);
    ranged.AddRangePlugin(1, {1, 0, 2});
    ranged.AddRangePlugin(2, {0, 0.5f, 0});
    // Each entry is keyed by the plugin's m_id and carries its position times 100, so {1, 0, 2} is
    // written as 100|0|200 and 0.5 as 50.
    EXPECT_EQ(ExcelTableFieldPluginUpdate::_GetRangeData(*ranged.skill, "RangeData"),
              "{\"1\":\"0;3;100|0|200;0\",\"2\":\"0;3;0|50|0;0\"}");

    TableField wrong = Cell("ReleaseInterval", "int", Value(3));
    EXPECT_THROW(ExcelTableFieldPluginUpdate::FieldUpdate(wrong, *plain.skill, row), std::invalid_argument);
}

TEST_F(EditorTable, ARowFillsOnlyFieldsOfTheCellsKindAndLogsTheRest) {
    TableSkill table(20);
    // CD is an int cell facing a float field, so the record keeps 1.5 and the mismatch is logged.
    // The owned cell has no value and its column is float against an int field, so the 5 stays.
    const Row row = {Cell("cost", "int", Value(9)), Cell("CD", "int", Value(3)),
                     Cell("note", "string", Value(std::string("plan"))), Cell("owned", "float")};
    test::LogCapture log;
    TableFieldUpdate::FieldToDataBase(row, *table.record);
    EXPECT_EQ(table.record->cost, 9);
    EXPECT_EQ(table.record->CD, 1.5f);
    EXPECT_EQ(table.record->note, "plan");
    EXPECT_EQ(table.record->owned, 5);
    EXPECT_EQ(log.Count("dataBase数据错误;CD,int,Single,3,Int32"), 1) << log.Text();
}

TEST_F(EditorTable, ARecordWrittenIntoItsRowTakesEachColumnsKind) {
    TableSkill table(40);
    // The skill's number and this id pick the row together: resourceId 40 and editId 3 match the
    // one row below.
    table.skill->m_selectTableEditID = 3;
    DataControl::instance().m_listTable = {{Cell("resourceId", "int", Value(40)), Cell("editId", "int", Value(3)),
                                            Cell("cost", "float", Value(0.0f)), Cell("CD", "int", Value(2)),
                                            Cell("note", "string")}};
    test::LogCapture log;
    table.skill->DataBaseToTableField(*table.record);
    const Row& row = DataControl::instance().m_listTable[0];
    // The int 4 fits a float column as 4.0. CD's 1.5 does not fit an int column, so that cell
    // keeps its 2 and one message is logged. The empty note cell is filled.
    EXPECT_EQ(*TableFieldUpdate::GetTableField(row, "cost")->value.GetIf<float>(), 4.0f);
    EXPECT_EQ(*TableFieldUpdate::GetTableField(row, "CD")->value.GetIf<int>(), 2);
    EXPECT_EQ(*TableFieldUpdate::GetTableField(row, "note")->value.GetIf<std::string>(), "own");
    EXPECT_EQ(log.Count("cannot hold a Single"), 1) << log.Text();
}

TEST_F(EditorTable, AnUpdateResetsTheSkillsRowsAndCopiesItsRecordsIntoTheSelectedRow) {
    TableSkill table(30);
    table.AddRangePlugin(4, {0, 0, 1});
    // Rows start out alike except for their two ids, so any other difference between them comes
    // from the update.
    const auto makeRow = [](int resource, int edit) {
        return Row{Cell("resourceId", "int", Value(resource)),
                   Cell("editId", "int", Value(edit)),
                   Cell("cost", "int", Value(1)),
                   Cell("CD", "float", Value(9.0f)),
                   Cell("note", "string"),
                   Cell("owned", "int"),
                   Cell("ownedRate", "float"),
                   Cell("CastTime", "int", Value(1), true),
                   Cell("RangeData", "string"),
                   Cell("recoverTime", "float", Value(7.0f))};
    };
    DataControl& control = DataControl::instance();
    // Two rows belong to skill 30 and one to skill 31. The last two share editId 2, so choosing a
    // row by editId alone would change the wrong skill's row.
    control.m_listTable = {makeRow(30, 1), makeRow(30, 2), makeRow(31, 2)};

    // No row has editId -1, so no record is copied and cost stays 1, but the derived columns are
    // still refreshed in both rows of the skill.
    table.skill->m_selectTableEditID = -1;
    TableFieldUpdate::Update(*table.skill);
    for (int i : {0, 1}) {
        EXPECT_EQ(*TableFieldUpdate::GetTableField(control.m_listTable[i], "RangeData")->value.GetIf<std::string>(),
                  "{\"4\":\"0;3;0|0|100;0\"}");
        EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<float>(control.m_listTable[i], "recoverTime"), 0.0f);
        EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<int>(control.m_listTable[i], "cost"), 1);
    }
    // Still empty rather than {}, which shows that the other skill's row was not visited.
    EXPECT_TRUE(TableFieldUpdate::GetTableField(control.m_listTable[2], "RangeData")->value.IsEmpty());

    table.skill->m_selectTableEditID = 2;
    TableFieldUpdate::Update(*table.skill);
    const Row& selected = control.m_listTable[1];
    // The record's 4, 1.5 and own replace the row's 1, 9 and empty cell.
    EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<int>(selected, "cost"), 4);
    EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<float>(selected, "CD"), 1.5f);
    EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<std::string>(selected, "note"), "own");
    // The table owns these: the absent cells become zero of their column's kind and reach the record.
    EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<int>(selected, "owned"), 0);
    EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<float>(selected, "ownedRate"), 0.0f);
    EXPECT_EQ(table.record->owned, 0);
    EXPECT_EQ(table.record->ownedRate, 0.0f);
    // Neither the skill's unselected row nor the other skill's row with the same editId takes the
    // record's 4.
    EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<int>(control.m_listTable[0], "cost"), 1);
    EXPECT_EQ(TableFieldUpdate::GetTableFieldValue<int>(control.m_listTable[2], "cost"), 1);
}

}  // namespace
