/*
 * Unpacks packed colours into float channels, joins member names into dotted paths and registers
 * the minimum attribute's value for saving.
 */
#include "render/effects/fx/RenderingUtilities.h"

#include <stdexcept>

using namespace engine;

namespace TR::Rendering {

// Each byte is divided by 255: 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128 / 255, about
// 0.502.
engine::Color ColorUtilities::ToRGBA(uint32_t hex) {
    const auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xFFu) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

std::string RuntimeUtilities::GetFieldPath(std::span<const std::string_view> members) {
    if (members.empty()) {
        throw std::logic_error("Invalid expression type: the expression must select a member.");
    }
    std::string path;
    for (const std::string_view member : members) {
        if (!path.empty()) {
            // The dot waits until the path holds text, so a single name comes back unchanged.
            path += '.';
        }
        path += member;
    }
    return path;
}

void ColorUtilities::Describe(ClassBuilder<ColorUtilities>& type) {
    type.Method("ToRGBA", &ColorUtilities::ToRGBA, Scripted);
}
void MinAttribute::Describe(ClassBuilder<MinAttribute>& type) {
    type.Field("min", &MinAttribute::min, Saved);
}
void RuntimeUtilities::Describe(ClassBuilder<RuntimeUtilities>& /*type*/) {}

}  // namespace TR::Rendering
