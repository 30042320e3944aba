/*
 * Describes the four HUD record types field by field, so that each can be saved and reached from
 * scripts. The memory layout is fixed by the structs themselves, so a new field needs an entry
 * here as well as a new size check there.
 */
#include "ui/hud/GpuHudShaderData.h"

#include "engine/object/MathTypes.h"

namespace GpuHud {

using namespace engine;

namespace {
constexpr MemberFlags kOpen = Saved | Scripted;
}  // namespace

void ImageStyleShaderData::Describe(ClassBuilder<ImageStyleShaderData>& type) {
    using Self = ImageStyleShaderData;
    type.Field("Position", &Self::Position, kOpen)
        .Field("Size", &Self::Size, kOpen)
        .Field("UVRect", &Self::UVRect, kOpen);
}

void TextStyleShaderData::Describe(ClassBuilder<TextStyleShaderData>& type) {
    using Self = TextStyleShaderData;
    type.Field("Position", &Self::Position, kOpen)
        .Field("Size", &Self::Size, kOpen)
        .Field("UVRect", &Self::UVRect, kOpen)
        .Field("FaceColor", &Self::FaceColor, kOpen);
}

// Position and Percent fill the first 16 bytes and each rectangle another 16, which gives the
// 48-byte stride.
void HealthBarStyleShaderData::Describe(ClassBuilder<HealthBarStyleShaderData>& type) {
    using Self = HealthBarStyleShaderData;
    type.Field("Position", &Self::Position, kOpen)
        .Field("Percent", &Self::Percent, kOpen)
        .Field("UVRectBg", &Self::UVRectBg, kOpen)
        .Field("UVRectBar", &Self::UVRectBar, kOpen);
}

void CustomStyleShaderData::Describe(ClassBuilder<CustomStyleShaderData>& type) {
    using Self = CustomStyleShaderData;
    type.Field("Position", &Self::Position, kOpen).Field("Value", &Self::Value, kOpen);
}

}  // namespace GpuHud
