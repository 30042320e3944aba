#pragma once

#include <map>

#include "engine/math/Vector4.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
class Sprite;
}

namespace GpuHud {

enum class GpuHudStyle { Image = 0, Text = 1, HealthBar = 2 };

class GpuHudUtils {
    BRASK_CLASS(GpuHudUtils)

public:
    /// The element class of each kind of style.
    static const std::map<GpuHudStyle, const engine::Class*>& m_TypeMap();
    /// Null for a kind that is not in the map.
    static const engine::Class* GetAccessorType(GpuHudStyle style);
    /// The sprite's rectangle in fractions of its texture; zero without a sprite.
    static engine::Vector4 GetUVRect(engine::Handle<engine::Sprite> sprite);
};

}  // namespace GpuHud
