#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;

    bool operator==(const GradientColorKey& other) const = default;
};

struct GradientAlphaKey {
    float alpha = 0;
    float time = 0;

    bool operator==(const GradientAlphaKey& other) const = default;
};

enum class GradientMode {
    Blend,
    Fixed,  ///< A key's value holds from the key before up to itself.
};

/// A colour that changes over [0, 1], with separate keys for alpha. Without keys it is opaque white.
class Gradient {
public:
    GradientMode mode = GradientMode::Blend;

    Gradient() = default;
    /// From one colour to another, alpha included.
    Gradient(const Color& start, const Color& end);

    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& ColorKeys() const { return m_colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_alphaKeys; }

    // These sort the keys, and throw if a time is not finite.
    void SetColorKeys(std::vector<GradientColorKey> keys);
    void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    bool operator==(const Gradient& other) const = default;

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
};

}  // namespace engine
