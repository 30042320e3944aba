/*
 * Checks the editor's makeup and hair items against a small packed content and a model made of
 * bare renderers. String helpers assemble prefab JSON, the EditorItems fixture packs it and fills
 * the static members of OriginModelData, and the tests then build items that read both. Makeup
 * results are read back from property blocks and global shader colours, hair results from the
 * activity and parents of models and bones. The content must be open and the statics set before an
 * item is built, because building already applies textures and hangs bones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/sway/MWSwayBone.h"
#include "character/sway/SwayColliders.h"
#include "customise/editor/ColorPicker.h"
#include "customise/editor/ColorPickerTool.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/MorphHair.h"
#include "customise/editor/MorphMakeup.h"
#include "customise/editor/OriginModelData.h"
#include "customise/editor/ResultData.h"
#include "customise/editor/TabGroup.h"
#include "customise/editor/TextureButton.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/customise/support/ClientLines.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;
using testing::ElementsAre;

// One component entry without outer braces, so that a caller can append further entries after a
// comma and Node can wrap the whole list.
constexpr const char* kRect = R"("RectTransform": {})";

// Components and children are raw JSON fragments already joined by commas. An empty children
// string leaves the key out instead of writing an empty array.
std::string Node(const std::string& name, const std::string& components, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": {)" + components + "}" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}

// The range -4 to 15 matches none of the ranges the lip test expects (0 to 10 and 0 to 15), so a
// slider that kept the template's range would be noticed.
std::string SliderNode(int k) {
    return Node("s" + std::to_string(k), std::string(kRect) + R"(, "Slider": {"minValue": -4, "maxValue": 15})");
}

/// A makeup panel: its texture grid at 0/0/0, and under 0/1/0 the colour button followed by the sliders.
std::string MakeupPanel(int sliders) {
    // The colour button is child 0 of the area, which puts slider k at child k + 1. The leading
    // comma in the loop relies on this first node being there.
    std::string area = Node("colour", std::string(kRect) + R"(, "CharacterCustomize.TextureButton": {})");
    for (int k = 0; k < sliders; ++k) {
        area += "," + SliderNode(k);
    }
    // The child order matters: tex is child 0 and sliderArea child 1 of content, so exchanging
    // them changes the index paths. The names matter too, since the tests find the grid as
    // content/tex/grid.
    const std::string content =
        Node("tex", kRect, Node("grid", kRect)) + "," + Node("sliderArea", kRect, Node("area", kRect, area));
    return "{" + std::string(R"("components": {)") + kRect + R"(}, "children": [)" + Node("content", kRect, content) +
           "]}";
}

/// The hair panel: its style grid at 0/0/0 and the three colour buttons at 0/1 to 0/3.
std::string HairPanel() {
    // The style node goes in first and so takes index 0; button k then lands at k + 1, which makes
    // colour2 child 3.
    std::string content = Node("styles", kRect, Node("grid", kRect));
    for (int k = 0; k < 3; ++k) {
        content += "," + Node("colour" + std::to_string(k),
                              std::string(kRect) + R"(, "CharacterCustomize.TextureButton": {})");
    }
    return "{" + std::string(R"("components": {)") + kRect + R"(}, "children": [)" + Node("content", kRect, content) +
           "]}";
}

/// A hair style: its mesh, and the root of its bones with one sway bone.
std::string HairStyle() {
    return R"({"children": [{"name": "Mesh"}, {"name": "Bones", "components": {"Morwen.Animation.MWSwayBone": {}}}]})";
}

std::string Button() {
    // The grid sizes expected in the tests agree with this 50 by 50 cell: four in a row are 200
    // wide, and one row is 50 high.
    return R"({"components": {"RectTransform": {"sizeDelta": [50, 50]}, "Image": {}},
               "children": [{"name": "Text", "components": {"RectTransform": {}, "Text": {}}}]})";
}

Handle<SkinnedMeshRenderer> Renderer(const std::string& name) {
    return GameObject::Create(name)->AddComponent<SkinnedMeshRenderer>();
}

// Reads the renderer's block at the moment of the call. The tests call it again after a slider
// move or a button press instead of reusing an earlier result.
MaterialPropertyBlock BlockOf(const Handle<SkinnedMeshRenderer>& renderer) {
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    return block;
}

void ExpectVector(const Vector4& actual, const Vector4& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    EXPECT_NEAR(actual.w, expected.w, 1e-5f);
}

/// The editor's model as the items see it, the templates they are built from, and one field of each category.
class EditorItems : public test::FreshSceneTest {
protected:
    // Runs after the member initialisers, so face and morphUI already exist. The entries are added
    // before Open. The statics outlive a test, so they are assigned anew for each one.
    EditorItems() {
        content.Add("Resources/UI/circleTab.prefab", Button())
            .Add("Resources/UI/texTab.prefab", Button())
            .Add("Resources/UI/Panel.prefab", std::string("{\"components\": {") + kRect + "}}")
            .Add("Resources/UI/empty.prefab", std::string("{\"components\": {") + kRect + "}}")
            .Add("Resources/UI/MakeupCommon.prefab", MakeupPanel(1))
            .Add("Resources/UI/MakeupApplique.prefab", MakeupPanel(5))
            .Add("Resources/UI/MakeupLip.prefab", MakeupPanel(3))
            .Add("Resources/UI/MakeupIris.prefab", MakeupPanel(2))
            .Add("Resources/UI/morphHair.prefab", HairPanel());
        // The number of files in a folder decides the number of texture buttons: two for Eyeliner,
        // three for Eyebrow, one for Iris. FaceMakeup/Blush gets no file, which the test of the
        // empty grid needs.
        for (const char* texture : {"Eyeliner/a", "Eyeliner/b", "Eyebrow/a", "Eyebrow/b", "Eyebrow/c", "Iris/a"}) {
            content.Add(std::string("Resources/MakeupTex/EyeMakeup/") + texture + ".png", EncodePng(Bitmap(2, 2)));
        }
        content.Add("Resources/MakeupTex/FaceMakeup/Applique/star.png", EncodePng(Bitmap(2, 2)));
        content.Add("Resources/MakeupTex/LipMakeup/lipStyle/red.png", EncodePng(Bitmap(2, 2)));
        // Four styles make 3 the highest valid index and 4 the first that SelectHairStyle rejects,
        // and they fill exactly one row of the grid.
        for (const char* style : {"h0", "h1", "h2", "h3"}) {
            content.Add(std::string("Resources/Hair/") + style + ".prefab", HairStyle());
        }
        content.Open();

        OriginModelData::_skinnedMeshRenderer = face;
        OriginModelData::_browSMR = {Renderer("Meimao_L"), Renderer("Meimao_R")};
        OriginModelData::_eyeSMR = {Renderer("Eyeball_L"), Renderer("Eyeball_R")};
        OriginModelData::_eyeLashSMR = {Renderer("a"), Renderer("b"), Renderer("c"), Renderer("d")};
        OriginModelData::_block = std::make_shared<MaterialPropertyBlock>();
        head = GameObject::Create("Bip001 Head")->GetTransform();
        // The collider has to sit on the head bone before any hair is built, since the sway bones
        // of the styles are expected to hold it.
        headCollider = head->GetGameObject()->AddComponent<Morwen::Animation::SwayCollider>();
        OriginModelData::_rootHeadBone = head;
        // The items refresh the picker with their colours; one that is never shown serves.
        ColorPickerTool::colorPicker = GameObject::Create("picker")->AddComponent<ColorPicker>();
    }

    // Only the first object carries a TabGroup, while all three have a RectTransform. They are
    // made anew at each call, so two fields in one test share none of them.
    std::shared_ptr<MorphField> Field(const std::string& name) {
        const Handle<GameObject> first = GameObject::Create("first");
        first->AddComponent<RectTransform>();
        first->AddComponent<TabGroup>();
        const Handle<GameObject> second = GameObject::Create("second");
        second->AddComponent<RectTransform>();
        const Handle<GameObject> control = GameObject::Create("control");
        control->AddComponent<RectTransform>();
        return std::make_shared<MorphField>(name, first, second, control);
    }

    // The field is stored in fields before the item is made from it, so it lives as long as the
    // fixture whatever the item itself holds. Building has effects at once, on the renderers that
    // OriginModelData names at this moment.
    std::shared_ptr<MorphMakeup> Makeup(const std::string& field, const std::string& name) {
        fields.push_back(Field(field));
        return std::make_shared<MorphMakeup>(name, fields.back(), morphUI);
    }

    test::PackedContent content;
    Handle<SkinnedMeshRenderer> face = Renderer("Geo_Head");
    Handle<Transform> head;
    Handle<Morwen::Animation::SwayColliderBase> headCollider;
    Handle<GameObject> morphUI = GameObject::Create("morphUI");
    std::vector<std::shared_ptr<MorphField>> fields;
};

TEST_F(EditorItems, ACommonLayerAppliesItsFirstTextureAndDensityWhenBuilt) {
    // Nothing is pressed or moved before the first checks, so density 0.6, the unit tiling and
    // texture a are what construction alone has written.
    const auto eyeliner = Makeup("EyeMakeup", "Eyeliner");
    const MaterialPropertyBlock block = BlockOf(face);
    EXPECT_FLOAT_EQ(block.GetFloat("_EyelinerDensity"), 0.6f);
    ExpectVector(block.GetVector("_EyelinerTex_ST"), {1, 1, 0, 0});
    // ASSERT ends the test on a null texture, because the next line follows the handle.
    ASSERT_TRUE(block.GetTexture("_EyelinerTex"));
    EXPECT_EQ(block.GetTexture("_EyelinerTex")->Name(), "a(Clone)");
    EXPECT_EQ(eyeliner->_makeupResultData->sv, Vector2(0.5f, 0.5f));
    EXPECT_EQ(eyeliner->_btnObj->Name(), "EyelinerBtn");
    EXPECT_EQ(eyeliner->_controlObj->Name(), "EyelinerControl");
    EXPECT_FALSE(eyeliner->_controlObj->ActiveSelf());
    // Two textures make one row of four; the default button comes last.
    const Handle<Transform> grid = eyeliner->_controlObj->GetTransform()->Find("content/tex/grid");
    EXPECT_EQ(grid->GetGameObject()->GetComponent<RectTransform>()->SizeDelta(), Vector2(200, 50));
    ASSERT_EQ(grid->ChildCount(), 3);
    EXPECT_EQ(grid->GetChild(2)->GetGameObject()->Name(), "默认妆容");

    eyeliner->_makeupSliders[0]->SetValue(10);
    EXPECT_FLOAT_EQ(BlockOf(face).GetFloat("_EyelinerDensity"), 1.0f);
    eyeliner->_buttonObjs[1]->GetComponent<TextureButton>()->onTabSelected();
    EXPECT_EQ(BlockOf(face).GetTexture("_EyelinerTex")->Name(), "b(Clone)");
    EXPECT_EQ(eyeliner->GetIndex(), 1);
    // The slider value comes first and the texture index next: 10 from slider 0, then 1 for
    // texture b. An item with five sliders has its index at position 5 instead.
    EXPECT_THAT(eyeliner->GetResult(), ElementsAre(10, 1, 0, 0, 0));

    // The default button puts the black texture in the slot and does not touch the record, whose
    // index stays 1. The index alone therefore does not tell whether the default is on.
    eyeliner->_buttonDefault->GetComponent<TextureButton>()->onTabSelected();
    EXPECT_EQ(BlockOf(face).GetTexture("_EyelinerTex"), Handle<Texture>(&Texture2D::BlackTexture()));
    EXPECT_EQ(eyeliner->_makeupResultData->index, 1) << "the record keeps the last chosen texture";
}

TEST_F(EditorItems, ALayerOfTheBrowsOrEyesWritesItsOwnRenderersOnly) {
    const auto brows = Makeup("EyeMakeup", "Eyebrow");
    // Index 2 is the last of the three brow textures. The choice must reach both brow renderers,
    // while the face must not even have the property, which is a stricter check than finding it
    // black.
    brows->_buttonObjs[2]->GetComponent<TextureButton>()->onTabSelected();
    for (const Handle<SkinnedMeshRenderer>& brow : OriginModelData::_browSMR) {
        EXPECT_EQ(BlockOf(brow).GetTexture("_EyebrowTex")->Name(), "c(Clone)");
    }
    EXPECT_FALSE(BlockOf(face).Has("_EyebrowTex"));
    EXPECT_EQ(brows->_makeupResultData->sv, Vector2(0.5f, -0.5f));
    brows->_buttonDefault->GetComponent<TextureButton>()->onTabSelected();
    EXPECT_EQ(BlockOf(OriginModelData::_browSMR[1]).GetTexture("_EyebrowTex"),
              Handle<Texture>(&Texture2D::BlackTexture()));
    EXPECT_FALSE(BlockOf(face).Has("_EyebrowTex"));

    const auto iris = Makeup("EyeMakeup", "Iris");
    EXPECT_EQ(iris->_makeupResultData->sv, Vector2(-0.5f, 0.5f));
    // The pairs fit (value - 5) * 0.02: 0 gives -0.1, 5 gives 0 and 10 gives 0.1. Both eyes have
    // to get the same value.
    const std::vector<std::pair<float, float>> ranges{{0, -0.1f}, {5, 0}, {10, 0.1f}};
    for (const auto& [value, range] : ranges) {
        iris->_makeupSliders[1]->SetValue(value);
        EXPECT_NEAR(BlockOf(OriginModelData::_eyeSMR[0]).GetFloat("_Range"), range, 1e-6f) << value;
        EXPECT_NEAR(BlockOf(OriginModelData::_eyeSMR[1]).GetFloat("_Range"), range, 1e-6f) << value;
    }
}

TEST_F(EditorItems, TheAppliqueKeepsItsMiddleWhereItsOffsetsPutItAtAnySize) {
    // The capture has to exist before the item is built, because the expected line, with its
    // rotation 0, is logged before any slider moves.
    const test::ClientLines errors(LogType::Error);
    const auto applique = Makeup("FaceMakeup", "Applique");
    EXPECT_FLOAT_EQ(BlockOf(face).GetFloat("_AppliqueDensity"), 0.6f);
    // The offset fits 0.5 - middle * tiling, which puts the texture's centre on the middle. At the
    // start the middle is 0.5 and the tiling 11, so each axis gets 0.5 - 5.5 = -5.
    ExpectVector(BlockOf(face).GetVector("_AppliqueTex_ST"), {11, 11, -5, -5});
    EXPECT_FLOAT_EQ(BlockOf(face).GetFloat("_Rotate"), 0);
    EXPECT_THAT(errors.Lines(), testing::Contains("AppliqueSliderChange _texUVSTName _AppliqueTex_ST _Rotate 0"));

    // Size 4 gives a tiling of 3; offset 10 moves the middle to 0.7: -0.2 + (0.7 - 2.1).
    applique->_makeupSliders[3]->SetValue(4);
    applique->_makeupSliders[1]->SetValue(10);
    applique->_makeupSliders[4]->SetValue(5);
    // For x the same rule gives 0.5 - 0.7 * 3 = -1.6. Slider 2 is not moved, so the middle of y
    // stays 0.5 and gives 0.5 - 0.5 * 3 = -1.
    ExpectVector(BlockOf(face).GetVector("_AppliqueTex_ST"), {3, 3, -1.6f, -1});
    // Value 5 on the last slider is half a turn, and the property holds it in radians.
    EXPECT_NEAR(BlockOf(face).GetFloat("_Rotate"), 3.1415925f, 1e-5f);
    ExpectVector(BlockOf(face).GetVector("_AppliqueTex_ST"), applique->_texUVST);
    // A later texture keeps the tiling.
    applique->_buttonObjs[0]->GetComponent<TextureButton>()->onTabSelected();
    ExpectVector(BlockOf(face).GetVector("_AppliqueTex_ST"), {3, 3, -1.6f, -1});
    // The five slider values come first, in slider order: slider 0 still has the 5 that gave
    // density 0.6. The 0 after them is the texture index.
    EXPECT_THAT(applique->GetResult(), ElementsAre(5, 10, 0, 4, 5, 0, 1, 0, 0));
}

// As the step to the presets loads the head anew: new renderers with a new, empty block, and a preset whose slider
// values equal the current ones fires no listener. Each layer writes what it had written onto the new head.
TEST_F(EditorItems, ANewHeadGetsWhatEachLayerHadWritten) {
    const auto eyeliner = Makeup("EyeMakeup", "Eyeliner");
    // The five layers are left in different states: one with a new density and texture, one as
    // built, one only rotated, one with only its second slider moved, and the lips with no slider
    // touched. This tells values that were written apart from ones that never were.
    eyeliner->_makeupSliders[0]->SetValue(10);
    eyeliner->_buttonObjs[1]->GetComponent<TextureButton>()->onTabSelected();
    const auto brows = Makeup("EyeMakeup", "Eyebrow");
    const auto applique = Makeup("FaceMakeup", "Applique");
    applique->_makeupSliders[4]->SetValue(5);
    const auto iris = Makeup("EyeMakeup", "Iris");
    iris->_makeupSliders[1]->SetValue(10);
    const auto lips = Makeup("LipMakeup", "lipStyle");

    const Handle<SkinnedMeshRenderer> newFace = Renderer("Geo_Head");
    // The statics are replaced before Refresh runs, since that is where the layers find the new
    // renderers. Refreshing first would write onto the old head.
    OriginModelData::_skinnedMeshRenderer = newFace;
    OriginModelData::_browSMR = {Renderer("Meimao_L"), Renderer("Meimao_R")};
    OriginModelData::_eyeSMR = {Renderer("Eyeball_L"), Renderer("Eyeball_R")};
    OriginModelData::_block = std::make_shared<MaterialPropertyBlock>();
    for (const auto& item : {eyeliner, brows, applique, iris, lips}) {
        item->Refresh();
    }

    const MaterialPropertyBlock block = BlockOf(newFace);
    EXPECT_FLOAT_EQ(block.GetFloat("_EyelinerDensity"), 1.0f);
    ASSERT_TRUE(block.GetTexture("_EyelinerTex"));
    EXPECT_EQ(block.GetTexture("_EyelinerTex")->Name(), "b(Clone)");
    ExpectVector(block.GetVector("_EyelinerTex_ST"), {1, 1, 0, 0});
    EXPECT_FLOAT_EQ(block.GetFloat("_AppliqueDensity"), 0.6f);
    // Only the rotation was changed, so the tiling is still 11 with offset -5, while _Rotate
    // brings the half turn over.
    ExpectVector(block.GetVector("_AppliqueTex_ST"), {11, 11, -5, -5});
    EXPECT_NEAR(block.GetFloat("_Rotate"), 3.1415925f, 1e-5f);
    EXPECT_EQ(block.GetTexture("_lipStyleTex")->Name(), "red(Clone)");
    EXPECT_FALSE(block.Has("_lipStyleDensity")) << "what no slider wrote stays unwritten";
    EXPECT_FALSE(block.Has("_EyebrowTex"));
    for (const Handle<SkinnedMeshRenderer>& brow : OriginModelData::_browSMR) {
        EXPECT_FLOAT_EQ(BlockOf(brow).GetFloat("_EyebrowDensity"), 0.6f);
        EXPECT_EQ(BlockOf(brow).GetTexture("_EyebrowTex")->Name(), "a(Clone)");
    }
    EXPECT_NEAR(BlockOf(OriginModelData::_eyeSMR[1]).GetFloat("_Range"), 0.1f, 1e-6f);
}

TEST_F(EditorItems, TheLipSlidersStartAtTheirValuesWhateverTheTemplatesRange) {
    const auto lips = Makeup("LipMakeup", "lipStyle");
    std::vector<std::vector<float>> setups;
    for (const Handle<Slider>& slider : lips->GetSliders()) {
        // Each triple is value, minimum and maximum. The third slider starts at its own maximum of
        // 15, so its range has to be wider than that of the other two.
        setups.push_back({slider->GetValue(), slider->MinValue(), slider->MaxValue()});
    }
    EXPECT_THAT(setups, ElementsAre(ElementsAre(5, 0, 10), ElementsAre(8, 0, 10), ElementsAre(15, 0, 15)));
    EXPECT_FALSE(BlockOf(face).Has("_lipStyleDensity")) << "nothing until a slider moves";
    // Both new values differ from the starting 8 and 15, so the listeners fire. The second slider
    // is scaled, 6 giving 0.6, while the third passes its value on unchanged, 3 giving 3.
    lips->GetSliders()[1]->SetValue(6);
    lips->GetSliders()[2]->SetValue(3);
    EXPECT_FLOAT_EQ(BlockOf(face).GetFloat("_LipGlosspow"), 0.6f);
    EXPECT_FLOAT_EQ(BlockOf(face).GetFloat("_ShinneyPow"), 3);
    EXPECT_EQ(BlockOf(face).GetTexture("_lipStyleTex")->Name(), "red(Clone)") << "the first texture is on";
}

TEST_F(EditorItems, APresetSetsTheColourAndTextureAndRefusesAnIndexOutOfRange) {
    const test::ClientLines errors(LogType::Error);
    const auto brows = Makeup("EyeMakeup", "Eyebrow");
    // The hue is in radians: 2π/3 is blue and 0 is red. The colour lands in a global shader
    // property named after the item, not in a property block, so it is read through
    // Shader::Globals().
    brows->Preset(2, 2 * Mathf::kPi / 3, Vector2(0.5f, 0.5f), std::make_shared<ResultData>());
    EXPECT_EQ(brows->_makeupResultData->index, 2);
    EXPECT_EQ(BlockOf(OriginModelData::_browSMR[0]).GetTexture("_EyebrowTex")->Name(), "c(Clone)");
    const Color blue = Shader::Globals().GetColor("_Eyebrow_Color");
    EXPECT_NEAR(blue.b, 1, 1e-5f);
    EXPECT_NEAR(blue.r, 0, 1e-5f);
    EXPECT_FLOAT_EQ(brows->_makeupResultData->hue, 2 * Mathf::kPi / 3);

    // With three textures, 3 is the first index past the end and -1 lies before the start. Both
    // leave index 2 and texture c in place, but hue 0 still goes through and turns the colour from
    // blue to red.
    for (const int index : {3, -1}) {
        brows->Preset(index, 0, Vector2(0.5f, 0.5f), std::make_shared<ResultData>());
        EXPECT_EQ(brows->_makeupResultData->index, 2) << index;
        EXPECT_EQ(BlockOf(OriginModelData::_browSMR[0]).GetTexture("_EyebrowTex")->Name(), "c(Clone)");
    }
    EXPECT_THAT(errors.Lines(), testing::Contains("MorphMakeup Eyebrow: the preset's texture 3 is not one of the "
                                                  "item's 3; the texture stays"));
    EXPECT_NEAR(Shader::Globals().GetColor("_Eyebrow_Color").r, 1, 1e-5f) << "the colour is still applied";
}

TEST_F(EditorItems, AnEmptyTextureFolderGivesAnEmptyGridWithTheDefaultButtonAlone) {
    const auto blush = Makeup("FaceMakeup", "Blush");
    const Handle<Transform> grid = blush->_controlObj->GetTransform()->Find("content/tex/grid");
    // No textures make no rows, so the height is 0 while the width stays at four cells. The
    // default button does not count towards the size, so it needs no row of its own.
    EXPECT_EQ(grid->GetGameObject()->GetComponent<RectTransform>()->SizeDelta(), Vector2(200, 0));
    ASSERT_EQ(grid->ChildCount(), 1);
    EXPECT_EQ(grid->GetChild(0)->GetGameObject()->Name(), "默认妆容");
    EXPECT_FALSE(BlockOf(face).Has("_BlushTex"));
}

// Adds one hair item to the base fixture. The base constructor has run by then, so the content is
// open and the head bone has its collider when MorphHair loads the four styles.
class EditorHair : public EditorItems {
protected:
    EditorHair() {
        fields.push_back(Field("Hair"));
        hair = std::make_shared<MorphHair>("styleSelect", fields.back(), morphUI);
    }

    // A style's bones hang on the head bone, outside its model, so switching the model off does
    // not reach them and both must be active for true. False says only that at least one of the
    // two is off.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (size_t i = 0; i < hair->_hairModels.size(); ++i) {
            shown.push_back(hair->_hairModels[i]->ActiveSelf() && hair->_hairBones[i]->GetGameObject()->ActiveSelf());
        }
        return shown;
    }

    std::shared_ptr<MorphHair> hair;
};

TEST_F(EditorHair, EachStyleHangsItsBonesOnTheHeadAndCollidesWithIt) {
    ASSERT_EQ(hair->_hairModels.size(), 4u);
    const Handle<Transform> grid = hair->_controlObj->GetTransform()->Find("content/styles/grid");
    EXPECT_EQ(grid->GetGameObject()->GetComponent<RectTransform>()->SizeDelta(), Vector2(200, 50));
    EXPECT_EQ(hair->_btnObj->Name(), "styleSelectBtn");
    // The suffix here is a lower-case control, while the makeup items use Control. Code that looks
    // these objects up by name must keep the difference.
    EXPECT_EQ(hair->_controlObj->Name(), "styleSelectcontrol");
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(hair->_hairBones[i]->Parent(), head.Get());
        const auto sway = hair->_hairBones[i]->GetGameObject()->GetComponent<Morwen::Animation::MWSwayBone>();
        EXPECT_THAT(sway->m_Colliders, ElementsAre(headCollider));
        EXPECT_FALSE(hair->_hairModels[i]->ActiveSelf());
    }
    // Style 0 counts as the selected one before any choice, although no model is active yet.
    EXPECT_EQ(hair->selectHair(), hair->_hairModels[0]);
    EXPECT_EQ(hair->_hairColor2, "_styleSelect_Color2");
}

TEST_F(EditorHair, ChoosingAStyleShowsThatOneAlone) {
    // Style 2 goes on first through its button, so that the direct call has something to switch
    // off.
    hair->_buttonObjs[2]->GetComponent<TabButton>()->onTabSelected();
    hair->SelectHairStyle(0);
    EXPECT_THAT(Shown(), ElementsAre(true, false, false, false));
    EXPECT_EQ(hair->_hairResultData->index, 0);
    EXPECT_THAT(hair->GetResult(), ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(hair->GetSelectHairMesh()->GetGameObject()->Name(), "Mesh");
    // A direct choice outside 0 to 3 throws, unlike Preset, which logs an error and keeps the
    // style.
    EXPECT_THROW(hair->SelectHairStyle(4), std::out_of_range);
}

TEST_F(EditorHair, APresetSetsTheThreeColoursAndRefusesAStyleOutOfRange) {
    const test::ClientLines errors(LogType::Error);
    const auto record = std::make_shared<ResultData>();
    // The record carries a hue and an sv for each of the three colours. At sv (0.5, 0.5) a hue of
    // 0 gives red, 2π/3 blue and -2π/3 green, so the channel checked for each colour is 1.
    record->sv = record->sv1 = record->sv2 = Vector2(0.5f, 0.5f);
    record->hue = 0;
    record->hue1 = 2 * Mathf::kPi / 3;
    record->hue2 = -2 * Mathf::kPi / 3;
    hair->Preset(3, 1, Vector2(), record);
    EXPECT_NEAR(Shader::Globals().GetColor("_styleSelect_Color0").r, 1, 1e-5f);
    EXPECT_NEAR(Shader::Globals().GetColor("_styleSelect_Color1").b, 1, 1e-5f);
    EXPECT_NEAR(Shader::Globals().GetColor("_styleSelect_Color2").g, 1, 1e-5f);
    EXPECT_FLOAT_EQ(hair->_hairResultData->hue1, 2 * Mathf::kPi / 3);
    EXPECT_FLOAT_EQ(hair->_hairResultData->hue2, -2 * Mathf::kPi / 3);
    EXPECT_EQ(hair->_hairResultData->sv2, Vector2(0.5f, 0.5f));
    EXPECT_THAT(Shown(), ElementsAre(false, false, false, true));

    // Style 7 is past the last index 3, so model 3 and its bones stay on and GetIndex still gives
    // 3.
    hair->Preset(7, 0, Vector2(), record);
    EXPECT_THAT(Shown(), ElementsAre(false, false, false, true));
    EXPECT_EQ(hair->GetIndex(), 3);
    EXPECT_THAT(
        errors.Lines(),
        testing::Contains("MorphHair styleSelect: the preset's style 7 is not one of the item's 4; the style stays"));
}

TEST_F(EditorHair, ARefreshRebuildsTheStylesOnTheNewHeadWithOnlyTheFirstShown) {
    // Style 2 is chosen so that the return to style 0 can be seen. Its handles are kept to show
    // that its objects are destroyed.
    hair->SelectHairStyle(2);
    const Handle<GameObject> oldModel = hair->_hairModels[2];
    const Handle<Transform> oldBones = hair->_hairBones[2];
    // The new model, head bone and collider must all be in place before Refresh, which hangs the
    // rebuilt styles on them.
    OriginModelData::_originheadModel = GameObject::Create("NewHead");
    head = GameObject::Create("Bip001 Head")->GetTransform();
    OriginModelData::_rootHeadBone = head;
    const auto collider = head->GetGameObject()->AddComponent<Morwen::Animation::SwayCollider>();
    hair->Refresh();
    // The frame lets destruction take effect before the old handles are tested. The old head bone
    // is not destroyed here, so the bones hanging on it go only if Refresh destroys them itself.
    FrameLoop::RunFrame(0.02);
    EXPECT_FALSE(oldModel);
    EXPECT_FALSE(oldBones) << "the old bones went with their model";
    ASSERT_EQ(hair->_hairModels.size(), 4u);
    EXPECT_THAT(Shown(), ElementsAre(true, false, false, false));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(hair->_hairModels[i]->GetTransform()->Parent(), OriginModelData::_originheadModel->GetTransform());
        EXPECT_EQ(hair->_hairBones[i]->Parent(), head.Get());
        // Hanging the bones on another head must not lose their placing, so every root has the
        // stored local position again.
        EXPECT_EQ(hair->_hairBones[i]->LocalPosition(), hair->_hariBoneLocalPosition);
        const auto sway = hair->_hairBones[i]->GetGameObject()->GetComponent<Morwen::Animation::MWSwayBone>();
        EXPECT_THAT(sway->m_Colliders, ElementsAre(collider));
    }
    EXPECT_EQ(hair->_currentHair, hair->_hairModels[0]);
    EXPECT_EQ(hair->selectHair(), hair->_hairModels[0]) << "the style chosen before went with its model";
    EXPECT_EQ(hair->GetSelectHairBone(), hair->_hairBones[0]);
    EXPECT_EQ(hair->GetIndex(), 0);
    EXPECT_EQ(hair->GetHairResultData()->index, 0);
    EXPECT_EQ(hair->_buttonObjs[1]->Name(), "h1(Clone)");
}

TEST_F(EditorHair, RemovingTheBonesLeavesTheChosenStyleWholeAndTheOthersGone) {
    hair->SelectHairStyle(1);
    // The chosen style's bones go back from the head bone to its own model, which then holds mesh
    // and bones together. The other three models are destroyed.
    hair->RemoveHairBone();
    FrameLoop::RunFrame(0.02);
    for (size_t i = 0; i < 4; ++i) {
        // The vector keeps its four entries, and those of destroyed models become null handles. A
        // caller must therefore test an entry before using it.
        EXPECT_EQ(static_cast<bool>(hair->_hairModels[i]), i == 1) << i;
    }
    const Handle<Transform> kept = hair->_hairModels[1]->GetTransform();
    ASSERT_EQ(kept->ChildCount(), 2);
    EXPECT_EQ(kept->GetChild(0)->GetGameObject()->Name(), "Mesh");
    EXPECT_EQ(kept->GetChild(1), hair->_hairBones[1]);
}

}  // namespace
