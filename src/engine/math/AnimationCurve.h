#pragma once

#include <vector>

namespace engine {

/// What a curve or a clip does outside its range. For a curve, all but Loop and PingPong hold the end's value.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

/// Which of a key's weights count.
enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

/// A point of a curve. Tangents are slopes; an infinite one makes a step.
/// A weight is the share of the way to the neighbouring key that the tangent reaches.
struct Keyframe {
    static constexpr float kDefaultWeight = 1.0f / 3;

    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = kDefaultWeight;
    float outWeight = kDefaultWeight;
    WeightedMode weightedMode = WeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent = 0, float outTangent = 0)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent, float inWeight, float outWeight)
        : time(time),
          value(value),
          inTangent(inTangent),
          outTangent(outTangent),
          inWeight(inWeight),
          outWeight(outWeight),
          weightedMode(WeightedMode::Both) {}

    constexpr bool operator==(const Keyframe& other) const = default;
};

/// A function of time through keys, which are kept in order. Without keys it is 0 everywhere.
class AnimationCurve {
public:
    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float startTime, float endTime, float value);
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return m_keys; }
    /// Sorts the keys. Throws if a time is not finite.
    void SetKeys(std::vector<Keyframe> keys);
    int Length() const { return static_cast<int>(m_keys.size()); }
    bool IsEmpty() const { return m_keys.empty(); }
    /// The time of the last key, or 0.
    float EndTime() const { return m_keys.empty() ? 0 : m_keys.back().time; }

    /// Returns the key's index, or -1 if there is a key at that time already.
    int AddKey(const Keyframe& key);
    /// Also smooths the tangents of the key and its neighbours.
    int AddKey(float time, float value);

    // These throw for an index out of range.
    const Keyframe& GetKey(int index) const;
    void RemoveKey(int index);
    /// Returns the new index. The key keeps its old time if the new one is taken.
    int MoveKey(int index, const Keyframe& key);
    /// Gives both tangents one slope: that towards the key before (weight -1), the key after (1), or a blend.
    void SmoothTangents(int index, float weight);

    bool operator==(const AnimationCurve& other) const = default;

private:
    float Wrap(float time) const;
    void CheckIndex(int index) const;

    std::vector<Keyframe> m_keys;
};

}  // namespace engine
