/*
 * Follows appearance presets from CSV tables to the editor's controls and back. Built-in rows are
 * read from packed resources, rows saved earlier come after them from the persistent data folder,
 * and a screen turns the rows into buttons that write to sliders and items. The fixture supplies
 * real sliders and categories, but its items only record what they receive, so the tests can
 * compare positions in a row with calls. The tables and the undo history are reached through
 * static functions, which is why some tests take a count first and compare it afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "customise/editor/CameraControl.h"
#include "customise/editor/CategoryParentUI.h"
#include "customise/editor/CommandManager.h"
#include "customise/editor/IMorphItem.h"
#include "customise/editor/LoadPreset.h"
#include "customise/editor/LoadPresetUI.h"
#include "customise/editor/MorphCategory.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/ResultData.h"
#include "customise/editor/SaveMorphedModel.h"
#include "engine/base/Files.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/events/EventDispatch.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/device/Application.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/customise/support/ClientLines.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/device/support/TestApplication.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;
using testing::ElementsAre;
using Rows = CSV::FloatRows;

/// Records what a preset hands an item, the colour record as it was at the call.
class RecordingItem : public IMorphItem {
public:
    // The record is held by value, so a later change to the shared one cannot alter what a test
    // reads back.
    struct Call {
        int index;
        float hue;
        Vector2 sv;
        ResultData record;
    };

    // The record must not be null, because it is dereferenced to make the copy.
    void Preset(int index, float hue, Vector2 sv, std::shared_ptr<ResultData> record) override {
        calls.push_back({index, hue, sv, *record});
    }
    void Refresh() override {}
    std::vector<Handle<Animator>> GetAnimators() override { return {}; }
    std::string GetName() override { return "item"; }
    Color GetColor() override { return {}; }
    std::vector<Handle<GameObject>> GetMotionAndAction() override { return {}; }
    std::vector<float> GetResult() override { return {}; }
    std::vector<Handle<Slider>> GetSliders() override { return {}; }
    Handle<Transform> GetSelectHairMesh() override { return {}; }
    Handle<Transform> GetSelectHairBone() override { return {}; }
    // The two removal calls write their names to the shared list instead of the item's own call
    // list, so their order can be checked even when different items receive them.
    void RemoveHairBone() override { steps->push_back("RemoveHairBone"); }
    void RemoveCloth() override { steps->push_back("RemoveCloth"); }
    int GetIndex() override { return index; }

    std::vector<Call> calls;
    // Held through a shared pointer so that two items can write to one list; the save test points
    // the preview item at the hair item's list for this.
    std::shared_ptr<std::vector<std::string>> steps = std::make_shared<std::vector<std::string>>();
    // The value GetIndex reports. The save test sets it to 1 on a preview item and expects that
    // number in the cloth file.
    int index = 0;
};

/// A preset screen on a 1280 wide canvas, three bone sliders in two groups, one makeup slider, and makeup, hair and
/// preview categories of recording items: two makeup items in two fields, one hair item, two preview items.
class EditorPresets : public test::CanvasFixture {
protected:
    // The content is opened only after the prefabs and tables are added, and before the screen and
    // categories are made from them.
    EditorPresets() {
        for (const char* name : {"circleTab", "Panel", "empty", "texTab", "presetPanel"}) {
            content.AddFile(std::string("Resources/UI/") + name + ".prefab",
                            test::SourcePath(std::string("sample/Resources/UI/") + name + ".prefab"));
        }
        // Two rows each for bones, makeup and hair, and no cloth table. The first test depends on
        // that gap; the save test adds the cloth table and opens the content again.
        content.Add("Resources/CSV/ResultData/boneResult.csv", "1,2,3\r\n4,5,6\r\n")
            .Add("Resources/CSV/ResultData/makeupResult.csv", "7\r\n8\r\n")
            .Add("Resources/CSV/ResultData/hairResult.csv", "0\r\n1\r\n");
        content.Open();
        screen = GameObject::Create("preseting");
        screen->GetTransform()->SetParent(canvas->GetTransform(), false);
        screen->AddComponent<RectTransform>();
        // Group order and the order inside a group decide which row value a slider takes: bone
        // values 0 and 1 go to the first group and value 2 to the second.
        bones = {{MakeSlider(), MakeSlider()}, {MakeSlider()}};
        makeupSliders = {{MakeSlider()}};
        // The two makeup items sit in separate fields, while the two preview items share one, so
        // positions in a row are tested both across fields and within a field.
        makeup = Category("makeup", {{&makeupItems[0]}, {&makeupItems[1]}});
        hair = Category("hair", {{&hairItem}});
        preview = Category("preview", {{&previewItems[0], &previewItems[1]}});
    }

    // The range takes in the slider values that the tests expect, including the two ends -15 and
    // 15, so none of those expectations depends on a value outside it.
    Handle<Slider> MakeSlider() {
        const Handle<Slider> slider = GameObject::Create("Slider")->AddComponent<Slider>();
        slider->SetMinValue(-15);
        slider->SetMaxValue(15);
        return slider;
    }

    /// Items are shared without ownership: the fixture keeps them.
    std::shared_ptr<MorphCategory> Category(const std::string& name,
                                            const std::vector<std::vector<RecordingItem*>>& fields) {
        // The fixture keeps the parent UI as well as the category, because the category and its
        // fields are built on areas that belong to it.
        areas.push_back(std::make_shared<CategoryParentUI>(name, screen));
        const auto& area = areas.back();
        auto category = std::make_shared<MorphCategory>(name, area->GetFirstSelectArea(), area->GetSecondSelectArea());
        for (size_t f = 0; f < fields.size(); ++f) {
            // Field names are the category name and the position, such as makeup0 and makeup1.
            auto field = std::make_shared<MorphField>(name + std::to_string(f), category->panelSelectObj(),
                                                      category->panelDisplayObj(), area->GetControlArea());
            for (RecordingItem* item : fields[f]) {
                field->Subscribe(std::shared_ptr<IMorphItem>(item, [](IMorphItem*) {}));
            }
            category->Subscribe(field);
        }
        return category;
    }

    // Tables are passed on as they are, so a null one reaches the constructor and tests its
    // default. The size matches the 1280 wide canvas.
    std::shared_ptr<LoadPresetUI> Screen(std::shared_ptr<Rows> bone, std::shared_ptr<Rows> makeupRows,
                                         std::shared_ptr<Rows> hairRows, std::shared_ptr<Rows> cloth) {
        return std::make_shared<LoadPresetUI>(bone, makeupRows, hairRows, cloth, screen, bones, makeupSliders, makeup,
                                              hair, preview, Vector2(1280, 720));
    }

    // Copies the row and overwrites its first value with the row number, so the first slider tells
    // which preset was applied: Repeat({0, 1, 2}, 9) has {7, 1, 2} as row 7. The row needs at
    // least one value, since the first is written without a check.
    static std::shared_ptr<Rows> Repeat(const std::vector<float>& row, int count) {
        auto rows = std::make_shared<Rows>();
        for (int i = 0; i < count; ++i) {
            std::vector<float> copy = row;
            copy[0] = static_cast<float>(i);
            rows->push_back(copy);
        }
        return rows;
    }

    // Flattens the groups in the order in which a preset row addresses them, so the result can be
    // compared directly with a row.
    std::vector<float> Values(const LoadPresetUI::SliderLists& lists) const {
        std::vector<float> values;
        for (const auto& group : lists) {
            for (const Handle<Slider>& slider : group) {
                values.push_back(slider->GetValue());
            }
        }
        return values;
    }

    test::TestApplication application;
    test::PackedContent content;
    Handle<GameObject> screen;
    std::vector<std::shared_ptr<CategoryParentUI>> areas;
    LoadPresetUI::SliderLists bones;
    LoadPresetUI::SliderLists makeupSliders;
    // The items are declared before the categories and are therefore destroyed after them. Keep
    // that order: the categories point at the items without owning them.
    RecordingItem makeupItems[2];
    RecordingItem hairItem;
    RecordingItem previewItems[2];
    std::shared_ptr<MorphCategory> makeup;
    std::shared_ptr<MorphCategory> hair;
    std::shared_ptr<MorphCategory> preview;
};

// Each WriteFile call adds a line, so the bone table has two built-in and two saved rows, four in
// all. Rows may differ in length, as the last one with a single value shows. The missing cloth
// table clears the success flag but leaves the three tables read before it in place.
TEST_F(EditorPresets, TablesLoadInOrderUpToTheFirstMissingOneWithTheSavedRowsLast) {
    SaveMorphedModel::WriteFile(Files::Join(Application::PersistentDataPath(), "boneResult"), "9,8,7");
    SaveMorphedModel::WriteFile(Files::Join(Application::PersistentDataPath(), "boneResult"), "0.5");
    test::LogCapture log;
    LoadPreset::GetPresetData();
    EXPECT_FALSE(LoadPreset::_success);
    ASSERT_TRUE(LoadPreset::bonePresetData() && LoadPreset::makupPresetData() && LoadPreset::hairPresetData());
    EXPECT_THAT(*LoadPreset::bonePresetData(),
                ElementsAre(ElementsAre(1, 2, 3), ElementsAre(4, 5, 6), ElementsAre(9, 8, 7), ElementsAre(0.5f)));
    EXPECT_THAT(*LoadPreset::hairPresetData(), ElementsAre(ElementsAre(0), ElementsAre(1)));
    EXPECT_EQ(LoadPreset::ClothPresetData(), nullptr) << "the cloth table is missing";

    // The built-in cloth row stands in, one row against four: no buttons.
    const auto presets = Screen(LoadPreset::bonePresetData(), LoadPreset::makupPresetData(),
                                LoadPreset::hairPresetData(), LoadPreset::ClothPresetData());
    // The count equals the four bone rows, although makeup and hair have two rows each and cloth
    // has one.
    EXPECT_EQ(presets->_presetCount, 4);
    EXPECT_THAT(*presets->_clothPresetData, ElementsAre(ElementsAre(0)));
    // Counted after the screen is constructed, so the comparison below sees only what LoadData
    // adds.
    const int children = screen->GetTransform()->ChildCount();
    presets->LoadData();
    // The logged text says that the categories hold different amounts of data.
    EXPECT_THAT(log.Text(), testing::HasSubstr(" 捏脸 各类别数据量不同!! "));
    EXPECT_TRUE(presets->_presetBtns.empty());
    EXPECT_EQ(screen->GetTransform()->ChildCount(), children) << "no panel";
}

TEST_F(EditorPresets, UnsetListsTakeTheBuiltInDefaults) {
    const auto presets = Screen(nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(presets->_presetCount, 1);
    EXPECT_EQ(presets->_bonePresetData->at(0), std::vector<float>(262, 0));
    EXPECT_EQ(presets->_makeupPresetData->at(0).size(), 47u);
    // Ten values: an index, then three groups of a hue and an sv pair. The defaults repeat 0,
    // -0.5, -0.4975961 for the three groups.
    EXPECT_THAT(presets->_hairPresetData->at(0),
                ElementsAre(0, 0, -0.5f, -0.4975961f, 0, -0.5f, -0.4975961f, 0, -0.5f, -0.4975961f));
    EXPECT_THAT(presets->_clothPresetData->at(0), ElementsAre(0));
}

TEST_F(EditorPresets, NineButtonsNumberedInRowOrderInAnAreaOfThreeRows) {
    const auto presets = Screen(Repeat({0, 1, 2}, 9), Repeat({0}, 9), Repeat({0}, 9), Repeat({0}, 9));
    const int children = screen->GetTransform()->ChildCount();
    presets->LoadData();
    ASSERT_EQ(presets->_presetBtns.size(), 9u);
    ASSERT_EQ(screen->GetTransform()->ChildCount(), children + 1);
    const Handle<Transform> panel = screen->GetTransform()->GetChild(children);
    // Half the canvas width, 640, leads from the centre to the left edge, and 120 leads back
    // inwards from there.
    EXPECT_EQ(panel->LocalPosition(), Vector3(-640 + 120, 0, 0));
    const Handle<Transform> area = panel->GetChild(0);
    // Four buttons fit across 200 at 50 each, so nine need three rows, which makes a height of
    // 150.
    EXPECT_EQ(area->GetGameObject()->GetComponent<RectTransform>()->SizeDelta(), Vector2(200, 150));
    ASSERT_EQ(area->ChildCount(), 9);
    for (int i = 0; i < 9; ++i) {
        const Handle<GameObject> button = presets->_presetBtns[i];
        EXPECT_EQ(button->GetTransform()->Parent(), area.Get());
        EXPECT_EQ(button->Name(), "预设" + std::to_string(i));
        EXPECT_EQ(button->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<TextGraphic>()->GetText(),
                  "预设" + std::to_string(i));
    }

    PointerEventData click;
    // Row 7 begins with its own number, so the first bone slider becomes 7 while the other two get
    // the 1 and 2 that all rows share.
    EventDispatch::Send(presets->_presetBtns[7], &IPointerClickHandler::OnPointerClick, click);
    EXPECT_THAT(Values(bones), ElementsAre(7, 1, 2));
    presets->AutoSelectFirst();
    EXPECT_THAT(Values(bones), ElementsAre(0, 1, 2));
    // A slider moved by hand after row 0 was applied; Reset has to bring it back to that row's
    // value.
    bones[0][0]->SetValue(5);
    presets->Reset();
    EXPECT_THAT(Values(bones), ElementsAre(0, 1, 2));
}

TEST_F(EditorPresets, APresetReachesEverySliderAndItemByPositionAndIsNotUndoable) {
    const auto presets = Screen(nullptr, nullptr, nullptr, nullptr);
    // The history is shared, so it is compared with its count before the preset and not with zero.
    const size_t undos = CommandManager::history().Count();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The makeup row starts with one value per slider, then four per item: index, hue and the two
    // sv parts. The first item reads positions 1 to 4 and the second 5 to 8. The cloth row also
    // moves on by four per item, so the second preview item takes its index from position 4, the
    // 1e10.
    presets->Preset({1.5f, -15, 15}, {3, 2.9f, 0.5f, -0.25f, 0.25f, -2.9f, 1, 0, 0},
                    {1, 1, 0.1f, 0.2f, 2, 0.3f, 0.4f, 3, 0.5f, -0.5f}, {2, 0, 0, 0, 1e10f});
    EXPECT_THAT(Values(bones), ElementsAre(1.5f, -15, 15));
    EXPECT_THAT(Values(makeupSliders), ElementsAre(3));
    ASSERT_EQ(makeupItems[0].calls.size(), 1u);
    // Cutting 2.9 down to 2 would pick a real entry that the row does not name, so a fraction
    // gives -1 instead.
    EXPECT_EQ(makeupItems[0].calls[0].index, -1) << "2.9 is no whole number";
    EXPECT_FLOAT_EQ(makeupItems[0].calls[0].hue, 0.5f);
    EXPECT_EQ(makeupItems[0].calls[0].sv, Vector2(-0.25f, 0.25f));
    EXPECT_EQ(makeupItems[0].calls[0].record.index, -1);
    EXPECT_EQ(makeupItems[1].calls[0].index, -1) << "nor is -2.9";
    const RecordingItem::Call& hairCall = hairItem.calls.at(0);
    EXPECT_EQ(hairCall.index, 1);
    EXPECT_FLOAT_EQ(hairCall.hue, 1);
    EXPECT_EQ(hairCall.sv, Vector2(0.1f, 0.2f));
    EXPECT_FLOAT_EQ(hairCall.record.hue1, 2);
    EXPECT_EQ(hairCall.record.sv1, Vector2(0.3f, 0.4f));
    EXPECT_FLOAT_EQ(hairCall.record.hue2, 3);
    EXPECT_EQ(hairCall.record.sv2, Vector2(0.5f, -0.5f));
    EXPECT_EQ(previewItems[0].calls.at(0).index, 2);
    EXPECT_EQ(previewItems[0].calls.at(0).hue, 0);
    EXPECT_EQ(previewItems[1].calls.at(0).index, -1) << "value 4, past any whole number, names no outfit";
    EXPECT_EQ(CommandManager::history().Count(), undos);

    // A short row leaves what it has no values for as it is; an empty one changes nothing.
    const test::ClientLines errors(LogType::Error);
    // The NaN belongs to the makeup slider, which keeps its 3, while the first makeup item still
    // takes index 4 from the same row. That row ends before the second item's values, so this item
    // gets no call, and neither do the hair and preview items, whose rows are empty.
    presets->Preset({-1}, {nan, 4, 0, 0, 0}, {}, {});
    EXPECT_THAT(errors.Lines(), ElementsAre(testing::HasSubstr("makeup row holds 1 values that are not finite")));
    EXPECT_THAT(Values(bones), ElementsAre(-1, -15, 15));
    EXPECT_EQ(makeupItems[0].calls.size(), 2u);
    EXPECT_EQ(makeupItems[0].calls[1].index, 4);
    EXPECT_EQ(makeupItems[1].calls.size(), 1u);
    EXPECT_EQ(hairItem.calls.size(), 1u);
    EXPECT_EQ(previewItems[0].calls.size(), 1u);
    EXPECT_THAT(Values(makeupSliders), ElementsAre(3));
}

TEST_F(EditorPresets, ASaveAppendsOneLineToEachFileAndBecomesTheLastPreset) {
    const Handle<GameObject> tabs = GameObject::Create("categoryTabGroup");
    const Handle<GameObject> contents = GameObject::Create("categoryContentGroup");
    const Handle<CameraControl> camera = GameObject::Create("CameraControl")->AddComponent<CameraControl>();
    // Switched on beforehand, so that finding it off after the save shows that the save did it.
    Shader::EnableKeyword("_LALALA");
    // Values chosen to exercise the number format: seven significant digits, so 1/3 becomes
    // 0.3333333 and -12.345678 becomes -12.34568, with exponent notation for a value as small as
    // 1E-05.
    bones[0][0]->SetValue(1.0f / 3);
    bones[0][1]->SetValue(-12.345678f);
    bones[1][0]->SetValue(0.00001f);
    makeupSliders[0][0]->SetValue(7.25f);
    auto makeupRecord = std::make_shared<ResultData>();
    makeupRecord->index = 3;
    makeupRecord->hue = 2.0943951f;
    makeupRecord->sv = {0.5f, -0.5f};
    auto hairRecord = std::make_shared<ResultData>();
    hairRecord->index = 1;
    hairRecord->sv2 = {0.25f, 0.125f};
    auto hairItemOwner = std::shared_ptr<IMorphItem>(&hairItem, [](IMorphItem*) {});
    auto previewOwner = std::shared_ptr<IMorphItem>(&previewItems[0], [](IMorphItem*) {});
    // Both items now write to one list, which makes the order of removals visible across them.
    previewItems[0].steps = hairItem.steps;
    previewItems[0].index = 1;
    test::LogCapture log;
    // Saving twice tells appending from overwriting: the files must end up with two equal lines.
    for (int save = 0; save < 2; ++save) {
        SaveMorphedModel::Save(hairItemOwner, previewOwner, tabs, contents, bones, makeupSliders, {makeupRecord},
                               {hairRecord, makeupRecord}, camera);
    }
    EXPECT_THAT(*hairItem.steps, ElementsAre("RemoveCloth", "RemoveHairBone", "RemoveCloth", "RemoveHairBone"));
    // No original model is set in this test. That is logged, and the files checked below are still
    // written.
    EXPECT_THAT(log.Text(), testing::HasSubstr("  originModel in SaveNielian  is null "));
    EXPECT_FALSE(tabs->ActiveSelf() || contents->ActiveSelf());
    EXPECT_FALSE(Shader::IsKeywordEnabled("_LALALA"));
    EXPECT_EQ(SaveMorphedModel::_cameraControl, camera);
    const auto saved = [](const std::string& name) {
        return Files::Read(Files::Join(Application::PersistentDataPath(), name + ".csv"));
    };
    EXPECT_EQ(saved("boneResult"), "0.3333333,-12.34568,1E-05\n0.3333333,-12.34568,1E-05\n");
    // The slider value comes first, then the record's index, hue and sv pair, the layout that
    // Preset reads back.
    EXPECT_EQ(saved("makeupResult"), "7.25,3,2.094395,0.5,-0.5\n7.25,3,2.094395,0.5,-0.5\n");
    // Ten values per record, so two records give twenty. The first record's sv2 is at positions 8
    // and 9.
    EXPECT_EQ(saved("hairResult"),
              "1,0,0,0,0,0,0,0,0.25,0.125,3,2.094395,0.5,-0.5,0,0,0,0,0,0\n"
              "1,0,0,0,0,0,0,0,0.25,0.125,3,2.094395,0.5,-0.5,0,0,0,0,0,0\n");
    EXPECT_EQ(saved("clothResult"), "1\n1\n");

    // The next start reads the saves after the built-in rows; the last preset gives the sliders the digits written.
    content.Add("Resources/CSV/ResultData/clothResult.csv", "0\r\n1\r\n");
    content.Open();
    LoadPreset::GetPresetData();
    ASSERT_TRUE(LoadPreset::_success);
    const auto presets = Screen(LoadPreset::bonePresetData(), LoadPreset::makupPresetData(),
                                LoadPreset::hairPresetData(), LoadPreset::ClothPresetData());
    presets->LoadData();
    ASSERT_EQ(presets->_presetBtns.size(), 4u);
    // Cleared first, so the values checked below can only come from the click.
    for (const auto& group : bones) {
        for (const Handle<Slider>& slider : group) {
            slider->SetValue(0);
        }
    }
    PointerEventData click;
    EventDispatch::Send(presets->_presetBtns[3], &IPointerClickHandler::OnPointerClick, click);
    // The sliders hold what the written digits parse to, not the longer values set before the
    // save.
    EXPECT_THAT(Values(bones), ElementsAre(0.3333333f, -12.34568f, 1e-5f));
    EXPECT_EQ(previewItems[0].calls.back().index, 1);
    EXPECT_EQ(hairItem.calls.back().index, 1);
    EXPECT_EQ(hairItem.calls.back().record.sv2, Vector2(0.25f, 0.125f));
}

// A whole number that an int can hold is returned unchanged, even -2, so a caller still has to
// check the range. Fractions, infinities, NaN and values such as 3e9, above the int limit of
// 2147483647, give -1. Rounding -0.5 towards zero would wrongly name entry 0.
TEST(PresetIndex, TakesWholeNumbersAndGivesNoneForFractionsAndWhatNoIntHolds) {
    const test::FreshScene fresh;
    struct Case {
        float value;
        int index;
    };
    for (const Case& row :
         {Case{2, 2}, Case{0, 0}, Case{-0.0f, 0}, Case{1.5f, -1}, Case{2.9f, -1}, Case{-0.5f, -1}, Case{-2, -2},
          Case{3e9f, -1}, Case{-3e9f, -1}, Case{std::numeric_limits<float>::infinity(), -1},
          Case{std::numeric_limits<float>::quiet_NaN(), -1}}) {
        EXPECT_EQ(LoadPresetUI::ToIndex(row.value), row.index) << row.value;
    }
}

}  // namespace
