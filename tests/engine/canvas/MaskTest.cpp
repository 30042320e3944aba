/*
 * Checks where graphics show under stencil, rectangle and soft masks, and how nested canvases and
 * registered clippers behave. Tests build a small tree of images and probe pixels for colour
 * letters; some also count batches or try a raycast. Child rectangles are relative to their
 * parent's lower left corner, so nested offsets must be added up before comparing them with a
 * probe. Content is often far larger than the canvas, which leaves the masks alone to decide where
 * it ends.
 */
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/drawing/CanvasBatcher.h"
#include "engine/canvas/masks/ClipperRegistry.h"
#include "engine/canvas/masks/SoftMask.h"
#include "engine/graphics/BackBuffer.h"
#include "tests/engine/canvas/support/CanvasFixture.h"

using namespace engine;
using namespace test;

namespace {

constexpr Rect kHuge(-200, -200, 500, 500);

using MaskTest = CanvasFixture;

class CountingClipper : public UIBehaviour, public IClipper {
    BRASK_CLASS(CountingClipper, UIBehaviour)

public:
    void PerformClipping() override { ++passes; }

    int passes = 0;
};

void CountingClipper::Describe(ClassBuilder<CountingClipper>&) {}

}  // namespace

TEST_F(MaskTest, StencilMasksNestFollowAlphaAndEndWithTheirObject) {
    Image& outer = AddImage({0, 0, 60, 60}, Color::Blue());
    outer.SetSprite(&MakeSprite({"w ", "ww"}));
    Mask& outerMask = Attach<Mask>(outer);
    Mask& inner = Attach<Mask>(AddImage({20, 20, 60, 60}, Color::White(), &outer));
    inner.SetShowMaskGraphic(false);
    Image& content = AddImage(kHuge, Color::Red(), &inner);
    AddImage({0, -50, 5, 200}, Color::Green(), &outer);
    AddImage({90, 0, 10, 100}, Color(0, 1, 1));
    // The outer sprite is empty in its upper right quarter, from 30 to 60 both ways, so (45, 45)
    // is cut although inner covers it. The cyan strip comes after the masked tree and shows that
    // the stencil no longer applies there.
    EXPECT_EQ(Look({{10, 10}, {25, 25}, {45, 25}, {45, 45}, {70, 25}, {2, 30}, {2, 70}, {95, 50}}), "brrkkgkc");

    outerMask.SetEnabled(false);
    EXPECT_EQ(Look({{45, 45}, {85, 45}, {2, 70}}), "rkg");
    content.SetMaskable(false);
    EXPECT_EQ(Look({{85, 45}}), "r");
}

TEST_F(MaskTest, SiblingMasksShareDrawsAndKeepTheirContentApart) {
    for (const float x : {0.0f, 30.0f, 60.0f}) {
        AddImage({-2, 5, 24, 10}, Color::Red(), &Attach<Mask>(AddImage({x, 0, 20, 20}, Color::Blue())));
    }
    EXPECT_EQ(Look({{10, 10}, {21, 10}, {40, 2}, {79, 10}}), "rkbr");
    // Drawn separately, three masks with a child each would need at least six batches.
    EXPECT_EQ(canvas->Batcher().BatchCount(), 4);

    // This content reaches over the whole canvas, so the red at (10, 10) shows that it stays out
    // of a sibling's mask.
    AddImage(kHuge, Color::Green(), &Attach<Mask>(AddImage({0, 50, 20, 20}, Color::Blue())));
    EXPECT_EQ(Look({{10, 10}, {10, 60}}), "rg");
}

TEST_F(MaskTest, RectangleMasksIntersectFollowTheirRectangleAndCull) {
    RectMask2D& outer = Add<RectMask2D>({10, 10, 50, 50});
    RectMask2D& inner = Add<RectMask2D>({20, 20, 60, 60}, &outer);
    Image& content = AddImage(kHuge, Color::Red(), &inner);
    // On the canvas outer spans 10 to 60 and inner 30 to 90, so only 30 to 60 is left.
    EXPECT_EQ(Look({{29, 40}, {30, 30}, {59, 59}, {60, 40}}), "krrk");
    outer.GetRectTransform()->SetOffsetMax({80, 60});
    EXPECT_EQ(Look({{79, 40}, {80, 40}}), "rk");

    content.GetRectTransform()->SetAnchoredPosition({1000, 0});
    RunFrame();
    EXPECT_EQ(canvas->Batcher().BatchCount(), 0);
}

TEST_F(MaskTest, ACanvasThatOverridesSortingEscapesMasksButNotGroups) {
    Mask& mask = Attach<Mask>(AddImage({0, 0, 10, 10}, Color::Blue()));
    CanvasGroup& group = Attach<CanvasGroup>(mask);
    Canvas& popup = Attach<Canvas>(AddImage({50, 50, 20, 20}, Color::Red(), &mask));
    EXPECT_EQ(Look({{60, 60}}), "k");
    EXPECT_FALSE(popup.GetComponent<Image>()->Raycast({60, 60}, nullptr));
    // This takes the popup out of the mask for drawing and raycasts alike, while the group's alpha
    // still reaches it.
    popup.SetOverrideSorting(true);
    EXPECT_EQ(Look({{60, 60}}), "r");
    EXPECT_TRUE(popup.GetComponent<Image>()->Raycast({60, 60}, nullptr));
    group.SetAlpha(0);
    EXPECT_EQ(Look({{60, 60}}), "k");
}

TEST_F(MaskTest, SoftMasksMultiplyTheAlphaOfTheirGraphics) {
    SoftMask& outer = Attach<SoftMask>(AddImage({0, 40, 80, 60}, {1, 1, 1, 0.5f}));
    SoftMask& inner = Attach<SoftMask>(AddImage({40, 0, 60, 60}, {1, 1, 1, 0.5f}, &outer));
    outer.SetShowMaskGraphic(false);
    inner.SetShowMaskGraphic(false);
    AddImage(kHuge, Color::Red(), &inner);
    AddImage({0, -40, 20, 100}, Color::Green(), &outer);
    EXPECT_EQ(Look({{10, 20}, {30, 70}, {90, 70}}), "kkk");
    // One mask of alpha 0.5 leaves half of 255, about 128; two leave a quarter, about 64.
    EXPECT_NEAR(BackBuffer::ReadPixel(10, 70).g, 128, 3);
    EXPECT_NEAR(BackBuffer::ReadPixel(60, 70).r, 64, 3);
}

TEST_F(MaskTest, ClippersRunOnceAnUpdateWhileRegistered) {
    CountingClipper& clipper = Add<CountingClipper>({});
    ClipperRegistry::Register(clipper);
    // A second registration must not make it run twice in a frame.
    ClipperRegistry::Register(clipper);
    CountingClipper& doomed = Add<CountingClipper>({});
    ClipperRegistry::Register(doomed);
    // It is destroyed while still registered, and the next frame has to cope with that.
    DestroyImmediate(&doomed);
    RunFrame();
    ClipperRegistry::Unregister(clipper);
    RunFrame();
    EXPECT_EQ(clipper.passes, 1);
}
