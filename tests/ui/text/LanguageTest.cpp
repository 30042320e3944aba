/*
 * Checks how the language code in a file in the user data folder chooses the fonts, text styles
 * and glyphs. LanguageMgr reads that file once per object, so the tests make a new one, or assign
 * a blank one to the shared instance, after writing the file. Loading a manifest then makes
 * FontMgr take the set of the current language. The sets here give each entry its own scale, so a
 * scale is enough to tell which set and entry was used.
 */
#include "assets/AssetHooks.h"
#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/text/Font.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/text/BmpText.h"
#include "ui/text/FontMgr.h"
#include "ui/text/LanguageMgr.h"
#include "ui/text/LanguageStyles.h"
#include "ui/text/UIText.h"

using namespace engine;
using namespace BraskEngine;
using namespace test;

namespace {

std::string LanguageFile() {
    return BraskClient::Define::UserDataPath() + "/langugae.txt";
}

TEST(LanguageMgrTest, TheFileDecidesAndIsWrittenOnlyWhenMissing) {
    const test::FreshScene fresh;
    const TestApplication application;
    // There is no file yet, so one is written with the short code "cn", while the call with true
    // returns the longer form "zh-cn".
    EXPECT_EQ(LanguageMgr().GetCurlanguage(true), "zh-cn");
    EXPECT_EQ(Files::Read(LanguageFile()), "cn");

    Files::Write(LanguageFile(), "xx");
    // An unknown code counts as "en", but the file keeps what it held.
    EXPECT_EQ(LanguageMgr().GetCurlanguage(), "en");
    EXPECT_EQ(Files::Read(LanguageFile()), "xx");

    // The first code is the language in use and the second the one whose resources are present.
    // They differ here, so the resources count as incomplete.
    Files::Write(LanguageFile(), "tw|cn");
    LanguageMgr languages;
    EXPECT_EQ(languages.GetCurlanguage(), "tw");
    EXPECT_EQ(languages.GetLanguageForPlatForm(), "zh-zh");
    EXPECT_FALSE(languages.CheckResLanguageComplete());
    // This makes "tw" the resource language, which is why the change to "kr" is then written as
    // "kr|tw".
    languages.UpdateCurReslanguage();
    languages.SetCurlanguage("kr");
    EXPECT_EQ(Files::Read(LanguageFile()), "kr|tw");
    EXPECT_EQ(languages.GetCurLangMask(), 32);
}

// The English set has an entry 0 with a scale of 2 and no font, and an entry 1 with a font and a
// scale of 3.
class FontsTest : public UiFixture {
protected:
    FontsTest()
        : UiFixture({{"Fonts/FontLangAsset_en.asset",
                      R"({"class": "FontLangAsset", "fontList": [{"fontScale": 2},
                                                                 {"font": "builtin:DefaultFont", "fontScale": 3}]})"}}) {
    }

    FontMgr& fonts = FontMgr::Instance();
};

TEST_F(FontsTest, EachManifestLoadsTheSetOfTheLanguageInTheFile) {
    EXPECT_EQ(Add<UIText>({0, 0, 10, 10}).GetFont(), &Font::Default());

    Files::Write(LanguageFile(), "en");
    // The shared manager has already settled on a language, so it is replaced to have the file
    // read again by the next manifest.
    LanguageMgr::Instance() = {};
    assets->LoadManifest();
    EXPECT_EQ(fonts.getFontByIndex(FontType::Font1Hei), &Font::Default());
    EXPECT_EQ(fonts.getFontScaleByType(FontType::Font2Song), 2);
}

TEST_F(FontsTest, ASetSurvivesARepairAndComesBackWholeAfterClearing) {
    LanguageMgr::Instance().SetCurlanguage("en");
    AssetHooks::Updates::GetRepairing = [] { return true; };
    fonts.Clear();
    // While a repair runs no set is loaded after clearing. The scale falls back to 1, which
    // neither entry of the set has.
    EXPECT_EQ(fonts.getFontScaleByType(FontType::DefaultFont), 1);

    // The hook is static and would outlast this test if it were not emptied.
    AssetHooks::Updates::GetRepairing = {};
    // Two rounds, to show that a set loaded again after clearing can itself be cleared and loaded
    // once more.
    for (int round = 0; round < 2; ++round) {
        fonts.Clear();
        EXPECT_EQ(fonts.getFontScaleByType(FontType::Font1Hei), 3);
    }
}

TEST_F(FontsTest, StylesAndBitmapGlyphsFollowTheLanguage) {
    LanguageMgr::Instance().SetCurlanguage("tw");
    BmpText& text = Add<BmpText>({0, 0, 100, 100});
    // The styles are added while the object is inactive, so that the text and all of them wake
    // together. Only those for "tw" take effect: the size is 30 and not 40.
    text.GetGameObject()->SetActive(false);
    Attach<TextSizeTw>(text).size = 30;
    Attach<TextSizeEn>(text).size = 40;
    Attach<TextSpacingTw>(text).space = 2;
    text.GetGameObject()->SetActive(true);
    EXPECT_EQ(text.FontSize(), 30);
    EXPECT_EQ(text.LineSpacing(), 2);

    text.SetFont(&Font::Default());
    text.SetText("一1");
    RunFrame();
    const auto vertices = text.CachedTextGenerator().Vertices();
    // Each character has four vertices, so 3 and 7 are the last corners of the two characters. The
    // Chinese one is drawn with the glyph 1000 code points further on, and the digit with its own.
    EXPECT_EQ(vertices[3].uv0, Font::Default().GetGlyph(U'一' + 1000, 30, FontStyle::Normal).uv.Min());
    EXPECT_EQ(vertices[7].uv0, Font::Default().GetGlyph(U'1', 30, FontStyle::Normal).uv.Min());
}

// Unlike the fixture above, this one has a set for "tw" too, with a single entry that has to serve
// every font type.
class FontSetsTest : public UiFixture {
protected:
    FontSetsTest()
        : UiFixture(
              {{"Fonts/FontLangAsset_en.asset",
                R"({"class": "FontLangAsset", "fontList": [{"fontScale": 2},
                                                                 {"font": "builtin:DefaultFont", "fontScale": 3}]})"},
               {"Fonts/FontLangAsset_tw.asset",
                R"({"class": "FontLangAsset", "fontList": [{"font": "builtin:DefaultFont", "fontScale": 5}]})"}}) {}

    FontMgr& fonts = FontMgr::Instance();
};

TEST_F(FontSetsTest, TheCodeInTheFileChoosesTheSetOfEveryText) {
    // The scale of each font type tells the sets apart: en has 2 and 3, tw has only 5.
    const struct {
        const char* file;
        float hei;
        float song;
        Font* labelFont;  ///< That of entry 0, which en leaves empty.
    } cases[] = {{"tw|cn", 5, 5, &Font::Default()}, {"xx|tw", 3, 2, nullptr}, {"tw", 5, 5, &Font::Default()}};
    // In "tw|cn" the first code decides and the second has no say. In "xx|tw" the unknown first
    // code leads to the English set, not to the "tw" that follows it.
    for (const auto& [file, hei, song, labelFont] : cases) {
        Files::Write(LanguageFile(), file);
        // Without a blank manager the language of the previous round would stay in use.
        LanguageMgr::Instance() = {};
        assets->LoadManifest();
        EXPECT_EQ(fonts.getFontScaleByType(FontType::Font1Hei), hei) << file;
        EXPECT_EQ(fonts.getFontScaleByType(FontType::Font2Song), song) << file;
        EXPECT_EQ(fonts.getFontByIndex(FontType::Font1Hei), &Font::Default()) << file;
        EXPECT_EQ(Add<UIText>({0, 0, 10, 10}).GetFont(), labelFont) << file;
    }
}

}  // namespace
