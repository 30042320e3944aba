/*
 * Edits a UTF-16 text by key and text events under a set of rules. `Apply` sends typed text to
 * `Type` and pressed keys to `PressKey`, and its outcome tells the caller whether editing goes on.
 * Changes to the text end in `ReplaceSelection`, which filters and limits what goes in; `Type`
 * stands before it and stops edits to a read-only text. Deleting is typing nothing over a
 * selection.
 */
#include "engine/canvas/controls/TextEditor.h"

#include "engine/base/Text.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Input.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr char16_t kLastLowSurrogate = 0xDFFF;

bool IsControlHeld() {
    return Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
}

bool IsDigit(char32_t code) {
    return code >= '0' && code <= '9';
}

bool IsLatinLetter(char32_t code) {
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
}

}  // namespace

std::string TextEditor::GetText() const {
    return Text::FromUtf16(m_text);
}

// Selects the whole text and replaces it, calling `ReplaceSelection` directly to get past the
// read-only check. An equal text is left alone, which keeps the caret and selection.
void TextEditor::SetText(std::string_view text) {
    if (text != GetText()) {
        m_anchor = 0;
        m_caret = Length();
        ReplaceSelection(text);
    }
}

void TextEditor::MoveCaret(int position, bool extend) {
    m_caret = std::clamp(position, 0, Length());
    // Steps back out of a surrogate pair: in a text of one letter and one emoji, units 0 and 1 to
    // 2, position 2 becomes 1.
    m_caret -= SplitsPair(m_text, m_caret) ? 1 : 0;
    if (!extend) {
        m_anchor = m_caret;
    }
}

TextEditor::Outcome TextEditor::Apply(const InputEvent& event) {
    if (const auto* typed = std::get_if<TextEvent>(&event)) {
        Type(typed->text);
    }
    // While an input method composes, the keys are its own.
    const auto* key = std::get_if<KeyEvent>(&event);
    return key && key->down && Input::CompositionString().empty() ? PressKey(key->key) : Outcome::Editing;
}

bool TextEditor::IsShiftHeld() {
    return Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
}

bool TextEditor::SplitsPair(std::u16string_view text, int position) {
    return position > 0 && position < std::ssize(text) && text[position] >= kFirstLowSurrogate &&
           text[position] <= kLastLowSurrogate;
}

// With a pair in units 1 and 2, going right from 1 gives 3 and going left from 3 gives 1. At
// either end the result lies outside the text, and `MoveCaret` clamps it.
int TextEditor::Beside(int direction) const {
    return m_caret + (SplitsPair(m_text, m_caret + direction) ? 2 : 1) * direction;
}

TextEditor::Outcome TextEditor::PressKey(KeyCode key) {
    switch (key) {
        case KeyCode::Escape:
            return Outcome::Canceled;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            if (!rules.returnBreaksLine) {
                return Outcome::Submitted;
            }
            // The break still has to pass `Allows`, which takes it only with `isMultiLine` and
            // `Characters::Any`.
            Type("\n");
            break;
        case KeyCode::Backspace:
        case KeyCode::Delete:
            Erase(key == KeyCode::Delete ? 1 : -1);
            break;
        case KeyCode::LeftArrow:
        case KeyCode::RightArrow:
            StepCaret(key == KeyCode::RightArrow ? 1 : -1);
            break;
        case KeyCode::Home:
        case KeyCode::End:
            MoveCaret(key == KeyCode::End ? Length() : 0, IsShiftHeld());
            break;
        default:
            if (IsControlHeld()) {
                PressShortcut(key);
            }
    }
    return Outcome::Editing;
}

void TextEditor::PressShortcut(KeyCode key) {
    if (key == KeyCode::A) {
        m_anchor = 0;
        m_caret = Length();
    } else if (key == KeyCode::V) {
        Type(Clipboard::GetText());
    } else if ((key == KeyCode::C || key == KeyCode::X) && HasSelection() && !rules.isSecret) {
        // Pairs are copied whole, since neither end of the selection falls inside one. Cutting
        // from a read-only text only copies, because `Type` then does nothing.
        Clipboard::SetText(Text::FromUtf16(m_text.substr(SelectionStart(), SelectionEnd() - SelectionStart())));
        if (key == KeyCode::X) {
            Type("");
        }
    }
}

// Without shift, an arrow drops the selection and goes to its edge instead of stepping: from a
// selection of 2 to 5, left goes to 2 and right to 5.
void TextEditor::StepCaret(int direction) {
    if (HasSelection() && !IsShiftHeld()) {
        MoveCaret(direction > 0 ? SelectionEnd() : SelectionStart(), false);
    } else {
        MoveCaret(Beside(direction), IsShiftHeld());
    }
}

// With nothing selected, first selects the neighbouring character. A read-only text skips that, or
// the key would leave a selection behind. Backspace at the start selects nothing and so removes
// nothing.
void TextEditor::Erase(int direction) {
    if (!HasSelection() && !rules.isReadOnly) {
        MoveCaret(Beside(direction), true);
    }
    Type("");
}

void TextEditor::Type(std::string_view text) {
    if (!rules.isReadOnly) {
        ReplaceSelection(text);
    }
}

void TextEditor::ReplaceSelection(std::string_view text) {
    m_text.erase(SelectionStart(), SelectionEnd() - SelectionStart());
    m_caret = SelectionStart();
    for (const char32_t code : Text::ToUtf32(text)) {
        const std::u16string units = Text::ToUtf16(Text::FromUtf32({&code, 1}));
        // The limit counts units, so with a limit of 5 and 4 in use an emoji of 2 doesn't fit. The
        // rest of the text is then dropped, whereas a character that is not allowed is merely
        // skipped.
        if (rules.limit > 0 && Length() + std::ssize(units) > rules.limit) {
            break;
        }
        // Each character is judged against the text with the earlier ones already in it. Pasting
        // "1.2.3" as a decimal therefore gives "1.23".
        if (Allows(code)) {
            m_text.insert(m_caret, units);
            m_caret += static_cast<int>(units.size());
        }
    }
    m_anchor = m_caret;
}

bool TextEditor::Allows(char32_t code) const {
    if (rules.characters == Characters::Any) {
        // Control codes below the space are dropped, including the carriage return, so a pasted
        // "\r\n" comes in as "\n".
        return code >= ' ' || (rules.isMultiLine && (code == '\n' || code == '\t'));
    }
    if (rules.characters == Characters::Alphanumeric) {
        return IsDigit(code) || IsLatinLetter(code);
    }
    // Nothing may go in before a leading minus, not even a second one.
    const bool isBeforeSign = m_caret == 0 && m_text.starts_with(u'-');
    const bool isFirstPoint =
        code == '.' && rules.characters == Characters::Decimal && m_text.find(u'.') == m_text.npos;
    return !isBeforeSign && (IsDigit(code) || isFirstPoint || (code == '-' && m_caret == 0));
}

}  // namespace engine
