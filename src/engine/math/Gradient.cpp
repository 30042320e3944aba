/*
 * Evaluates a gradient by sampling its colour keys and alpha keys separately, then joining the
 * results. The setters sort the keys by time, which the binary search in Sample relies on.
 */
#include "engine/math/Gradient.h"

#include "engine/math/internal/TimedKeys.h"

namespace engine {
namespace {

template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, Value Key::* value, float time, GradientMode mode) {
    // Finds the first key at or after `time`, so a time exactly on a key gives that key's value.
    // `keys` must not be empty; Evaluate checks this.
    const auto next = std::ranges::lower_bound(keys, time, {}, &Key::time);
    if (next == keys.end()) {
        return keys.back().*value;
    }
    const Key& to = *next;
    if (next == keys.begin() || mode == GradientMode::Fixed) {
        return to.*value;
    }
    const Key& from = next[-1];
    return from.*value + (to.*value - from.*value) * Mathf::InverseLerp(from.time, to.time, time);
}

}  // namespace

// The alpha inside a colour key has no effect on Evaluate, hence the separate alpha keys.
Gradient::Gradient(const Color& start, const Color& end)
    : m_colorKeys{{start, 0}, {end, 1}}, m_alphaKeys{{start.a, 0}, {end.a, 1}} {}

Color Gradient::Evaluate(float time) const {
    const Color color =
        m_colorKeys.empty() ? Color::White() : Sample(m_colorKeys, &GradientColorKey::color, time, mode);
    return color.WithAlpha(m_alphaKeys.empty() ? 1 : Sample(m_alphaKeys, &GradientAlphaKey::alpha, time, mode));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
    m_colorKeys = SortedByTime(std::move(keys));
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
    m_alphaKeys = SortedByTime(std::move(keys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

}  // namespace engine
