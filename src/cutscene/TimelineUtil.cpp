/*
 * Looks up and changes a director's timeline without holding state between calls. The queries on
 * the asset (frame rate, duration, bindings) go through TimelineOf and give an empty answer when
 * there is no timeline, while the speed calls go through RootOf and throw when there is no graph.
 * Binding takes two steps: a track name selects an output, and that output's source object is the
 * key under which the director stores the bound object.
 */
#include "cutscene/TimelineUtil.h"

#include "engine/animation/Animator.h"
#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// Folds a null director and a director without an asset into one null, so callers test a single
// pointer.
const TimelineAsset* TimelineOf(Handle<PlayableDirector> director) {
    return director ? director->GetPlayableAsset().Get() : nullptr;
}

Playable RootOf(Handle<PlayableDirector> director, std::string_view caller) {
    if (!director) {
        throw Error("TimelineUtil.{} needs a director.", caller);
    }
    PlayableGraph* graph = director->GetGraph();
    if (!graph) {
        throw Error("TimelineUtil.{}: the director of {} has no graph until it is played.", caller, director->Name());
    }
    // Speed is read and set on root 0 alone; a further root would keep its own.
    return graph->GetRootPlayable(0);
}

/// The first output of that name.
const PlayableBinding* FindOutput(const std::vector<PlayableBinding>& outputs, std::string_view trackName) {
    // The pointer returned leads into outputs, so the caller's vector must outlive it.
    for (const PlayableBinding& output : outputs) {
        if (output.streamName == trackName) {
            return &output;
        }
    }
    return nullptr;
}

}  // namespace

float TimelineUtil::getFrameRate(Handle<PlayableDirector> director) {
    const TimelineAsset* timeline = TimelineOf(director);
    return timeline ? timeline->editorSettings.frameRate : 0;
}

double TimelineUtil::getDurationTime(Handle<PlayableDirector> director) {
    const TimelineAsset* timeline = TimelineOf(director);
    return timeline ? timeline->GetDuration() : 0;
}

void TimelineUtil::setTimeScale(Handle<PlayableDirector> director, float scale, bool isReset) {
    // A reset ignores scale: 0.5 with isReset gives 1.
    const float speed = isReset ? 1 : scale;
    RootOf(director, "setTimeScale").SetSpeed(speed);
    Log::Info(Format("Set playable director scale {0}", speed));
}

double TimelineUtil::getSpeed(Handle<PlayableDirector> director) {
    return RootOf(director, "getSpeed").GetSpeed();
}

void TimelineUtil::setBindings(Handle<PlayableDirector> director, std::string_view trackName, Handle<Object> object) {
    const OrderedMap<std::string, PlayableBinding> outputs = getDirectorBindings(director);
    const auto found = outputs.find(std::string(trackName));
    // A null director gives an empty map, so it never reaches the SetGenericBinding call. An
    // output without a source object has no key to bind under and is passed over.
    if (found != outputs.end() && found->second.sourceObject) {
        director->SetGenericBinding(found->second.sourceObject, object);
    }
}

bool TimelineUtil::hadBindings(Handle<PlayableDirector> director, std::string_view trackName) {
    // False also when the track exists but nothing is bound to it.
    return getDirectorBinding(director, trackName) != nullptr;
}

Handle<Object> TimelineUtil::getDirectorBinding(Handle<PlayableDirector> director, std::string_view trackName) {
    const TimelineAsset* timeline = TimelineOf(director);
    if (!timeline) {
        return nullptr;
    }
    const std::vector<PlayableBinding> outputs = timeline->GetOutputs();
    const PlayableBinding* output = FindOutput(outputs, trackName);
    return output && output->sourceObject ? director->GetGenericBinding(output->sourceObject) : nullptr;
}

OrderedMap<std::string, PlayableBinding> TimelineUtil::getDirectorBindings(Handle<PlayableDirector> director) {
    OrderedMap<std::string, PlayableBinding> bindings;
    if (const TimelineAsset* timeline = TimelineOf(director)) {
        for (PlayableBinding& output : timeline->GetOutputs()) {
            // The name is copied into the key before the output is moved from. An existing key is
            // left alone, so of two outputs named Hero the first stays.
            bindings.insert({output.streamName, std::move(output)});
        }
    }
    return bindings;
}

Handle<Animator> TimelineUtil::getChildAnimator(Handle<GameObject> object) {
    // Children are counted first, as GetChild(0) needs one to exist. An animator on the object
    // itself, or on a later child, is not considered.
    if (!object || object->GetTransform()->ChildCount() == 0) {
        return nullptr;
    }
    return object->GetTransform()->GetChild(0)->GetComponent<Animator>();
}

void TimelineUtil::Describe(ClassBuilder<TimelineUtil>& type) {
    type.Constructor<>()
        .Method("getFrameRate", &TimelineUtil::getFrameRate, Scripted)
        .Method("getDurationTime", &TimelineUtil::getDurationTime, Scripted)
        .Method("setTimeScale", &TimelineUtil::setTimeScale, Scripted)
        .Method("getSpeed", &TimelineUtil::getSpeed, Scripted)
        .Method("setBindings", &TimelineUtil::setBindings, Scripted)
        .Method("hadBindings", &TimelineUtil::hadBindings, Scripted)
        .Method("getDirectorBinding", &TimelineUtil::getDirectorBinding, Scripted)
        .Method("getDirectorBindings", &TimelineUtil::getDirectorBindings, ByName)
        .Method("getChildAnimator", &TimelineUtil::getChildAnimator, ByName)
        .Method("IsInDebug", &TimelineUtil::IsInDebug, ByName);
}
