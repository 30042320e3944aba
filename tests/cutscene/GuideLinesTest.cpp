#include "cutscene/plot/PlotScreenLine.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/canvas/support/CanvasFixture.h"

namespace test {
namespace {

using namespace engine;
using GuideLines = CanvasFixture;

// On the 100 x 100 screen a 2:1 aspect leaves bands of 25 pixels above and below: lines at 25 and 75 from the top,
// which are rows 74 and 24 from the bottom. A 1:2 aspect gives columns at 25 and 75.
TEST_F(GuideLines, TheLinesAreDrawnWhereTheAspectMeetsTheScreen) {
    PlotEditor::PlotScreenLine::Init({2, 1}, Color::Green());
    EXPECT_EQ(Look({{50, 74.5f}, {50, 24.5f}, {50, 50}, {50, 76.5f}, {50, 22.5f}}), "ggkkk");
    PlotEditor::PlotScreenLine::line->SetData({1, 2}, Color::Red());
    EXPECT_EQ(Look({{25.5f, 50}, {75.5f, 50}, {50, 74.5f}, {23.5f, 50}}), "rrkk");
    PlotEditor::PlotScreenLine::line->SetData({1, 1}, Color::Red());
    EXPECT_EQ(Look({{25.5f, 50}, {75.5f, 50}}), "kk") << "the screen's own aspect needs no lines";
}

}  // namespace
}  // namespace test
