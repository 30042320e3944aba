/*
 * Compares 100 multipoint flights placed by MultipointTrajectoryPlugin with the same path walked
 * over plain float arrays. Both sides ask again and again for the position at one fixed moment,
 * 1.2 s in. Walk::Fly starts from the origin on each call and keeps nothing between calls: it
 * covers straight legs in one go, and takes small steps only while it turns towards the next
 * point.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/trajectory/MultipointTrajectoryPlugin.h"
#include "tests/skill/support/PluginStage.h"

namespace {

using namespace engine;
using namespace SkillsEditor::Framework;
using namespace SkillsEditor::Plugin;

constexpr int kFlights = 100;
constexpr float kSpeed = 25;
/// 1.2 s into the flight: 30 of the path's 43 units, about 900 steps of the walk.
constexpr int kFrame = 36;
// Has to stay equal to kFrame / 30, as the plug-ins are given both; the plain side uses the time
// alone, for a distance of 25 * 1.2 = 30.
constexpr float kTime = 1.2f;
const std::array<Vector3, 3> kWayPoints = {Vector3(6, 0, 10), Vector3(-6, 0, 20), Vector3(6, 0, 30)};
const Vector3 kEnd(0, 0, 40);

/// 100 tracks, each a partner and a multipoint flight from the caster at the origin through three way points to the
/// enemy 40 units ahead.
struct Flights : test::PluginStage {
    Flights() {
        enemy->GetTransform()->SetPosition(kEnd);
        for (int i = 0; i < kFlights; ++i) {
            const auto track = AddTrack(0, 1000);
            AddPartner(*track, "flight");
            const auto flight = Add<MultipointTrajectoryPlugin>(*track, "flight");
            flight->m_posList.assign(kWayPoints.begin(), kWayPoints.end());
            flight->m_speed = kSpeed;
            // A constant factor of 1, so that the distance flown is simply speed times time, as
            // FlyPlainly works it out.
            flight->m_speedClip = AnimationCurve::Constant(0, 10, 1);
        }
    }
};

void FlyMultipoint(benchmark::State& state) {
    static Flights flights;
    for (auto _ : state) {
        flights.group.TimeLineUpdate(kFrame, kTime);
    }
}

/// The same walk as the plug-in's, over plain float arrays.
struct Walk {
    using V = std::array<float, 3>;

    static V Sub(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
    static V Add(const V& a, const V& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
    static V Mul(const V& a, float f) { return {a[0] * f, a[1] * f, a[2] * f}; }
    static float Dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
    static float Length(const V& a) { return std::sqrt(Dot(a, a)); }
    static V Unit(const V& a) {
        const float length = Length(a);
        // A vector too short to have a direction gives zero, which avoids a division by zero when
        // two points coincide.
        return length > 1e-5f ? Mul(a, 1 / length) : V{0, 0, 0};
    }

    // Returns the point that lies `distance` along the path. `walked` is the length used up so
    // far, and each branch first checks whether the rest of the distance ends within its own
    // stretch.
    static V Fly(const std::vector<V>& points, const V& end, float distance, float frameTime) {
        const int count = static_cast<int>(points.size());
        // The index one past the last way point stands for the end, so with no way points the
        // flight goes straight there.
        const auto wayPoint = [&](int i) { return i < count ? points[static_cast<size_t>(i)] : end; };
        V at{0, 0, 0};
        V target = wayPoint(0);
        V heading = Unit(Sub(target, at));
        V wanted{0, 0, 0};
        int next = 0;
        float walked = 0;
        bool turning = false;
        const float step = 1.0f / 30;
        // Degrees turned in one small step: 80 / 30, about 2.67, at the frame time used here.
        const float turn = frameTime * 80;
        for (int steps = 0; steps < MultipointTrajectoryPlugin::kMaxSteps; ++steps) {
            if (!turning && next < count) {
                const float length = Length(Sub(target, at));
                // With a distance of 30, the first leg of about 11.66 is passed whole and 18.34
                // remain; a distance of 10 would end here, 10 units along the heading.
                if (distance <= walked + length) {
                    return Add(at, Mul(heading, distance - walked));
                }
                walked += length;
                at = target;
                target = wayPoint(++next);
                wanted = Unit(Sub(target, at));
                turning = true;
                continue;
            }
            // Reached only when no way points are left and the last turn is done: a straight run
            // that stops at the end however large the distance.
            if (!turning) {
                const V toEnd = Unit(Sub(end, at));
                const float length = Length(Sub(end, at));
                return distance < walked + length ? Add(at, Mul(toEnd, distance - walked)) : end;
            }
            // Rounding can push the dot product just outside -1 to 1, where acos gives NaN.
            float angle = std::acos(std::clamp(Dot(heading, wanted), -1.0f, 1.0f)) * 57.29578f;
            // Keeps the division below from dividing by zero; the share then comes to about 2.67,
            // which ends the turn at once.
            angle = angle == 0 ? 1 : angle;
            const float share = turn / angle;
            const float t = std::clamp(share, 0.0f, 1.0f);
            // A straight blend without normalising, so the heading is shorter than one unit in the
            // middle of a turn.
            heading = Add(heading, Mul(Sub(wanted, heading), t));
            if (share >= 1) {
                heading = wanted;
                turning = false;
            }
            const V move = Mul(heading, step);
            // The target is less than a step away although the turn isn't finished, so the walk
            // lands on it exactly. `next` stays as it is: the following pass finds a leg of zero
            // length and moves on from there.
            if (Length(Sub(Add(at, move), target)) < step) {
                const float length = Length(Sub(target, at));
                if (distance <= walked + length) {
                    return Add(at, Mul(heading, distance - walked));
                }
                walked += length;
                at = target;
                turning = false;
            } else {
                if (distance <= walked + step) {
                    return Add(at, Mul(heading, distance - walked));
                }
                at = Add(at, move);
                walked += step;
            }
            // The position has changed, and with it the direction to the target.
            wanted = Unit(Sub(target, at));
        }
        // The step limit bounds the loop when a turn never settles; the flight then counts as
        // arrived.
        return end;
    }
};

void FlyPlainly(benchmark::State& state) {
    std::vector<Walk::V> points;
    for (const Vector3& point : kWayPoints) {
        points.push_back({point.x, point.y, point.z});
    }
    std::vector<Walk::V> placed(kFlights);
    for (auto _ : state) {
        for (Walk::V& position : placed) {
            position = Walk::Fly(points, {kEnd.x, kEnd.y, kEnd.z}, kSpeed * kTime, 1.0f / 30);
        }
        // Keeps the compiler from dropping the walks, whose results nothing else reads.
        benchmark::DoNotOptimize(placed.data());
        benchmark::ClobberMemory();
    }
}

const bench::Comparison kMultipoint("skill/multipoint", 1.5, FlyMultipoint, FlyPlainly);

}  // namespace
