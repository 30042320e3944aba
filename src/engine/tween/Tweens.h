#pragma once

#include <string>
#include <vector>

#include "engine/tween/Sequence.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class TextGraphic;
class Transform;

enum class RotateMode {
    Fast,           ///< Each Euler angle takes the shorter way.
    FastBeyond360,  ///< The Euler angles go to the numbers as given.
    WorldAxisAdd,
    LocalAxisAdd,
};

enum class PathType { Linear, CatmullRom };

/// The plane in which a path lies. A path tween moves its object without turning it, so all modes travel alike.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };

/// Makes tweens, steps them each frame, and finds them by target or id. Durations are seconds; `snap` rounds the
/// values to whole numbers. Main thread only.
class Tweens {
    BRASK_CLASS(Tweens)

public:
    /// Tweens from `start`, whatever the value is by then. `T` is a float, a vector or a colour.
    template <class T>
    static TweenPtr Between(T start, T end, float duration, std::type_identity_t<Action<T>> set);
    /// Tweens from what `get` gives at the first update. It dies with `subject`, where that is given.
    template <class T>
    static TweenPtr To(std::type_identity_t<Delegate<T()>> get, std::type_identity_t<Action<T>> set, T end,
                       float duration, Handle<Object> subject = {});

    static TweenPtr Move(Transform& transform, const Vector3& end, float duration, bool snap = false);
    static TweenPtr LocalMove(Transform& transform, const Vector3& end, float duration, bool snap = false);
    /// One axis, 0 to 2, leaving the others to whoever moves them.
    static TweenPtr MoveAxis(Transform& transform, int axis, float end, float duration, bool snap = false);
    static TweenPtr LocalMoveAxis(Transform& transform, int axis, float end, float duration, bool snap = false);
    static TweenPtr Scale(Transform& transform, const Vector3& end, float duration);
    static TweenPtr Rotate(Transform& transform, const Vector3& degrees, float duration,
                           RotateMode mode = RotateMode::Fast);
    static TweenPtr LocalRotate(Transform& transform, const Vector3& degrees, float duration,
                                RotateMode mode = RotateMode::Fast);
    /// `jumps` arcs, each `power` high, on the way to a place in the world.
    static SequencePtr Jump(Transform& transform, const Vector3& end, float power, int jumps, float duration,
                            bool snap = false);

    /// From where it stands through the points, at even speed. A curve is measured at `resolution` places a segment.
    static TweenPtr Path(Transform& transform, std::vector<Vector3> points, float duration,
                         PathType type = PathType::Linear, int resolution = 10);
    static TweenPtr LocalPath(Transform& transform, std::vector<Vector3> points, float duration,
                              PathType type = PathType::Linear, int resolution = 10);

    /// Local shakes that die down and end where they began. `vibrato` counts the jolts in a second.
    static TweenPtr ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10);
    static TweenPtr ShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato = 10);
    static TweenPtr ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato = 10);

    static TweenPtr AnchorMove(RectTransform& rect, Vector2 end, float duration, bool snap = false);
    static TweenPtr Resize(RectTransform& rect, Vector2 sizeDelta, float duration, bool snap = false);
    static TweenPtr Fade(CanvasGroup& group, float alpha, float duration);
    static TweenPtr Fade(Graphic& graphic, float alpha, float duration);
    static TweenPtr Tint(Graphic& graphic, const Color& end, float duration);
    static TweenPtr Fill(Image& image, float amount, float duration);
    /// Types the text out, character by character.
    static TweenPtr TypeOut(TextGraphic& label, std::string text, float duration);

    static SequencePtr NewSequence();
    static TweenPtr DelayedCall(float delay, Action<> callback);

    /// The living tweens with this target, or with this text as their id. The controls return how many there were.
    static std::vector<TweenPtr> Find(const Value& targetOrId);
    static int Play(const Value& targetOrId);
    static int Pause(const Value& targetOrId);
    static int Restart(const Value& targetOrId, bool includeDelay = true);
    static int Rewind(const Value& targetOrId, bool includeDelay = true);
    static int Kill(const Value& targetOrId, bool complete = false);
    static int KillAll(bool complete = false);
    static int ActiveCount();

    /// For the frame loop.
    static void Update();

    /// Makes and lists a tween of a class of one's own.
    template <class T, class... Args>
    static std::shared_ptr<T> Start(Args&&... arguments) {
        const auto tween = std::make_shared<T>(std::forward<Args>(arguments)...);
        Add(tween);
        return tween;
    }

private:
    static void Add(TweenPtr tween);
};

}  // namespace engine
