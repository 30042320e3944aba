/*
 * Checks the arithmetic that links anchors, offsets, positions and sizes, then the canvas scaling
 * and screen mapping built on it. Only the last resize in the scaler test waits for a frame; the
 * other expectations follow their setters directly, so rectangles must be up to date at once.
 * AddRect places a rectangle from its parent's lower left corner, while local positions count from
 * the parent's pivot, which for the canvas is its centre.
 */
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"

using namespace engine;
using namespace test;

using RectTransformTest = CanvasFixture;

TEST_F(RectTransformTest, LocalAndAnchoredPositionAreOneValue) {
    RectTransform& rect = AddRect({10, 20, 30, 40});
    // The rectangle's centre is (10 + 15, 20 + 20) from the canvas corner. Seen from the canvas
    // centre at (50, 50) that is (-25, -10).
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(25, 40));
    EXPECT_EQ(rect.LocalPosition(), Vector3(-25, -10, 0));
    rect.SetLocalPosition({0, 0, 5});
    EXPECT_EQ(rect.AnchoredPosition3D(), Vector3(50, 50, 5));
    rect.SetPosition({15, 20, 0});
    EXPECT_EQ(rect.OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(rect.WorldCorners()[0], Vector3(0, 0, 0));
    EXPECT_EQ(rect.WorldCorners()[2], Vector3(30, 40, 0));
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsAtOnceEvenWhileInactive) {
    RectTransform& panel = AddRect({0, 0, 50, 50});
    RectTransform& stretched = AddRect({}, &panel);
    stretched.SetAnchorMax({1, 1});
    stretched.SetOffsets({5, 5}, {-5, -5});
    RectTransform& corner = AddRect({}, &stretched);
    corner.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 2, 10);
    corner.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 3, 10);

    panel.GetGameObject()->SetActive(false);
    panel.SetOffsetMax({90, 70});
    // The panel is now 90 x 70, and 5 off each side leaves 80 x 60, up to (85, 65). Insets of 2
    // and 3 from there put the corner's upper right at (83, 62).
    EXPECT_EQ(stretched.GetRect().Size(), Vector2(80, 60));
    EXPECT_EQ(corner.WorldCorners()[2], Vector3(83, 62, 0));
    stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 20);
    // SizeDelta is the size less the span between the anchors: 20 - 90 is -70.
    EXPECT_EQ(stretched.SizeDelta(), Vector2(-70, -10));
}

TEST_F(RectTransformTest, ReparentingKeepsEitherTheWorldOrTheAnchoredPosition) {
    RectTransform& panel = AddRect({40, 40, 50, 50});
    RectTransform& stays = AddRect({0, 0, 10, 10});
    RectTransform& follows = AddRect({0, 0, 10, 10});
    stays.SetParent(&panel, true);
    follows.SetParent(&panel, false);
    // Its centre stays at 5 in the world, which is -35 from the panel's edge at 40. The other
    // keeps its 5 and so moves to 45.
    EXPECT_EQ(stays.AnchoredPosition(), Vector2(-35, -35));
    EXPECT_EQ(follows.Position(), Vector3(45, 45, 0));
}

TEST_F(RectTransformTest, ACopyOfATemplateIsLaidOutInItsNewParent) {
    PackedContent content({{"Bar.prefab", R"({
        "components": {"RectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 20]}},
        "children": [{"name": "Close", "components": {"RectTransform":
            {"anchorMin": [1, 0], "anchorMax": [1, 1], "anchoredPosition": [-10, 0], "sizeDelta": [20, 0]}}}]})"}});
    const Handle<GameObject> bar = Instantiate(&content.Load<GameObject>("Bar.prefab"), canvas->GetTransform());
    // A copy of the placed bar must match the one made from the prefab. The bar takes the top 20
    // units, and the button in it has its centre 10 from the right edge, hence 80 to 100 both
    // ways.
    for (const Handle<GameObject> copy : {bar, Instantiate(bar, canvas->GetTransform())}) {
        const RectTransform& close = *copy->GetTransform()->Find("Close").As<RectTransform>();
        EXPECT_EQ(close.WorldCorners()[0], Vector3(80, 80, 0));
        EXPECT_EQ(close.WorldCorners()[2], Vector3(100, 100, 0));
    }
}

TEST_F(RectTransformTest, TheScalerSizesTheCanvasFromTheScreen) {
    using Match = CanvasScaler::ScreenMatchMode;
    CanvasScaler& scaler = Attach<CanvasScaler>(*canvas);
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({100, 100});
    Screen::SetDisplaySize(400, 100);
    // The screen is 4 times the reference in width and equal to it in height. A match of 0.5 gives
    // 2, the square root of 4 x 1, and not the mean of 2.5. Shrink takes the larger ratio, Expand
    // the smaller.
    const std::tuple<Match, float, float> cases[] = {{Match::MatchWidthOrHeight, 0, 4},
                                                     {Match::MatchWidthOrHeight, 0.5f, 2},
                                                     {Match::MatchWidthOrHeight, 1, 1},
                                                     {Match::Shrink, 0, 4},
                                                     {Match::Expand, 0, 1}};
    for (const auto& [mode, match, scale] : cases) {
        scaler.SetScreenMatchMode(mode);
        scaler.SetMatchWidthOrHeight(match);
        EXPECT_THAT(canvas->GetRectTransform()->GetRect().Size(), IsNear(Vector2(400, 100) / scale));
        EXPECT_THAT(canvas->GetRectTransform()->WorldCorners()[2], IsNear(Vector3(400, 100, 0)));
    }
    // Expand is still set from the last case, so the smaller of 200 / 100 and 300 / 100 counts.
    Screen::SetDisplaySize(200, 300);
    RunFrame();
    EXPECT_EQ(canvas->ScaleFactor(), 2);
}

TEST_F(RectTransformTest, ScreenPointsMapThroughTheCanvasCamera) {
    const Handle<Camera> camera = GameObject::Create()->AddComponent<Camera>();
    camera->GetTransform()->SetPositionAndRotation({3, 4, 5}, Quaternion::Euler(20, 70, 0));
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetScaleFactor(2);
    RectTransform& rect = AddRect({10, 10, 20, 20});
    // The same numbers must hold without a camera and with a turned one. At factor 2 the rectangle
    // covers pixels 20 to 60 around 40, so (50, 30) is 10 pixels off the centre each way, or 5
    // units.
    for (const Handle<Camera> eye : {Handle<Camera>(), camera}) {
        canvas->SetWorldCamera(eye);
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {50, 30}, eye, local));
        EXPECT_THAT(local, IsNear(Vector2(5, -5), 0.02f));
        EXPECT_THAT(RectTransformUtility::WorldToScreenPoint(eye, rect.WorldCorners()[2]),
                    IsNear(Vector2(60, 60), 0.02f));
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {59, 21}, eye));
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {61, 21}, eye));
    }
    rect.SetLocalScale(Vector3::Zero());
    // (40, 40) is the rectangle's centre, yet scaled to nothing it must not contain even that.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {40, 40}, camera));
}
