/*
 * Shifts or shrinks a panel by the notch offset from `UIAdapterUtil`. `Init` notes the panel's
 * place once, and each later pass computes from that note, so turning the device repeatedly does
 * not push the panel further. Without a `RectTransform` an error is logged and nothing moves.
 */
#include "ui/screen/UIAdapter.h"

#include "engine/base/Log.h"
#include "engine/canvas/RectTransform.h"
#include "ui/screen/UIAdapterUtil.h"

namespace ResolutionAdapter {

using namespace engine;

void UIAdapter::Awake() {
    Init();
    Adapter();
}

void UIAdapter::Update() {
    if (UIAdapterUtil::Orientation() != _lastOrientation) {
        Adapter();
    }
}

void UIAdapter::Init() {
    _rectTransform = GetComponent<RectTransform>();
    if (!_rectTransform) {
        Log::Error("UIAdapter不应该添加到没有RectTransform组件的物体上");
        return;
    }
    _originalPos = _rectTransform->AnchoredPosition();
    _originalMin = _rectTransform->OffsetMin();
    _originalMax = _rectTransform->OffsetMax();
}

void UIAdapter::Adapter() {
    if (_rectTransform && UIAdapterUtil::IsNeedAdapter()) {
        ClearNotch(static_cast<float>(UIAdapterUtil::GetAndroidOffset()));
    }
    // Recorded even when nothing was moved, or `Update` would run the pass again every frame.
    _lastOrientation = UIAdapterUtil::Orientation();
}

// With an offset of 90 and a margin of 5, a left panel at x 10 goes to 105 and a right one at -10
// to -105. The default case brings both sides in by 90, making the panel 180 narrower.
void UIAdapter::ClearNotch(float offset) {
    switch (m_adapterType) {
        case AdapterType::Left:
            return _rectTransform->SetAnchoredPosition(_originalPos + Vector2(offset + m_leftMargin, 0));
        case AdapterType::Right:
            return _rectTransform->SetAnchoredPosition(_originalPos - Vector2(offset + m_rightMargin, 0));
        case AdapterType::Lower:
            return _rectTransform->SetAnchoredPosition(_originalPos + Vector2(0, static_cast<float>(m_LowerMargin)));
        default:
            return _rectTransform->SetOffsets(_originalMin + Vector2(offset, 0), _originalMax - Vector2(offset, 0));
    }
}

void UIAdapter::Describe(ClassBuilder<UIAdapter>& type) {
    BRASK_ENUM(AdapterType, Left, Right, Center, Lower);
    type.Field("m_adapterType", &UIAdapter::m_adapterType, Saved)
        .Field("m_leftMargin", &UIAdapter::m_leftMargin, Saved)
        .Field("m_rightMargin", &UIAdapter::m_rightMargin, Saved)
        .Field("m_LowerMargin", &UIAdapter::m_LowerMargin, Saved);
}

}  // namespace ResolutionAdapter
