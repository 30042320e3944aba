#pragma once

#include "engine/canvas/controls/Selectable.h"
#include "engine/canvas/controls/TextEditor.h"
#include "engine/canvas/controls/TextWindow.h"
#include "engine/object/Event.h"

#include <optional>

namespace engine {

class InputCaret;
class TextGraphic;

/// A text that the player edits, shown by a label whose tags it switches off. Editing starts when it is selected, and
/// ends with Return, with Escape, which also puts the old text back, or when it is deselected.
class InputField : public Selectable, public IUpdateSelectedHandler, public IDragHandler, public ISubmitHandler {
    BRASK_CLASS(InputField, Selectable)

public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    const std::string& GetText() const { return m_text; }
    /// Keeps what the content type and the limit allow, and raises the event on a change.
    void SetText(std::string_view text) { Assign(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }

    bool IsFocused() const { return m_textBeforeEditing.has_value(); }
    void ActivateInputField();
    void DeactivateInputField();
    int CaretPosition() const { return m_editor.Caret(); }
    void SetCaretPosition(int position) { m_editor.MoveCaret(position, false); }

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override { PointCaret(event, true); }
    void OnSelect(BaseEventData& event) override;
    void OnDeselect(BaseEventData& event) override;
    void OnSubmit(BaseEventData& /*event*/) override { ActivateInputField(); }
    void OnUpdateSelected(BaseEventData& event) override;
    void OnRectTransformDimensionsChange() override { UpdateLabel(); }

    Handle<TextGraphic> textComponent;
    Handle<Graphic> placeholder;  ///< Shown while the text is empty.
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;  ///< In UTF-16 units; 0 is none.
    bool readOnly = false;
    Color selectionColor{0.4f, 0.6f, 1, 0.45f};

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Assign(std::string_view text, bool notify);
    void ApplyRules();
    void TakeEditorText(bool notify);
    void Edit(const InputEvent& event);
    void PointCaret(const PointerEventData& event, bool extend);
    void UpdateLabel();
    void UpdateCaret();

    std::string m_text;
    std::optional<std::string> m_textBeforeEditing;
    TextEditor m_editor;
    TextWindow m_window;
    Handle<InputCaret> m_caret;
    int m_shownCaret = 0;  ///< After what an input method is composing.
    float m_blinkStart = 0;
};

}  // namespace engine
