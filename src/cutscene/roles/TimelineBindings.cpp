/*
 * Connects timeline tracks to scene objects by track name, or records the connections for
 * inspection. One component works in Awake from a name prefix, one in Start from a configured
 * list, and the third copies names and bound objects into two parallel lists. They share no state
 * with each other; each works on a PlayableDirector, and a director field left empty is filled
 * from the component's own object.
 */
#include "cutscene/roles/TimelineBindings.h"

#include <algorithm>

#include "core/Debugger.h"
#include "cutscene/TimelineUtil.h"
#include "engine/animation/Animator.h"
#include "engine/timeline/PlayableDirector.h"

using namespace engine;

namespace {

// A track called "yinyong_Door" makes bindSceneObjs look for the object "Door".
constexpr std::string_view kSceneTrackPrefix = "yinyong_";

}  // namespace

void TimelineBindSceneObj::bindSceneObjs() {
    // Cleared before the director is checked, so a failed call leaves an empty list and not the
    // objects of an earlier run.
    bindingObjs.clear();
    if (!director) {
        director = GetComponent<PlayableDirector>();
    }
    if (!director) {
        Debugger::LogError("PlayableDirector is null");
        return;
    }
    for (const auto& [name, output] : TimelineUtil::getDirectorBindings(director)) {
        if (!name.starts_with(kSceneTrackPrefix)) {
            continue;
        }
        // A track whose object is not found keeps its present binding and adds nothing to
        // bindingObjs, so that list can be shorter than the number of prefixed tracks.
        if (const Handle<GameObject> found =
                GameObject::Find(std::string_view(name).substr(kSceneTrackPrefix.size()))) {
            director->SetGenericBinding(output.sourceObject, found);
            bindingObjs.push_back(found);
        }
    }
}

void TimelineObjBinding::Start() {
    const Handle<PlayableDirector> director = GetComponent<PlayableDirector>();
    const auto tracks = TimelineUtil::getDirectorBindings(director);
    for (const TimelineObjBindingVo& bind : binds) {
        const Handle<Animator> animator = TimelineUtil::getChildAnimator(bind.Value);
        const auto track = tracks.find(bind.PropertyName);
        // An entry without an animator or a matching track is skipped without a log. The track
        // receives the object that carries the animator, not the entry's Value.
        if (animator && track != tracks.end()) {
            director->SetGenericBinding(track->second.sourceObject, animator->GetGameObject());
        }
    }
}

void PlayableBindingView::Start() {
    if (!m_Playable) {
        m_Playable = GetComponent<PlayableDirector>();
    }
    List();
}

void PlayableBindingView::Update() {
    if (m_bDebug) {
        List();
        // Resetting the flag makes each request run List once instead of every frame.
        m_bDebug = false;
    }
}

void PlayableBindingView::List() {
    const Handle<TimelineAsset> asset = m_Playable ? m_Playable->GetPlayableAsset() : nullptr;
    if (!asset) {
        return;
    }
    for (const PlayableBinding& output : asset->GetOutputs()) {
        // The name is the key: outputs "A", "A", "B" give two entries, the first "A" and "B". Both
        // lists grow together, so equal positions belong to the same track. Later calls append new
        // names and leave existing entries as they are.
        if (std::ranges::find(m_NameList, output.streamName) == m_NameList.end()) {
            m_NameList.push_back(output.streamName);
            m_ObjList.push_back(m_Playable->GetGenericBinding(output.sourceObject));
        }
    }
}

void TimelineBindSceneObj::Describe(ClassBuilder<TimelineBindSceneObj>& type) {
    type.Field("director", &TimelineBindSceneObj::director, Saved | Scripted)
        .Field("bindingObjs", &TimelineBindSceneObj::bindingObjs, Scripted)
        .Field("bHadBind", &TimelineBindSceneObj::bHadBind, Saved | Scripted)
        .Method("bindSceneObjs", &TimelineBindSceneObj::bindSceneObjs, Scripted);
}

void TimelineObjBindingVo::Describe(ClassBuilder<TimelineObjBindingVo>& type) {
    type.Field("PropertyName", &TimelineObjBindingVo::PropertyName, Saved | Scripted)
        .Field("Value", &TimelineObjBindingVo::Value, Saved | Scripted);
}

void TimelineObjBinding::Describe(ClassBuilder<TimelineObjBinding>& type) {
    type.Field("binds", &TimelineObjBinding::binds, Saved | Scripted);
}

void PlayableBindingView::Describe(ClassBuilder<PlayableBindingView>& type) {
    using Self = PlayableBindingView;
    type.Field("m_Playable", &Self::m_Playable, Saved | Scripted)
        .Field("m_ObjDic", &Self::m_ObjDic, Scripted)
        .Field("m_NameList", &Self::m_NameList, Scripted)
        .Field("m_ObjList", &Self::m_ObjList, Scripted)
        .Field("m_bDebug", &Self::m_bDebug, Saved | Scripted);
}
