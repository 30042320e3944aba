/*
 * Checks the colours of the editor's action bars and the store behind its settings. Each Set
 * writes its value as text into one static dictionary, and the typed getters parse that text back,
 * so a value set as an int can also be read as a string.
 */
#include <gtest/gtest.h>

#include "skill/editor/ActionColorSet.h"
#include "skill/editor/UserGlobalSetting.h"
#include "tests/engine/scene/support/FreshScene.h"

using namespace engine;
using namespace SkillsEditor::Framework;

namespace {

// Compares each channel within 1e-6, because the expected colours come from float products and
// quotients that need not agree to the last bit.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

TEST(SkillEditorColors, SetsAreScaledGreysAndYellowsAndAFrameBarIsATracksColour) {
    const test::FreshScene fresh;
    const Color yellow(1, 235 / 255.0f, 4 / 255.0f, 1);
    const ActionColorSet set;
    // The scale reaches alpha too and nothing clamps it: grey 0.5 with alpha 1, taken 1.5 times,
    // gives 0.75 and 1.5.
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

TEST(SkillEditorSettings, ValuesComeBackAsTheyWereSetAndMissingOnesAsZero) {
    const test::FreshScene fresh;
    UserGlobalSetting::Set("count", 3);
    UserGlobalSetting::Set("rate", 0.1f);
    UserGlobalSetting::Set("where", Vector3(1, 2.5f, 0));
    UserGlobalSetting::Set("size", Vector2(-1, 1e-8f));
    UserGlobalSetting::Set("empty", std::string());
    EXPECT_EQ(UserGlobalSetting::GetInt("count"), 3);
    EXPECT_EQ(UserGlobalSetting::GetFloat("rate"), 0.1f);
    // The stored text is short yet reads back as exactly the same float.
    EXPECT_EQ(UserGlobalSetting::_dic.at("rate"), "0.1");
    EXPECT_EQ(UserGlobalSetting::_dic.at("where"), "1,2.5,0");
    EXPECT_EQ(UserGlobalSetting::GetVector3("where"), Vector3(1, 2.5f, 0));
    EXPECT_EQ(UserGlobalSetting::GetVector2("size"), Vector2(-1, 1e-8f));
    EXPECT_EQ(UserGlobalSetting::GetFloat("missing"), 0.0f);
    // An empty text counts as no value: zero as a number, nullopt as a string.
    EXPECT_EQ(UserGlobalSetting::GetInt("empty"), 0);
    EXPECT_EQ(UserGlobalSetting::GetString("empty"), std::nullopt);
    EXPECT_EQ(UserGlobalSetting::GetString("count"), "3");
    EXPECT_EQ(UserGlobalSetting::GetVector3("missing"), Vector3());
    // Replaces the 3 stored earlier. Text that is present but not a number throws, while a missing
    // or empty entry gives zero.
    UserGlobalSetting::Set("count", std::string("three"));
    EXPECT_THROW(UserGlobalSetting::GetInt("count"), std::invalid_argument);
}

}  // namespace
