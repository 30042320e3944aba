#pragma once

#include "engine/timeline/PlayableDirector.h"

/// Steps the director on its object by hand, a number of timeline frames at a time, instead of letting it follow the
/// clock. It starts disabled; while its owner keeps it enabled, the director updates by hand only.
class TimelineTimeScale : public engine::Behaviour {
    BRASK_CLASS(TimelineTimeScale, engine::Behaviour)

public:
    /// Moves the director `timeScale` timeline frames on, and evaluates it there.
    void SetTimeScale(float timeScale);

    engine::Handle<engine::PlayableDirector> director;
    engine::DirectorUpdateMode cacheMode = engine::DirectorUpdateMode::GameTime;  ///< The mode to give back.
    bool isCache = false;
    float frameTime = 0;  ///< Seconds of one timeline frame.
    double time = 0;      ///< The director time that it drives.

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
