/*
 * Builds the editor's shaping controls over a made-up head and follows a slider, pad or button
 * press through to the control point, bone, brow material or blend shape it moves. The MorphItems
 * fixture packs the prefabs and two tables, registers the head, lets MorphData load and parse, and
 * only then builds one field for each parsed field key into a category. Tests pick an item by its
 * field key and drive its controls directly. The builder test at the end makes all four categories
 * through a stand-alone set of areas. MorphData, OriginModelData, CameraControl and the shader
 * globals are static state that outlasts a single test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "customise/BoneControlTool.h"
#include "customise/editor/CameraControl.h"
#include "customise/editor/CategoryParentUI.h"
#include "customise/editor/CircleScrollGroup.h"
#include "customise/editor/ColorPicker.h"
#include "customise/editor/ColorPickerTool.h"
#include "customise/editor/MorphBone.h"
#include "customise/editor/MorphCategory.h"
#include "customise/editor/MorphCategoryBuilder.h"
#include "customise/editor/MorphData.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/MorphFieldBuilder.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/RectControllor.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/TextureButton.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/events/EventDispatch.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/layout/LinearLayoutGroups.h"
#include "engine/canvas/masks/Mask.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/customise/support/ClientLines.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/support/Folders.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;

// A bone table row: key, field key, select mask and which channels are on.
std::string Row(int id, const std::string& key, const std::string& field, const std::string& mask,
                const std::vector<int>& enabled = std::vector<int>(9, 1)) {
    // Nine leading columns, counted from 0: the key is in column 2, the field key in 6 and the
    // select mask in 8.
    std::string row = std::to_string(id) + ",名" + std::to_string(id) + "," + key + ",en,icon,0," + field + ",区" +
                      field + "," + mask;
    // Each channel adds three columns, its flag and the range -15 to 15, so the flag of channel 2
    // is in column 9 + 3 x 2 = 15. Channels 0 to 2 are position, 3 to 5 angles and 6 to 8 scale.
    for (const int flag : enabled) {
        row += "," + std::to_string(flag) + ",-15,15";
    }
    return row + "\r\n";
}

// An extremum row: the positions in hundredths, then angles and scales.
std::string Limits(const std::string& point, float lowX, float highX) {
    // Each channel has a low and a high number, and only those for x vary between rows. A low of
    // -2 and a high of 3 turn into limits of -0.02 and 0.03, while angles and scales are taken as
    // they stand.
    std::string row = "bcpe_" + point + "," + std::to_string(lowX) + "," + std::to_string(highX);
    row += ",-1,1,-1,1,-10,10,-10,10,-10,10,0.8,1.2,0.8,1.2,0.8,1.2";
    return row + "\r\n";
}

Handle<Transform> Child(Handle<Transform> parent, const std::string& name) {
    const Handle<GameObject> child = GameObject::Create(name);
    child->GetTransform()->SetParent(parent, false);
    return child->GetTransform();
}

Handle<Slider> SliderOf(MorphBone& item, int channel) {
    // Asking for a channel that the item lacks throws instead of reading past the end. Only the
    // ear has a channel 9.
    return item.GetSliders().at(channel);
}

/// The editor's UI templates, a bone table of a pair, a middle bone with a disabled channel, the ear, the brows and a
/// right-hand field, their limits, and a head model whose rig holds their control points.
class MorphItems : public test::CanvasFixture {
protected:
    MorphItems() {
        for (const char* name :
             {"circleTab", "Panel", "empty", "morphBone", "earShape", "texTab", "MakeupCommon", "MakeupApplique",
              "MakeupLip", "MakeupIris", "morphHair", "presetPanel", "morphCloth"}) {
            content.AddFile(std::string("Resources/UI/") + name + ".prefab",
                            test::SourcePath(std::string("sample/Resources/UI/") + name + ".prefab"));
        }
        // Keys that end in an underscore stand for a pair and work through the left-hand name, as
        // Morphs_Eye_Core_ does through Morphs_Eye_Core_L. The nose has channel 2 switched off,
        // and the brows have only 1, 6 and 7 on.
        content.Add("Resources/CSV/CCData.csv",
                    "id,name,key\r\n" + Row(1, "Morphs_Eye_Core_", "eye", "0.1") +
                        Row(2, "Morphs_Nose_Core", "nose", "0.7", {1, 1, 0, 1, 1, 1, 1, 1, 1}) +
                        Row(3, "Morphs_Ear_", "ear", "0.5") + Row(4, "Morphs_Cheek_R", "cheekR", "0.4") +
                        Row(5, "Morphs_Borws_Core", "eyebrow", "0.9", {0, 1, 0, 0, 0, 0, 1, 1, 0}));
        // Pairs need a row for each side. The brows have none, as they change material values and
        // have no control point.
        content.Add("Resources/CSV/BCPExtremumData/extremumData.csv",
                    Limits("Morphs_Eye_Core_L", -2, 3) + Limits("Morphs_Eye_Core_R", -2, 3) +
                        Limits("Morphs_Nose_Core", -1, 1) + Limits("Morphs_Ear_L", -1, 1) +
                        Limits("Morphs_Ear_R", -1, 1) + Limits("Morphs_Cheek_R", -1, 1));
        content.Open();
        // The head is registered before any item is built, because a MorphBone finds its control
        // point on the registered model.
        head = MakeHead();
        OriginModelData::isDemo = false;
        OriginModelData::GetOriginModelData(nullptr, head);
        MorphData::GetMorphData();
        MorphData::ParseData();
        screen = GameObject::Create("morphing");
        screen->GetTransform()->SetParent(canvas->GetTransform(), false);
        screen->AddComponent<RectTransform>();
        area = std::make_shared<CategoryParentUI>("shaping", screen);
        category = std::make_shared<MorphCategory>("塑形", area->GetFirstSelectArea(), area->GetSecondSelectArea());
        // The parsed bones and the field names run in parallel, so one index serves both. Each
        // builder adds to the same slider lists, which therefore end up in field order and then
        // row order.
        for (size_t i = 0; i < MorphData::facialNamesList()->size(); ++i) {
            MorphFieldBuilder builder(category->panelSelectObj(), category->panelDisplayObj(), area->GetControlArea());
            category->Subscribe(builder.BuildShapingField(MorphData::parsedData()->at(i), static_cast<int>(i),
                                                          MorphData::facialNamesList()->at(i), sliders));
        }
        // The height depends on the number of fields, so this waits until all of them are
        // subscribed.
        category->ReSizeShapingSelectArea();
        category->AutoSelectFirstItem();
    }

    // Each call makes a separate model and points face, brows, bones and tools at it, so after a
    // second call these members describe the newer head. The head member is left to the caller.
    Handle<GameObject> MakeHead() {
        const Handle<GameObject> model = GameObject::Create("Head");
        const Handle<Transform> mesh = Child(model->GetTransform(), "Mesh");
        const Handle<Transform> left = Child(mesh, "Left");
        const Handle<Transform> right = Child(mesh, "Right");
        const Handle<Transform> skeleton = Child(model->GetTransform(), "Bip001");
        const Handle<Transform> rig = Child(model->GetTransform(), "BoneCtl");
        face = Child(left, "Geo_Head")->GetGameObject()->AddComponent<SkinnedMeshRenderer>();
        brows[0] = Child(left, "Meimao_L")->GetGameObject()->AddComponent<SkinnedMeshRenderer>();
        brows[1] = Child(right, "Meimao_R")->GetGameObject()->AddComponent<SkinnedMeshRenderer>();
        // Two vertices and blend shapes with zero offsets are enough, since the tests read only
        // the weights. Smile comes first so that a write to the wrong shape shows up.
        const Handle<Mesh> shape = CreateObject<Mesh>();
        shape->SetVertices(std::vector<Vector3>{{0, 1, 0}, {1, 0, 0}});
        for (const char* name : {"Smile", "EarShape_L", "EarShape_R"}) {
            shape->AddBlendShapeFrame(name, {100, {{0, 0, 0}, {0, 0, 0}}, {}, {}});
        }
        face->SetSharedMesh(shape);
        // The first entry is the head bone, and the face bones added in the loop are its children.
        std::vector<Handle<Transform>> skin{Child(skeleton, "Bip001 Head")};
        const std::vector<std::string> points{"Morphs_Eye_Core_L", "Morphs_Eye_Core_R", "Morphs_Nose_Core",
                                              "Morphs_Ear_L",      "Morphs_Ear_R",      "Morphs_Cheek_R"};
        for (const std::string& name : points) {
            skin.push_back(Child(skin[0], name));
            bones[name] = skin.back();
            // The rig repeats each bone's name twice, on a group and on the control point below
            // its Pivot. The tool on the inner one has the skin bone as its target, so moving the
            // control point moves the bone.
            const Handle<Transform> pivot = Child(Child(rig, name), "Pivot");
            tools[name] = Child(pivot, name)->GetGameObject()->AddComponent<BoneControlTool>();
            tools[name]->Target = skin.back();
        }
        // Only the eye pair is linked, and only from left to right. The ear's two control points
        // stay independent of each other.
        tools["Morphs_Eye_Core_L"]->symmetryBoneCtrl = tools["Morphs_Eye_Core_R"]->GetTransform();
        face->SetBones(skin);
        return model;
    }

    // Sided fields are kept in lists of their own, so all three are searched. An unknown key gives
    // null.
    std::shared_ptr<MorphField> Field(const std::string& key) const {
        for (const MorphCategory::Fields* list :
             {&category->_morphFields, &category->_morphRightFields, &category->_morphLeftFields}) {
            for (const auto& field : *list) {
                if (field->name() == key) {
                    return field;
                }
            }
        }
        return nullptr;
    }

    MorphBone& Item(const std::string& field) const {
        // Needs a field key from the table whose first item is a MorphBone; any other kind of item
        // makes the cast throw std::bad_cast. The caller gets a plain reference, which is good
        // only while the category lives.
        return dynamic_cast<MorphBone&>(*Field(field)->morphItems().front());
    }

    static void Click(Handle<GameObject> target) {
        PointerEventData click;
        // The event goes straight to the object with empty pointer data, so no position or hit
        // test is involved.
        EventDispatch::Send(target.Get(), &IPointerClickHandler::OnPointerClick, click);
    }

    test::PackedContent content;
    Handle<GameObject> head;
    Handle<SkinnedMeshRenderer> face;
    Handle<SkinnedMeshRenderer> brows[2];
    std::map<std::string, Handle<Transform>> bones;
    std::map<std::string, Handle<BoneControlTool>> tools;
    Handle<GameObject> screen;
    std::shared_ptr<CategoryParentUI> area;
    std::shared_ptr<MorphCategory> category;
    MorphFieldBuilder::SliderLists sliders;
};

TEST_F(MorphItems, TheCategoryAreasAndScrollListsStandWhereTheCanvasPutsThem) {
    // The canvas is 100 wide.
    EXPECT_EQ(area->_selectField->Name(), "shapingSelectArea");
    // The areas are set 110 in from opposite edges: -50 + 110 gives 60 for the selection, and 50 -
    // 110 gives -60 for the controls.
    EXPECT_EQ(area->_selectField->GetTransform()->LocalPosition(), Vector3(-50 + 110, 0, 0));
    EXPECT_EQ(area->GetControlArea()->GetTransform()->LocalPosition(), Vector3(50 - 110, 50, 0));
    EXPECT_EQ(area->GetFirstSelectArea()->Name(), "shapingFirstSelectArea");
    EXPECT_EQ(area->GetSecondSelectArea()->GetTransform()->LocalPosition(), Vector3(50, 0, 0));

    // The selection panel is the content of the scroll view, so its parent is the view. The mask
    // belongs on the view and the layout group on the content.
    const Handle<GameObject> firstView = category->panelSelectObj()->GetTransform()->Parent()->GetGameObject();
    EXPECT_EQ(firstView->Name(), "塑形一级scrollView");
    EXPECT_EQ(firstView->GetComponent<RectTransform>()->SizeDelta(), Vector2(300, 300));
    EXPECT_TRUE(firstView->GetComponent<RectMask2D>());
    EXPECT_FALSE(firstView->GetComponent<VerticalLayoutGroup>());
    const Handle<ScrollRect> scroll = firstView->GetComponent<ScrollRect>();
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_EQ(scroll->content, category->panelSelectObj()->GetComponent<RectTransform>());
    EXPECT_EQ(category->panelSelectObj()->Name(), "塑形一级选择区");
    EXPECT_TRUE(category->panelSelectObj()->GetComponent<TabGroup>());
    EXPECT_EQ(category->panelSelectObj()->GetComponent<CircleScrollGroup>()->scrollRect, scroll);
    EXPECT_TRUE(category->panelSelectObj()->GetComponent<VerticalLayoutGroup>()) << "the field buttons stack";
    EXPECT_FALSE(category->panelDisplayObj()->GetComponent<VerticalLayoutGroup>()) << "the sections overlap";

    // Five fields, the sided one among them: 5 x 50 + 4.
    EXPECT_EQ(category->panelSelectObj()->GetComponent<RectTransform>()->SizeDelta(), Vector2(100, 254));
    // The cheek's field goes into the right-hand list, which leaves four in the main one, yet its
    // button still counts towards the height above.
    ASSERT_EQ(category->_morphRightFields.size(), 1u);
    EXPECT_EQ(category->_morphRightFields[0]->name(), "cheekR");
    EXPECT_EQ(category->_morphFields.size(), 4u);
    EXPECT_TRUE(category->_morphLeftFields.empty());
    EXPECT_EQ(sliders.size(), 5u) << "one slider list a bone, in field and row order";
    EXPECT_EQ(sliders[2].size(), 10u) << "the ear's";
}

TEST_F(MorphItems, ChoosingAFieldShowsItsControlsClicksItsFirstItemAndFocusesTheCamera) {
    const std::shared_ptr<MorphField> eye = Field("eye");
    EXPECT_EQ(eye->btn()->Name(), "eyeBtn");
    EXPECT_EQ(eye->panelSelectObj()->Name(), "eyeSection");
    EXPECT_EQ(eye->panelControlObj()->Name(), "eyeControl");
    EXPECT_EQ(eye->panelSelectObj()->GetComponent<RectTransform>()->SizeDelta(), Vector2(300, 50));
    EXPECT_FALSE(eye->panelControlObj()->ActiveSelf());
    MorphBone& item = Item("eye");
    EXPECT_EQ(item._btnObj->Name(), "Morphs_Eye_Core_Tab");
    EXPECT_EQ(item._controlObj->Name(), "Morphs_Eye_Core_Panel");

    // The item's panel and the camera flag are cleared first, so that the checks after the click
    // see what the click itself did.
    item._controlObj->SetActive(false);
    CameraControl::_changeToEye = false;
    Click(eye->btn());
    EXPECT_TRUE(eye->panelControlObj()->ActiveSelf());
    EXPECT_TRUE(eye->panelSelectObj()->ActiveSelf());
    EXPECT_TRUE(item._controlObj->ActiveSelf()) << "its first item is chosen";
    EXPECT_TRUE(CameraControl::_changeToEye);
    EXPECT_TRUE(Shader::IsKeywordEnabled("_LALALA"));
    // The value is the mask column of the eye's table row; the nose's row holds 0.7.
    EXPECT_FLOAT_EQ(Shader::Globals().GetFloat("_SELECTMASK"), 0.1f);

    // Nothing is sent to the eye here. Choosing another button of the same group is what closes
    // its controls.
    Click(Field("nose")->btn());
    EXPECT_FALSE(eye->panelControlObj()->ActiveSelf()) << "a field's controls go with its button";
    EXPECT_TRUE(CameraControl::_changeToNose);
    EXPECT_FLOAT_EQ(Shader::Globals().GetFloat("_SELECTMASK"), 0.7f);
}

TEST_F(MorphItems, ASliderPutsTheControlPointBetweenItsLimitsFromItsRestValue) {
    MorphBone& eye = Item("eye");
    EXPECT_EQ(eye.workingName(), "Morphs_Eye_Core_L");
    ASSERT_EQ(eye._boneControlPoint, tools["Morphs_Eye_Core_L"]->GetTransform());
    // Taken before any slider moves, since the loop checks how far the bone has shifted and not
    // where it stands.
    const Vector3 boneRest = bones["Morphs_Eye_Core_L"]->LocalPosition();
    // Limits (-0.02, 0.03): the factor 0.0667 puts 7.5 a little past half way.
    const struct {
        float value;
        float x;
    } cases[] = {{-15, -0.02f}, {-7.5f, -0.010005f}, {0, 0}, {7.5f, 0.0150075f}, {15, 0.03f}};
    // Each side of 0 has its own limit. 7.5 x 0.0667 is 0.50025, which times 0.03 gives 0.0150075,
    // and the same share of -0.02 gives -0.010005. At 15 the product is 1.0005, yet the result is
    // the limit itself, so the small excess is cut off.
    for (const auto& row : cases) {
        SliderOf(eye, 0)->SetValue(row.value);
        EXPECT_NEAR(eye._boneControlPoint->LocalPosition().x, row.x, 1e-7f) << row.value;
        EXPECT_EQ(eye._boneControlPoint->LocalScale(), Vector3(1, 1, 1)) << "a scale at 0 is 1";
        EXPECT_NEAR(bones["Morphs_Eye_Core_L"]->LocalPosition().x - boneRest.x, row.x, 1e-6f) << "the bone follows";
    }
    // The loop ends with the slider at 15, so the linked right-hand bone must have left its rest
    // place. Its exact position is not checked.
    EXPECT_NE(bones["Morphs_Eye_Core_R"]->LocalPosition(), Vector3(0, 0, 0)) << "and its partner";

    // Channel 6 is the x scale, and -15 gives its low limit of 0.8. Channel 0 still stands at 15,
    // so applying the scale must not lose the position.
    SliderOf(eye, 6)->SetValue(-15);
    EXPECT_NEAR(eye._boneControlPoint->LocalScale().x, 0.8f, 1e-6f);
    EXPECT_NEAR(eye._boneControlPoint->LocalPosition().x, 0.03f, 1e-7f) << "every channel is recomputed";
    SliderOf(eye, 4)->SetValue(15);
    EXPECT_NEAR(eye._boneControlPoint->LocalEulerAngles().y, 10, 1e-3f);
    // The result holds the raw slider values in channel order, not the limited positions, angles
    // and scales.
    EXPECT_THAT(eye.GetResult(), testing::ElementsAre(15, 0, 0, 0, 15, 0, -15, 0, 0));
}

TEST_F(MorphItems, ThePadDrivesPositionXOfASidedBoneAndScaleXOfAMiddleOne) {
    const struct {
        const char* field;
        int xChannel;
        int otherChannel;
    } cases[] = {{"eye", 0, 6}, {"nose", 6, 0}};
    // Sideways movement goes to the position for the eye, one of a pair, and to the scale for the
    // nose in the middle. Up and down goes to channel 1 in both. The last check makes sure that x
    // did not reach the other channel too.
    for (const auto& row : cases) {
        MorphBone& item = Item(row.field);
        item._rectControllor->SetRectValue(4, -3, Vector2(16, -12));
        EXPECT_EQ(SliderOf(item, row.xChannel)->GetValue(), 4) << row.field;
        EXPECT_EQ(SliderOf(item, 1)->GetValue(), -3) << row.field;
        EXPECT_EQ(SliderOf(item, row.otherChannel)->GetValue(), 0) << row.field;
    }
}

TEST_F(MorphItems, ResettingAPairsPadPutsItsPositionBackAndKeepsItsScale) {
    // The pad's reset applies the working name, as a drag does: the scale edit stays and x returns to 0.
    MorphBone& eye = Item("eye");
    // The scale is set through its slider, which the eye's pad does not touch, so it shows what a
    // pad reset leaves alone.
    SliderOf(eye, 6)->SetValue(5);
    eye._rectControllor->SetRectValue(4, 3, Vector2(16, 12));
    eye.ResetRectControllor();
    EXPECT_EQ(SliderOf(eye, 0)->GetValue(), 0);
    EXPECT_EQ(SliderOf(eye, 1)->GetValue(), 0);
    EXPECT_EQ(SliderOf(eye, 6)->GetValue(), 5);
    EXPECT_EQ(eye._rectControllor->GetTransform()->LocalPosition(), Vector3(0, 0, 0));

    // The sliders' reset button sets all nine to 0 and the pad to its middle.
    eye._rectControllor->SetRectValue(2, 2, Vector2(8, 8));
    // The button is reached by its place in the morphBone template, so a new order of children
    // there breaks this path.
    const Handle<GameObject> resetSliders =
        eye._controlObj->GetTransform()->GetChild(1)->GetChild(0)->GetChild(2)->GetGameObject();
    // The handler is called directly, without a click event. Unlike the pad's reset, it clears the
    // scale of 5 as well.
    resetSliders->GetComponent<TextureButton>()->onTabSelected();
    EXPECT_THAT(eye.GetResult(), testing::Each(0.0f));
    EXPECT_EQ(eye._rectControllor->x, 0);
    EXPECT_EQ(eye._boneControlPoint->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(MorphItems, ADisabledChannelIsGreyAndTakesNoPressButAPresetStillMovesIt) {
    MorphBone& nose = Item("nose");
    // Channel 2 is the one switched off in the nose's table row.
    const Handle<Slider> z = SliderOf(nose, 2);
    EXPECT_FALSE(z->Interactable());
    EXPECT_TRUE(SliderOf(nose, 1)->Interactable());
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    EXPECT_EQ(z->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<Image>()->GetColor(), grey);
    // The two siblings after the slider turn grey with it and also stop taking pointer hits.
    for (const int mark : {1, 2}) {
        const Handle<Image> image = z->GetTransform()->Parent()->GetChild(mark)->GetGameObject()->GetComponent<Image>();
        EXPECT_EQ(image->GetColor(), grey);
        EXPECT_FALSE(image->IsRaycastTarget());
    }
    EXPECT_EQ(z->MinValue(), -15) << "the template's range";
    // Being not interactable stops the pointer only. A value set from code still applies: 15 gives
    // the high limit of one hundredth, 0.01.
    z->SetValue(15);
    EXPECT_NEAR(nose._boneControlPoint->LocalPosition().z, 0.01f, 1e-7f);
}

TEST_F(MorphItems, ARightHandWorkingNameGetsRestLimits) {
    MorphBone& cheek = Item("cheekR");
    EXPECT_FALSE(cheek._hasSymmetry);
    // Low and high limits are both the rest value, 0 for position and angle and 1 for scale,
    // although the limits table has a row for this bone. No slider value can then move it.
    EXPECT_THAT(cheek._minValue, testing::ElementsAre(0, 0, 0, 0, 0, 0, 1, 1, 1));
    EXPECT_EQ(cheek._maxValue, cheek._minValue);
    // One position and one scale channel are pushed to opposite ends, and neither has an effect.
    SliderOf(cheek, 0)->SetValue(15);
    SliderOf(cheek, 7)->SetValue(-15);
    EXPECT_EQ(cheek._boneControlPoint->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(cheek._boneControlPoint->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(MorphItems, TheEarsShapeSliderDrawsOutTheFacesLastTwoBlendShapes) {
    MorphBone& ear = Item("ear");
    // The shape slider is the tenth, after the nine ordinary channels.
    ASSERT_EQ(ear.GetSliders().size(), 10u);
    EXPECT_EQ(ear.GetResult().size(), 10u);
    ASSERT_TRUE(ear._earSlider);
    EXPECT_EQ(ear._earSlider->MaxValue(), 100);
    // The slider runs up to 100 and its value is used as the weight unchanged, the same for both
    // ears, while Smile at index 0 stays at 0.
    ear._earSlider->SetValue(40);
    EXPECT_EQ(face->GetBlendShapeWeight(0), 0);
    EXPECT_EQ(face->GetBlendShapeWeight(1), 40);
    EXPECT_EQ(face->GetBlendShapeWeight(2), 40);
    EXPECT_EQ(ear.GetResult().back(), 40);
}

TEST_F(MorphItems, TheBrowCoreDrivesTheBrowsMaterialValues) {
    MaterialPropertyBlock block;
    // The rest values are already on both brows after the build, before any slider has moved.
    for (const Handle<SkinnedMeshRenderer>& brow : brows) {
        brow->GetPropertyBlock(block);
        EXPECT_EQ(block.GetFloat("_Vertical"), 0);
        EXPECT_EQ(block.GetFloat("_SizeH"), 1);
        EXPECT_EQ(block.GetFloat("_SizeV"), 1);
    }
    MorphBone& brow = Item("eyebrow");
    EXPECT_FALSE(brow._boneControlPoint);
    // Listening starts before the first change, as each change logs a line.
    const test::ClientLines errors(LogType::Error);
    const struct {
        int channel;
        float value;
        const char* property;
        float expected;
    } cases[] = {{1, -15, "_Vertical", 0.01f},
                 {1, 15, "_Vertical", -0.1f},
                 {6, -15, "_SizeH", 1.3f},
                 {6, 0, "_SizeH", 1},
                 {7, 15, "_SizeV", 1.05f}};
    // _Vertical runs against the slider: -15 gives 0.01 and 15 gives -0.1. _SizeH likewise grows
    // to 1.3 at the low end. The same value has to reach both brows.
    for (const auto& row : cases) {
        SliderOf(brow, row.channel)->SetValue(row.value);
        for (const Handle<SkinnedMeshRenderer>& renderer : brows) {
            renderer->GetPropertyBlock(block);
            EXPECT_NEAR(block.GetFloat(row.property), row.expected, 1e-6f) << row.property << " at " << row.value;
        }
    }
    // Counted before the pad is used, since a pad move changes a slider again.
    EXPECT_EQ(errors.Lines().size(), 5u) << "one error-level line a change";
    brow._rectControllor->SetRectValue(5, 0, Vector2(20, 0));
    EXPECT_EQ(SliderOf(brow, 6)->GetValue(), 5) << "the brows' key is no side name, so x drives the width";
}

TEST_F(MorphItems, ARefreshFindsTheNewModelsControlPointAndKeepsTheSliders) {
    MorphBone& eye = Item("eye");
    SliderOf(eye, 0)->SetValue(15);
    // The first head is not destroyed, so the old control point still exists. MakeHead has already
    // put the new one into tools, and the refresh has to switch the item over to it.
    OriginModelData::GetOriginModelData(nullptr, MakeHead());
    category->RefreshShape();
    EXPECT_EQ(eye._boneControlPoint, tools["Morphs_Eye_Core_L"]->GetTransform());
    EXPECT_EQ(SliderOf(eye, 0)->GetValue(), 15);
    EXPECT_NEAR(eye._minValue[0], -0.02f, 1e-7f);
}

TEST_F(MorphItems, ABoneThatTheModelLacksStopsTheBuild) {
    // The jaw's name is put into the index by hand, so it passes the bone table and fails in a
    // later search. The second name fails at the table. Both throw the same type, which alone does
    // not tell them apart.
    const auto field = Field("nose");
    (*MorphData::_boneNameToMorphIndexDictionary)["Morphs_Jaw_Mid"] = 1;
    EXPECT_THROW(MorphBone("Morphs_Jaw_Mid", 0, field), std::out_of_range);
    EXPECT_THROW(MorphBone("Morphs_Unknown", 0, field), std::out_of_range) << "nor in the bone table";
}

/// The four category areas, side by side on the morphing screen.
struct Screen : ICategoryParents {
    explicit Screen(Handle<GameObject> morphing) {
        // The getters below pick areas by position, so the order of creation is fixed: shaping,
        // makeup, hair, preview.
        for (int k = 0; k < 4; ++k) {
            const Handle<GameObject> content = GameObject::Create("category" + std::to_string(k));
            content->AddComponent<RectTransform>();
            content->GetTransform()->SetParent(morphing->GetTransform(), false);
            areas.push_back(std::make_shared<CategoryParentUI>("c" + std::to_string(k), content));
        }
    }
    std::shared_ptr<CategoryParentUI> GetShapingParent() override { return areas[0]; }
    std::shared_ptr<CategoryParentUI> GetMakeupParent() override { return areas[1]; }
    std::shared_ptr<CategoryParentUI> GetHairParent() override { return areas[2]; }
    std::shared_ptr<CategoryParentUI> GetPreviewParent() override { return areas[3]; }
    std::vector<std::shared_ptr<CategoryParentUI>> areas;
};

TEST_F(MorphItems, TheBuilderKeepsEveryItemsSlidersAndRecordsInTheOrderOfThePresets) {
    // The picker is a static member and is set before the build. It stays set after the test.
    ColorPickerTool::colorPicker = GameObject::Create("picker")->AddComponent<ColorPicker>();
    // The fixture has already built a shaping category of its own. The builder makes another in
    // the Screen's areas, with slider lists separate from the fixture's.
    MorphCategoryBuilder builder(std::make_shared<Screen>(screen));
    builder.Build(screen);

    ASSERT_TRUE(builder.shaping());
    EXPECT_EQ(builder.shaping()->morphFields().size(), 4u);
    // This local hides the fixture's bones map for the rest of the test.
    const auto& bones = builder.GetAllBoneSliders();
    ASSERT_EQ(bones.size(), 5u);
    EXPECT_EQ(bones[0].size(), 9u) << "the eyes', first";
    EXPECT_EQ(bones[2].size(), 10u) << "the ear's, third in row order";
    EXPECT_EQ(builder.shaping()->panelSelectObj()->GetComponent<RectTransform>()->SizeDelta(), Vector2(100, 254));

    // Five eye layers, two of the face and the lips.
    ASSERT_TRUE(builder.makeup());
    EXPECT_EQ(builder.makeup()->morphFields().size(), 3u);
    EXPECT_EQ(builder.GetAllMakeupSliders().size(), 8u);
    // The number of records is asserted first and then each one is checked for null, since an
    // empty list would pass the second check by itself.
    ASSERT_EQ(builder.GetMakeupResult().size(), 8u);
    EXPECT_THAT(builder.GetMakeupResult(), testing::Each(testing::NotNull()));
    // Three buttons of 50 and two gaps of 1 make 152. A single button, as for hair and preview,
    // has no gap and stays at 50.
    EXPECT_EQ(builder.makeup()->panelSelectObj()->GetComponent<RectTransform>()->SizeDelta(), Vector2(100, 152));
    const Handle<GameObject> eyeMakeup = builder.makeup()->morphFields()[0]->btn();
    EXPECT_EQ(eyeMakeup->Name(), "EyeMakeupBtn");

    ASSERT_TRUE(builder.hair());
    ASSERT_EQ(builder.hair()->morphFields().size(), 1u);
    EXPECT_EQ(builder.hair()->morphFields()[0]->name(), "Hair");
    EXPECT_EQ(builder.GetHairResult().size(), 1u);
    EXPECT_EQ(builder.hair()->panelSelectObj()->GetComponent<RectTransform>()->SizeDelta(), Vector2(100, 50));

    ASSERT_TRUE(builder.preview());
    ASSERT_EQ(builder.preview()->morphFields().size(), 1u);
    EXPECT_EQ(builder.preview()->morphFields()[0]->name(), "Preview");
    ASSERT_EQ(builder.preview()->morphFields()[0]->morphItems().size(), 1u);
    EXPECT_EQ(builder.preview()->morphFields()[0]->morphItems()[0]->GetName(), "Preview");
    EXPECT_EQ(builder.preview()->panelSelectObj()->GetComponent<RectTransform>()->SizeDelta(), Vector2(100, 50));
}

}  // namespace
