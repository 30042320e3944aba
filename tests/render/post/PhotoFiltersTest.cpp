/*
 * Checks the photo filters by filling the picture with one known colour and comparing the rendered
 * pixels with values worked out by hand. Effect<>() switches a filter's settings on in the volume,
 * RunFrame draws with them, and Pixel reads the result. Settings stay in the profile between
 * frames, with the values they were given, so a test that tries several looks has to switch off
 * the earlier ones itself.
 */
#include "engine/scene/GameObject.h"
#include "render/post/filters/PhotoFilters.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PostStage.h"

#include <cmath>

namespace {

using namespace engine;
using namespace PostProcessing;
using test::LooksLike;

// Each filter works on the encoded picture, so the expected values below are worked out on these sRGB numbers.
constexpr Color kMark = {0.8f, 0.5f, 0.2f};
// Its luminance, by Rec. 709 weights.
constexpr float kLuma = 0.2126f * 0.8f + 0.7152f * 0.5f + 0.0722f * 0.2f;

Color Grey(float value) {
    return {value, value, value};
}

// Halfway between the value and its smoothstep, which darkens the low values, brightens the high
// ones and leaves 0.5 alone. For 0.8 the smoothstep is 0.64 * 1.4 = 0.896, so the result is 0.848;
// for 0.2 it is 0.152.
float SCurve(float value) {
    return 0.5f * (value + value * value * (3 - 2 * value));
}

class PhotoFiltersTest : public test::FreshSceneTest, public test::PostStage {
protected:
    // One colour covers the whole 64 by 64 picture, so the pixel in the middle is enough to judge
    // a filter by.
    PhotoFiltersTest() { AddQuad({0, 0, 64, 64}, Solid(kMark)); }

    /// Every filter's settings in the volume, switched off.
    void SwitchAllOff() {
        // Only the enabled flag changes. Strengths and weights set by an earlier look are still
        // there when the filter is switched on again.
        for (const Handle<PostProcessEffectSettings>& settings : Volume().profile()->settings) {
            settings->enabled.Override(false);
        }
    }
};

TEST_F(PhotoFiltersTest, EachFilterChangesThePictureAsItsShaderSays) {
    const struct {
        const char* name;
        std::function<void(PhotoFiltersTest&)> setUp;
        Color centre;
    } kFilters[] = {
        {"tone grayscale", [](PhotoFiltersTest& t) { t.Effect<ToneGrayscale>(); }, Grey(kLuma)},
        {"tone grayscale, half strength",
         [](PhotoFiltersTest& t) { t.Effect<ToneGrayscale>().strength.Override(0.5f); },
         {(0.8f + kLuma) / 2, (0.5f + kLuma) / 2, (0.2f + kLuma) / 2}},
        {"filmic grayscale above ground",
         [](PhotoFiltersTest& t) { t.Effect<FilmicGrayscale>().noiseWeight.Override(0); }, Grey(kLuma)},
        {"filmic grayscale below ground",
         [](PhotoFiltersTest& t) {
             // The luminance of the mark is about 0.542. Four fifths of it is 0.434, and squared
             // that is 0.188.
             FilmicGrayscale& grey = t.Effect<FilmicGrayscale>();
             grey.noiseWeight.Override(0);
             grey.overOrUnderground.Override(1);
         },
         // Four fifths of the luminance, squared by the power.
         Grey(0.8f * kLuma * 0.8f * kLuma)},
        {"pencil sketch, on a stroke here",
         [](PhotoFiltersTest& t) { t.Effect<PencilSketch>().PencilSketchIntensity.Override(1); },
         Grey(0.55f + 0.45f * kLuma)},
        {"filmic filter",
         [](PhotoFiltersTest& t) { t.Effect<FilmicFilter>(); },
         {SCurve(0.8f), SCurve(0.5f), SCurve(0.2f)}},
        {"warm tone", [](PhotoFiltersTest& t) { t.Effect<WarmToneFilter>(); }, {0.9f, 0.5f, 0.17f}},
        {"cool tone", [](PhotoFiltersTest& t) { t.Effect<CoolToneFilter>(); }, {0.68f, 0.5f, 0.24f}},
        {"tone grayscale and warm tone",
         [](PhotoFiltersTest& t) {
             // An earlier row left the strength at 0.5, so it has to be set back to 1. The grey
             // comes first and the warm tone colours it: red is 0.542 * 1.1 + 0.02 = 0.616 and
             // blue 0.542 * 0.85 = 0.461. The other way round the result would be plain grey.
             t.Effect<ToneGrayscale>().strength.Override(1);
             t.Effect<WarmToneFilter>();
         },
         {kLuma * 1.1f + 0.02f, kLuma, kLuma * 0.85f}},
    };
    for (const auto& filter : kFilters) {
        SCOPED_TRACE(filter.name);
        filter.setUp(*this);
        RunFrame();
        EXPECT_THAT(Pixel(32, 32), LooksLike(filter.centre, 3));
        SwitchAllOff();
        RunFrame();
        // The mark has to come back before the next row, or that row would be judged with this
        // filter still in the picture.
        EXPECT_THAT(Pixel(32, 32), LooksLike(kMark, 3));
    }
}

TEST_F(PhotoFiltersTest, AFilterSnapsToAVolumeOfAnyWeight) {
    // Ordinary blending would move the strength only 0.3 of the way towards 0.5. A snapping filter
    // takes the volume's value whole.
    Volume().weight = 0.3f;
    Effect<ToneGrayscale>().strength.Override(0.5f);
    RunFrame();
    EXPECT_FLOAT_EQ(Blended<ToneGrayscale>().strength.value, 0.5f);
    EXPECT_THAT(Pixel(32, 32), LooksLike({(0.8f + kLuma) / 2, (0.5f + kLuma) / 2, (0.2f + kLuma) / 2}, 3));
}

TEST_F(PhotoFiltersTest, GrayscalesLeaveEqualChannelsAndTheirTexturesShow) {
    // The grain darkens some pixels and leaves the rest at the luminance; the pencil's strokes cross white paper.
    const struct {
        const char* name;
        bool pencil;
        float plain;
    } kLooks[] = {{"grain", false, kLuma}, {"grain under pencil", true, 1}};
    for (const auto& look : kLooks) {
        SCOPED_TRACE(look.name);
        // The noise weight is left alone here, unlike in the table of filters, because the grain
        // is what this test looks for.
        Effect<FilmicGrayscale>();
        if (look.pencil) {
            Effect<PencilSketch>().PencilSketchIntensity.Override(1);
        }
        RunFrame();
        Screenshot(look.pencil ? "post-photo-pencil" : "post-photo-grain");
        int darker = 0;
        int plain = 0;
        for (int y = 2; y < 62; ++y) {
            for (int x = 2; x < 62; ++x) {
                const Color pixel = Pixel(x, y);
                // The allowance is one and a half steps of an 8-bit channel, so rounding may part
                // the channels by one step but a tint fails.
                ASSERT_NEAR(pixel.r, pixel.g, 1.5f / 255) << x << " " << y;
                ASSERT_NEAR(pixel.g, pixel.b, 1.5f / 255) << x << " " << y;
                // The two counts cannot overlap: a pixel is darker from more than 3 steps below
                // the plain value, and plain within 2 steps of it. More than half of the 3600
                // pixels must be plain.
                darker += pixel.r < look.plain - 3.0f / 255 ? 1 : 0;
                plain += std::abs(pixel.r - look.plain) < 2.0f / 255 ? 1 : 0;
            }
        }
        EXPECT_GT(darker, 30);
        EXPECT_GT(plain, 60 * 60 / 2);
    }
}

TEST_F(PhotoFiltersTest, TheFilmAndWarmLooksDarkenTheCorners) {
    for (const bool warm : {false, true}) {
        SCOPED_TRACE(warm);
        // Without this the film look of the first round would still be on under the warm one.
        SwitchAllOff();
        if (warm) {
            Effect<WarmToneFilter>();
        } else {
            Effect<FilmicFilter>();
        }
        RunFrame();
        Screenshot(warm ? "post-photo-warm" : "post-photo-filmic");
        // Both looks leave the mark's green at 0.5 in the middle, so a lower green in the corner
        // is the darkening alone: below 0.3 for the warm look and 0.35 for the film.
        EXPECT_LT(Pixel(0, 0).g, Pixel(32, 32).g * (warm ? 0.6f : 0.7f));
    }
}

}  // namespace
