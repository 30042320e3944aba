/*
 * Checks how character and UI materials are recoloured, partly by the pixels of rendered frames
 * and partly by the numbers that the helpers store. The rendered tests build their scene in the
 * fixture constructor, change it through Lua or the engine, call RunFrame and then read pixels, so
 * a reading shows the state of the last frame that ran. The other tests render nothing: they call
 * a component, mostly from Lua through a global, and compare its fields, the property blocks of
 * its renderers or the material of its image. The scene is made fresh before a test creates any
 * object.
 */
#include <gmock/gmock.h>

#include "character/blendshapes/Normalblend.h"
#include "character/colour/ColorizeHelper.h"
#include "character/colour/ColorizeImageHelper.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using test::LooksLike;

// Side of the window in pixels. The borders between the thirds fall near 21.3 and 42.7.
constexpr int kSize = 64;

/// A lit quad of the character's cloth over the whole window, whose left third is the first area, the middle third the
/// second, and the right third no area.
class ColourTest : public test::FreshSceneTest, public test::PipelineStage, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    ColourTest() : PipelineStage(kSize, kSize) {
        AddSun({0, 0, 1});
        // One texel for each area: red for the first, green for the second, black for none. Point
        // sampling keeps the borders hard; a filter that blends texels would mix two areas around
        // them.
        const Handle<Texture2D> areas = CreateObject<Texture2D>(3, 1);
        areas->SetFilterMode(FilterMode::Point);
        areas->SetPixel(0, 0, {1, 0, 0, 1});
        areas->SetPixel(1, 0, {0, 1, 0, 1});
        areas->SetPixel(2, 0, {0, 0, 0, 1});
        areas->Apply();
        Material& cloth = NewMaterial("character/Cloth.shader");
        cloth.SetTexture("_ColorizeMask", areas);
        MeshRenderer& quad = AddQuad({0, 0, kSize, kSize}, cloth);
        quad.GetGameObject()->SetName("Cloth");
        const Handle<GameObject> model = GameObject::Create("Model");
        quad.GetTransform()->SetParent(model->GetTransform());
        helper = model->AddComponent<ColorizeHelper>();
        // The list of materials to recolour is filled by hand with the cloth that the quad draws,
        // so the Lua calls of the test have something to work on.
        helper->m_colorizeMaterialsList.emplace_back().SetData(&cloth, nullptr, 0, "Clo");
        SetGlobal("helper", helper);
    }

    // Each sample lies in the middle of its third at half height. Integer division gives columns
    // 10, 32 and 53, well away from the borders.
    static Color Left() { return Pixel(kSize / 6, kSize / 2); }
    static Color Middle() { return Pixel(kSize / 2, kSize / 2); }
    static Color Right() { return Pixel(kSize * 5 / 6, kSize / 2); }

    Handle<ColorizeHelper> helper;
};

// The middle third before any update is the reference for all later comparisons. The steps build
// on each other, so their order matters: the red of the first area has to survive both updates of
// the second, and the right third must never change.
TEST_F(ColourTest, OneAreaTakesItsColourAndTheOthersKeepTheirOwn) {
    RunFrame();
    const Color own = Middle();
    // In a black frame the thirds would look alike for the wrong reason, so the test stops here
    // unless the cloth is bright.
    ASSERT_GT(own.r, 0.5f) << "lit white cloth";
    EXPECT_THAT(Left(), LooksLike(own));

    // The first area, hue 0 at full saturation and value: red, as bright as the white cloth.
    Run("helper:UpdateColorize({0, 1, 1}, 1, 0, false)");
    RunFrame();
    Screenshot("colourise-first-area");
    EXPECT_TRUE(helper->m_bColorieze);
    // The sheen of the light lies over every channel alike.
    EXPECT_GT(Left().r - Left().g, 0.4f);
    // Pure red has no green or blue of its own, and the light adds the same to both, so these two
    // channels must agree.
    EXPECT_NEAR(Left().g, Left().b, 0.01f);
    EXPECT_THAT(Middle(), LooksLike(own)) << "the second area has no colour yet";
    EXPECT_THAT(Right(), LooksLike(own));

    // Only the saturation of the second area: still no colour of its own, so it stays.
    Run("helper:UpdateColorize({0.5}, 2, 2, false)");
    RunFrame();
    EXPECT_THAT(Middle(), LooksLike(own));
    // The whole second area: hue 1/3, green.
    Run("helper:UpdateColorize({1 / 3, 1, 1}, 2, 0, false)");
    RunFrame();
    EXPECT_GT(Middle().g - Middle().r, 0.4f);
    EXPECT_NEAR(Middle().r, Middle().b, 0.01f);
    EXPECT_GT(Left().r - Left().g, 0.4f) << "the first area keeps its red";
    EXPECT_THAT(Right(), LooksLike(own));

    // With the last argument true the call needs no values, so nil is accepted.
    Run("helper:UpdateColorize(nil, 0, 0, true)");
    RunFrame();
    EXPECT_FALSE(helper->m_bColorieze);
    EXPECT_THAT(Left(), LooksLike(own)) << "the normal material is back";
}

/// A face lit nearly from the side, whose wrinkles tilt its normal along its own x, in the place of the brows.
class WrinkleTest : public test::FreshSceneTest, public test::PipelineStage {
protected:
    WrinkleTest() : PipelineStage(kSize, kSize) {
        // The light runs mostly along x, at a slant to the face, so a normal that tilts along x
        // changes the brightness strongly.
        AddSun({1, 0, 0.3f});
        const Handle<Texture2D> wrinkles = CreateObject<Texture2D>(1, 1, TextureFormat::RGBA32, false, true);
        // A channel c stands for 2c - 1: 0.9 gives 0.8, 0.5 gives 0 and 0.8 gives 0.6. As 0.64 +
        // 0.36 = 1, the normal has unit length.
        wrinkles->SetPixel(0, 0, {0.9f, 0.5f, 0.8f, 1});  // (0.8, 0, 0.6)
        wrinkles->Apply();
        const Handle<Texture2D> brows = CreateObject<Texture2D>(1, 1, TextureFormat::RGBA32, false, true);
        // Only the red channel of the mask is set, so wrinkles that belong to another channel have
        // no place to show on this face.
        brows->SetPixel(0, 0, {1, 0, 0, 0});
        brows->Apply();
        face.EnableKeyword("_NORMALMAP");
        face.EnableKeyword("_NORMALBLEND");
        face.SetTexture("_NormalBlendMap", wrinkles);
        face.SetTexture("_NormalBlendMask", brows);
        AddQuad({0, 0, kSize, kSize}, face);
    }

    // Initialised before the constructor body, which already sets textures on it. The quad draws
    // this same material and the component under test writes to it, so the reference links the
    // two.
    Material& face = NewMaterial("character/SkinFull.shader");
};

// Weights on the skinned mesh pass through Normalblend into floats of the face material during a
// frame, and from there into the pixels. The head with the shapes is not the quad that is drawn;
// the two share nothing but the material.
TEST_F(WrinkleTest, TheBrowShapeBringsTheWrinklesOfTheBrows) {
    // The face's expression: 20 shapes, of which the fourth lowers the brows.
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(std::vector<Vector3>(1));
    // Each shape has one frame at weight 100 with an offset for the single vertex. Twenty of them
    // make the indices 3 and 13 used below valid.
    for (int shape = 0; shape < 20; ++shape) {
        mesh->AddBlendShapeFrame(Format("Shape{0}", shape), {100, std::vector<Vector3>(1)});
    }
    const Handle<GameObject> head = GameObject::Create("Head");
    const Handle<SkinnedMeshRenderer> expression = head->AddComponent<SkinnedMeshRenderer>();
    expression->SetSharedMesh(mesh);
    const Handle<Normalblend> blend = head->AddComponent<Normalblend>();
    blend->material = &face;
    RunFrame();
    const Color smooth = Pixel(kSize / 2, kSize / 2);

    expression->SetBlendShapeWeight(3, 100);
    expression->SetBlendShapeWeight(13, 50);  // Blinking wrinkles only the eyes, which this face lacks.
    RunFrame();
    // Weights run to 100 and these fields to 1: 100 / 100 = 1 for the brows, 50 / 100 = 0.5 for
    // the eyes.
    EXPECT_EQ(blend->Browdown, 1);
    EXPECT_EQ(blend->EyeBlink, 0.5f);
    const Color wrinkled = Pixel(kSize / 2, kSize / 2);
    EXPECT_GT(std::abs(wrinkled.r - smooth.r), 0.1f) << "the wrinkles turn the face to or from the sun";

    // Switching the component off has to take back what it wrote. If the float stayed, the
    // wrinkles would remain on the face with nothing left to update them.
    blend->SetEnabled(false);
    RunFrame();
    EXPECT_EQ(face.GetFloat("_NormalBlendBrowdown"), 0);
    EXPECT_THAT(Pixel(kSize / 2, kSize / 2), LooksLike(smooth));
}

TEST(ColorizeHelper, ValuesAndColoursOfTheAreas) {
    const test::FreshScene fresh;
    // Worked out from the six sectors of the hue circle.
    const struct {
        float h, s, v;
        Color rgb;
    } kColours[] = {
        {0.5f, 1, 0.8f, {0, 0.8f, 0.8f, 1}}, {0, 0, 0.4f, {0.4f, 0.4f, 0.4f, 1}},   {0.9996f, 1, 1, {1, 0, 0, 1}},
        {1 / 6.0f, 1, 1, {1, 1, 0, 1}},      {0.75f, 0.5f, 1, {0.75f, 0.5f, 1, 1}},
    };
    // Two rows traced: hue 0.75 lies at 4.5 on the circle of six, so red is 1 - 0.5 * (1 - 0.5) =
    // 0.75 and green, the lowest channel, 1 * (1 - 0.5) = 0.5. Hue 0.9996 lies at 5.9976, where
    // the plain sector formula would leave a blue of 0.0024; the row asks for pure red within
    // 0.0001.
    for (const auto& [h, s, v, rgb] : kColours) {
        const Color found = ColorizeHelper::HSVtoRGB(h, s, v);
        EXPECT_NEAR(found.r, rgb.r, 1e-4f) << h;
        EXPECT_NEAR(found.g, rgb.g, 1e-4f) << h;
        EXPECT_NEAR(found.b, rgb.b, 1e-4f) << h;
        EXPECT_EQ(found.a, 1);
    }
}

/// What a model of two renderers holds after each of a row of updates from Lua. Its renderers begin with no values.
TEST(ColorizeHelper, TheShaderGetsEachValueLoweredAndEachColourFromTheValueAsGiven) {
    const test::FreshScene fresh;
    test::LuaSnippets lua;
    const Handle<GameObject> model = GameObject::Create("Model");
    // Two renderers, so that an update which reaches just one of them is noticed.
    for (const char* name : {"Body", "Sleeve"}) {
        GameObject::Create(name)->AddComponent<MeshRenderer>()->GetTransform()->SetParent(model->GetTransform());
    }
    const Handle<ColorizeHelper> helper = model->AddComponent<ColorizeHelper>();
    lua.SetGlobal("helper", helper);
    // Reads into a new block at each call, so no value from an earlier check can linger. An index
    // beyond the renderers that the helper holds throws.
    const auto block = [&](int renderer) {
        MaterialPropertyBlock properties;
        helper->m_renderers.at(renderer)->GetPropertyBlock(properties);
        return properties;
    };
    // The second area's colour comes from its value before it is lowered: hue 0.2 lies in the second sixth.
    const struct {
        // The number after the table picks the area from 1, or all with 0; the next picks the
        // entry within it, or the whole area with 0. So {0.25} with 3 and 2 lands at index (3 - 1)
        // * 3 + (2 - 1) = 7. The last row leaves these ranges: area 7 is written as the third, and
        // entry -3 as the whole area.
        const char* update;
        // The rows run in order on the same helper, so each one expects what the rows before it
        // left behind.
        std::vector<float> values;  ///< H0, S0, V0, H1, ... as stored.
        Color secondColour;
        bool keepsThirdColour = false;
    } kUpdates[] = {
        {"helper:UpdateColorize({0.5, 1, 0.8}, 2, 0, false)", {0, 0, 0, 0.5f, 1, 0.3f, 0, 0, 0}, {0, 0.8f, 0.8f, 1}},
        {"helper:UpdateColorize({0.25}, 3, 2, false)", {0, 0, 0, 0.5f, 1, 0.3f, 0, 0.25f, 0}, {0, 0.8f, 0.8f, 1}, true},
        {"helper:UpdateColorize({[1] = 0.1, [4] = 0.2, [7] = 0.3}, 0, 0, false)",
         {0.1f, 0, -0.5f, 0.2f, 1, -0.2f, 0.3f, 0.25f, -0.5f},
         {0.24f, 0.3f, 0, 1}},
        {"helper:UpdateColorize({[1] = 0.1, [4] = 0.2, [7] = 0.3}, 0, 0, false)",
         {0.1f, 0, -1, 0.2f, 1, -0.7f, 0.3f, 0.25f, -1},
         {-0.16f, -0.2f, 0, 1}},
        {"helper:UpdateColorize({9, 9, 9}, 7, -3, false)",
         {0.1f, 0, -1, 0.2f, 1, -0.7f, 9, 9, 8.5f},
         {-0.16f, -0.2f, 0, 1}},
    };
    // In the third row the second area takes hue 0.2 while its value is 0.3: 0.2 * 6 = 1.2, so
    // green is 0.3 and red 0.3 * (1 - 0.2) = 0.24, and then the value drops by 0.5 to -0.2. The
    // fourth row starts from there: green -0.2, red -0.16, stored value -0.7.
    for (const auto& [update, values, secondColour, keepsThirdColour] : kUpdates) {
        // A copy from before the update, to compare with the field afterwards.
        const Color thirdColour = helper->m_colorRGBValue.at(2);
        lua.Run(update);
        // A key that the table lacks leaves its hue or saturation as stored, but the value of an
        // area that is updated whole is lowered all the same: V0 goes from 0 to -0.5 to -1 though
        // no row names it.
        EXPECT_THAT(helper->m_colorizeValue, testing::Pointwise(testing::FloatNear(1e-5f), values)) << update;
        for (int renderer = 0; renderer < 2; ++renderer) {
            for (int area = 0; area < 3; ++area) {
                EXPECT_NEAR(block(renderer).GetFloat(Format("_ColorizeV{0}", area)), values[area * 3 + 2], 1e-5f)
                    << update;
            }
            EXPECT_THAT(block(renderer).GetColor("_ColorizeRGBColor1"), IsNear(secondColour, 1e-5f)) << update;
        }
        if (keepsThirdColour) {
            EXPECT_EQ(helper->m_colorRGBValue.at(2), thirdColour) << "a saturation alone leaves the colour";
        }
    }
    lua.Run("helper:SetOriginalV({0.2, 0.4, 0.6})");
    for (int renderer = 0; renderer < 2; ++renderer) {
        EXPECT_NEAR(block(renderer).GetFloat("_OriginalColorV0"), 0.2f, 1e-6f);
        EXPECT_NEAR(block(renderer).GetFloat("_OriginalColorV2"), 0.6f, 1e-6f);
    }
    // The table offers 0 for the first hue, so the 0.1 from the rows above shows that it was not
    // stored.
    lua.Run("helper:UpdateColorize({0, 0, 0}, 1, 0, true)");
    EXPECT_NEAR(helper->m_colorizeValue[0], 0.1f, 1e-6f) << "putting the normal materials back writes no values";
}

// In each bad call a good number stands before the bad entry, and code that stores while it reads
// would already have written it. Equal fields before and after show that the whole table is
// checked first.
TEST(ColorizeHelper, AnEntryThatIsNoNumberRaisesAndChangesNothing) {
    const test::FreshScene fresh;
    test::LuaSnippets lua;
    const Handle<GameObject> model = GameObject::Create("Model");
    GameObject::Create("Body")->AddComponent<MeshRenderer>()->GetTransform()->SetParent(model->GetTransform());
    const Handle<ColorizeHelper> helper = model->AddComponent<ColorizeHelper>();
    const Handle<ColorizeHairHelper> hair = model->AddComponent<ColorizeHairHelper>();
    lua.SetGlobal("helper", helper);
    lua.SetGlobal("hair", hair);
    // Moves the helper away from its starting values, so that a fall back to them would be noticed
    // as well as a partial write.
    lua.Run("helper:UpdateColorize({0.5, 1, 0.8}, 0, 0, false)");
    for (const char* update :
         {"helper:UpdateColorize({0.1, 'x', 0.3}, 0, 0, false)", "helper:UpdateColorize({0.1, 0.2, {}}, 2, 0, false)",
          "helper:SetOriginalV({0.9, true, 0.3})", "hair:UpdateColorize({0.1, {}, 0.3}, 0, false)"}) {
        const std::vector<float> values = helper->m_colorizeValue;
        const std::vector<float> originals = helper->m_originalVValue;
        const std::vector<Color> colours = helper->m_colorRGBValue;
        const std::vector<float> hairValues = hair->m_colorizeValue;
        EXPECT_THROW(lua.Run(update), LuaError) << update;
        EXPECT_EQ(helper->m_colorizeValue, values) << update;
        EXPECT_EQ(helper->m_originalVValue, originals) << update;
        EXPECT_EQ(helper->m_colorRGBValue, colours) << update;
        EXPECT_EQ(hair->m_colorizeValue, hairValues) << update;
    }
}

/// A UI image whose own material began with its colours, hue and value.
TEST(ColorizeImageHelper, UpdatesWriteTheImagesOwnCopyAndTheFieldsKeepWhatItBeganWith) {
    const test::FreshScene fresh;
    test::LuaSnippets lua;
    // Works on a copy, so the colours set here do not reach the default material.
    Material& shared = Graphic::DefaultMaterial().Copy();
    shared.SetColor("_Color", {0.1f, 0.2f, 0.3f, 1});
    shared.SetColor("_Color1", {0.4f, 0.5f, 0.6f, 1});
    shared.SetColor("_Color2", {0.7f, 0.8f, 0.9f, 1});
    shared.SetFloat("_H", 40);
    shared.SetFloat("_V", 0.25f);
    const auto newImage = [&](const char* name) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->AddComponent<Image>()->SetMaterial(&shared);
        return object;
    };
    const Handle<GameObject> swatch = newImage("Swatch");
    const Handle<ColorizeImageHelper> colours = swatch->AddComponent<ColorizeImageHelper>();
    const Handle<Material> own = swatch->GetComponent<Image>()->GetMaterial();
    // The image has its own material as soon as the component is added. Without that, an update
    // would also recolour the second image, which is made from the same shared material.
    EXPECT_NE(own, &shared);
    EXPECT_EQ(colours->_color1, Color(0.4f, 0.5f, 0.6f, 1));
    lua.SetGlobal("colours", colours);
    lua.Run(
        "colours:UpdateColor({r = 1, g = 0, b = 0, a = 1}, {r = 0, g = 1, b = 0, a = 1}, {r = 0, g = 0, b = 1, a = 1})");
    EXPECT_EQ(own->GetColor("_Color"), Color::Red());
    EXPECT_EQ(own->GetColor("_Color1"), Color::Green());
    EXPECT_EQ(own->GetColor("_Color2"), Color::Blue());
    EXPECT_EQ(shared.GetColor("_Color1"), Color(0.4f, 0.5f, 0.6f, 1)) << "the shared material is left alone";
    EXPECT_EQ(lua.Eval<float>("colours._color2.b"), 0.9f) << "the fields keep the first colours";

    const Handle<GameObject> bar = newImage("Bar");
    const Handle<ColorizeSaturationHelper> hue = bar->AddComponent<ColorizeSaturationHelper>();
    EXPECT_EQ(hue->m_H, 40);
    EXPECT_EQ(hue->m_V, 0.25f);
    lua.SetGlobal("hue", hue);
    // Whole degrees, rounded up.
    for (const auto& [h, degrees] : {std::pair{0.5f, 180.0f}, {0.501f, 181.0f}, {0.0f, 0.0f}, {1.0f, 360.0f}}) {
        // The hue goes in as a share of the circle and arrives in degrees: 0.501 * 360 = 180.36
        // becomes 181, while 0.5 gives exactly 180.
        lua.Run(Format("hue:UpdateHSV({0}, 0.75)", h));
        EXPECT_EQ(bar->GetComponent<Image>()->GetMaterial()->GetFloat("_H"), degrees) << h;
    }
    EXPECT_EQ(bar->GetComponent<Image>()->GetMaterial()->GetFloat("_V"), 0.75f);
    EXPECT_EQ(hue->m_H, 40);

    // Without an image there is nothing to colour.
    const Handle<GameObject> bare = GameObject::Create("Bare");
    // Both helpers have to accept an update on an object without an Image; the colour field then
    // keeps its white.
    const Handle<ColorizeImageHelper> none = bare->AddComponent<ColorizeImageHelper>();
    none->UpdateColor(Color::Red(), Color::Red(), Color::Red());
    EXPECT_EQ(none->_color, Color::White());
    bare->AddComponent<ColorizeSaturationHelper>()->UpdateHSV(0.5f, 0.5f);
}

}  // namespace
