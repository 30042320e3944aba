/*
 * Gives scripts static functions to start tweens and to adjust those they hold. The value tweens
 * all go through ReportEachStep, which calls a Lua function with each new value, while both
 * parabola forms share Throw and differ only in how they ease. The settings calls first pass their
 * tween through Single, which throws for a sequence before anything is changed. Lua functions sit
 * in shared holders, so that a completion callback can empty them even while the tween object
 * itself lives on.
 */
#include "ui/tweens/TweenUtils.h"

#include <cmath>
#include <stdexcept>

#include "character/PerfTuner.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "ui/tweens/HPTweener.h"

using namespace engine;

namespace {

constexpr float kHealthSeconds = 0.5f;
// The highest ease number accepted from scripts; this relies on Custom being the last enumerator.
constexpr int kLastEase = static_cast<int>(Ease::Custom);

/// The function that a tween reports to, let go of when the tween completes.
using Held = std::shared_ptr<LuaFunction>;

// What happens when a script's update function throws: Caught logs the error and lets the tween go
// on, Passed lets the exception leave the step callback.
enum class Failures { Caught, Passed };

template <class T>
TweenPtr ReportEachStep(T start, T end, float duration, const LuaFunction& onUpdate, Failures failures) {
    // Both callbacks share this one function object, so emptying it in the completion callback
    // also releases what the step callback refers to.
    const Held held = std::make_shared<LuaFunction>(onUpdate);
    const TweenPtr tween = Tweens::Between<T>(start, end, duration, [held, failures](T value) {
        if (failures == Failures::Passed) {
            held->Call(value);
            return;
        }
        try {
            held->Call(value);
        } catch (const std::exception& error) {
            Log::Error(Concat("A tween's update function failed: ", error.what()));
        }
    });
    return tween->OnComplete([held] { *held = {}; });
}

// Runs a script function when the tween completes, and logs an exception from it instead of
// letting it out. The optional self tells a call without an argument from one with an argument,
// whatever value that argument has.
void InstallCompletion(Tween& tween, const LuaFunction& func, const std::optional<LuaValue>& self) {
    struct Completion {
        LuaFunction func;
        std::optional<LuaValue> self;
    };
    const auto held = std::make_shared<Completion>(Completion{func, self});
    tween.OnComplete([held] {
        try {
            held->self ? held->func.Call(*held->self) : held->func.Call();
        } catch (const std::exception& error) {
            Log::Error(Concat("A tween's completion function failed: ", error.what()));
        }
        // Reached after a logged failure as well, so the function is released either way.
        held->func = {};
        // Only a table is a reference of its own; any other value is merely kept.
        if (held->self && held->self->Kind() == LuaKind::Table) {
            held->self.reset();
        }
    });
}

/// The settings calls shape a single tween; a sequence of tweens is the wrong kind of argument.
Tween& Single(Tween& tween, std::string_view member) {
    // The check needs the runtime type, since a sequence can be passed wherever a Tween is
    // expected. The member name only serves the message, as in "TweenUtils.SetDelay".
    if (dynamic_cast<const Sequence*>(&tween)) {
        throw std::invalid_argument(
            Concat("invalid arguments to method: TweenUtils.", member, " (a sequence is not a single tween)"));
    }
    return tween;
}

// Tweens the progress along the arc from 0 to 1 and computes the position from it at each step, so
// an ease set on the result changes the pace and not the shape of the path.
TweenPtr Throw(const Vector3& start, const Vector3& target, Handle<Transform> trans, float height, float duration) {
    return Tweens::Between<float>(0, 1, duration, [start, target, trans, height](float t) {
        // The transform may go away during the throw; the tween then runs on without moving
        // anything.
        if (trans) {
            trans->SetPosition(PerfTuner::Parabola(start, target, height, t));
        }
    });
}

}  // namespace

TweenPtr TweenUtils::TweenFloat(float start, float end, float duration, const LuaFunction& onUpdate) {
    // Linear is set only here; the other value tweens keep the default ease. Scripts can still
    // change it through SetEase.
    return ReportEachStep(start, end, duration, onUpdate, Failures::Caught)->SetEase(Ease::Linear);
}

TweenPtr TweenUtils::TweenVector2(Vector2 start, Vector2 end, float duration, const LuaFunction& onUpdate) {
    return ReportEachStep(start, end, duration, onUpdate, Failures::Caught);
}

TweenPtr TweenUtils::TweenVector3(const Vector3& start, const Vector3& end, float duration,
                                  const LuaFunction& onUpdate) {
    return ReportEachStep(start, end, duration, onUpdate, Failures::Passed);
}

TweenPtr TweenUtils::TweenColor(const Color& start, const Color& end, float duration, const LuaFunction& onUpdate) {
    return ReportEachStep(start, end, duration, onUpdate, Failures::Passed);
}

TweenPtr TweenUtils::TweenColorAlpha(const Color& start, float endAlpha, float duration, const LuaFunction& onUpdate) {
    // The two colors differ in alpha alone, but the function still receives a whole color at each
    // step.
    return ReportEachStep(start, start.WithAlpha(endAlpha), duration, onUpdate, Failures::Passed);
}

void TweenUtils::SetEase(Tween& tween, Ease ease) {
    Single(tween, "SetEase").SetEase(ease);
}

void TweenUtils::OnComplete(Tween& tween, const LuaFunction& func) {
    InstallCompletion(Single(tween, "OnComplete"), func, std::nullopt);
}

void TweenUtils::OnComplete(Tween& tween, const LuaFunction& func, const LuaValue& self) {
    // Passes self on even when it is nil, unlike the overload above, which calls the function with
    // no argument.
    InstallCompletion(Single(tween, "OnComplete"), func, self);
}

void TweenUtils::SetDelay(Tween& tween, float delay) {
    Single(tween, "SetDelay").SetDelay(delay);
}

void TweenUtils::SetLoops(Tween& tween, int loops) {
    Single(tween, "SetLoops").SetLoops(loops);
}

void TweenUtils::SetLoops(Tween& tween, int loops, bool yoyo) {
    Single(tween, "SetLoops").SetLoops(loops, yoyo ? LoopType::Yoyo : LoopType::Restart);
}

void TweenUtils::SetTarget(Tween& tween, const Value& target) {
    Single(tween, "SetTarget").SetTarget(target);
}

void TweenUtils::Kill(Tween& tween) {
    Single(tween, "Kill").Kill();
}

void TweenUtils::Kill(Tween& tween, bool complete) {
    Single(tween, "Kill").Kill(complete);
}

void TweenUtils::TweenSetHP(Handle<Image> image, float endValue, Handle<GameObject> go) {
    if (!image) {
        return;
    }
    // One HPTweener per image object is reused by later calls.
    const Handle<HPTweener> tweener = image->GetGameObject()->GetOrAddComponent<HPTweener>();
    // Starts from the fill shown now, so a change during a running tween goes on from there: a bar
    // on its way from 1 to 0.5 that has reached 0.8 continues from 0.8.
    tweener->SetTweener(image->FillAmount(), endValue, kHealthSeconds, image, go);
}

void TweenUtils::TweenParabola(const Vector3& start, const Vector3& target, Handle<Transform> trans, float height,
                               float duration, double ease) {
    // Scripts pass the ease as a double, so the fraction is cut off first: 2.9 counts as 2.
    const double number = std::trunc(ease);
    // Tested as a double before the cast, because converting a number out of range would be
    // undefined. NaN fails both comparisons and ends up as Unset, like a negative or too large
    // number.
    const bool isKnown = number >= 0 && number <= kLastEase;
    Throw(start, target, trans, height, duration)->SetEase(isKnown ? static_cast<Ease>(number) : Ease::Unset);
}

void TweenUtils::TweenParabola(const Vector3& start, const Vector3& target, Handle<Transform> trans, float height,
                               float duration, const AnimationCurve& curve) {
    Throw(start, target, trans, height, duration)->SetEase(curve);
}

void TweenUtils::Describe(ClassBuilder<TweenUtils>& type) {
    using Self = TweenUtils;
    // Names that occur twice need Overload to pick one signature, since the address of an
    // overloaded function is ambiguous by itself. Each further overload needs an entry of its own
    // to be callable from scripts.
    type.Method("TweenFloat", &TweenFloat, Scripted)
        .Method("TweenVector2", &TweenVector2, Scripted)
        .Method("TweenVector3", &TweenVector3, Scripted)
        .Method("TweenColor", &TweenColor, Scripted)
        .Method("TweenColorAlpha", &TweenColorAlpha, Scripted)
        .Method("SetEase", &SetEase, Scripted)
        .Method("OnComplete", Overload<Tween&, const LuaFunction&>(&Self::OnComplete), Scripted)
        .Method("OnComplete", Overload<Tween&, const LuaFunction&, const LuaValue&>(&Self::OnComplete), Scripted)
        .Method("SetDelay", &SetDelay, Scripted)
        .Method("SetLoops", Overload<Tween&, int>(&Self::SetLoops), Scripted)
        .Method("SetLoops", Overload<Tween&, int, bool>(&Self::SetLoops), Scripted)
        .Method("SetTarget", &SetTarget, Scripted)
        .Method("Kill", Overload<Tween&>(&Self::Kill), Scripted)
        .Method("Kill", Overload<Tween&, bool>(&Self::Kill), Scripted)
        .Method("TweenSetHP", &TweenSetHP, Scripted)
        .Method("TweenParabola",
                Overload<const Vector3&, const Vector3&, Handle<Transform>, float, float, double>(&Self::TweenParabola),
                Scripted)
        .Method("TweenParabola",
                Overload<const Vector3&, const Vector3&, Handle<Transform>, float, float, const AnimationCurve&>(
                    &Self::TweenParabola),
                Scripted);
}
