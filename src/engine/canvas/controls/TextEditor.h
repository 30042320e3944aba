#pragma once

#include "engine/device/InputEvent.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace engine {

/// A text with a caret and a selection, which keys and typed text edit. Positions count UTF-16 units, and never fall
/// inside a surrogate pair.
class TextEditor {
public:
    enum class Outcome { Editing, Submitted, Canceled };
    enum class Characters { Any, Integer, Decimal, Alphanumeric };

    struct Rules {
        Characters characters = Characters::Any;
        int limit = 0;  ///< In units; 0 is none.
        bool isMultiLine = false;
        bool returnBreaksLine = false;
        bool isReadOnly = false;
        bool isSecret = false;  ///< It cannot be copied out.
    };

    const std::u16string& Units() const { return m_text; }
    std::string GetText() const;
    /// Takes what the rules allow of it, even when read-only. A new text has the caret at its end.
    void SetText(std::string_view text);

    int Caret() const { return m_caret; }
    int SelectionStart() const { return std::min(m_caret, m_anchor); }
    int SelectionEnd() const { return std::max(m_caret, m_anchor); }
    /// The selection is extended to there, or else dropped.
    void MoveCaret(int position, bool extend);

    Outcome Apply(const InputEvent& event);

    static bool IsShiftHeld();
    static bool SplitsPair(std::u16string_view text, int position);

    Rules rules;

private:
    int Length() const { return static_cast<int>(m_text.size()); }
    bool HasSelection() const { return m_caret != m_anchor; }
    /// One character on from the caret: `direction` is 1 or -1.
    int Beside(int direction) const;

    Outcome PressKey(KeyCode key);
    void PressShortcut(KeyCode key);
    void StepCaret(int direction);
    void Erase(int direction);
    void Type(std::string_view text);
    void ReplaceSelection(std::string_view text);
    bool Allows(char32_t code) const;

    std::u16string m_text;
    int m_caret = 0;
    int m_anchor = 0;  ///< The selection's other end.
};

}  // namespace engine
