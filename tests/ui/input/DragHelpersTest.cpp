/*
 * Plays touches onto the input helpers and checks which Lua functions they call, in which order
 * and with what values. The handlers made by Noting write a note for each call, and Calls takes
 * the notes collected since it was last asked, so a second check in one test sees new calls only.
 * The last tests look at a helper's effect on the event system's threshold and on a text instead.
 */
#include "engine/base/Settings.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "tests/engine/math/support/Near.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/input/DynamicPixelDragThreshold.h"
#include "ui/input/InputNum.h"
#include "ui/input/LocalMapHandle.h"
#include "ui/input/OnMouseDrag.h"
#include "ui/input/OnlyCollide.h"
#include "ui/input/OnlyDrag.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

using DragHelpersTest = UiFixture;

TEST_F(DragHelpersTest, AnInvisibleSurfacePassesDragsButNotClicks) {
    Expose("back", AddControl<OnlyDrag>({0, 0, 100, 100}));
    // The front surface was added later, so it gets the touch first. With IsPassEvent it hands the
    // drag on to the one behind before calling its own function, hence "end(back)" ahead of
    // "end(front)". The tap stays with the front.
    Expose("front", Attach<OnlyDrag>(Add<OnlyCollide>({0, 0, 100, 100}))).IsPassEvent = true;
    lua.Run(R"(for name, surface in pairs({back = back, front = front}) do
                   surface.m_LuaTable = {name = name}
                   surface.m_OnEndDragFunc, surface.m_OnClickFunc = Noting('end'), Noting('click')
               end)");
    RunFrame();
    Drag({10, 10}, {90, 90});
    Tap({50, 50});
    EXPECT_THAT(Calls(), ElementsAre("end(back)", "end(front)", "click(front)"));
}

TEST_F(DragHelpersTest, AMapTellsTapsPansAndPinchesApart) {
    Expose("map", AddControl<LocalMapHandle>({0, 0, 100, 100}));
    lua.Run(R"(map.m_LuaTable, map.m_OnEndDragFunc = owner, Noting('panned')
               map.m_OnClickFunc = function(_, at) Note('tap', at.x) end
               map.m_OnScaleFunc = function(_, change, middle) Note('pinch', change, middle.x) end)");
    RunFrame();
    Tap({30, 50});
    Drag({10, 10}, {90, 90});
    EXPECT_THAT(Calls(), ElementsAre("tap(30)", "panned(owner)"));

    TouchDown({10, 50}, 0);
    TouchDown({50, 50}, 1);
    // The first move of a pinch reports nothing. It leaves the fingers 50 apart, the next leaves
    // them 80 apart, so the change is 30 and the middle is (10 + 90) / 2 = 50.
    TouchMove({60, 50}, 1);
    TouchMove({90, 50}, 1);
    EXPECT_THAT(Calls(), ElementsAre("pinch(30, 50)"));
}

TEST_F(DragHelpersTest, ADraggedPanelSettlesInsideTheRoot) {
    canvas->SetName("UIManager");
    RunFrame();
    const OnMouseDrag& panel = AddControl<OnMouseDrag>({0, 0, 60, 60});
    RunFrame();
    // A drag of 85 would carry the centre from 30 to 115. The panel is 60 wide, so its centre
    // stops at 100 - 30 = 70.
    Drag({10, 10}, {95, 10});
    EXPECT_THAT(ScreenCentre(panel), IsNear(Vector2(70, 30)));
}

TEST_F(DragHelpersTest, TheThresholdOnlyGrowsWithTheDensity) {
    // Both rounds use the same event system, so the second starts from the 10 that the first one
    // left.
    for (const auto& [dpi, threshold] : {std::pair(120, 10), {480, 30}}) {
        Settings::Set("screen.dpi", dpi);
        Attach<DynamicPixelDragThreshold>(*eventSystem);
        EXPECT_EQ(eventSystem->PixelDragThreshold(), threshold);
    }
}

TEST_F(DragHelpersTest, TheCounterCountsUnitsAndWarns) {
    TextGraphic& text = Add<TextGraphic>({0, 0, 100, 20});
    Expose("counter", Attach<InputNum>(text)).MaxNum = 2;
    lua.Run("counter:OnStrinChanged('你好')");
    EXPECT_EQ(text.GetText(), "2/2");
    // The emoji counts as two units and the other character as one. That makes 3, over the limit
    // of 2, and the count is coloured.
    lua.Run("counter:OnStrinChanged('你😀')");
    EXPECT_EQ(text.GetText(), "<color=#ec7171>3</color>/2");
    lua.Run("counter:OnStrinChanged('')");
    EXPECT_FALSE(text.IsEnabled());
}

}  // namespace
