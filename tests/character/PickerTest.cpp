/*
 * Tests a colour picker loaded from its prefab, from the hue slider to the text that Lua receives.
 * The slider's value chooses a hue, the square is painted from that hue, and the marker's position
 * picks a pixel of the square. The picked colour goes to a preview image and, once a Lua function
 * is set, to that function with the position and the slider value. Most tests move the marker or
 * slider by call, drag or tap, then compare the preview with the recorded reports.
 */
#include <gmock/gmock.h>

#include "character/colour/ColorPickManager.h"
#include "character/colour/ColorPickParts.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/canvas/support/ControlFixture.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/Folders.h"

namespace {

using namespace engine;

/// The sample's picker on a canvas, reporting to `picks` in Lua.
class PickerTest : public test::ControlFixture, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    PickerTest() {
        content.AddFile("ColorPicker.prefab", test::SourcePath("sample/UI/ColorPicker.prefab"));
        picker = Instantiate(&content.Load<GameObject>("ColorPicker.prefab"), canvas->GetTransform())
                     ->GetComponent<ColorPickManager>();
        hue = picker->GetComponentInChildren<ColorRGB>();
        square = picker->GetComponentInChildren<ColorPanel>();
        marker = picker->GetComponentInChildren<ColorCircle>();
        SetGlobal("picker", picker);
        // The table has to exist before the callback first runs, since the callback inserts into
        // it.
        Run("picks = {}");
    }

    // Kept out of the constructor so that a test can also pick with no function set. The table
    // given as owner comes back as the first argument, so reports begin with its name, "face".
    void Listen() {
        Run(R"(picker:SetLuaCallBack(function(owner, text, x, y, value)
            table.insert(picks, string.format("%s %s %g %g %g", owner.name, text, x, y, value))
        end, {name = "face"}))");
    }

    // Joins all reports so far, so comparing with a single entry also proves that nothing was
    // reported twice.
    std::string Picks() { return Eval<std::string>("table.concat(picks, ', ')"); }

    test::PackedContent content;
    Handle<ColorPickManager> picker;
    Handle<ColorRGB> hue;
    Handle<ColorPanel> square;
    Handle<ColorCircle> marker;
};

TEST_F(PickerTest, TheHueBarRunsFromRedOverGreenAndBlueBackToRed) {
    EXPECT_THAT(hue->GetColorBySliderValue(0), IsNear(Color(1, 0, 0, 1)));
    EXPECT_THAT(hue->GetColorBySliderValue(1), IsNear(Color(1, 0, 0, 1)));
    // Row 127 lies 42 of the 85 rows from green toward blue.
    EXPECT_THAT(hue->GetColorBySliderValue(0.5f), IsNear(Color(0, 1 - 42 / 85.0f, 42 / 85.0f, 1), 2e-3f));
    // Rows run against the slider: 1 - 0.33 is 0.67, times 255 is 170.85, cut to row 170. That is
    // two steps of 85 rows, where blue is full.
    EXPECT_THAT(hue->GetColorBySliderValue(0.33f), IsNear(Color(0, 0, 1, 1), 2e-3f)) << "row 170";
}

TEST_F(PickerTest, TheSquareRunsFromWhiteToTheHueAcrossAndFromBlackUp) {
    ASSERT_EQ(square->TexPixelX, 256) << "the template's square";
    // A pixel is white blended toward the hue by x / 255, then darkened by y / 255. So the bottom
    // row is black whatever x is, and (0, 51) is white at 51 / 255 = 0.2.
    const struct {
        Vector2 place;
        Color color;
    } kPixels[] = {{{255, 255}, {1, 0, 0, 1}},
                   {{0, 255}, {1, 1, 1, 1}},
                   {{0, 0}, {0, 0, 0, 1}},
                   {{200, 0}, {0, 0, 0, 1}},
                   {{0, 51}, {0.2f, 0.2f, 0.2f, 1}}};
    for (const auto& [place, color] : kPixels) {
        EXPECT_THAT(square->GetColorByPosition(place), IsNear(color, 3e-3f)) << place.x << ", " << place.y;
    }
}

TEST_F(PickerTest, APickReachesLuaAndRestoringAStateDoesNot) {
    marker->setPos(255, 255);
    marker->setShowColor();
    EXPECT_EQ(Picks(), "") << "no function yet, and nothing fails";
    // The preview is updated even when there is no Lua function to tell.
    EXPECT_THAT(picker->colorShow->GetColor(), IsNear(Color(1, 0, 0, 1)));

    Listen();
    marker->setPos(0, 255);
    marker->setShowColor();
    EXPECT_EQ(Picks(), "face FFFFFF 0 255 0");

    // Beyond the square, the marker stays where it is put, and the colour is that of the nearest pixel.
    Run("picks = {}; picker:SetPosAndValue(300, 128, 0.5)");
    EXPECT_EQ(Picks(), "");
    EXPECT_EQ(marker->mPos, Vector2(300, 128));
    // The hue of row 127, at 128 of the 255 steps up from black.
    const float up = 128 / 255.0f;
    EXPECT_THAT(picker->colorShow->GetColor(), IsNear(Color(0, (1 - 42 / 85.0f) * up, 42 / 85.0f * up, 1), 5e-3f));

    // Moving the slider reports the colour under the marker in the new hue.
    picker->sliderCRGB->SetValue(1);
    // The slider's end is red again, so green and blue are 00. The red digits are left open, and
    // the position is reported as 300, not cut to the square.
    EXPECT_THAT(Picks(), testing::AllOf(testing::StartsWith("face "), testing::EndsWith("0000 300 128 1")));
}

TEST_F(PickerTest, ADragFarBeyondTheSquareLeavesTheMarkerOnItsLastPixel) {
    // The square's lower left corner at (-230, 0) on the screen, so that its right edge at 26 lies inside.
    picker->GetComponent<RectTransform>()->SetAnchoredPosition({-128, 64});
    Listen();
    marker->setPos(240, 50);
    // Screen x 10 is 240 from the square's left edge, right on the marker. The drag ends at 95,
    // which would be 325, but the marker stops at 255.
    test::Drag({10, 50}, {95, 50});
    EXPECT_EQ(marker->mPos, Vector2(255, 50));
    // Only the end is compared, since a drag may report more than once; 50 is 32 in hexadecimal.
    EXPECT_THAT(Picks(), testing::EndsWith("320000 255 50 0")) << "red, 50 of 255 up from black";
}

TEST_F(PickerTest, AClickOnTheSquarePicksThereAndTheSpaceKeyTriesAHueWithoutReporting) {
    Listen();
    const Vector2 centre = test::ScreenCentre(*square);
    test::Tap(centre + Vector2(10, -20));
    // The middle of the square is (128, 128), and the tap's offset of (10, -20) makes it (138,
    // 108).
    EXPECT_THAT(marker->GetComponent<RectTransform>()->AnchoredPosition(), IsNear(Vector2(138, 108), 0.01f));
    // Red at 138 of 255 steps from white, 108 of 255 up from black.
    const float across = 138 / 255.0f;
    const float up = 108 / 255.0f;
    EXPECT_THAT(picker->colorShow->GetColor(), IsNear(Color(up, (1 - across) * up, (1 - across) * up, 1), 5e-3f));
    // Red is 108, or 6C. Green and blue are 117 / 255 of that, about 49.5, which comes out as 50,
    // or 32.
    EXPECT_EQ(Picks(), "face 6C3232 138 108 0");

    // The top right pixel is the pure hue, neither whitened nor darkened, so a change of hue shows
    // there directly.
    const Color before = square->GetColorByPosition({255, 255});
    test::PressKey(KeyCode::Space);
    EXPECT_THAT(square->GetColorByPosition({255, 255}), testing::Not(IsNear(before, 1e-3f)));
    EXPECT_EQ(Picks(), "face 6C3232 138 108 0") << "nothing more is reported";
}

TEST(ColorPickManager, ColoursAreWrittenAsSixDigits) {
    const test::FreshScene fresh;
    const struct {
        Color color;
        // Channels are cut, not rounded: 0.5 gives 127.5 and so 7F, and 0.04 gives 10.2 and so 0A,
        // with its leading zero kept. Alpha isn't written.
        const char* text;
    } kColours[] = {{{1, 0.5f, 0, 1}, "FF7F00"}, {{0.04f, 0, 1, 1}, "0A00FF"}, {{0, 0, 0, 0}, "000000"}};
    for (const auto& [color, text] : kColours) {
        EXPECT_EQ(ColorPickManager::ColorToHex(color), text);
    }
}

}  // namespace
