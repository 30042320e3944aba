/*
 * Checks how panels, backgrounds and the canvas scaler adapt to a notch and to the shape of the
 * screen. The notch's width comes from the Android activity, from a list of device models or from
 * a Lua function, depending on the test. Components are filled in while their object is inactive,
 * because they read their fields when they wake. Display sizes are then changed between frames to
 * see what follows the screen and what must stay put.
 */
#include "engine/base/Settings.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/device/Host.h"
#include "lua/GlobalLua.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/screen/AdapterMgr.h"
#include "ui/screen/AdapterUIBg.h"
#include "ui/screen/UIAdapter.h"
#include "ui/screen/UIAdapterUtil.h"

using namespace engine;
using namespace test;
using namespace ResolutionAdapter;

namespace {

class AdaptersTest : public UiFixture {
protected:
    /// It wakes after `author` has filled it in.
    template <class T>
    RectTransform& AddAuthored(const std::function<void(T&)>& author) {
        RectTransform& rect = AddRect({30, 30, 40, 40});
        rect.GetGameObject()->SetActive(false);
        author(Attach<T>(rect));
        rect.GetGameObject()->SetActive(true);
        return rect;
    }
};

TEST_F(AdaptersTest, ANotchMovesPanelsInwardsOnce) {
    Host::DefineActivity().Define("getScreenOffset", [] { return 10; });
    using enum UIAdapter::AdapterType;
    // The panel starts at x 30 to 70 and the notch is 10. Left moves by 10 + 1 to 41 and Right by
    // -(10 + 2) to 18. Lower rises by its margin of 3 alone, and Center loses 10 on both sides,
    // leaving x 40 to 60.
    const std::pair<UIAdapter::AdapterType, Rect> cases[] = {
        {Left, {41, 30, 40, 40}}, {Right, {18, 30, 40, 40}}, {Lower, {30, 33, 40, 40}}, {Center, {40, 30, 20, 40}}};
    for (const auto& expected : cases) {
        const RectTransform& panel = AddAuthored<UIAdapter>([&](UIAdapter& adapter) {
            adapter.m_adapterType = expected.first;
            adapter.m_leftMargin = 1;
            adapter.m_rightMargin = 2;
            adapter.m_LowerMargin = 3;
        });
        // The same rectangle is expected at both sizes, since a new display size must not add the
        // shift a second time.
        for (const int width : {50, 200}) {
            Screen::SetDisplaySize(width, 100);
            RunFrame();
            EXPECT_EQ(Rect::FromMinMax(panel.OffsetMin(), panel.OffsetMax()), expected.second);
        }
    }
}

TEST_F(AdaptersTest, AnUnknownNotchIsAskedForUntilItIsKnown) {
    Settings::Set("device.model", "Something");
    // Nothing can answer yet. The 0 given here must not be remembered, or the Lua function below
    // would never be asked.
    EXPECT_EQ(UIAdapterUtil::GetAndroidOffset(), 0);

    GameObject::Create()->AddComponent<BraskClient::GlobalLua>();
    lua.Run("BraskManager = {getAndroidOffset = function(model) asked = (asked or 0) + 1; return #model end}");
    // The Lua function returns the length of the model's name, 9 for "Something". The second
    // request is met without asking again.
    EXPECT_EQ(UIAdapterUtil::GetAndroidOffset(), 9);
    EXPECT_EQ(UIAdapterUtil::GetAndroidOffset(), 9);
    EXPECT_EQ(lua.Eval<int>("asked"), 1);
}

TEST(UIAdapterUtilTest, TheFirstListedModelCountsBeforeTheScriptsRun) {
    // Without the UI fixture there is no Lua host here, so the offset has to come from the C++
    // side.
    const test::FreshScene fresh;
    Settings::Set("device.model", "Nokia X5 PAFM00");
    EXPECT_EQ(UIAdapterUtil::GetAndroidOffset(), 100);
}

TEST_F(AdaptersTest, TheCanvasFollowsTheScreenAndBackgroundsCoverIt) {
    CanvasScaler& scaler = Attach<CanvasScaler>(*canvas);
    scaler.SetReferenceResolution({1920, 1080});
    Screen::SetDisplaySize(240, 108);
    // This background wakes before there is a manager and has to pick up its scale in the frames
    // that follow.
    const RectTransform& early = AddAuthored<AdapterUIBg>([](AdapterUIBg&) {});
    const AdapterMgr& manager = Attach<AdapterMgr>(*canvas);
    RunFramesFor(0.1);
    // 240 x 108 is wider than 1920 x 1080, so the height decides: 1080 / 108 = 10, and the canvas
    // is 2400 wide. 192 x 120 is narrower, so there the width decides and the match becomes 0.
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 1);
    EXPECT_FLOAT_EQ(early.LocalScale().x, 2400.0f / 2340);

    Screen::SetDisplaySize(192, 120);
    RunFrame();
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 0);
    EXPECT_FLOAT_EQ(manager.m_Scale, 2400.0f / 2340);
    const RectTransform& sized = AddAuthored<AdapterUIBg>([](AdapterUIBg& background) {
        background.m_Size = {1920, 1000};
        background.m_bChangeSizeDelta = true;
    });
    // The canvas is now 1920 x 1200. Covering it from a size of 1920 x 1000 takes the larger of 1
    // and 1.2, and the rectangle of 40 x 40 grows to 48 x 48.
    EXPECT_THAT(sized.SizeDelta(), IsNear(Vector2(48, 48)));
}

}  // namespace
