/*
 * Passes play, pause and resume requests on to the timeline director found for an object. The
 * public commands look the director up anew through Find, which logs a failure, and then check its
 * state, so a request that does not fit the state changes nothing.
 */
#include "skill/plugins/sound/TimeLineRuntime.h"

#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "skill/runtime/Common.h"

using namespace engine;

namespace SkillsEditor::Framework {

TimeLineRuntime& TimeLineRuntime::instance() {
    static TimeLineRuntime runtime;
    return runtime;
}

Handle<PlayableDirector> TimeLineRuntime::_GetPlayable(Handle<GameObject> obj) {
    if (!obj) {
        return {};
    }
    if (const Handle<PlayableDirector> own = obj->GetComponent<PlayableDirector>()) {
        return own;
    }
    return obj->GetComponentInChildren<PlayableDirector>();
}

Handle<PlayableDirector> TimeLineRuntime::Find(Handle<GameObject> obj) {
    const Handle<PlayableDirector> director = _GetPlayable(obj);
    if (!director) {
        // The object itself may be null here, so its name is read only when it exists.
        Common::LogError("TimeLineRuntime: no PlayableDirector on " + (obj ? obj->Name() : std::string("(none)")));
    }
    return director;
}

void TimeLineRuntime::Start(Handle<GameObject> obj) {
    const Handle<PlayableDirector> director = Find(obj);
    // Only a paused director reacts; this does not start one that has yet to play.
    if (director && director->GetState() == PlayState::Paused) {
        director->Resume();
    }
}

void TimeLineRuntime::Pause(Handle<GameObject> obj) {
    const Handle<PlayableDirector> director = Find(obj);
    if (director && director->GetState() == PlayState::Playing) {
        director->Pause();
    }
}

void TimeLineRuntime::play(Handle<GameObject> gameObject, float time, bool isManual) {
    const Handle<PlayableDirector> director = Find(gameObject);
    if (!director) {
        return;
    }
    // In manual mode the director does not advance by itself, so Evaluate is what brings the
    // objects to the time just set.
    if (isManual) {
        director->timeUpdateMode = DirectorUpdateMode::Manual;
        director->SetTime(time);
        director->Evaluate();
    } else if (director->GetState() == PlayState::Delayed) {
        // A director that is already playing or paused is left as it is.
        director->Play();
    }
}

void TimeLineRuntime::Describe(ClassBuilder<TimeLineRuntime>& type) {
    type.Method("instance", &TimeLineRuntime::instance, Scripted)
        .Method("Start", &TimeLineRuntime::Start, Scripted)
        .Method("Pause", &TimeLineRuntime::Pause, Scripted)
        .Method("play", &TimeLineRuntime::play, Scripted)
        .Method("_GetPlayable", &TimeLineRuntime::_GetPlayable, Scripted);
}

}  // namespace SkillsEditor::Framework
