#pragma once

#include "engine/canvas/controls/Selectable.h"
#include "engine/object/Event.h"

namespace engine {

class TextGraphic;
class Toggle;

/// Picks one of several texts from a list that opens over everything else. Choosing, a press beside the list and
/// cancelling close it, and select the drop-down again.
///
/// The list is a copy of an inactive template, in which one toggle with a label stands for all items. That toggle's
/// parent grows with the items; the list shrinks to them, and opens upwards where it would leave the canvas.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
    BRASK_CLASS(Dropdown, Selectable)

public:
    /// The chosen option, from 0.
    int GetValue() const { return m_value; }
    /// Clamps, and raises the event on a change.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    std::vector<std::string> Options() const { return m_options; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions() { SetOptions({}); }

    bool IsExpanded() const { return static_cast<bool>(m_list); }
    /// Throws when the template is missing or has no toggle.
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(BaseEventData& /*event*/) override { Show(); }
    void OnCancel(BaseEventData& /*event*/) override { Hide(); }

    Handle<RectTransform> listTemplate;
    Handle<TextGraphic> captionText;
    Event<int> onValueChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void AddItems(Toggle& model);
    void SetUpItem(Toggle& item, int index);
    void AddBlocker(RectTransform& root);
    void DestroyList();

    std::vector<std::string> m_options;
    int m_value = 0;
    Handle<RectTransform> m_list;
    Handle<RectTransform> m_blocker;
};

}  // namespace engine
