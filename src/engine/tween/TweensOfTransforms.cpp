/*
 * Builds the tweens that move, turn, scale, shake and carry transforms. Plain moves and scales go
 * through `TweenProperty`, while turns, jumps, shakes and paths derive from `CourseTween`, which
 * reads the start value in `Begin`, lets the subclass prepare in `Plan`, and then writes what `At`
 * gives for each fraction. The `Channel` handed to a tween decides which vector of the transform
 * it drives, so one kind of course can serve several of them. Work that depends on the start value
 * belongs in `Plan`, because `m_start` is not read before then.
 */
#include <algorithm>

#include "engine/base/Error.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/internal/PropertyTween.h"

namespace engine {
namespace {

// Bounds the offsets that a shake stores, one vector a jolt, however long it lasts.
constexpr int kMostJolts = 10'000;
// A curved path stores one length a sample, so this also bounds its memory for each segment.
constexpr int kHighestResolution = 100;

/// One of a transform's vectors.
struct Channel {
    Vector3 (*get)(const Transform&);
    void (Transform::*set)(const Vector3&);
};

constexpr Channel kPosition = {[](const Transform& t) { return t.Position(); }, &Transform::SetPosition};
constexpr Channel kLocalPosition = {[](const Transform& t) { return t.LocalPosition(); }, &Transform::SetLocalPosition};
constexpr Channel kAngles = {[](const Transform& t) { return t.EulerAngles(); }, &Transform::SetEulerAngles};
constexpr Channel kLocalAngles = {[](const Transform& t) { return t.LocalEulerAngles(); },
                                  &Transform::SetLocalEulerAngles};
constexpr Channel kScale = {[](const Transform& t) { return t.LocalScale(); }, &Transform::SetLocalScale};

/// Writes a channel along some course from the value that it had at the start.
class CourseTween : public Tween {
protected:
    CourseTween(Transform& transform, Channel channel, float duration)
        : Tween(duration, &transform), m_channel(channel) {}

    virtual void Plan() {}
    // Gives the whole value for a fraction, not a step from the last one, so fractions may skip or
    // run backwards.
    virtual Vector3 At(float fraction) const = 0;

    Vector3 m_start;

private:
    // Final, so that a subclass cannot miss the reading of the start; `Plan` runs after it and may
    // rely on `m_start`.
    void Begin() final {
        m_start = m_channel.get(static_cast<Transform&>(Subject()));
        Plan();
    }

    void Apply(float fraction) final { (static_cast<Transform&>(Subject()).*m_channel.set)(At(fraction)); }

    Channel m_channel;
};

class RotateTween final : public CourseTween {
public:
    RotateTween(Transform& transform, Channel channel, const Vector3& degrees, float duration, RotateMode mode)
        : CourseTween(transform, channel, duration), m_turn(degrees), m_mode(mode) {}

private:
    void Plan() override {
        // Here the degrees are already an amount to turn by, so they stay as given.
        if (IsRelative() || m_mode == RotateMode::WorldAxisAdd || m_mode == RotateMode::LocalAxisAdd) {
            return;
        }
        // Turns the end angles into differences from the start. From 350 to 10, `Fast` gives 20
        // and passes through 360, while `FastBeyond360` gives -340 and goes all the way back.
        for (int axis = 0; axis < 3; ++axis) {
            const bool takesShortWay = m_mode == RotateMode::Fast;
            m_turn[axis] =
                takesShortWay ? Mathf::DeltaAngle(m_start[axis], m_turn[axis]) : m_turn[axis] - m_start[axis];
        }
    }

    Vector3 At(float fraction) const override {
        const Vector3 turned = m_turn * fraction;
        // The order of the product picks the axes: with the turn on the left it acts about the
        // outer axes, and on the right about the object's own, already turned ones. The other
        // modes blend the angles themselves, which lets a turn of more than 360 degrees make full
        // rounds.
        switch (m_mode) {
            case RotateMode::WorldAxisAdd:
                return (Quaternion::Euler(turned) * Quaternion::Euler(m_start)).EulerAngles();
            case RotateMode::LocalAxisAdd:
                return (Quaternion::Euler(m_start) * Quaternion::Euler(turned)).EulerAngles();
            default:
                return m_start + turned;
        }
    }

    Vector3 m_turn;  ///< The end angles, until `Plan`.
    RotateMode m_mode;
};

class JumpTween final : public CourseTween {
public:
    // At least one jump, since with 0 the arcs would vanish and the object would glide flat to its
    // end.
    JumpTween(Transform& transform, const Vector3& end, float power, int jumps, float duration, bool snap)
        : CourseTween(transform, kPosition, duration),
          m_end(end),
          m_power(power),
          m_jumps(std::max(jumps, 1)),
          m_snap(snap) {}

private:
    Vector3 At(float fraction) const override {
        // Where in the current arc the object is, from 0 to 1. With 3 jumps, fraction 0.5 gives
        // 1.5 and so 0.5, the top of the second arc. At fraction 1 it wraps to 0, which adds no
        // height, so the object lands on `m_end`.
        const float inArc = Mathf::Repeat(fraction * static_cast<float>(m_jumps), 1);
        // The parabola 4x(1 - x) is 0 at both ends of an arc and 1 in its middle, so `m_power` is
        // the height above the straight line and not above the ground.
        const Vector3 place =
            Vector3::LerpUnclamped(m_start, m_end, fraction) + Vector3(0, 4 * m_power * inArc * (1 - inArc), 0);
        return m_snap ? Snapped(place) : place;
    }

    Vector3 m_end;
    float m_power;
    int m_jumps;
    bool m_snap;
};

class ShakeTween final : public CourseTween {
public:
    // Draws all the offsets at once, so the course stays the same however often `At` is asked.
    ShakeTween(Transform& transform, Channel channel, float duration, const Vector3& strength, int vibrato)
        : CourseTween(transform, channel, duration), m_offsets(1) {
        // At least 2 jolts, because the fading below divides by `jolts - 1`.
        const int jolts = std::clamp(Mathf::ToInt(static_cast<float>(vibrato) * duration), 2, kMostJolts);
        Vector3 direction;
        // Counts down so that the strength fades to nothing. With `vibrato` 10 over half a second
        // there are 5 jolts, weighted 1, 0.75, 0.5, 0.25 and 0; the last weight brings the shake
        // back to its start. The 1.5 outweighs the random unit vector, so a new direction points
        // away from the last and the sum never has zero length to normalize.
        for (int jolt = jolts; jolt > 0; --jolt) {
            // Each jolt swings roughly against the last.
            direction = (Random::OnUnitSphere() - direction * 1.5f).Normalized();
            m_offsets.push_back(Vector3::Scale(direction, strength) *
                                (static_cast<float>(jolt - 1) / static_cast<float>(jolts - 1)));
        }
    }

private:
    Vector3 At(float fraction) const override {
        const int last = static_cast<int>(m_offsets.size()) - 1;
        const float place = Mathf::Clamp01(fraction) * static_cast<float>(last);
        // Held to the last pair, so that fraction 1 blends fully into the last offset instead of
        // reading past it. With 6 offsets, fraction 0.5 gives place 2.5, halfway between offsets 2
        // and 3.
        const int from = std::min(Mathf::FloorToInt(place), last - 1);
        return m_start + Vector3::Lerp(m_offsets[from], m_offsets[from + 1], place - static_cast<float>(from));
    }

    std::vector<Vector3> m_offsets;
};

class PathTween final : public CourseTween {
public:
    // A straight segment needs no samples between its ends, so its resolution is 1 whatever the
    // caller asks for.
    PathTween(Transform& transform, Channel channel, std::vector<Vector3> points, float duration, PathType type,
              int resolution)
        : CourseTween(transform, channel, duration),
          m_points(std::move(points)),
          m_isCurved(type == PathType::CatmullRom),
          m_resolution(m_isCurved ? std::clamp(resolution, 1, kHighestResolution) : 1) {}

private:
    void Plan() override {
        // Points of a relative tween count from the start value, so they are shifted before the
        // start is compared with the first of them.
        for (Vector3& point : m_points) {
            point += IsRelative() ? m_start : Vector3::Zero();
        }
        // Makes the path begin at the start and have at least two points, which `AtSample` needs
        // to form a segment. No points get two copies of the start, and one point gets one; longer
        // lists get one unless they already begin there.
        if (m_points.size() < 2 || m_points.front() != m_start) {
            m_points.insert(m_points.begin(), std::max<size_t>(1, 2 - std::min<size_t>(m_points.size(), 2)), m_start);
        }
        // Adds up the chords between samples. Three points at resolution 10 give 20 chords and 21
        // lengths, the first being 0.
        const int samples = (static_cast<int>(m_points.size()) - 1) * m_resolution;
        m_lengths = {0};
        for (int sample = 0; sample < samples; ++sample) {
            const auto at = static_cast<float>(sample);
            m_lengths.push_back(m_lengths.back() + Vector3::Distance(AtSample(at), AtSample(at + 1)));
        }
    }

    Vector3 At(float fraction) const override {
        // Clamped, so an ease that overshoots waits at the end of the path.
        const float length = Mathf::Clamp01(fraction) * m_lengths.back();
        // Finds the sample pair around the wanted length, which is what keeps the speed even where
        // points lie unevenly. With lengths 0, 2 and 6, fraction 0.5 asks for 3, which lies a
        // quarter of the way from 2 to 6, so sample 1.25 is taken. The search leaves out both ends
        // so that `after[-1]` and `*after` exist.
        const auto after = std::lower_bound(m_lengths.begin() + 1, m_lengths.end() - 1, length);
        const auto before = static_cast<float>(after - m_lengths.begin() - 1);
        return AtSample(before + Mathf::InverseLerp(after[-1], *after, length));
    }

    Vector3 AtSample(float sample) const {
        const float place = sample / static_cast<float>(m_resolution);
        // The last sample falls on the last point, where no segment starts; the clamp puts it at
        // `t` 1 of the segment before.
        const int segment = std::clamp(Mathf::FloorToInt(place), 0, static_cast<int>(m_points.size()) - 2);
        const float t = place - static_cast<float>(segment);
        const Vector3 b = m_points[segment];
        const Vector3 c = m_points[segment + 1];
        if (!m_isCurved) {
            return Vector3::Lerp(b, c, t);
        }
        // Beyond its ends the path goes straight on.
        const Vector3 a = segment > 0 ? m_points[segment - 1] : 2 * b - c;
        const Vector3 d = segment + 2 < static_cast<int>(m_points.size()) ? m_points[segment + 2] : 2 * c - b;
        // The Catmull-Rom cubic, which gives `b` at `t` 0 and `c` at `t` 1, so the curve passes
        // through the points; `a` and `d` only shape its slope.
        return b + t / 2 * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
    }

    std::vector<Vector3> m_points;
    std::vector<float> m_lengths;  ///< From the start to each sample.
    bool m_isCurved;
    int m_resolution;
};

TweenPtr TweenAxis(Transform& transform, Channel channel, int axis, float end, float duration, bool snap) {
    if (axis < 0 || axis > 2) {
        throw Error("There is no axis {}: x is 0, y is 1 and z is 2.", axis);
    }
    const auto get = [=](const Transform& moved) { return channel.get(moved)[axis]; };
    // Reads the vector afresh at each step and replaces one component, so tweens of different axes
    // can run on one transform together. The captures are copies because the tween outlives this
    // call.
    const auto set = [=](Transform& moved, float value) {
        Vector3 vector = channel.get(moved);
        vector[axis] = value;
        (moved.*channel.set)(vector);
    };
    return TweenProperty(transform, get, set, end, duration, snap);
}

}  // namespace

// The moves and the scale are the tweens made in thousands, so their accessors are lambdas, which take no room in
// the tween, where pointers to members would take 32 bytes.

TweenPtr Tweens::Move(Transform& transform, const Vector3& end, float duration, bool snap) {
    const auto get = [](const Transform& moved) { return moved.Position(); };
    const auto set = [](Transform& moved, const Vector3& position) { moved.SetPosition(position); };
    return TweenProperty(transform, get, set, end, duration, snap);
}

TweenPtr Tweens::LocalMove(Transform& transform, const Vector3& end, float duration, bool snap) {
    const auto get = [](const Transform& moved) { return moved.LocalPosition(); };
    const auto set = [](Transform& moved, const Vector3& position) { moved.SetLocalPosition(position); };
    return TweenProperty(transform, get, set, end, duration, snap);
}

TweenPtr Tweens::MoveAxis(Transform& transform, int axis, float end, float duration, bool snap) {
    return TweenAxis(transform, kPosition, axis, end, duration, snap);
}

TweenPtr Tweens::LocalMoveAxis(Transform& transform, int axis, float end, float duration, bool snap) {
    return TweenAxis(transform, kLocalPosition, axis, end, duration, snap);
}

TweenPtr Tweens::Scale(Transform& transform, const Vector3& end, float duration) {
    const auto get = [](const Transform& scaled) { return scaled.LocalScale(); };
    const auto set = [](Transform& scaled, const Vector3& scale) { scaled.SetLocalScale(scale); };
    return TweenProperty(transform, get, set, end, duration);
}

TweenPtr Tweens::Rotate(Transform& transform, const Vector3& degrees, float duration, RotateMode mode) {
    return Start<RotateTween>(transform, kAngles, degrees, duration, mode);
}

TweenPtr Tweens::LocalRotate(Transform& transform, const Vector3& degrees, float duration, RotateMode mode) {
    return Start<RotateTween>(transform, kLocalAngles, degrees, duration, mode);
}

SequencePtr Tweens::Jump(Transform& transform, const Vector3& end, float power, int jumps, float duration, bool snap) {
    // The sequence gets the transform as subject and target, so that looking up tweens by the
    // transform finds the jump.
    const SequencePtr sequence = NewSequence();
    sequence->m_subject = &transform;
    sequence->SetTarget(&transform);
    // Made directly and not through `Start`, which would list the jump on its own beside its
    // sequence. A linear ease gives all the arcs the same length in time.
    return sequence->Append(
        std::make_shared<JumpTween>(transform, end, power, jumps, duration, snap)->SetEase(Ease::Linear));
}

TweenPtr Tweens::Path(Transform& transform, std::vector<Vector3> points, float duration, PathType type,
                      int resolution) {
    return Start<PathTween>(transform, kPosition, std::move(points), duration, type, resolution);
}

TweenPtr Tweens::LocalPath(Transform& transform, std::vector<Vector3> points, float duration, PathType type,
                           int resolution) {
    return Start<PathTween>(transform, kLocalPosition, std::move(points), duration, type, resolution);
}

TweenPtr Tweens::ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato) {
    // Linear, as the fading is already in the offsets and another ease would space the jolts
    // unevenly.
    return Start<ShakeTween>(transform, kLocalPosition, duration, strength, vibrato)->SetEase(Ease::Linear);
}

TweenPtr Tweens::ShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato) {
    return Start<ShakeTween>(transform, kLocalAngles, duration, strength, vibrato)->SetEase(Ease::Linear);
}

TweenPtr Tweens::ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato) {
    return Start<ShakeTween>(transform, kScale, duration, strength, vibrato)->SetEase(Ease::Linear);
}

}  // namespace engine
