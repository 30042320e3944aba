/*
 * Tests reading and writing colours as HTML, conversion to HSV and to linear light, and gradients
 * whose colour and alpha keys are independent.
 */
#include "engine/math/Gradient.h"
#include "tests/engine/math/support/Near.h"

namespace engine {
namespace {

TEST(Color, ReadsAndWritesHtml) {
    const std::pair<const char*, const char*> cases[] = {{"#1aF", "11AAFFFF"},
                                                         {"#1aF8", "11AAFF88"},
                                                         {"#01fe80", "01FE80FF"},
                                                         {"#01fe807f", "01FE807F"},
                                                         {"Orange", "FFA500FF"}};
    for (const auto& [text, digits] : cases) {
        EXPECT_EQ(Color::ParseHtml(text).value().ToHtmlRGBA(), digits);
    }
    // Only 3, 4, 6 or 8 hex digits after the # or a known name are accepted. "#-10000" has the
    // right length but holds a sign, which a general number parser might let through.
    for (const char* text : {"", "#", "#12", "#12345", "#1234567", "#-10000", "#12345g", "ff0000", "reddish"}) {
        EXPECT_FALSE(Color::ParseHtml(text)) << text;
    }
    // Channels are clamped before they are written: 2 becomes FF, while -1 and NaN become 00.
    EXPECT_EQ(Color(2, -1, Mathf::kNaN).ToHtmlRGB(), "FF0000");
}

TEST(Color, ConvertsToHsvAndBack) {
    // Hue is a fraction of a full turn, so 30 degrees is 1 / 12, and a hue just below red is 11 /
    // 12 rather than negative. Grey has hue 0. A value above 1 survives both ways.
    const std::pair<Color, Vector3> cases[] = {{{1, 0.5f, 0}, {1 / 12.0f, 1, 1}},
                                               {{0.4f, 0.8f, 0.6f}, {5 / 12.0f, 0.5f, 0.8f}},
                                               {{0, 0, 2}, {2 / 3.0f, 1, 2}},
                                               {{1, 0, 0.5f}, {11 / 12.0f, 1, 1}},
                                               {Color::Gray(), {0, 0, 0.5f}}};
    for (const auto& [color, hsv] : cases) {
        Vector3 found;
        Color::RGBToHSV(color, found.x, found.y, found.z);
        EXPECT_THAT(found, IsNear(hsv));
        EXPECT_THAT(Color::HSVToRGB(hsv.x, hsv.y, hsv.z), IsNear(color));
    }
}

TEST(Color, GammaLeavesAlphaAlone) {
    const Color gamma(0.5f, 0.02f, 1, 0.5f);
    EXPECT_THAT(gamma.Linear(), IsNear(Color(0.21404f, 0.00155f, 1, 0.5f), 1e-4f));
    EXPECT_THAT(gamma.Linear().Gamma(), IsNear(gamma, 1e-5f));
}

TEST(Gradient, BlendsColourAndAlphaApart) {
    Gradient gradient;
    EXPECT_EQ(gradient.Evaluate(0.5f), Color::White());
    // The colour keys are given out of order and must be sorted. At 0.5 the colour is a quarter of
    // the way from red at 0.4 to blue at 0.8, while alpha is halfway between its own keys. In
    // Fixed mode the next key counts, which is blue.
    gradient.SetKeys({{Color::Blue(), 0.8f}, {Color::Red(), 0.4f}}, {{0, 0}, {1, 1}});
    EXPECT_THAT(gradient.Evaluate(0.1f), IsNear(Color(1, 0, 0, 0.1f)));
    EXPECT_THAT(gradient.Evaluate(0.5f), IsNear(Color(0.75f, 0, 0.25f, 0.5f)));
    EXPECT_THAT(gradient.Evaluate(7), IsNear(Color::Blue()));
    gradient.mode = GradientMode::Fixed;
    EXPECT_THAT(gradient.Evaluate(0.5f), IsNear(Color::Blue()));
}

}  // namespace
}  // namespace engine
