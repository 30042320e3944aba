/*
 * Moves an image's pivot so that the picture stays put once the sprite has lost its empty border.
 * `Init` notes the pivot and the components; `AdjustPivot` combines them with the untrimmed size
 * in `TempData`, then resizes the image and removes that note, so a second call changes nothing.
 */
#include "ui/screen/CachePivot.h"

#include <cmath>

#include "core/Debugger.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/sprites/Sprite.h"
#include "ui/graphics/PolyImage.h"

using namespace engine;

void CachePivot::Init() {
    _rectTransform = GetComponent<RectTransform>();
    if (_rectTransform) {
        m_pivotX = _rectTransform->Pivot().x;
        m_pivotY = _rectTransform->Pivot().y;
    } else {
        Debugger::LogError("{0} RectTransform is null", Name());
    }
    _polyImage = GetComponent<PolyImage>();
    if (!_polyImage) {
        Debugger::LogError("{0} PolyImage is null", Name());
    }
}

void CachePivot::AdjustPivot() {
    if (!_polyImage || IsSlicedOrStretched()) {
        return;
    }
    const Handle<TempData> untrimmed = GetComponent<TempData>();
    if (!untrimmed) {
        Debugger::LogError("{0} {1} TempData is null", GetTransform()->Root()->Name(), Name());
        return;
    }
    if (!untrimmed->m_isNeedAdjust) {
        return;
    }

    const Vector2 trimmed = _polyImage->ActiveSprite()->GetRect().Size();
    const Vector2 spritePivot = Vector2::Scale(trimmed, _polyImage->SpritePivot());
    // The sprite's pivot is taken to mark the centre of the untrimmed picture, so this is the
    // width cut off at the left. Untrimmed 200, trimmed 100 and a sprite pivot of 0.75 give 100 -
    // 75 = 25.
    const float dx = std::ceil(untrimmed->m_spriteOriginWidth / 2 - spritePivot.x);
    const float dy = std::ceil(untrimmed->m_spriteOriginHeight / 2 - spritePivot.y);
    // Read before `SetNativeSize` replaces it. With a width of 200 and an old pivot of 0.5, the
    // new one is (100 - 25) / 100 = 0.75.
    const Vector2 size = _rectTransform->SizeDelta();
    _rectTransform->SetPivot({(m_pivotX * size.x - dx) / trimmed.x, (m_pivotY * size.y - dy) / trimmed.y});
    _polyImage->SetNativeSize();
    DestroyImmediate(untrimmed);
}

bool CachePivot::IsSlicedOrStretched() const {
    const Vector2 min = _rectTransform->AnchorMin();
    const Vector2 max = _rectTransform->AnchorMax();
    return _polyImage->GetType() == Image::Type::Sliced || (min.x == 0 && max.x == 1) || (min.y == 0 && max.y == 1);
}

void TempData::Describe(ClassBuilder<TempData>& type) {
    type.Field("m_isNeedAdjust", &TempData::m_isNeedAdjust, Saved)
        .Field("m_spriteOriginWidth", &TempData::m_spriteOriginWidth, Saved)
        .Field("m_spriteOriginHeight", &TempData::m_spriteOriginHeight, Saved);
}

void CachePivot::Describe(ClassBuilder<CachePivot>& type) {
    type.Method("Init", &CachePivot::Init, ByName).Method("AdjustPivot", &CachePivot::AdjustPivot, ByName);
}
