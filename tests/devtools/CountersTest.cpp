/*
 * Checks a usage reporter and a frame rate label. The reporter tests join arguments, then send two
 * reports that fail and wait in real time until their objects are gone. The label test feeds
 * frames of a fixed length and reads back the text and colour.
 */
#include "devtools/report/OskraReporter.h"
#include "devtools/stats/TRFPS.h"

#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/canvas/support/CanvasFixture.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

TEST(OskraReporterTest, ArgumentsAreJoinedWithoutATrailingSeparator) {
    const test::FreshScene fresh;
    const struct {
        std::vector<std::string> args;
        std::string joined;
    } rows[] = {
        {{"a", "3", ""}, "a|3|"},
        {{}, ""},
        {{"only"}, "only"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Oskra::Tools::OskraReporter::JoinArguments(row.args), row.joined);
    }
}

TEST(OskraReporterTest, AFailedReportIsLoggedAndEachReportRemovesItsOwnObject) {
    const test::FreshScene fresh;
    const test::LogCapture log;
    Oskra::Tools::OskraReporter::SendToolReporter("first", {});
    Oskra::Tools::OskraReporter::SendToolReporter("second", {});
    // Both objects exist at once right after sending, so the reports do not share one; the log is
    // read after both have finished and gone.
    EXPECT_EQ(FindObjectsOfType<Oskra::Tools::OskraReporter>().size(), 2u);
    test::RunRealFramesUntil([] { return FindObjectsOfType<Oskra::Tools::OskraReporter>().empty(); });
    EXPECT_TRUE(log.Contains("Send Oskra first Report Error.Error Message:")) << log.Text();
    EXPECT_TRUE(log.Contains("Send Oskra second Report Error.Error Message:"));
}

class TRFPSTest : public test::CanvasFixture {};

TEST_F(TRFPSTest, TheLabelShowsTheRateInTheColourOfTheFirstThresholdReached) {
    TextGraphic& text = Add<TextGraphic>({0, 0, 100, 20});
    BraskClient::TRFPS& label = Attach<BraskClient::TRFPS>(text);
    label.Text = &text;
    // Thresholds and colours pair up by index and are tried from the front, so they must fall: 32
    // misses 50, reaches 30 and turns green. With 0 in front, all three rates would be red.
    label.Threshold = {50, 30, 0};
    label.Colors = {Color::Red(), Color::Green(), Color::Blue()};
    const struct {
        double step;
        const char* shown;
        Color color;
    } rows[] = {{1.0 / 64, "64", Color::Red()}, {1.0 / 32, "32", Color::Green()}, {1.0 / 16, "16", Color::Blue()}};
    for (const auto& row : rows) {
        // The steps are powers of two, so their sums carry no rounding. Even the shortest, 1 / 64
        // s, adds up to 0.625 s over 40 frames, enough for the label to refresh.
        for (int frame = 0; frame < 40; ++frame) {
            FrameLoop::RunFrame(row.step);
        }
        EXPECT_EQ(text.GetText(), row.shown);
        EXPECT_EQ(text.GetColor(), row.color);
    }
}

}  // namespace
