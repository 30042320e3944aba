#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

/// Drops the tweens of earlier plays, which would otherwise pile up with every play, and keeps the new ones alive after
/// they complete, so that they can be rewound, restarted or completed.
void KeepOnlyLatest(std::vector<engine::TweenPtr>& kept, std::vector<engine::TweenPtr> latest);
void ForEachTween(const std::vector<engine::TweenPtr>& tweens, void (*control)(engine::Tween& tween));
