#include "cutscene/TimelineUtil.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"

using namespace engine;

float TimelineUtil::getFrameRate(Handle<PlayableDirector> director) {
    const Handle<TimelineAsset> asset = director ? director->GetPlayableAsset() : nullptr;
    return asset ? asset->editorSettings.frameRate : 0;
}

double TimelineUtil::getDurationTime(Handle<PlayableDirector> director) {
    const Handle<TimelineAsset> asset = director ? director->GetPlayableAsset() : nullptr;
    return asset ? asset->GetDuration() : 0;
}

void TimelineUtil::setTimeScale(Handle<PlayableDirector> director, float scale, bool isReset) {
    const float speed = isReset ? 1 : scale;
    if (PlayableGraph* graph = director ? director->GetGraph() : nullptr) {
        graph->GetRootPlayable(0).SetSpeed(speed);
    }
    Log::Info("Set playable director scale " + std::to_string(speed));
}

double TimelineUtil::getSpeed(Handle<PlayableDirector> director) {
    return director ? director->GetSpeed() : 1;
}

void TimelineUtil::setBindings(Handle<PlayableDirector> director, std::string_view trackName, Handle<Object> obj) {
    auto outputs = getDirectorBindings(director);
    if (const auto found = outputs.find(std::string(trackName)); found != outputs.end()) {
        director->SetGenericBinding(found->second.sourceObject, obj);
    }
}

bool TimelineUtil::hadBindings(Handle<PlayableDirector> director, std::string_view trackName) {
    return static_cast<bool>(getDirectorBinding(director, trackName));
}

Handle<Object> TimelineUtil::getDirectorBinding(Handle<PlayableDirector> director, std::string_view trackName) {
    const Handle<TimelineAsset> asset = director ? director->GetPlayableAsset() : nullptr;
    if (!asset) {
        return nullptr;
    }
    for (const PlayableBinding& output : asset->GetOutputs()) {
        if (output.streamName == trackName) {
            return director->GetGenericBinding(output.sourceObject);
        }
    }
    return nullptr;
}

OrderedMap<std::string, PlayableBinding> TimelineUtil::getDirectorBindings(Handle<PlayableDirector> director) {
    OrderedMap<std::string, PlayableBinding> outputs;
    const Handle<TimelineAsset> asset = director ? director->GetPlayableAsset() : nullptr;
    if (asset) {
        for (PlayableBinding& output : asset->GetOutputs()) {
            outputs.try_emplace(output.streamName, std::move(output));
        }
    }
    return outputs;
}

Handle<Animator> TimelineUtil::getChildAnimator(Handle<GameObject> obj) {
    if (!obj || obj->GetTransform()->ChildCount() == 0) {
        return nullptr;
    }
    return obj->GetTransform()->GetChild(0)->GetComponent<Animator>();
}

void TimelineUtil::Describe(ClassBuilder<TimelineUtil>& type) {
    type.Method("getFrameRate", &getFrameRate, Scripted)
        .Method("getDurationTime", &getDurationTime, Scripted)
        .Method("setTimeScale", &setTimeScale, Scripted)
        .Method("getSpeed", &getSpeed, Scripted)
        .Method("setBindings", &setBindings, Scripted)
        .Method("hadBindings", &hadBindings, Scripted)
        .Method("getDirectorBinding", &getDirectorBinding, Scripted);
}
