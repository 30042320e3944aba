/*
 * Keeps the one list of tweens that are stepped, and finds and controls them by target or id. Add
 * appends to the list, and Update steps it and then drops what was killed or taken over by a
 * sequence. The controls never walk the list itself: Living copies the matching pointers first,
 * and ForEach acts on that copy, so callbacks may add or kill tweens meanwhile. Describe opens all
 * this to scripts.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/script/LuaReference.h"

namespace engine {
namespace {

using detail::At;

// Never destroyed: tweens hold script functions, which must not be released among the destructors of statics.
std::vector<TweenPtr>& Listed() {
    static auto& tweens = *new std::vector<TweenPtr>;
    return tweens;
}

// Decides whether two keys mean the same thing. An empty value matches nothing, not even another
// empty one, so a search with an empty key does not collect the tweens that have no target.
bool IsSameKey(const Value& left, const Value& right) {
    if (left.IsEmpty() || right.IsEmpty()) {
        return false;
    }
    const Type& type = *left.GetType();
    const Type& other = *right.GetType();
    // Numbers compare by value across types, so an integer 3 finds a tween whose key is the float
    // 3.0.
    if (type.IsNumber() && other.IsNumber()) {
        return left.As<double>() == right.As<double>();
    }
    if (type.kind != other.kind) {
        return false;
    }
    switch (type.kind) {
        case TypeKind::Bool:
            return left.As<bool>() == right.As<bool>();
        case TypeKind::String:
            return left.As<std::string_view>() == right.As<std::string_view>();
        case TypeKind::Handle:
            // Only the kind had to agree, not the exact type, so handles of different classes
            // match when they carry the same object id.
            return At<ObjectId>(left.Address()) == At<ObjectId>(right.Address());
        case TypeKind::Shared:
            return type.shared->get(left.Address()) == other.shared->get(right.Address());
        case TypeKind::Script:
            // Taking the larger tag tests both sides at once: references are compared only if
            // neither tag lies above kTableTag.
            return std::max(type.scriptTag, other.scriptTag) <= script::kTableTag &&
                   At<LuaReference>(left.Address()) == At<LuaReference>(right.Address());
        default:
            return false;
    }
}

// The vector must be a copy and not Listed() itself, since a control can run callbacks that add
// tweens and so move the storage. The count is of those passed in, including any that an earlier
// callback in the same pass has killed.
template <class Control>
int ForEach(const std::vector<TweenPtr>& tweens, Control control) {
    for (const TweenPtr& tween : tweens) {
        control(*tween);
    }
    return static_cast<int>(tweens.size());
}

template <class Predicate>
std::vector<TweenPtr> Living(Predicate matches) {
    std::vector<TweenPtr> found;
    for (const TweenPtr& tween : Listed()) {
        // A killed tween stays listed until the next Update, so it has to be filtered out here.
        if (tween->IsActive() && matches(*tween)) {
            found.push_back(tween);
        }
    }
    return found;
}

std::vector<TweenPtr> AllLiving() {
    return Living([](const Tween&) { return true; });
}

// A script cannot give a template argument, so each value type is registered under a name of its
// own.
template <class T>
void DescribeBetween(ClassBuilder<Tweens>& type, const char* name) {
    type.Method(name, &Tweens::Between<T>, Scripted);
}

}  // namespace

void Tweens::Add(TweenPtr tween) {
    Listed().push_back(std::move(tween));
}

void Tweens::Update() {
    if (Tween::AdvanceAll(Listed())) {
        // Erasing waits until the stepping is over, because removing entries during it would shift
        // those still to come. A nested tween goes too: its sequence drives it, and staying here
        // would step it twice.
        std::erase_if(Listed(), [](const TweenPtr& tween) { return tween->m_isKilled || tween->m_motion.isNested; });
    }
}

SequencePtr Tweens::NewSequence() {
    return Start<Sequence>();
}

// The wait is the tween's duration, not its delay, and there is no subject to write to.
// DelayedCall(2, f) thus calls f when the position reaches 2, and completing the tween early calls
// f at once. With no target, only a key set afterwards lets Find reach it.
TweenPtr Tweens::DelayedCall(float delay, Action<> callback) {
    return Start<Tween>(delay)->OnComplete(std::move(callback));
}

// A string is tried both as a target and as an id. The check for an empty one keeps it from
// matching every tween whose id is empty. Nested tweens are left out, since they are played
// through their sequence.
std::vector<TweenPtr> Tweens::Find(const Value& targetOrId) {
    const std::string* id = targetOrId.GetIf<std::string>();
    return Living([&](const Tween& tween) {
        return !tween.m_motion.isNested &&
               (IsSameKey(tween.Target(), targetOrId) || (id && !id->empty() && tween.Id() == *id));
    });
}

int Tweens::Play(const Value& targetOrId) {
    return ForEach(Find(targetOrId), [](Tween& tween) { tween.Play(); });
}

int Tweens::Pause(const Value& targetOrId) {
    return ForEach(Find(targetOrId), [](Tween& tween) { tween.Pause(); });
}

int Tweens::Restart(const Value& targetOrId, bool includeDelay) {
    return ForEach(Find(targetOrId), [=](Tween& tween) { tween.Restart(includeDelay); });
}

int Tweens::Rewind(const Value& targetOrId, bool includeDelay) {
    return ForEach(Find(targetOrId), [=](Tween& tween) { tween.Rewind(includeDelay); });
}

int Tweens::Kill(const Value& targetOrId, bool complete) {
    return ForEach(Find(targetOrId), [=](Tween& tween) { tween.Kill(complete); });
}

// The tweens are gathered before the first is killed, so any that a completion callback makes
// during the call survive it.
int Tweens::KillAll(bool complete) {
    return ForEach(Living([](const Tween& tween) { return !tween.m_motion.isNested; }),
                   [=](Tween& tween) { tween.Kill(complete); });
}

int Tweens::ActiveCount() {
    return static_cast<int>(AllLiving().size());
}

void Tweens::Describe(ClassBuilder<Tweens>& type) {
    BRASK_ENUM(RotateMode, Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd);
    BRASK_ENUM(PathType, Linear, CatmullRom);
    BRASK_ENUM(PathMode, Ignore, Full3D, TopDown2D, Sidescroller2D);
    DescribeBetween<float>(type, "BetweenNumbers");
    DescribeBetween<Vector2>(type, "BetweenVector2s");
    DescribeBetween<Vector3>(type, "BetweenVector3s");
    DescribeBetween<Color>(type, "BetweenColors");
    // Default arguments are not part of a function pointer, so they are stated again here for the
    // last parameters: a script that calls Move without snap gets false, and a shake without
    // vibrato gets 10.
    type.Method("Move", &Move, Scripted).Defaults({false});
    type.Method("LocalMove", &LocalMove, Scripted).Defaults({false});
    type.Method("MoveAxis", &MoveAxis, Scripted).Defaults({false});
    type.Method("LocalMoveAxis", &LocalMoveAxis, Scripted).Defaults({false});
    type.Method("Rotate", &Rotate, Scripted).Defaults({RotateMode::Fast});
    type.Method("LocalRotate", &LocalRotate, Scripted).Defaults({RotateMode::Fast});
    type.Method("Jump", &Jump, Scripted).Defaults({false});
    type.Method("Path", &Path, Scripted).Defaults({PathType::Linear, 10});
    type.Method("LocalPath", &LocalPath, Scripted).Defaults({PathType::Linear, 10});
    type.Method("ShakePosition", &ShakePosition, Scripted).Defaults({10});
    type.Method("ShakeRotation", &ShakeRotation, Scripted).Defaults({10});
    type.Method("ShakeScale", &ShakeScale, Scripted).Defaults({10});
    type.Method("AnchorMove", &AnchorMove, Scripted).Defaults({false});
    type.Method("Resize", &Resize, Scripted).Defaults({false});
    type.Method("Restart", &Restart, Scripted).Defaults({true});
    type.Method("Rewind", &Rewind, Scripted).Defaults({true});
    type.Method("Kill", &Kill, Scripted).Defaults({false});
    type.Method("KillAll", &KillAll, Scripted).Defaults({false});
    // The name Fade alone is ambiguous as a pointer, so Overload picks each version by its
    // parameters; both share one script name.
    type.Method("Scale", &Scale, Scripted)
        .Method("Fade", Overload<CanvasGroup&, float, float>(&Fade), Scripted)
        .Method("Fade", Overload<Graphic&, float, float>(&Fade), Scripted)
        .Method("Tint", &Tint, Scripted)
        .Method("Fill", &Fill, Scripted)
        .Method("TypeOut", &TypeOut, Scripted)
        .Method("NewSequence", &NewSequence, Scripted)
        .Method("DelayedCall", &DelayedCall, Scripted)
        .Method("Find", &Find, Scripted)
        .Method("Play", &Play, Scripted)
        .Method("Pause", &Pause, Scripted)
        .Property("activeCount", &ActiveCount, Scripted);
}

}  // namespace engine
