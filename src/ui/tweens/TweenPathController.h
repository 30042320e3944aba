#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"

/// Moves its object along a curve through way points, at even speed, starting part of the way along.
class TweenPathController : public engine::Behaviour {
    BRASK_CLASS(TweenPathController, engine::Behaviour)

public:
    /// `k` is the fraction of the way at which it starts. A move still under way is stopped first.
    void Play(const std::vector<engine::Vector3>& wayPoints, float duration, float k);
    void Stop();
    const std::vector<engine::Handle<engine::GameObject>>& GetNextPoints() const { return nextPoints; }

    std::string path;

private:
    std::vector<engine::Handle<engine::GameObject>> nextPoints;
    engine::TweenPtr tween;
};
