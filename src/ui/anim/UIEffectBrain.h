#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "ui/anim/UIEffectEditorParams.h"

/// Plays a keyframe animation on the children of its UI object, and passes the records of the animation's events to
/// a Lua function. It loads the event configuration of its dialog (its object's name) and the animation file at the
/// first `Play`, then steps by the real time that has passed, not by the game's scaled clock. Tracks that name an
/// object twice play on a clone of it, made beside it for the run.
class UIEffectBrain : public engine::Behaviour {
    BRASK_CLASS(UIEffectBrain, engine::Behaviour)

public:
    using Status = UIEffectEditorParams::EFFECT_PLAY_STATUS;

    static constexpr std::string_view kStartRecord = "<type>START_PLAY</type>";

    /// An empty name stands for this object's own animation. Only a stopped player loads; a paused one resumes.
    void Play(const std::string& fileName = {}, const engine::LuaFunction& luaFunction = {});
    void RePlay(const std::string& fileName = {}, bool loop = false);
    void Pause() { _status = Status::PAUSE; }
    void Stop();
    /// Applies the tracks at the time; with `fire`, at most one due event fires.
    void Refresh(float time, bool fire, const TrackList& tracks, const EventMap* events, const EventRecordMap* records);
    static float GetDuration(const TrackList& tracks);
    void ForbidNodesUIEffect(const std::optional<std::vector<engine::Handle<engine::Transform>>>& transforms);
    void ClearCloneObjList();
    void CreateRepeatChild();

    Status GetStatus() const { return _status; }
    float GetTime() const { return _timeCounter; }

    engine::OrderedMap<float, bool> EventPlayStatus;  ///< Event times fired in this run.
    bool isReplay = false;                            ///< Loops at the end.

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void TryLoad(const std::string& fileName, engine::Action<> callback);
    void OnFileLoad();
    void OnLoadFailed();
    void HandleGo(float time, const UIEffectEditorParams::TrackData* track);
    void HandleEvent(const EventMap& events, const EventRecordMap& records, float time);
    void DoEvent(const std::string& identifiers, const EventRecordMap& records);
    void CheckCommonEffect(const std::string& identifier, const EventRecordMap& records);
    std::string DialogName() const;

    std::shared_ptr<TrackList> _trackDataList = std::make_shared<TrackList>();
    std::shared_ptr<EventMap> _timeEventIdStrDic = std::make_shared<EventMap>();
    std::shared_ptr<EventRecordMap> _eventConfigDic = std::make_shared<EventRecordMap>();
    engine::OrderedMap<engine::Handle<engine::Transform>, bool> _forbidTransDic;
    float _timeCounter = 0;
    float _duration = 0;
    Status _status = Status::STOP;
    bool _isInit = false;
    /// Seconds of the real clock at the previous step. Set again on resuming, so that a pause does not count.
    double _lastTime = engine::Time::PreciseRealtime();
    engine::LuaFunction _luaCallback;
    std::vector<engine::Handle<engine::GameObject>> cloneObjList;
};
