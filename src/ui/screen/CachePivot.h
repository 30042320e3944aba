#pragma once

#include "engine/scene/Behaviour.h"

class PolyImage;

namespace engine {
class RectTransform;
}

/// What content tools note on an image before they trim its sprite.
class TempData : public engine::Behaviour {
    BRASK_CLASS(TempData, engine::Behaviour)

public:
    bool m_isNeedAdjust = true;
    float m_spriteOriginWidth = 0;
    float m_spriteOriginHeight = 0;
};

/// For content tools: keeps a polygon image in its place when its sprite has been trimmed.
class CachePivot : public engine::Behaviour {
    BRASK_CLASS(CachePivot, engine::Behaviour)

public:
    /// Notes the pivot. It comes first.
    void Init();
    /// Uses up the image's `TempData`. Sliced and stretched images stay as they are.
    void AdjustPivot();

private:
    bool IsSlicedOrStretched() const;

    float m_pivotX = 0;
    float m_pivotY = 0;
    engine::Handle<engine::RectTransform> _rectTransform;
    engine::Handle<PolyImage> _polyImage;
};
