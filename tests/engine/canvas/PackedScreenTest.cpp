/*
 * Loads a whole screen from prefabs and works its list, slider, toggle, search field and dropdown
 * with gestures, once for each display size. The constructor sets the display size, adds the
 * prefab files, creates the screen with its rows and runs a frame, so each test starts from the
 * finished screen. Tests aim in design units through Pixel and find controls by their path in the
 * prefab. Each row adds its index to clicks, which reveals both wanted taps and ones that should
 * not have reached the list.
 */
#include "engine/base/Format.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/graphics/support/Stage.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

constexpr int kRowCount = 20;
/// Rows of 80 with gaps of 10, less the view.
constexpr float kScrollRange = kRowCount * 90 - 10 - 556;

/// A white disc. Sliced, it is a frame with round corners.
std::string DiscPng(int size) {
    Texture2D& texture = *CreateObject<Texture2D>(size, size, TextureFormat::RGBA32, false);
    const float radius = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Depth is how far the pixel's centre lies inside the edge. Clamped to between 0 and 1
            // it gives full alpha inside and a soft rim about one pixel wide.
            const float depth = radius - Vector2::Distance({x + 0.5f, y + 0.5f}, {radius, radius});
            texture.SetPixel(x, y, Color::White().WithAlpha(Mathf::Clamp01(depth)));
        }
    }
    return texture.EncodeToPNG();
}

/// The screen in screen/, which is designed for 1280 x 720, on a display of the parameter's size.
class PackedScreenTest : public CanvasFixture, public testing::WithParamInterface<Vector2> {
protected:
    PackedScreenTest() {
        Screen::SetDisplaySize(Mathf::ToInt(GetParam().x), Mathf::ToInt(GetParam().y));
        AddEventSystem();
        for (const std::string name : {"Bag.prefab", "Row.prefab"}) {
            content.AddFile(name, SourcePath("tests/engine/canvas/screen/" + name));
        }
        bag = Instantiate(&content.Load<GameObject>("Bag.prefab"));
        for (int index = 0; index < kRowCount; ++index) {
            const Handle<GameObject> row = Instantiate(&content.Load<GameObject>("Row.prefab"), List().content);
            row->GetComponentInChildren<TextGraphic>()->SetText(
                Format("{0}. <color=#80e0ff>精铁长剑</color> Iron sword <b>+{0}</b>", index));
            row->GetComponent<Button>()->onClick += [this, index] { clicks.push_back(index); };
        }
        RunFrame();
    }

    template <class T>
    T& At(std::string_view path) const {
        return *bag->GetTransform()->Find(path)->GetComponent<T>();
    }
    ScrollRect& List() const { return At<ScrollRect>("Window/List"); }
    float Scrolled() const { return List().content->AnchoredPosition().y; }

    /// From the design's units, which count from the top left.
    static Vector2 Pixel(float x, float y) {
        // The width alone sets the scale. On 640 x 400 it is 0.5, so design point (300, 240)
        // becomes pixel (150, 280).
        const float scale = GetParam().x / 1280;
        return {x * scale, GetParam().y - y * scale};
    }
    static void Screenshot(std::string_view moment) { Stage::Screenshot(Format("bag-{0}-{1}", GetParam().x, moment)); }

    // Members are built before the constructor's body, so the pictures are already packed when the
    // prefabs load. The frame is 32 wide with borders of 15, which leaves 2 pixels to stretch.
    PackedContent content{{"disc.png", DiscPng(128)},
                          {"disc.png.options", R"({"sprite": true})"},
                          {"frame.png", DiscPng(32)},
                          {"frame.png.options", R"({"sprite": {"border": [15, 15, 15, 15]}})"}};
    Handle<GameObject> bag;
    std::vector<int> clicks;
};

TEST_P(PackedScreenTest, TheListIsTappedDraggedFlungAndSpringsBack) {
    // Nested masks: the outer disc, the inner disc, the stripe in both, and the stripe in the outer one alone.
    EXPECT_EQ(Look({Pixel(940, 140), Pixel(1010, 162), Pixel(1000, 200), Pixel(925, 200)}), "wbgw");
    Screenshot("start");
    Tap(Pixel(300, 240));
    // A move of 6 design units is still a tap, so row 0 is clicked and the list is not dragged.
    Fling(Pixel(300, 150), Pixel(300, 156));
    EXPECT_THAT(clicks, ElementsAre(1, 0));

    Drag(Pixel(300, 600), Pixel(300, 300), 10);
    RunFramesFor(0.1);
    EXPECT_NEAR(Scrolled(), 270, 0.1);
    // Rows are 90 apart, so after scrolling by 270 row 3 lies where row 0 was. The second tap is
    // above the view, where a row lies but is masked.
    Tap(Pixel(300, 150));
    Tap(Pixel(300, 60));
    EXPECT_THAT(clicks, ElementsAre(1, 0, 3)) << "neither the drag nor a row outside the mask";

    Fling(Pixel(300, 600), Pixel(300, 200));
    // The list has sprung back by the end of the loop, so the overshoot is only seen by keeping
    // the maximum.
    float farthest = 0;
    for (int frame = 0; frame < 70; ++frame) {
        RunFrame();
        farthest = Mathf::Max(farthest, Scrolled());
    }
    EXPECT_GT(farthest, kScrollRange + 10);
    EXPECT_NEAR(Scrolled(), kScrollRange, 0.1);

    Pull(Pixel(300, 600), Pixel(300, 200), 4);
    // The position is 0 at the end of the list and negative beyond it: 150 units past a range of
    // 1234 is about -0.12. The finger is still down, and the list returns only after TouchUp.
    EXPECT_NEAR(List().VerticalNormalizedPosition(), -150 / kScrollRange, 0.001);
    Screenshot("overscroll");
    TouchUp(Pixel(300, 200));
    RunFramesFor(1);
    EXPECT_NEAR(Scrolled(), kScrollRange, 0.1);
}

TEST_P(PackedScreenTest, TheControlsWorkAsTheyWereSaved) {
    EXPECT_EQ(At<Slider>("Volume").GetValue(), 30);
    Tap(Pixel(1100, 322));
    EXPECT_EQ(At<Slider>("Volume").GetValue(), 80);
    Tap(Pixel(1200, 180));
    EXPECT_FALSE(At<Toggle>("Sound").IsOn());
    Tap(At<InputField>("Search"));
    TypeText("长剑 sword");
    EXPECT_EQ(At<TextGraphic>("Search/Text").GetText(), "长剑 sword");
    Screenshot("typing");
}

TEST_P(PackedScreenTest, TheDropdownOpensUpwardsAndClosesByChoiceByEscapeOrBesideIt) {
    Dropdown& sort = At<Dropdown>("Sort");
    std::vector<int> choices;
    sort.onValueChanged += [&](int value) { choices.push_back(value); };
    // The new option gets index 2, behind the two that were saved, and its choice is the only
    // change reported.
    sort.AddOptions({"等级 Level"});
    Tap(sort);
    Screenshot("dropdown");
    Tap(Pixel(900, 590));
    EXPECT_EQ(At<TextGraphic>("Sort/Caption").GetText(), "等级 Level");
    EXPECT_EQ(EventSystem::Current()->CurrentSelectedGameObject(), sort.GetGameObject());

    Tap(sort);
    // Row 1 of the list lies at this point. The tap that closes the dropdown must not click it as
    // well, so clicks stays empty.
    Tap(Pixel(300, 240));
    EXPECT_FALSE(sort.IsExpanded());
    Tap(sort);
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(sort.IsExpanded());
    EXPECT_THAT(choices, ElementsAre(2));
    EXPECT_THAT(clicks, ElementsAre());
}

// The tests and their screenshots are named by width alone, so each size added here needs a width
// of its own.
INSTANTIATE_TEST_SUITE_P(Sizes, PackedScreenTest, testing::Values(Vector2(1280, 720), Vector2(640, 400)),
                         [](const auto& info) { return ToText(info.param.x); });

}  // namespace
