/*
 * Maps each kind of style to its element class, and converts a sprite's pixel rectangle into
 * texture fractions for the HUD's shader records.
 */
#include "ui/hud/GpuHudUtils.h"

#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "ui/hud/GpuHudStyleDataAccessor.h"

namespace GpuHud {

using namespace engine;

const std::map<GpuHudStyle, const Class*>& GpuHudUtils::m_TypeMap() {
    // Built on the first call and kept from then on, so the class pointers handed out stay the
    // same.
    static const std::map<GpuHudStyle, const Class*> map = {
        {GpuHudStyle::Image, &ClassOf<GpuHudImageStyleAccessor>()},
        {GpuHudStyle::Text, &ClassOf<GpuHudTextStyleAccessor>()},
        {GpuHudStyle::HealthBar, &ClassOf<GpuHudHealthBarAccessor>()}};
    return map;
}

const Class* GpuHudUtils::GetAccessorType(GpuHudStyle style) {
    const auto found = m_TypeMap().find(style);
    return found != m_TypeMap().end() ? found->second : nullptr;
}

Vector4 GpuHudUtils::GetUVRect(Handle<Sprite> sprite) {
    // A sprite that has no texture also gives zero, since there would be no size to divide by.
    if (!sprite || !sprite->GetTexture()) {
        return Vector4::Zero();
    }
    const Rect rect = sprite->TextureRect();
    const Texture2D& texture = *sprite->GetTexture();
    const auto width = static_cast<float>(texture.Width());
    const auto height = static_cast<float>(texture.Height());
    // `z` and `w` hold width and height, not the far corner. In a texture 256 wide, x = 64 and
    // width 32 become 0.25 and 0.125.
    return {rect.x / width, rect.y / height, rect.width / width, rect.height / height};
}

void GpuHudUtils::Describe(ClassBuilder<GpuHudUtils>& type) {
    BRASK_ENUM(GpuHudStyle, Image, Text, HealthBar);
    type.Method("GetAccessorType", &GpuHudUtils::GetAccessorType, Scripted)
        .Method("GetUVRect", &GpuHudUtils::GetUVRect, Scripted);
}

}  // namespace GpuHud
