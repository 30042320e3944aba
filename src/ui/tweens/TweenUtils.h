#pragma once

#include <optional>

#include "engine/math/AnimationCurve.h"
#include "engine/script/LuaTable.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

/// Lets scripts start value tweens that report each step to a Lua function, shape a tween that they hold, tween a
/// health bar's fill, and throw a transform along a parabola. The functions that a tween holds are let go when it
/// completes. The settings calls take a single tween and refuse a sequence.
class TweenUtils {
    BRASK_CLASS(TweenUtils)

public:
    static engine::TweenPtr TweenFloat(float start, float end, float duration, const engine::LuaFunction& onUpdate);
    static engine::TweenPtr TweenVector2(engine::Vector2 start, engine::Vector2 end, float duration,
                                         const engine::LuaFunction& onUpdate);
    static engine::TweenPtr TweenVector3(const engine::Vector3& start, const engine::Vector3& end, float duration,
                                         const engine::LuaFunction& onUpdate);
    static engine::TweenPtr TweenColor(const engine::Color& start, const engine::Color& end, float duration,
                                       const engine::LuaFunction& onUpdate);
    /// Only the alpha moves.
    static engine::TweenPtr TweenColorAlpha(const engine::Color& start, float endAlpha, float duration,
                                            const engine::LuaFunction& onUpdate);

    static void SetEase(engine::Tween& tween, engine::Ease ease);
    /// Replaces the completion callback. `self` is passed back, and let go afterwards when it is a table.
    static void OnComplete(engine::Tween& tween, const engine::LuaFunction& func);
    static void OnComplete(engine::Tween& tween, const engine::LuaFunction& func, const engine::LuaValue& self);
    static void SetDelay(engine::Tween& tween, float delay);
    static void SetLoops(engine::Tween& tween, int loops);
    static void SetLoops(engine::Tween& tween, int loops, bool yoyo);
    static void SetTarget(engine::Tween& tween, const engine::Value& target);
    static void Kill(engine::Tween& tween);
    static void Kill(engine::Tween& tween, bool complete);

    /// Eases the image's fill to `endValue` in half a second; `go` is deactivated at the end.
    static void TweenSetHP(engine::Handle<engine::Image> image, float endValue, engine::Handle<engine::GameObject> go);
    /// `ease` is numbered as `engine::Ease`; a number outside it eases by default.
    static void TweenParabola(const engine::Vector3& start, const engine::Vector3& target,
                              engine::Handle<engine::Transform> trans, float height, float duration, double ease);
    static void TweenParabola(const engine::Vector3& start, const engine::Vector3& target,
                              engine::Handle<engine::Transform> trans, float height, float duration,
                              const engine::AnimationCurve& curve);
};
