/*
 * Steps a director by frames on request: Awake finds it and works out one frame's length, OnEnable
 * takes it off its clock, SetTimeScale moves it, and OnDisable restores its mode.
 */
#include "cutscene/TimelineTimeScale.h"

#include "cutscene/TimelineUtil.h"
#include "engine/base/Error.h"

using namespace engine;

void TimelineTimeScale::Awake() {
    director = GetComponent<PlayableDirector>();
    frameTime = 1 / TimelineUtil::getFrameRate(director);
    SetEnabled(false);
}

void TimelineTimeScale::OnEnable() {
    if (!director) {
        return;
    }
    // The mode is read before Manual overwrites it, and isCache records that there is one to
    // restore, so OnDisable without it changes nothing.
    cacheMode = director->timeUpdateMode;
    isCache = true;
    time = director->GetTime();
    director->timeUpdateMode = DirectorUpdateMode::Manual;
}

void TimelineTimeScale::OnDisable() {
    if (std::exchange(isCache, false) && director) {
        director->timeUpdateMode = cacheMode;
    }
}

void TimelineTimeScale::SetTimeScale(float timeScale) {
    if (!director) {
        throw Error("TimelineTimeScale on {} has no director to step.", Name());
    }
    // At 30 frames a second, a timeScale of 2 adds about 0.067 s; a negative one steps back. The
    // sum starts from the time OnEnable read.
    time += frameTime * timeScale;
    director->SetTime(time);
    director->Evaluate();
}

void TimelineTimeScale::Describe(ClassBuilder<TimelineTimeScale>& type) {
    using T = TimelineTimeScale;
    type.Field("director", &T::director, Saved | Scripted)
        .Field("cacheMode", &T::cacheMode, Scripted)
        .Field("isCache", &T::isCache, Scripted)
        .Field("frameTime", &T::frameTime, Scripted)
        .Field("time", &T::time, Scripted)
        .Method("SetTimeScale", &T::SetTimeScale, Scripted);
}
