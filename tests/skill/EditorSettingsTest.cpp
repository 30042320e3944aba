#include <gtest/gtest.h>

#include "skill/editor/ActionColorSet.h"

using namespace engine;
using namespace SkillsEditor::Framework;

namespace {

void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

TEST(SkillEditorColors, SetsAreScaledGreysAndYellowsAndAFrameBarIsATracksColour) {
    const Color yellow(1, 235 / 255.0f, 4 / 255.0f, 1);
    const ActionColorSet set;
    ExpectColor(set.normal, {0.75f, 0.75f, 0.75f, 1.5f}, "normal");
    ExpectColor(set.normalSelected, yellow, "normalSelected");
    ExpectColor(set.preview, {0.6f, 0.6f * 235 / 255, 0.6f * 4 / 255, 0.6f}, "preview");
    ExpectColor(set.previewSelected, yellow, "previewSelected");
    ExpectColor(set.disabled, {0.25f, 0.25f, 0.25f, 0.5f}, "disabled");
    ExpectColor(set.disabledSelected, {0.5f, 0, 0, 0.5f}, "disabledSelected");
    const ActionColorFrameBar bar("any");
    ExpectColor(bar.normal, {0, 0.7019608f, 0.54901963f, 1}, "bar");
    ExpectColor(bar.disabled, set.disabled, "bar disabled");
}

}  // namespace
