#pragma once

#include <string>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class PlayableDirector;
}

/// Binds each track named "yinyong_" plus a name or path to the active scene object at that name or path.
class TimelineBindSceneObj : public engine::Behaviour {
    BRASK_CLASS(TimelineBindSceneObj, engine::Behaviour)

public:
    void bindSceneObjs();

    engine::Handle<engine::PlayableDirector> director;
    std::vector<engine::Handle<engine::GameObject>> bindingObjs;
    bool bHadBind = false;

protected:
    void Awake() override { bindSceneObjs(); }
};

struct TimelineObjBindingVo {
    BRASK_RECORD(TimelineObjBindingVo)

    std::string PropertyName;  ///< A track's name.
    engine::Handle<engine::GameObject> Value;
};

/// Binds named tracks of the director beside it to the models (first children) of given objects.
class TimelineObjBinding : public engine::Behaviour {
    BRASK_CLASS(TimelineObjBinding, engine::Behaviour)

public:
    std::vector<TimelineObjBindingVo> binds;

protected:
    void Start() override;
};

/// Lists the object that each track of a director is bound to, for inspection; `m_bDebug` asks for a new listing.
class PlayableBindingView : public engine::Behaviour {
    BRASK_CLASS(PlayableBindingView, engine::Behaviour)

public:
    engine::Handle<engine::PlayableDirector> m_Playable;
    engine::OrderedMap<std::string, engine::Handle<engine::Object>> m_ObjDic;
    std::vector<std::string> m_NameList;
    std::vector<engine::Handle<engine::Object>> m_ObjList;
    bool m_bDebug = false;

protected:
    void Start() override;
    void Update() override;

private:
    void List();
};
