/*
 * Feeds bone tables written in the tests to MorphData and to the editor's start, and checks the
 * grouping, the limits, the built-in presets and the reasons given for stopping. MorphDataTest
 * packs the CSV files and screen templates and opens them before anything reads. GetMorphData then
 * loads the tables, ParseData groups the bones by field, and the results are read through static
 * members. EditorStartStops reuses the fixture with one faulty table per case and starts a
 * CCManager over it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customise/editor/CCManager.h"
#include "customise/editor/MorphData.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/customise/support/ClientLines.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;
using testing::ElementsAre;

/// A bone table row: display name, bone key, field key and field name in the columns that the editor reads.
std::string BoneRow(const std::string& chName, const std::string& key, const std::string& field,
                    const std::string& fieldName) {
    // Counted from 0, the bone key is in column 2, the field key in column 6 and the field name in
    // column 7. The line end matters, because a last row without one is dropped.
    return "0," + chName + "," + key + ",0,0,0," + field + "," + fieldName + ",0.1,1,0,0\r\n";
}

class MorphDataTest : public test::FreshSceneTest {
protected:
    void Pack(const std::string& bones) {
        AddScreenTemplates();
        // The templates and both tables are added before Open. Of the limit rows, the ear's
        // carries 19 numbers and the nose's only one.
        content.Add("Resources/CSV/CCData.csv", bones)
            .Add("Resources/CSV/BCPExtremumData/extremumData.csv",
                 "bcp__Morphs_Ear_L,-1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19\r\n"
                 "bcp__Morphs_Nose_Core,100\r\n");
        content.Open();
    }

    /// What the editor's screens are built from, which comes before the bone data.
    void AddScreenTemplates() {
        for (const char* name : {"empty", "selectCharaPanel", "tab", "cmdBtn", "Exit"}) {
            content.AddFile(std::string("Resources/UI/") + name + ".prefab",
                            test::SourcePath(std::string("sample/Resources/UI/") + name + ".prefab"));
        }
    }

    test::PackedContent content;
};

TEST_F(MorphDataTest, FieldsFollowFirstAppearanceAndKeepTheirBonesInRowOrder) {
    // The first line is skipped as a header. The eye field comes up again in the fourth row with
    // another display name, yet the name from its first row is the one kept.
    Pack("header\r\n" + BoneRow("眼睛", "Morphs_Eye_Core_", "eye", "眼") +
         BoneRow("鼻子", "Morphs_Nose_Core", "nose", "鼻") + BoneRow("右耳", "Morphs_Ear_R", "earR", "右耳朵") +
         BoneRow("眼角", "Morphs_Eye_Corner_", "eye", "不读") + BoneRow("左耳", "Morphs_Ear_L", "earL", "左耳朵") +
         "0,丢,Morphs_Lost,0,0,0,lost,丢");
    MorphData::GetMorphData();
    ASSERT_TRUE(MorphData::_success);
    ASSERT_TRUE(MorphData::ParseData());
    // The last row has no line end and is lost.
    EXPECT_EQ(MorphData::morphBoneCount(), 5);
    EXPECT_THAT(*MorphData::facialNamesList(), ElementsAre("eye", "nose", "earR", "earL"));
    EXPECT_THAT(*MorphData::parsedData(),
                ElementsAre(ElementsAre("Morphs_Eye_Core_", "Morphs_Eye_Corner_"), ElementsAre("Morphs_Nose_Core"),
                            ElementsAre("Morphs_Ear_R"), ElementsAre("Morphs_Ear_L")));
    EXPECT_EQ(MorphData::facialNameToIndexDictionary()->at("earL"), 3);
    // This index is the row in the whole table, not the place inside the field: the bone is second
    // in its field but sits in row 3.
    EXPECT_EQ(MorphData::boneNameToMorphIndexDictionary()->at("Morphs_Eye_Corner_"), 3);
    EXPECT_EQ(MorphData::GetCHBoneName("Morphs_Ear_L"), "左耳");
    EXPECT_EQ(MorphData::GetCHFieldName("eye"), "眼");
    EXPECT_THROW(MorphData::GetCHBoneName("Morphs_Lost"), std::out_of_range);
    // Both tables are the reader's own.
    EXPECT_EQ(MorphData::data(), CSV::GetInstance().ArrayData());

    // The lookup key is the row's name without its five-character prefix. The first six numbers
    // are divided by 100, so -1 becomes -0.01 and 6 becomes 0.06, while the seventh and later ones
    // stay as written.
    const std::vector<float>& ear =
        (*MorphData::BCPExtremumData())[MorphData::BCPExtremumDataDictionary()->at("Morphs_Ear_L")];
    ASSERT_EQ(ear.size(), 19u);
    EXPECT_FLOAT_EQ(ear[0], -0.01f);
    EXPECT_FLOAT_EQ(ear[5], 0.06f);
    EXPECT_FLOAT_EQ(ear[6], 7);
    EXPECT_FLOAT_EQ(ear[17], 18);
    EXPECT_EQ(MorphData::BCPExtremumDataDictionary()->at("Morphs_Nose_Core"), 1);
}

TEST(MorphDataPresets, TheBuiltInRowsHaveTheirLengthsAndValues) {
    const test::FreshScene fresh;
    EXPECT_THAT(MorphData::GetBonePreset(), ElementsAre(std::vector<float>(262, 0)));
    const std::vector<float> makeup = MorphData::GetMakeupPreset().at(0);
    ASSERT_EQ(makeup.size(), 47u);
    EXPECT_EQ(makeup[7], 5);
    EXPECT_EQ(makeup[10], -4);
    EXPECT_EQ(makeup[38], 7);
    EXPECT_EQ(makeup[46], 0);
    // One row of ten: a leading 0, then the same three numbers three times over.
    EXPECT_THAT(MorphData::GetHairPreset().at(0),
                ElementsAre(0, 0, -0.5f, -0.4975961f, 0, -0.5f, -0.4975961f, 0, -0.5f, -0.4975961f));
    EXPECT_THAT(MorphData::GetClothPreset(), ElementsAre(ElementsAre(0)));
    EXPECT_FLOAT_EQ(MorphData::eyeBrowsExtrem[1].x, 1.3f);
    EXPECT_FLOAT_EQ(MorphData::eyeBrowsExtrem[2].y, 1.05f);
}

struct StopCase {
    const char* what;
    const char* bones;  ///< None: no table.
    // Only a part of the logged line, which must also hold the general stop message.
    const char* reason;
};

class EditorStartStops : public MorphDataTest, public testing::WithParamInterface<StopCase> {};

TEST_P(EditorStartStops, WithItsReasonLoggedAsAnError) {
    const StopCase& row = GetParam();
    if (row.bones) {
        Pack(row.bones);
    } else {
        AddScreenTemplates();
        // The content still opens with a CSV file in it, but neither the bone table nor the limits
        // are there.
        content.Add("Resources/CSV/Other.csv", "x\r\n");
        content.Open();
    }
    // Listening starts before the manager is created, so nothing logged during its start is
    // missed.
    const test::ClientLines errors(LogType::Error);
    const Handle<GameObject> canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    const Handle<CCManager> manager = GameObject::Create("CCManager")->AddComponent<CCManager>();
    // The canvas is handed over before the first frame runs.
    manager->canvas = canvas->AddComponent<Canvas>();
    FrameLoop::RunFrame(0.02);
    // An assertion and not an expectation, since the next lines index the first entry.
    ASSERT_EQ(errors.Lines().size(), 1u);
    EXPECT_THAT(errors.Lines()[0], testing::HasSubstr("The face editor stops at its start"));
    EXPECT_THAT(errors.Lines()[0], testing::HasSubstr(row.reason));
    EXPECT_TRUE(GameObject::Find("Canvas/seleting")) << "the selection screen stays";
}

// Row numbers in the reasons leave out the header and start at 0. The short row ends after column
// 3, so its key can be read but the field key in column 6 cannot.
INSTANTIATE_TEST_SUITE_P(
    Starts, EditorStartStops,
    testing::Values(StopCase{"NoTable", nullptr, "CSV/CCData cannot be loaded"},
                    StopCase{"TwiceTheBone",
                             "h\r\n0,a,Morphs_Nose_Core,0,0,0,nose,n\r\n0,b,Morphs_Nose_Core,0,0,0,nose,n\r\n",
                             "the bone Morphs_Nose_Core twice, in rows 0 and 1"},
                    StopCase{"ShortRow", "h\r\n0,a,Morphs_Nose_Core,0\r\n", "row 0 has no column 6"}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.what); });

}  // namespace
