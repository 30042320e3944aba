/*
 * Gives scripts starters for tweens and controls over running ones, all published through
 * Describe. The starters pass through Start, apart from PlayAnimation, which works on a
 * component's existing tweens, and ValueTo, which has no node. Start checks the node, ties the
 * script references to it, makes the tween, sets the ease and hooks up completion. The mover
 * templates only adapt argument lists, so that one function serves several script signatures.
 * Callbacks on an existing tween go through SetCallback, which holds the tween weakly.
 */
#include "boot/util/TweenHelper.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/script/LuaTable.h"
#include "engine/tween/TweenAnimation.h"
#include "lua/LuaRefUpdater.h"

using namespace engine;

namespace BraskClient {
namespace {

using Node = Handle<Transform>;
using RectNode = Handle<RectTransform>;
using Fn = const LuaFunction&;
using Table = const LuaTable&;
using End = const Vector3&;

constexpr int kX = 0;
constexpr int kY = 1;
constexpr int kPathResolution = 10;
// Marks a call without an ease; Start then leaves the tween with the ease it was made with.
constexpr Ease kUnset = Ease::Unset;

/// What a starter calls at completion: with the node, and with the table in the forms that take one.
struct Completion {
    LuaFunction function;
    // Empty in the forms without a table, and the function is then called with the node alone.
    std::optional<LuaTable> table = {};
};

/// `make` gives the tween for a living node, or null.
template <class Make>
TweenPtr Start(Node node, Ease ease, const Completion& completion, Make make) {
    // Must come first: the `make` functions dereference the node without a check of their own.
    if (!node) {
        return nullptr;
    }
    // The references are tied before the tween is made, so they stay tied to the node even if
    // `make` gives null.
    LuaRefUpdater::AddToObj(completion.function, node);
    if (completion.table) {
        LuaRefUpdater::AddToObj(*completion.table, node);
    }
    const TweenPtr tween = make();
    if (!tween) {
        return nullptr;
    }
    if (ease != kUnset) {
        tween->SetEase(ease);
    }
    // The callback copies `completion`, because the caller's object is a temporary that is gone
    // long before the tween ends.
    return tween->OnComplete(Bind(node, [node, completion] {
        completion.table ? completion.function.Call(node, *completion.table) : completion.function.Call(node);
    }));
}

TweenPtr LocalMove(Node node, End end, float duration, bool snap, Ease ease, const Completion& completion) {
    // Capturing by reference is enough, since Start calls `make` before it returns.
    return Start(node, ease, completion, [&] { return Tweens::LocalMove(*node, end, duration, snap); });
}

TweenPtr Move(Node node, End end, float duration, bool snap, Ease ease, const Completion& completion) {
    return Start(node, ease, completion, [&] { return Tweens::Move(*node, end, duration, snap); });
}

using Mover = TweenPtr (*)(Node, End, float, bool, Ease, const Completion&);

// The four forms in which scripts call a mover.

template <Mover move>
TweenPtr Plain(Node node, End end, float duration, bool snap, Fn fn) {
    return move(node, end, duration, snap, kUnset, {fn});
}

// The mover is a template argument, so each instantiation is a plain function whose address can be
// registered for scripts.
template <Mover move>
TweenPtr WithTable(Node node, End end, float duration, bool snap, Fn fn, Table table) {
    return move(node, end, duration, snap, kUnset, {fn, table});
}

template <Mover move>
TweenPtr Eased(Node node, End end, float duration, bool snap, Ease ease, Fn fn) {
    return move(node, end, duration, snap, ease, {fn});
}

template <Mover move>
TweenPtr EasedWithTable(Node node, End end, float duration, bool snap, Ease ease, Fn fn, Table table) {
    return move(node, end, duration, snap, ease, {fn, table});
}

// `moveAxis` selects world or local movement and `axis` the coordinate. Both are fixed at compile
// time, so scripts pass just the end value.
template <auto moveAxis, int axis>
TweenPtr EasedAxis(Node node, float end, float duration, bool snap, Ease ease, Fn fn) {
    return Start(node, ease, {fn}, [&] { return moveAxis(*node, axis, end, duration, snap); });
}

template <auto moveAxis, int axis>
TweenPtr PlainAxis(Node node, float end, float duration, bool snap, Fn fn) {
    return EasedAxis<moveAxis, axis>(node, end, duration, snap, kUnset, fn);
}

std::optional<std::vector<TweenPtr>> DoMoveEase(Node node, End end, float duration, bool snap, Ease easeX, Ease easeY,
                                                Fn fn) {
    // A missing node gives an empty result as a whole, not a list of two null tweens.
    if (!node) {
        return std::nullopt;
    }
    // Two separate tweens allow a different ease for each axis. Only the Y tween gets `fn`, so the
    // script is not called twice; both run for the same duration.
    return std::vector{EasedAxis<&Tweens::MoveAxis, kX>(node, end.x, duration, snap, easeX, {}),
                       EasedAxis<&Tweens::MoveAxis, kY>(node, end.y, duration, snap, easeY, fn)};
}

TweenPtr DoJump(Node node, End end, float power, int jumps, float duration, bool snap, Fn fn) {
    return Start(node, kUnset, {fn}, [&] { return Tweens::Jump(*node, end, power, jumps, duration, snap); });
}

TweenPtr DoLocalRotate(Node node, End degrees, float duration, Fn fn, std::optional<RotateMode> mode) {
    return Start(node, kUnset, {fn}, [&] {
        // Without a mode the degrees are added about the local axes, so they are an amount to turn
        // by rather than a final rotation.
        return Tweens::LocalRotate(*node, degrees, duration, mode.value_or(RotateMode::LocalAxisAdd));
    });
}

TweenPtr DoRotate(Node node, End degrees, float duration, Fn fn) {
    return Start(node, kUnset, {fn}, [&] { return Tweens::Rotate(*node, degrees, duration); });
}

TweenPtr DoScale(Node node, End scale, float duration, Fn fn, const std::optional<LuaTable>& table) {
    return Start(node, kUnset, {fn, table}, [&] { return Tweens::Scale(*node, scale, duration); });
}

TweenPtr DoFade(Node node, float alpha, float duration, Fn fn, const std::optional<LuaTable>& table) {
    return Start(node, kUnset, {fn, table}, [&] {
        // Fading needs a CanvasGroup on the node itself. Without one `make` gives null, and so
        // does the call.
        const Handle<CanvasGroup> group = node->GetComponent<CanvasGroup>();
        return group ? Tweens::Fade(*group, alpha, duration) : nullptr;
    });
}

TweenPtr DelayedAnchorMove(RectNode rect, Vector2 end, float duration, Ease ease, float delay, Fn fn) {
    // The three anchor forms end here; the shorter ones fill in a delay of 0 and an unset ease.
    return Start(rect, ease, {fn}, [&] { return Tweens::AnchorMove(*rect, end, duration)->SetDelay(delay); });
}

TweenPtr EasedAnchorMove(RectNode rect, Vector2 end, float duration, Ease ease, Fn fn) {
    return DelayedAnchorMove(rect, end, duration, ease, 0, fn);
}

TweenPtr PlainAnchorMove(RectNode rect, Vector2 end, float duration, Fn fn) {
    return EasedAnchorMove(rect, end, duration, kUnset, fn);
}

TweenPtr AnchorMoveToRect(RectNode rect, RectNode target, float duration, Ease ease, Fn fn) {
    // The anchored position is read once, so the tween does not follow a target that moves later.
    // SetTarget then makes `target` the tween's target, and SetCallback ties later callbacks to it
    // instead of to `rect`.
    return rect && target ? EasedAnchorMove(rect, target->AnchoredPosition(), duration, ease, fn)->SetTarget(target)
                          : nullptr;
}

/// The path mode only turns a tween that looks along its path, and this one does not.
void DoPath(Node node, const std::optional<std::vector<Node>>& waypoints, float duration, PathType pathType, PathMode,
            Ease ease, Fn fn) {
    // Missing waypoints are turned into a null node, so Start returns before the lambda
    // dereferences the optional.
    Start(waypoints ? node : nullptr, ease, {fn}, [&] {
        std::vector<Vector3> points;
        for (const Node waypoint : *waypoints) {
            // Positions are taken at the start; moving a waypoint later does not bend the path.
            points.push_back(waypoint->Position());
        }
        return Tweens::Path(*node, std::move(points), duration, pathType, kPathResolution);
    });
}

/// Calls `fn` with the tween, without keeping that alive.
Action<> CallWithTween(Tween& tween, Fn fn) {
    // The tween stores this action, so a shared pointer in it would make the tween own itself and
    // never be freed. If the tween has gone, lock() gives null.
    return [weak = tween.weak_from_this(), fn] { fn.Call(weak.lock()); };
}

template <TweenPtr (Tween::*setCallback)(Action<>)>
TweenPtr SetCallback(Tween& tween, Fn fn) {
    // A target can be of another kind or absent. Only a handle has an object whose life the
    // function can be tied to.
    if (const Type* type = tween.Target().GetType(); type && type->kind == TypeKind::Handle) {
        LuaRefUpdater::AddToObj(fn, tween.Target().As<Handle<Object>>());
    }
    return (tween.*setCallback)(CallWithTween(tween, fn));
}

TweenPtr Play(Tween& tween) {
    // Play begins from the start again, even for a tween that is half way through.
    tween.Restart();
    return tween.shared_from_this();
}

TweenPtr PlayThen(Tween& tween, Fn fn) {
    // The callback is set after the restart, on the same tween.
    return SetCallback<&Tween::OnComplete>(*Play(tween), fn);
}

TweenPtr PlayAnimation(Handle<GameObject> object, std::string_view id, Fn fn) {
    if (!object) {
        return nullptr;
    }
    LuaRefUpdater::AddToObj(fn, object);
    const Handle<TweenAnimation> animation = object->GetComponent<TweenAnimation>();
    if (!animation) {
        return nullptr;
    }
    // The component's main tween is the fallback that receives the callback when no tween matches
    // `id`.
    TweenPtr chosen = animation->GetTween();
    for (const TweenPtr& tween : animation->GetTweens()) {
        // An empty id matches nothing, so no tween is restarted, yet `fn` is still attached to the
        // main one.
        if (!id.empty() && tween->Id() == id) {
            tween->Restart();
            // Every match restarts, but the last one that takes any time gets the callback. With
            // matches lasting 0.5 and 0 seconds, both restart and the first is chosen.
            chosen = tween->Duration() + tween->Delay() > 0 ? tween : chosen;
        }
    }
    return chosen ? chosen->OnComplete(Bind(object, CallWithTween(*chosen, fn))) : nullptr;
}

void PauseAnimation(Handle<GameObject> object) {
    // A missing object and a missing component both end here quietly.
    if (const Handle<TweenAnimation> animation = object ? object->GetComponent<TweenAnimation>() : nullptr) {
        animation->Pause();
    }
}

// Easing is either a named ease or a curve; the two registrations of ValueTo instantiate one each.
template <class Easing>
TweenPtr ValueTo(float start, float end, const Action<float>& set, float duration, Easing easing) {
    return Tweens::Between(start, end, duration, set)->SetEase(easing);
}

// Wraps a control so that a script may pass nil, for instance the result of a starter whose node
// was missing.
template <auto control>
void IfAny(const TweenPtr& tween) {
    if (tween) {
        control(*tween);
    }
}

void DescribeStarters(ClassBuilder<TweenHelper>& type) {
    // Defaults applies to the method registered just before it and fills its last parameter, so
    // scripts can leave out the mode or the table.
    type.Method("DoLocalRotate", &DoLocalRotate, Scripted).Defaults({nullptr});
    type.Method("DoScale", &DoScale, Scripted).Defaults({nullptr});
    type.Method("DoFade", &DoFade, Scripted).Defaults({nullptr});
    // Forms that share a name differ in their parameters, so a new form needs a parameter list
    // that no other form of that name has.
    type.Method("DoLocalMove", &Plain<LocalMove>, Scripted)
        .Method("DoLocalMove", &WithTable<LocalMove>, Scripted)
        .Method("DoLocalMoveWithEase", &Eased<LocalMove>, Scripted)
        .Method("DoLocalMoveWithEase", &EasedWithTable<LocalMove>, Scripted)
        .Method("DoLocalMoveX", &EasedAxis<&Tweens::LocalMoveAxis, kX>, Scripted)
        .Method("DoLocalMoveY", &PlainAxis<&Tweens::LocalMoveAxis, kY>, Scripted)
        .Method("DoMove", &Plain<Move>, Scripted)
        .Method("DoMove", &Eased<Move>, Scripted)
        .Method("DoMove", &EasedWithTable<Move>, Scripted)
        .Method("DoMoveWithParams", &WithTable<Move>, Scripted)
        .Method("DoMoveX", &PlainAxis<&Tweens::MoveAxis, kX>, Scripted)
        .Method("DoMoveX", &EasedAxis<&Tweens::MoveAxis, kX>, Scripted)
        .Method("DoMoveY", &PlainAxis<&Tweens::MoveAxis, kY>, Scripted)
        .Method("DoMoveY", &EasedAxis<&Tweens::MoveAxis, kY>, Scripted)
        .Method("DoMoveEase", &DoMoveEase, Scripted)
        .Method("DoJump", &DoJump, Scripted)
        .Method("DoRotate", &DoRotate, Scripted)
        .Method("DoAnchorMove", &PlainAnchorMove, Scripted)
        .Method("DoAnchorMove", &EasedAnchorMove, Scripted)
        .Method("DoAnchorMove", &DelayedAnchorMove, Scripted)
        .Method("DoAnchorMove", &AnchorMoveToRect, Scripted)
        .Method("DoPath", &DoPath, Scripted)
        .Method("ValueTo", &ValueTo<Ease>, Scripted)
        .Method("ValueTo", &ValueTo<const AnimationCurve&>, Scripted);
}

}  // namespace

void TweenHelper::Describe(ClassBuilder<TweenHelper>& type) {
    // The starters come first; the rest of the chain controls tweens by node, by tween or by
    // animation component.
    DescribeStarters(type);
    type.Method(
            "DoReStart", +[](Node node) { Tweens::Restart(node); }, Scripted)
        .Method(
            "DoPause", +[](Node node) { Tweens::Pause(node); }, Scripted)
        .Method("Stop", &IfAny<[](Tween& tween) { tween.Pause(); }>, Scripted)
        .Method("Kill", &IfAny<[](Tween& tween) { tween.Kill(); }>, Scripted)
        .Method("Play", &Play, Scripted)
        .Method("Play", &PlayThen, Scripted)
        .Method("Play", &PlayAnimation, Scripted)
        .Method("Pause", &PauseAnimation, Scripted)
        .Method("OnStart", &SetCallback<&Tween::OnStart>, Scripted)
        .Method("OnPlay", &SetCallback<&Tween::OnPlay>, Scripted)
        .Method("OnUpdate", &SetCallback<&Tween::OnUpdate>, Scripted)
        .Method("OnStepComplete", &SetCallback<&Tween::OnStepComplete>, Scripted)
        .Method("OnComplete", &SetCallback<&Tween::OnComplete>, Scripted);
}

}  // namespace BraskClient
