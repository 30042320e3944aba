/*
 * Draws a value as two neighbouring digits, each squeezed to the part of it that is in view.
 * `Refresh` derives both strings and the fraction from the value and marks the graphic dirty;
 * `OnPopulateMesh` later builds the quads from these. The two rolls always differ by one line, so
 * the lower digit follows right behind the upper one.
 */
#include "ui/widgets/ScrollNumber.h"

#include <cmath>

#include "engine/base/Format.h"
#include "engine/canvas/graphics/VertexHelper.h"

using namespace engine;

namespace {

/// A full roll, in font sizes.
constexpr float kLineHeight = 0.8f;

/// Moves the trailing corner by `distance`. The leading one stays, and the picture slides out past it.
void Slide(UIVertex& leading, UIVertex& trailing, float distance, float roll) {
    leading.uv0.y = Mathf::Lerp(leading.uv0.y, trailing.uv0.y, std::abs(roll));
    // A glyph is lower than its line, and must not turn inside out.
    trailing.position.y = Mathf::MoveTowards(trailing.position.y, leading.position.y, distance);
}

}  // namespace

void ScrollNumber::SetValue(float value) {
    if (!Mathf::Approximately(value, m_value)) {
        m_value = value;
        Refresh();
    }
}

void ScrollNumber::OnEnable() {
    // Only the value is saved, so the strings and the fraction must be derived before the base
    // class enables the graphic.
    Refresh();
    TextGraphic::OnEnable();
}

void ScrollNumber::OnPopulateMesh(VertexHelper& mesh) {
    if (GetFont()) {
        AddDigit(mesh, m_upStr, m_fractionalPart);
        AddDigit(mesh, m_downStr, m_fractionalPart - 1);
    }
}

void ScrollNumber::Refresh() {
    // 13.25 becomes 3.25, which gives "3", "4" and 0.25. At 9.5 the digit that follows is "0".
    m_value = std::fmod(m_value, 10.0f);
    const int digit = Mathf::FloorToInt(m_value);
    m_upStr = ToText(digit);
    m_downStr = ToText((digit + 1) % 10);
    m_fractionalPart = m_value - static_cast<float>(digit);
    SetVerticesDirty();
    SetLayoutDirty();
}

void ScrollNumber::AddDigit(VertexHelper& mesh, std::string_view digit, float roll) {
    // A whole line away, nothing of the digit is in view. At a whole value this drops the lower
    // one.
    if (Mathf::Approximately(std::abs(roll), 1)) {
        return;
    }
    const size_t first = mesh.Vertices().size();
    AddText(mesh, digit);

    const float distance = std::abs(roll) * FontSize() * kLineHeight;
    const std::span<UIVertex> vertices = mesh.Vertices();
    for (size_t quad = first; quad < vertices.size(); quad += 4) {
        for (const auto& [top, bottom] : {std::pair(quad, quad + 3), std::pair(quad + 1, quad + 2)}) {
            Slide(vertices[roll >= 0 ? top : bottom], vertices[roll >= 0 ? bottom : top], distance, roll);
        }
    }
}

void ScrollNumber::Describe(ClassBuilder<ScrollNumber>& type) {
    type.Field("m_value", &ScrollNumber::m_value, Saved);
}
