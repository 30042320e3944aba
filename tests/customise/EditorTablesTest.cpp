/*
 * Checks the text tables of the editor in both directions: CSV reads packed tables into strings,
 * floats, extremes and key frames, and SaveMorphedModel appends result lines to files under the
 * persistent data path. LoadFloatBoneData joins the two, returning the packed rows followed by the
 * saved ones. The fixture packs small tables with deliberate flaws, such as a missing line end, a
 * field that is no number or a repeated name, and the tests pin what becomes of them. The name
 * cutting of ParseString is checked at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "customise/editor/CSV.h"
#include "customise/editor/ParseString.h"
#include "customise/editor/SaveMorphedModel.h"
#include "engine/base/Files.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/device/Application.h"
#include "engine/scene/GameObject.h"
#include "tests/customise/support/ClientLines.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;
using testing::ElementsAre;
using Rows = std::vector<std::vector<float>>;

// A key frame record's 21 fields; the source values tell the rows apart.
std::string KeyFrameRow(const std::string& group, int source) {
    // After the name come two halves of ten fields, one for each key frame. Fields 1 and 11 hold
    // the source value, negative in the first half, and fields 8 and 18 hold a 1. For source 12
    // the row reads name,-12,0,0,0,0,0,0,1,0,0,12,0,0,0,0,0,0,1,0,0.
    std::string row = "bcp_" + group;
    for (int field = 1; field <= 20; ++field) {
        row += "," + std::to_string(field == 1 ? -source : field == 11 ? source : field % 10 == 8 ? 1 : 0);
    }
    return row + "\r\n";
}

class EditorTables : public test::FreshSceneTest {
protected:
    EditorTables() {
        std::string keyFrames;
        // Sources 1 to 9 go to the left cheek and 10 to 18 to the right, so a source value alone
        // tells which row was read.
        for (int row = 0; row < 18; ++row) {
            keyFrames += KeyFrameRow(row < 9 ? "Morphs_Cheek_L" : "Morphs_Cheek_R", row + 1);
        }
        std::string same;
        // Eighteen rows under one name, to show that groups are cut by count and not by a change
        // of name.
        for (int row = 0; row < 18; ++row) {
            same += KeyFrameRow("Morphs_Nose_Core", row + 1);
        }
        // The tables end their rows with \r\n. The tail "last,lost" has no line end on purpose, as
        // has "7,8" in the bone table.
        content.Add("Resources/CSV/CCData.csv", "key,name\r\nMorphs_Eye_Core_,eye,7\r\n,x\r\nlast,lost")
            .Add("Resources/CSV/NoCarriage.csv", "1,2\n3,4\n")
            .Add("Resources/CSV/ResultData/boneResult.csv", "1,2.5,-3\r\n\r\n4,x,6\r\n7,8")
            .Add("Resources/CSV/BCPExtremumData/extremumData.csv",
                 "bcp__Morphs_Ear_L,100,200,300,-100,-200,-300,5,6\r\nbcp__Morphs_Nose_Core,-1\r\n"
                 "bcp__Morphs_Ear_L,9\r\n")
            .Add("Resources/CSV/BoneCtrlKeyFrame_Male/Morphs_Eye_Core_L.csv", keyFrames)
            .Add("Resources/CSV/BoneCtrlKeyFrame_Male/Morphs_Nose_Core.csv", same)
            .Add("Resources/CSV/BoneCtrlKeyFrame_Male/Short.csv", "bcp_Morphs_X,1,2\r\n");
        content.Open();
    }

    // Reads back the whole file that the save methods write, so a test sees the lines of earlier
    // saves too.
    static std::string Saved(const std::string& name) {
        return Files::Read(Files::Join(Application::PersistentDataPath(), name + ".csv"));
    }

    test::TestApplication application;
    test::PackedContent content;
    // One shared instance, so rows may outlast a test; the tests that read rows through it load
    // them first.
    CSV& csv = CSV::GetInstance();
};

TEST_F(EditorTables, TheStringTableSkipsItsHeaderAndLosesARowWithoutItsLineEnd) {
    ASSERT_TRUE(csv.LoadFile("CSV", "CCData"));
    // Four lines go in and two rows come out: the header is skipped and the unfinished last line
    // is dropped.
    ASSERT_EQ(csv.ArrayData()->size(), 2u);
    EXPECT_EQ(csv.GetString(0, 0), "Morphs_Eye_Core_");
    EXPECT_EQ(csv.GetInt(0, 2), 7);
    EXPECT_FLOAT_EQ(csv.GetFloat(0, 2), 7);
    EXPECT_EQ(csv.GetString(1, 1), "x");
    EXPECT_THROW(csv.GetString(2, 0), std::out_of_range);
    // The field holds "eye", and text that is no number throws instead of turning into zero,
    // unlike in the float tables.
    EXPECT_THROW(csv.GetInt(0, 1), std::invalid_argument);

    test::LogCapture log;
    EXPECT_FALSE(csv.LoadFile("CSV", "Missing"));
    // A failed load leaves an empty table, not the rows of the load before.
    EXPECT_TRUE(csv.ArrayData()->empty());
    EXPECT_THAT(log.Text(), testing::HasSubstr("there is no file"));
    // Lines that end in a bare \n do not make the load fail. The temporary list lives until the
    // end of the statement, long enough to be filled.
    EXPECT_TRUE(csv.LoadFloatArrayFile("CSV", "NoCarriage", *std::make_shared<Rows>()));
}

TEST_F(EditorTables, FloatRowsAreTheBuiltInOnesThenEverySavedLine) {
    {
        // The block ends both captures before the second load, so the lines counted here come from
        // the first one.
        test::LogCapture log;
        test::ClientLines errors(LogType::Error);
        ASSERT_TRUE(csv.LoadFloatBoneData("CSV/ResultData", "boneResult"));
        // A missing saved file is logged but is no failure: the packed rows are enough for the
        // load to return true.
        EXPECT_THAT(log.Text(), testing::HasSubstr("there is no additional file"));
        EXPECT_THAT(errors.Lines(), ElementsAre(testing::HasSubstr("row 2 has a field that is no number")));
    }
    const std::shared_ptr<Rows> before = csv.floatBoneArrayData();
    // The empty line stays as an empty row, which keeps the row numbers in step with the file, and
    // the bad field "x" becomes 0.
    EXPECT_THAT(*before, ElementsAre(ElementsAre(1, 2.5f, -3), ElementsAre(), ElementsAre(4, 0, 6)));

    std::vector<Handle<Slider>> sliders;
    for (float value : {1.5f, -15.0f, 0.0001f}) {
        const Handle<Slider> slider = GameObject::Create("Slider")->AddComponent<Slider>();
        // The range goes in before the value, so that 1.5 and -15 lie inside it when they are set.
        slider->SetMinValue(-15);
        slider->SetMaxValue(15);
        slider->SetValue(value);
        sliders.push_back(slider);
    }
    SaveMorphedModel::SaveBoneResultValue({sliders});
    sliders[0]->SetValue(0.00001f);
    // Two groups of one slider still make one line: groups are joined, and a call, not a group,
    // starts a new line.
    SaveMorphedModel::SaveBoneResultValue({{sliders[0]}, {sliders[1]}});
    // 0.0001 is written plainly, while the next smaller step, 0.00001, turns into the exponent
    // form 1E-05.
    EXPECT_EQ(Saved("boneResult"), "1.5,-15,0.0001\n1E-05,-15\n");

    ASSERT_TRUE(csv.LoadFloatBoneData("CSV/ResultData", "boneResult"));
    // Three packed rows come first, then the two saved lines, whose bare \n is enough here to end
    // a row.
    EXPECT_THAT(*csv.floatBoneArrayData(), ElementsAre(ElementsAre(1, 2.5f, -3), ElementsAre(), ElementsAre(4, 0, 6),
                                                       ElementsAre(1.5f, -15, 0.0001f), ElementsAre(1e-5f, -15)));
    // The second load puts a new list in place instead of growing the old one, so a caller may
    // keep the earlier list.
    EXPECT_EQ(before->size(), 3u) << "the first holder keeps its list";
    // With neither a packed nor a saved file the load reports failure.
    EXPECT_FALSE(csv.LoadFloatClothData("CSV/ResultData", "clothResult"));
}

TEST_F(EditorTables, MakeupHairAndClothLinesHoldTheirRecords) {
    auto makeup = std::make_shared<ResultData>();
    makeup->index = 3;
    makeup->hue = 3.1415927f;
    makeup->sv = {-0.5f, 0.25f};
    auto hair = std::make_shared<ResultData>();
    hair->index = 1;
    hair->hue1 = 1;
    hair->sv2 = {0.125f, -0.125f};
    const Handle<Slider> density = GameObject::Create("Density")->AddComponent<Slider>();
    density->SetValue(0.75f);
    SaveMorphedModel::SaveMakeupResultValue({{density}}, {makeup});
    SaveMorphedModel::SaveHairResultValue({hair});
    SaveMorphedModel::SaveClothResultValue(2);
    SaveMorphedModel::SaveClothResultValue(0);
    // The slider value leads, then index, hue and the two parts of sv. The hue is cut to seven
    // significant digits, 3.141593.
    EXPECT_EQ(Saved("makeupResult"), "0.75,3,3.141593,-0.5,0.25\n");
    // The index is followed by three triples: hue1 opens the second as field 5, and sv2 closes the
    // third.
    EXPECT_EQ(Saved("hairResult"), "1,0,0,0,1,0,0,0,0.125,-0.125\n");
    EXPECT_EQ(Saved("clothResult"), "2\n0\n");
    // The empty record is refused before the file is touched, so no half line is left behind.
    EXPECT_THROW(SaveMorphedModel::SaveHairResultValue({nullptr}), std::invalid_argument);
    EXPECT_EQ(Saved("hairResult"), "1,0,0,0,1,0,0,0,0.125,-0.125\n") << "a refused line writes nothing";
}

TEST_F(EditorTables, ExtremesAreKeyedByNameWithThePositionsInHundredths) {
    test::ClientLines errors(LogType::Error);
    std::shared_ptr<CSV::NameIndex> names;
    const std::shared_ptr<Rows> rows = CSV::LoadExtremumData("CSV/BCPExtremumData", "extremumData", names);
    ASSERT_TRUE(rows && names);
    // The first six fields are divided by 100, so 100 becomes 1, while the last two, 5 and 6, stay
    // as they are.
    EXPECT_THAT((*rows)[0], ElementsAre(1, 2, 3, -1, -2, -3, 5, 6));
    // A short row is kept at its own length: the single -1 becomes -0.01.
    EXPECT_THAT((*rows)[1], ElementsAre(-0.01f));
    // The key is the name without its leading "bcp__". The third row repeats the name, so it is
    // reported and the index stays at row 0.
    EXPECT_EQ(names->at("Morphs_Ear_L"), 0) << "the first row of a name holds";
    EXPECT_EQ(names->at("Morphs_Nose_Core"), 1);
    EXPECT_THAT(errors.Lines(), ElementsAre(testing::HasSubstr("Morphs_Ear_L has a second row")));

    EXPECT_EQ(CSV::LoadExtremumData("CSV/BCPExtremumData", "none", names), nullptr);
    // A failed load also resets the names, so the caller does not keep an index that belongs to
    // other rows.
    EXPECT_EQ(names, nullptr);
}

TEST_F(EditorTables, KeyFramesComeNineRowsToAGroup) {
    std::shared_ptr<NameList> names;
    std::shared_ptr<KeyFrameGroups> groups =
        CSV::LoadBoneKeyFrames("CSV/BoneCtrlKeyFrame_Male", "Morphs_Eye_Core_L", names);
    ASSERT_TRUE(groups && names);
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ((*groups)[1].size(), 9u);
    EXPECT_THAT(*names, ElementsAre("Morphs_Cheek_L", "Morphs_Cheek_R"));
    // Group 1 starts at row 9, so its row 2 is row 11 of the file, which was written with source
    // 12. The last index picks the key frame: -12 in the first, 12 in the second.
    EXPECT_FLOAT_EQ((*groups)[1][2][0].sourceValue, -12);
    EXPECT_FLOAT_EQ((*groups)[1][2][1].sourceValue, 12);
    EXPECT_EQ((*groups)[1][2][1].targetScale, Vector3(1, 0, 0));

    groups = CSV::LoadBoneKeyFrames("CSV/BoneCtrlKeyFrame_Male", "Morphs_Nose_Core", names);
    EXPECT_EQ(groups->size(), 2u);
    // The names are listed without repeats, so their count can be lower than that of the groups
    // and an index into one does not fit the other.
    EXPECT_THAT(*names, ElementsAre("Morphs_Nose_Core"));

    test::ClientLines errors(LogType::Error);
    groups = CSV::LoadBoneKeyFrames("CSV/BoneCtrlKeyFrame_Male", "Short", names);
    EXPECT_THAT(errors.Lines(), ElementsAre(testing::HasSubstr("row 0 has 3 of the 21 fields")));
    EXPECT_EQ(CSV::LoadBoneKeyFrames("CSV/BoneCtrlKeyFrame_Male", "Missing", names), nullptr);
    EXPECT_EQ(names, nullptr);
}

TEST(ParseString, CutsNamesAndTellsTheirSide) {
    const test::FreshScene fresh;
    // Asked to cut four characters from three, it returns the text unchanged.
    EXPECT_EQ(ParseString::RemovePre("abc", 4), "abc");
    EXPECT_EQ(ParseString::RemovePre("bcp__Nose", 5), "Nose");
    // The first five characters take 13 bytes in UTF-8, so a cut by bytes would end inside a
    // character.
    EXPECT_EQ(ParseString::RemovePre("左眼核心_Eye", 5), "Eye") << "characters, not bytes";
    EXPECT_EQ(ParseString::RemoveSub("鼻子", 1), "鼻");
    EXPECT_EQ(ParseString::RemoveSub("Cheek_", 2), "Chee");
    EXPECT_EQ(ParseString::GetSuffix("R"), "R");
    EXPECT_EQ(ParseString::GetSuffix("Ear_L"), "L");
    struct Case {
        const char* name;
        bool right;
        bool left;
    };
    // The letter counts near the end and not just as the last one: R is found fourth from the end
    // in "abcRxyz" but not seventh from the end in "Rabcdef".
    for (const Case& row :
         {Case{"Ear_R", true, false}, Case{"abcRxyz", true, false}, Case{"Rabcdef", false, false},
          Case{"abcd", false, false}, Case{"Morphs_Ear_L", false, true}, Case{"Morphs_Nose_Core", false, false}}) {
        EXPECT_EQ(ParseString::IsRightSide(row.name), row.right) << row.name;
        EXPECT_EQ(ParseString::IsLeftSide(row.name), row.left) << row.name;
        EXPECT_EQ(ParseString::IsNotMid(row.name), row.right || row.left) << row.name;
    }
}

}  // namespace
