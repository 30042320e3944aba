/*
 * Times one update of ten thousand position tweens, through Tweens and through a plain array of
 * movers that ease their transforms themselves. Creating the objects and starting the tweens stay
 * outside the timed loops.
 */
#include "benchmarks/support/Comparison.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

constexpr int kCount = 10'000;
constexpr float kDuration = 1000;
// At this step a move of 1000 seconds needs about a million updates, so the movers stay in motion.
constexpr float kStep = 0.001f;
constexpr Vector3 kEnd(100, 50, 25);

void UpdateTweens(benchmark::State& state) {
    for (int index = 0; index < kCount; ++index) {
        Tweens::Move(*GameObject::Create()->GetTransform(), kEnd, kDuration);
    }
    FrameLoop::RunFrame(kStep);
    for (auto _ : state) {
        Tweens::Update();
    }
    FrameLoop::Shutdown();
    Tweens::Update();
}

void UpdatePlain(benchmark::State& state) {
    struct Mover {
        Transform* transform;
        Vector3 start;
        Vector3 end;
        float duration;
        float elapsed;
    };
    std::vector<Mover> movers;
    for (int index = 0; index < kCount; ++index) {
        movers.push_back({GameObject::Create()->GetTransform(), {}, kEnd, kDuration, 0});
    }
    for (auto _ : state) {
        for (Mover& mover : movers) {
            mover.elapsed += kStep;
            const float t = mover.elapsed / mover.duration;
            // Quadratic ease-out: t = 0.5 gives 0.75, and t = 1 gives exactly 1.
            mover.transform->SetPosition(Vector3::LerpUnclamped(mover.start, mover.end, t * (2 - t)));
        }
    }
    FrameLoop::Shutdown();
}

const bench::Comparison kUpdate("tween/update", 2, UpdateTweens, UpdatePlain);

}  // namespace
