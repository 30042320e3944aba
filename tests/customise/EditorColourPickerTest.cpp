#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "customise/editor/ColorPicker.h"
#include "customise/editor/ResultData.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/canvas/support/ControlFixture.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;

constexpr float kPi = Mathf::kPi;

void ExpectColour(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
}

struct ColourCase {
    float hue;
    Vector2 sv;
    Color expected;
};

class PickerColour : public testing::TestWithParam<ColourCase> {};

// Worked out from the ring's three channels, each 1 within a sixth of a turn of its own angle and 0 from a third away.
INSTANTIATE_TEST_SUITE_P(HueAndPoint, PickerColour,
                         testing::Values(ColourCase{0, {0.5f, 0.5f}, Color::Red()},
                                         ColourCase{kPi / 3, {0.5f, 0.5f}, Color::Magenta()},
                                         ColourCase{2 * kPi / 3, {0.5f, 0.5f}, Color::Blue()},
                                         ColourCase{-2 * kPi / 3, {0.5f, 0.5f}, Color::Green()},
                                         ColourCase{1.0f, {-0.5f, 0.5f}, Color::White()},
                                         ColourCase{2.0f, {0.3f, -0.5f}, Color::Black()},
                                         ColourCase{0, {-0.5f, -0.1f}, Color(0.4f, 0.4f, 0.4f)},
                                         ColourCase{2.5f, {-0.5f, -0.1f}, Color(0.4f, 0.4f, 0.4f)},
                                         // Half saturated red at half value: half way to white, then half way to black.
                                         ColourCase{0, {0, 0}, Color(0.5f, 0.25f, 0.25f)}));

TEST_P(PickerColour, IsTheHueBlendedTowardsWhiteAndBlack) {
    const ColourCase& row = GetParam();
    ExpectColour(ColorPicker::PointColor(ColorPicker::HueColor(row.hue), row.sv), row.expected);
}

/// A picker of 100 units filling the 100-pixel screen: the ring from 30 to 50 units from its middle, the square 25
/// units either way.
class Picker : public test::ControlFixture {
protected:
    Picker() {
        Image& ring = AddImage({0, 0, 100, 100}, Color::White());
        ring.GetGameObject()->SetName("picker");
        AddRect({45, 45, 10, 10}, &ring).GetGameObject()->SetName("selector_hue");
        AddRect({45, 45, 10, 10}, &ring).GetGameObject()->SetName("selector_SV");
        Image& square = AddImage({25, 25, 50, 50}, Color::White(), &ring);
        square.GetGameObject()->SetName("SV");
        square.SetMaterial(material);
        picker = ring.GetGameObject()->AddComponent<ColorPicker>();
        picker->originPos = Vector2(-0.5f, -0.1f);
        picker->Init();
        picker->Refresh("_Test_Color", record, 0, Vector2(-0.5f, -0.1f), 0);
    }

    Handle<Material> material = CreateObject<Material>(Shader::Find("UI/Default"));
    std::shared_ptr<ResultData> record = std::make_shared<ResultData>();
    Handle<ColorPicker> picker;
};

TEST_F(Picker, ARefreshSetsTheGlobalColourTheSquaresHueAndOnlyItsOwnSlot) {
    picker->Refresh("_Test_Color", record, kPi, Vector2(0.5f, 0.5f), 1);
    ExpectColour(Shader::Globals().GetColor("_Test_Color"), Color::Cyan());
    ExpectColour(material->GetColor("_SVColor"), Color::Cyan());
    EXPECT_FLOAT_EQ(record->hue1, kPi);
    EXPECT_EQ(record->sv1, Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(record->hue, 0) << "slot 0 keeps what the first refresh wrote";
    EXPECT_EQ(record->sv, Vector2(-0.5f, -0.1f));
    // The hue selector runs at 45 units from the middle, the point's at its place on the square.
    EXPECT_NEAR(picker->_SelectorHue->LocalPosition().y, -45, 1e-4f);
    EXPECT_NEAR(picker->_SelectorSV->LocalPosition().x, 25, 1e-4f);

    picker->SetDefault();
    EXPECT_FLOAT_EQ(picker->hue(), 0);
    EXPECT_EQ(picker->SV(), Vector2(-0.5f, -0.1f));
    // No new colour until the next change.
    ExpectColour(picker->GetColor(), Color::Cyan());
}

TEST_F(Picker, APressOnTheRingTurnsTheHueAndAPressOnTheSquareMovesThePointWithinIt) {
    // A corner lies outside the ring and outside the square.
    test::TouchDown({97, 97});
    test::TouchMove({50, 95});
    test::TouchUp({50, 95});
    EXPECT_FALSE(picker->_dragHue || picker->_dragSV);
    EXPECT_FLOAT_EQ(picker->hue(), 0);

    test::TouchDown({50, 95});
    test::TouchMove({95, 50});
    EXPECT_NEAR(picker->hue(), kPi / 2, 1e-5f) << "a quarter turn clockwise from the top";
    test::TouchUp({95, 50});
    EXPECT_FALSE(picker->_dragHue);
    EXPECT_NEAR(record->hue, kPi / 2, 1e-5f);

    test::TouchDown({60, 60});
    test::TouchMove({70, 40});
    EXPECT_NEAR(picker->SV().x, 0.4f, 1e-5f);
    EXPECT_NEAR(picker->SV().y, -0.2f, 1e-5f);
    test::TouchMove({99, 2});
    EXPECT_EQ(picker->SV(), Vector2(0.5f, -0.5f)) << "held on the square's edge";
    test::TouchUp({99, 2});
    ExpectColour(Shader::Globals().GetColor("_Test_Color"), Color::Black());
    EXPECT_EQ(record->sv, Vector2(0.5f, -0.5f));
}

}  // namespace
