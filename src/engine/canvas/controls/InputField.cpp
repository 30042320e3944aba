/*
 * Lets the player edit a string through a TextEditor and shows the result in a label. New text
 * from input events or code goes to m_editor first; TakeEditorText then copies it to m_text,
 * redraws the label and, if asked to, raises the change event. m_textBeforeEditing is both the
 * focus flag and the copy that a cancel restores. LateUpdate refreshes the label before the caret,
 * because the caret's rectangles come from the layout that m_window made for the label.
 */
#include "engine/canvas/controls/InputField.h"

#include "engine/base/Text.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/controls/InputCaret.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/device/Input.h"

namespace engine {
namespace {

constexpr float kBlinkSeconds = 1;

// Password falls under the default: it takes any character, and only its display differs.
TextEditor::Characters CharactersOf(InputField::ContentType type) {
    switch (type) {
        case InputField::ContentType::IntegerNumber:
            return TextEditor::Characters::Integer;
        case InputField::ContentType::DecimalNumber:
            return TextEditor::Characters::Decimal;
        case InputField::ContentType::Alphanumeric:
            return TextEditor::Characters::Alphanumeric;
        default:
            return TextEditor::Characters::Any;
    }
}

// Corners 0 and 2 lie diagonally opposite, so these two are enough to span the rectangle.
Rect ScreenArea(const RectTransform& rect) {
    const Canvas* canvas = Canvas::Of(rect);
    const Handle<Camera> camera = canvas ? canvas->EventCamera() : nullptr;
    const std::array<Vector3, 4> corners = rect.WorldCorners();
    return Rect::FromMinMax(RectTransformUtility::WorldToScreenPoint(camera, corners[0]),
                            RectTransformUtility::WorldToScreenPoint(camera, corners[2]));
}

}  // namespace

void InputField::ActivateInputField() {
    if (IsFocused() || !IsUsable()) {
        return;
    }
    // Storing the old text makes IsFocused true. This has to come before Select, whose OnSelect
    // calls this method again and must then return at once.
    m_textBeforeEditing = m_text;
    m_blinkStart = Time::UnscaledTime();
    // Another field stops the text input when it is deselected.
    Select();
    Input::StartTextInput(ScreenArea(*GetRectTransform()));
}

void InputField::DeactivateInputField() {
    // Testing and clearing in one step makes repeated calls harmless, so onEndEdit is raised once
    // for each edit. It also means that UpdateLabel below already sees an unfocused field, and
    // drops the composition and puts the caret at 0.
    if (!std::exchange(m_textBeforeEditing, std::nullopt)) {
        return;
    }
    Input::StopTextInput();
    if (const Handle<InputCaret> caret = std::exchange(m_caret, nullptr)) {
        Destroy(caret->GetGameObject());
    }
    UpdateLabel();
    onEndEdit(m_text);
}

void InputField::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (Accepts(event)) {
        // Activation comes first, since PointCaret ignores a field without focus.
        ActivateInputField();
        PointCaret(event, TextEditor::IsShiftHeld());
    }
}

void InputField::OnSelect(BaseEventData& event) {
    Selectable::OnSelect(event);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& event) {
    Selectable::OnDeselect(event);
    DeactivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& event) {
    event.used |= IsFocused();
    for (const InputEvent& input : Input::Events()) {
        // Focus is tested again for each event, because an earlier one in the same batch may have
        // ended the editing. The events after it are then ignored.
        if (IsFocused()) {
            Edit(input);
        }
    }
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // Passes the stored text through the current rules and loads it into the editor, without
    // raising the change event.
    Assign(m_text, false);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::LateUpdate() {
    if (IsFocused() && !IsInteractable()) {
        DeactivateInputField();
    }
    if (IsFocused() && textComponent) {
        UpdateLabel();
        UpdateCaret();
    }
}

void InputField::Assign(std::string_view text, bool notify) {
    // The rules are public fields that may change at any time, so they are copied to the editor
    // before each use.
    ApplyRules();
    m_editor.SetText(text);
    TakeEditorText(notify);
}

void InputField::ApplyRules() {
    m_editor.rules = {.characters = CharactersOf(contentType),
                      .limit = characterLimit,
                      .isMultiLine = lineType != LineType::SingleLine,
                      .returnBreaksLine = lineType == LineType::MultiLineNewline,
                      .isReadOnly = readOnly,
                      .isSecret = contentType == ContentType::Password};
}

void InputField::TakeEditorText(bool notify) {
    // m_text is replaced before listeners run, so they read the new text from the field too.
    const std::string before = std::exchange(m_text, m_editor.GetText());
    UpdateLabel();
    if (notify && m_text != before) {
        onValueChanged(m_text);
    }
}

void InputField::Edit(const InputEvent& event) {
    const auto* key = std::get_if<KeyEvent>(&event);
    // Up and down depend on how the lines are laid out, which m_window knows and the editor does
    // not. The target is one caret height from the caret's centre: with a height of 20, the up
    // arrow looks 20 units higher.
    if (key && key->down && (key->key == KeyCode::UpArrow || key->key == KeyCode::DownArrow)) {
        const Rect caret = m_window.CaretAt(m_editor.Caret());
        const Vector2 step(0, key->key == KeyCode::UpArrow ? caret.height : -caret.height);
        m_editor.MoveCaret(m_window.PositionAt(caret.Center() + step), TextEditor::IsShiftHeld());
        return;
    }
    ApplyRules();
    const TextEditor::Outcome outcome = m_editor.Apply(event);
    if (outcome == TextEditor::Outcome::Canceled) {
        // The old text is present here, as Edit is called only while the field is focused.
        m_editor.SetText(*m_textBeforeEditing);
    }
    // A cancel passes through here as well, so listeners hear of the restored text before
    // onEndEdit.
    TakeEditorText(true);
    if (outcome != TextEditor::Outcome::Editing) {
        DeactivateInputField();
    }
}

void InputField::PointCaret(const PointerEventData& event, bool extend) {
    Vector2 place;
    if (IsFocused() && event.IsPrimary() && textComponent &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*textComponent->GetRectTransform(), event.position,
                                                                 event.PressEventCamera(), place)) {
        m_editor.MoveCaret(m_window.PositionAt(place), extend);
    }
}

void InputField::UpdateLabel() {
    const std::u16string composition = IsFocused() && !readOnly ? Text::ToUtf16(Input::CompositionString()) : u"";
    std::u16string shown = m_editor.Units();
    // The composition goes into a copy for display only; the editor's text stays as it was. The
    // mask is applied afterwards, so that a password's composition is hidden too.
    shown.insert(m_editor.Caret(), composition);
    if (contentType == ContentType::Password) {
        shown.assign(shown.size(), u'*');
    }
    // With the caret at 3 and two units being composed, the caret is shown at 5.
    const int caret = IsFocused() ? m_editor.Caret() + static_cast<int>(composition.size()) : 0;
    // A caret that moves starts its blink again, so it stays visible while the player types.
    if (std::exchange(m_shownCaret, caret) != caret) {
        m_blinkStart = Time::UnscaledTime();
    }
    if (placeholder) {
        placeholder->SetEnabled(shown.empty());
    }
    if (TextGraphic* label = textComponent) {
        label->SetSupportRichText(false);
        label->SetHorizontalOverflow(lineType == LineType::SingleLine ? HorizontalWrapMode::Overflow
                                                                      : HorizontalWrapMode::Wrap);
        label->SetText(
            m_window.Fit(shown, caret, label->GetGenerationSettings(label->GetRectTransform()->GetRect().Size())));
    }
}

void InputField::UpdateCaret() {
    // The overlay is made on first need and destroyed when editing ends.
    if (!m_caret) {
        m_caret = InputCaret::CreateOver(*textComponent->GetRectTransform());
    }
    if (m_editor.SelectionStart() != m_editor.SelectionEnd()) {
        m_caret->Show(m_window.Highlight(m_editor.SelectionStart(), m_editor.SelectionEnd()), selectionColor);
        return;
    }
    // The caret is lit for the first half of each period: 2.3 seconds after the start leaves 0.3,
    // which is lit, and 2.7 leaves 0.7, which is dark.
    const bool isLit = Mathf::Repeat(Time::UnscaledTime() - m_blinkStart, kBlinkSeconds) < kBlinkSeconds / 2;
    m_caret->Show({m_window.CaretAt(m_shownCaret)}, isLit ? textComponent->GetColor() : Color::Clear());
}

void InputField::Describe(ClassBuilder<InputField>& type) {
    BRASK_ENUM(ContentType, Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password);
    BRASK_ENUM(LineType, SingleLine, MultiLineSubmit, MultiLineNewline);
    using Self = InputField;
    constexpr MemberFlags kOpen = Saved | Scripted;
    // "text" is registered twice. Scripts go through SetText, with its rules and event, while the
    // saved form is the bare m_text, which OnEnable later passes through the rules.
    type.Property("text", &Self::GetText, &Self::SetText, Scripted)
        .Field("text", &Self::m_text, Saved)
        .Field("textComponent", &Self::textComponent, kOpen)
        .Field("placeholder", &Self::placeholder, kOpen)
        .Field("contentType", &Self::contentType, kOpen)
        .Field("lineType", &Self::lineType, kOpen)
        .Field("characterLimit", &Self::characterLimit, kOpen)
        .Field("readOnly", &Self::readOnly, kOpen)
        .Field("selectionColor", &Self::selectionColor, kOpen)
        .Field("onValueChanged", &Self::onValueChanged, Scripted)
        .Field("onEndEdit", &Self::onEndEdit, Scripted)
        .Property("isFocused", &Self::IsFocused, Scripted)
        .Property("caretPosition", &Self::CaretPosition, &Self::SetCaretPosition, Scripted)
        .Method("SetTextWithoutNotify", &Self::SetTextWithoutNotify, Scripted)
        .Method("ActivateInputField", &Self::ActivateInputField, Scripted)
        .Method("DeactivateInputField", &Self::DeactivateInputField, Scripted);
}

}  // namespace engine
