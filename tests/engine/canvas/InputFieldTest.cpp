/*
 * Drives a text field with taps, typed text, keys and composition events, then checks its text,
 * its label and the texts it reports when an edit ends. The field shows its content through a
 * separate label, which may hold only the visible part of the text, or stars in its place. Typing
 * reaches the field only while it is focused, so a tap, a drag or an activation comes first. At
 * font size 20 a Chinese character is 20 wide, which lets a test aim at a caret position by x.
 */
#include "engine/canvas/controls/InputField.h"

#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Input.h"
#include "tests/engine/canvas/support/ControlFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

/// Its label has room for four Chinese characters a line, and for two lines.
class InputFieldTest : public ControlFixture {
protected:
    InputFieldTest() {
        label.SetFontSize(20);
        label.SetColor(Color::Red());
        field.SetTransition(Selectable::Transition::None);
        field.textComponent = &label;
        field.onEndEdit += [this](const std::string& text) { ended.push_back(text); };
    }

    void TearDown() override {
        ControlFixture::TearDown();
        // A field still focused ends its edit as it goes, and its listener writes into this fixture: it goes first.
        ClearScenes();
    }

    static void PressWith(KeyCode modifier, KeyCode key) {
        Input::Post(KeyEvent{modifier, true});
        PressKey(key);
        Input::Post(KeyEvent{modifier, false});
        RunFrame();
    }

    InputField& field = AddControl<InputField>({0, 0, 100, 64});
    TextGraphic& label = Add<TextGraphic>({0, 0, 86, 64}, &field);
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ATapPlacesTheCaretAndKeysEditWholeCharacters) {
    field.SetText("一二😀");
    TypeText("unfocused");
    // The nearest gap between characters is at 20, after the first one. What was typed before this
    // tap had no focused field and is lost.
    Tap({22, 50});
    EXPECT_EQ(Look({{20, 62}, {22, 62}}), "rw");
    TypeText("<b>");
    PressKey(KeyCode::Delete);
    PressKey(KeyCode::End);
    PressKey(KeyCode::Backspace);
    PressKey(KeyCode::Return);
    EXPECT_THAT(ended, ElementsAre("一<b>"));
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(InputFieldTest, EscapeRestoresAndATapElsewhereKeeps) {
    field.placeholder = &Add<TextGraphic>({}, &field);
    Tap(field);
    TypeText("a");
    EXPECT_FALSE(field.placeholder->IsEnabled());
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(field.placeholder->IsEnabled());
    Tap(field);
    Input::Post(CompositionEvent{"ni"});
    // While a composition is open, Return must not end the edit, so "ni" shows in the label but is
    // never reported.
    PressKey(KeyCode::Return);
    EXPECT_EQ(label.GetText(), "ni");
    Input::Post(CompositionEvent{""});
    TypeText("你");
    Tap({90, 90});
    EXPECT_THAT(ended, ElementsAre("", "你"));
}

TEST_F(InputFieldTest, TheContentTypeAndTheLimitFilterWhatIsTyped) {
    using enum InputField::ContentType;
    field.characterLimit = 5;
    field.ActivateInputField();
    for (const auto& [type, typed, kept] :
         {std::tuple(Standard, "a\nbcd😀", "abcd"), std::tuple(IntegerNumber, "-1.5-x", "-15"),
          std::tuple(DecimalNumber, "1.2.3456", "1.234"), std::tuple(Alphanumeric, "a 你_Z9", "aZ9")}) {
        // Text left from the last case would count against the limit. In the decimal case the
        // second dot is dropped, and five characters of 1.23456 leave 1.234.
        field.SetText("");
        field.contentType = type;
        TypeText(typed);
        EXPECT_EQ(field.GetText(), kept);
    }
}

TEST_F(InputFieldTest, ASelectionIsCutAndPastedButAPasswordStaysHidden) {
    field.SetText("一二三");
    Fling({1, 50}, {41, 50});
    PressWith(KeyCode::LeftControl, KeyCode::X);
    PressKey(KeyCode::End);
    PressWith(KeyCode::LeftControl, KeyCode::V);
    EXPECT_EQ(field.GetText(), "三一二");

    field.contentType = InputField::ContentType::Password;
    PressWith(KeyCode::LeftControl, KeyCode::A);
    PressWith(KeyCode::LeftControl, KeyCode::C);
    // The clipboard still holds the earlier cut; a copied password would have put 三一二 there.
    EXPECT_EQ(Clipboard::GetText(), "一二");
    EXPECT_EQ(label.GetText(), "***");
}

TEST_F(InputFieldTest, ALongTextScrollsToTheCaret) {
    field.ActivateInputField();
    TypeText("一二三四五六七八九十");
    EXPECT_EQ(label.GetText(), "七八九十");
    PressKey(KeyCode::Home);
    EXPECT_EQ(label.GetText(), "一二三四");

    field.lineType = InputField::LineType::MultiLineNewline;
    PressKey(KeyCode::End);
    PressKey(KeyCode::Return);
    // Wrapped at four, the text has the lines 一二三四, 五六七八, 九十 and an empty one with the caret, and
    // the label shows the last two. Two steps up reach the start of the second line, index 4, and
    // the view moves just far enough to show it.
    EXPECT_EQ(label.GetText(), "九十\n");
    PressKey(KeyCode::UpArrow);
    PressKey(KeyCode::UpArrow);
    EXPECT_EQ(field.CaretPosition(), 4);
    EXPECT_EQ(label.GetText(), "五六七八九十\n");
}

}  // namespace
