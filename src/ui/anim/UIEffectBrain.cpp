/*
 * Runs the animation as a small state machine: `Play` goes through `TryLoad` and `OnFileLoad` to
 * the playing state, and `Update` then moves the time forward until the last key. Each step passes
 * through `Refresh`, which first poses the objects track by track and then lets `HandleEvent` fire
 * what is due. Tracks, events and event records sit in shared maps that the loader fills. Lua runs
 * in the middle of a step and may stop or pause the player, so the status has to be read again
 * afterwards.
 */
#include "ui/anim/UIEffectBrain.h"

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/GameObject.h"
#include "ui/anim/UIEffectHelper.h"

using namespace engine;

namespace {

using TrackData = UIEffectEditorParams::TrackData;

constexpr std::string_view kMissingObject = "!!!!!!!!!!!!!!!!!!!!!ERROR: can't find gameObject: ";

}  // namespace

// On a paused player both arguments are ignored: the run goes on with the file and the function it
// already has. While loading or playing, the call does nothing.
void UIEffectBrain::Play(const std::string& fileName, const LuaFunction& luaFunction) {
    if (_status == Status::PAUSE) {
        _lastTime = Time::PreciseRealtime();
        _status = Status::PLAYING;
        return;
    }
    if (_status != Status::STOP) {
        return;
    }
    _luaCallback = luaFunction;
    // With no name given, an object called "Shop(Clone)" plays "Shop_Output".
    const std::string name = fileName.empty() ? DialogName() + UIEffectEditorParams::OutputExtra : fileName;
    TryLoad(name, Bind(this, &UIEffectBrain::OnFileLoad));
}

// The loop flag is set even if `Play` then does nothing, so this can switch looping on or off in a
// running animation. On a stopped player it also clears the Lua function, because `Play` receives
// none.
void UIEffectBrain::RePlay(const std::string& fileName, bool loop) {
    isReplay = loop;
    Play(fileName);
}

// Acts on a playing run only; a paused or loading one is left as it is. `_isInit` stays set, so
// the next `Play` reuses the loaded tracks.
void UIEffectBrain::Stop() {
    if (_status != Status::PLAYING) {
        return;
    }
    _status = Status::STOP;
    isReplay = false;
    // Poses the objects for time 0 without firing events. This must come before the clones go,
    // since their tracks would otherwise find no object and log errors.
    Refresh(0, false, *_trackDataList, _timeEventIdStrDic.get(), _eventConfigDic.get());
    ClearCloneObjList();
}

// Loads in two steps, the event configuration first and the tracks second, and calls `callback`
// only when both are there. If either fails, `OnLoadFailed` returns the player to stopped, so a
// later `Play` can try again. When `_isInit` is set, the file name is not looked at.
void UIEffectBrain::TryLoad(const std::string& fileName, Action<> callback) {
    if (_isInit) {
        // A stop took the clones away; the run needs them again.
        CreateRepeatChild();
        callback();
        return;
    }
    _status = Status::LOADING;
    const Action<> failed = Bind(this, &UIEffectBrain::OnLoadFailed);
    UIEffectHelper::LoadEventConfig(_eventConfigDic, DialogName(),
                                    Bind(this,
                                         [this, fileName, callback, failed] {
                                             UIEffectHelper::LoadOutput(fileName, _trackDataList, _timeEventIdStrDic,
                                                                        Bind(this,
                                                                             [this, callback](std::string) {
                                                                                 // The clones must exist before `callback`, because
                                                                                 // `OnFileLoad` may pose the objects at once and
                                                                                 // looks up clones by path.
                                                                                 CreateRepeatChild();
                                                                                 _isInit = true;
                                                                                 _duration =
                                                                                     GetDuration(*_trackDataList);
                                                                                 callback();
                                                                             }),
                                                                        failed);
                                         }),
                                    failed);
}

void UIEffectBrain::OnLoadFailed() {
    Debugger::LogError(Concat("UIEffectBrain: ", Name(), " stops, since its animation could not be loaded."));
    _status = Status::STOP;
}

void UIEffectBrain::OnFileLoad() {
    _timeCounter = 0;
    // Restarts the clock here, so that the time spent loading is not counted as playing time.
    _lastTime = Time::PreciseRealtime();
    EventPlayStatus.clear();
    if (UIEffectHelper::IsLoadAssetBundle()) {
        Refresh(0, false, *_trackDataList, _timeEventIdStrDic.get(), _eventConfigDic.get());
        _luaCallback.Call(kStartRecord);
    }
    _status = Status::PLAYING;
}

void UIEffectBrain::Update() {
    if (_status != Status::PLAYING) {
        return;
    }
    const double now = Time::PreciseRealtime();
    const auto elapsed = static_cast<float>(now - _lastTime);
    _lastTime = now;
    // Clamping makes the last step land exactly on `_duration`. The final keys are therefore
    // applied in full, and the exact comparison below is reliable: with a duration of 1, a step
    // from 0.98 to 1.01 becomes 1.
    _timeCounter = std::min(_timeCounter + elapsed, _duration);
    Refresh(_timeCounter, true, *_trackDataList, _timeEventIdStrDic.get(), _eventConfigDic.get());
    // The status is checked a second time because an event fired by `Refresh` may have stopped or
    // paused the player from Lua.
    if (_timeCounter != _duration || _status != Status::PLAYING) {
        return;
    }
    // A loop rewinds only the time; the clones stay for the next pass.
    if (isReplay) {
        _timeCounter = 0;
        return;
    }
    _status = Status::STOP;
    // Unlike `Stop`, a run that reaches its end gives up its loaded state, so the next `Play`
    // loads again and heeds the file name it is given.
    _isInit = false;
    ClearCloneObjList();
}

void UIEffectBrain::Refresh(float time, bool fire, const TrackList& tracks, const EventMap* events,
                            const EventRecordMap* records) {
    // Walks a copy of the list, which keeps the tracks alive and the loop valid even if posing an
    // object leads to a change of the original.
    for (const TrackPtr& track : TrackList(tracks)) {
        HandleGo(time, track.get());
    }
    if (fire && events && records) {
        HandleEvent(*events, *records, time);
    }
}

// The latest key time over the tracks, whatever their order. A null track counts as empty, and
// with no keys the result is 0.
float UIEffectBrain::GetDuration(const TrackList& tracks) {
    float duration = 0;
    for (const TrackPtr& track : tracks) {
        for (const auto& [key, frame] : track ? track->_keyFrameDic : TrackData::FrameMap()) {
            duration = std::max(duration, frame->FrameTime());
        }
    }
    return duration;
}

// Adds to the objects already kept out; a missing or empty list clears them all. Naming an object
// twice throws, and the entries added before it remain.
void UIEffectBrain::ForbidNodesUIEffect(const std::optional<std::vector<Handle<Transform>>>& transforms) {
    if (!transforms || transforms->empty()) {
        _forbidTransDic.clear();
        return;
    }
    for (const Handle<Transform> transform : *transforms) {
        if (!_forbidTransDic.emplace(transform, true).second) {
            throw Error("{} is already kept from the animation of {}.", transform ? transform->Name() : "nil", Name());
        }
    }
}

void UIEffectBrain::ClearCloneObjList() {
    // The list is emptied before the first object is destroyed, so a call that comes back here
    // meanwhile finds nothing to destroy twice. Destruction is immediate because
    // `CreateRepeatChild` makes new clones right after.
    for (const Handle<GameObject> clone : std::exchange(cloneObjList, {})) {
        if (clone) {
            DestroyImmediate(clone.Get());
        }
    }
}

void UIEffectBrain::CreateRepeatChild() {
    ClearCloneObjList();
    for (const TrackPtr& track : *_trackDataList) {
        if (!track || !track->ObjectPath.ends_with(TrackData::kCloneSuffix)) {
            continue;
        }
        // Cuts the suffix off to find the object to copy: "Root/Icon_clone" gives "Root/Icon". If
        // that object is missing, no clone is made and `HandleGo` reports the path.
        const std::string_view original =
            std::string_view(track->ObjectPath).substr(0, track->ObjectPath.size() - TrackData::kCloneSuffix.size());
        if (const Handle<Transform> found = GetTransform()->Find(original)) {
            cloneObjList.push_back(UIEffectHelper::CloneObj(found->GetGameObject()));
        }
    }
}

void UIEffectBrain::HandleGo(float time, const TrackData* track) {
    if (!track) {
        return;
    }
    const Handle<Transform> found = GetTransform()->Find(track->ObjectPath);
    if (!found) {
        Log::Error(Concat(kMissingObject, track->ObjectPath));
        return;
    }
    if (_forbidTransDic.GetOr(found, false)) {
        return;
    }
    const Handle<GameObject> object = found->GetGameObject();
    // Must come before the state is applied, since `Assign` writes the alpha only to a canvas
    // group that is already there.
    track->HandleCanvasGroupOfGo(object);
    if (const TrackData::Frame state = track->Evaluate(time, object)) {
        state->Assign(object);
    }
}

// Picks one event time per call: the given time itself if it is a key, otherwise the first unfired
// key in file order that has passed. With keys 0.2 and 0.3, a step to 0.35 fires 0.2 and the
// following step fires 0.3.
void UIEffectBrain::HandleEvent(const EventMap& events, const EventRecordMap& records, float time) {
    std::optional<float> due;
    if (events.TryGet(time)) {
        if (EventPlayStatus.TryGet(time)) {
            return;
        }
        due = time;
    } else {
        for (const auto& [key, identifiers] : events) {
            if (key <= time && !EventPlayStatus.TryGet(key)) {
                due = key;
                break;
            }
        }
    }
    if (!due) {
        return;
    }
    // Marked before the event runs, so that a refresh made from Lua does not fire it again.
    EventPlayStatus.insert_or_assign(*due, true);
    const std::string identifiers = events.at(*due);
    DoEvent(identifiers, records);
    Log::Info(Concat("Time: ", *due, " Trigger Event Id String: ", identifiers));
}

void UIEffectBrain::DoEvent(const std::string& identifiers, const EventRecordMap& records) {
    if (identifiers.empty()) {
        return;
    }
    std::vector<std::string> collected;
    // Unknown identifiers are skipped. The records are copied before the first Lua call, so the
    // second loop no longer depends on the map, whatever the scripts do.
    for (const std::string& part : Text::Split(identifiers, ';')) {
        if (const std::string* record = records.TryGet(part)) {
            collected.push_back(*record);
            CheckCommonEffect(part, records);
        }
    }
    for (const std::string& record : collected) {
        if (!record.empty()) {
            _luaCallback.Call(record);
        }
    }
}

// Starts another player for identifiers that contain the common effect marker. The record's
// "content" names the child object: "Glow" starts the first player called exactly "Glow" with the
// file "Glow_Output".
void UIEffectBrain::CheckCommonEffect(const std::string& identifier, const EventRecordMap& records) {
    if (identifier.empty() || !Text::Contains(identifier, UIEffectHelper::kCommonEffect)) {
        return;
    }
    Log::Info("检测到通用特效通用动效");
    const std::string* record = records.TryGet(identifier);
    if (!record) {
        return;
    }
    Log::Info(*record);
    const std::string content = UIEffectHelper::AnalyEventConfig(*record).GetOr("content");
    for (const Handle<UIEffectBrain> player : GetComponentsInChildren<UIEffectBrain>()) {
        if (player->Name() == content) {
            player->Play(content + UIEffectEditorParams::OutputExtra);
            return;
        }
    }
}

std::string UIEffectBrain::DialogName() const {
    return Text::Replace(Name(), "(Clone)", "");
}

void UIEffectBrain::OnDestroy() {
    ClearCloneObjList();
    _luaCallback = {};
}

namespace {

void RefreshFor(UIEffectBrain& self, float time, bool fire, const std::optional<TrackList>& tracks,
                const std::optional<EventMap>& events, const std::optional<EventRecordMap>& records) {
    // Scripts may leave out any of the three: without tracks nothing is posed, and without events
    // or records nothing fires.
    self.Refresh(time, fire, tracks.value_or(TrackList()), events ? &*events : nullptr, records ? &*records : nullptr);
}

float DurationOf(UIEffectBrain&, const std::optional<TrackList>& tracks) {
    return tracks ? UIEffectBrain::GetDuration(*tracks) : 0;
}

}  // namespace

void UIEffectBrain::Describe(ClassBuilder<UIEffectBrain>& type) {
    using Self = UIEffectBrain;
    // Each `Defaults` belongs to the method named just before it, so the two have to stay
    // together.
    type.Field("EventPlayStatus", &Self::EventPlayStatus, Scripted)
        .Field("isReplay", &Self::isReplay, Saved | Scripted)
        .Method("Play", &Self::Play, Scripted)
        .Defaults({"", nullptr})
        .Method("RePlay", &Self::RePlay, Scripted)
        .Defaults({"", false})
        .Method("Pause", &Self::Pause, Scripted)
        .Method("Stop", &Self::Stop, Scripted)
        .Extension("Refresh", &RefreshFor, Scripted)
        .Extension("GetDuration", &DurationOf, Scripted)
        .Method("ForbidNodesUIEffect", &Self::ForbidNodesUIEffect, Scripted)
        .Method("ClearCloneObjList", &Self::ClearCloneObjList, Scripted)
        .Method("CreateRepeatChild", &Self::CreateRepeatChild, Scripted);
}
