/*
 * Provides the tween behind most property animations: it reads a start value from its owner,
 * blends towards the end and writes the result back, rounded if asked. `TweenProperty` deduces the
 * types and starts it.
 */
#pragma once

#include <cmath>
#include <functional>

#include "engine/tween/Tweens.h"

namespace engine {

inline float Snapped(float value) {
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}
inline Vector2 Snapped(Vector2 value) {
    return {Snapped(value.x), Snapped(value.y)};
}
inline Vector3 Snapped(const Vector3& value) {
    return {Snapped(value.x), Snapped(value.y), Snapped(value.z)};
}

/// Blends a value of an `Owner` in a straight line. `Get` takes the owner, and `Set` the owner and the value.
template <class Owner, class T, class Get, class Set>
class PropertyTween final : public Tween {
public:
    PropertyTween(Owner& owner, Get get, Set set, T end, float duration, bool snap)
        : Tween(duration, &owner), m_end(end), m_snap(snap), m_get(get), m_set(set) {}

private:
    // Lets the base reach the private members here when `StepAs` is given this class.
    friend class Tween;

    bool Step(float seconds) override { return StepAs<PropertyTween>(seconds); }

    // The cast is unchecked; it holds because the constructor accepts only an `Owner` as subject.
    Owner& GetOwner() const { return static_cast<Owner&>(Subject()); }

    void Begin() override {
        m_start = std::invoke(m_get, GetOwner());
        m_end = IsRelative() ? m_start + m_end : m_end;
    }

    void Apply(float fraction) override { ApplyTo(Subject(), fraction); }

    void ApplyTo(Object& subject, float fraction) {
        T value = m_start * (1 - fraction) + m_end * fraction;
        // Types without a `Snapped` overload skip the rounding at compile time.
        if constexpr (requires { Snapped(value); }) {
            value = m_snap ? Snapped(value) : value;
        }
        // `std::invoke` takes lambdas and pointers to members alike.
        std::invoke(m_set, static_cast<Owner&>(subject), value);
    }

    T m_start{};
    T m_end;
    bool m_snap;
    // Lambdas without captures are empty, so they need not add to the size.
    [[no_unique_address]] Get m_get;
    [[no_unique_address]] Set m_set;
};

// `T` comes from `end` alone, so a float property needs `1.0f` and not `1`.
template <class Owner, class Get, class Set, class T>
TweenPtr TweenProperty(Owner& owner, Get get, Set set, T end, float duration, bool snap = false) {
    return Tweens::Start<PropertyTween<Owner, T, Get, Set>>(owner, get, set, end, duration, snap);
}

}  // namespace engine
