/*
 * Plays one action group of a skill, from the request to its return to the pool. `_init` stores
 * the request and queues the player; `Start` asks for the group, and `_OnSkillLoadComplete`
 * connects it. `TimeLineUpdate` then turns elapsed time into frame steps, and events from the
 * group come back through `OnEvent` to the host's callback. Values and messages sent before the
 * group arrives are held and handed over on arrival. `OnDestroy` ends a play and `OnReset`
 * prepares the object for the next one.
 */
#include "skill/runtime/SkillPlayer.h"

#include <cmath>

#include "core/Debugger.h"
#include "engine/base/Base64.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "skill/format/ByteToConfigData.h"
#include "skill/format/ConfigCacheManager.h"
#include "skill/format/ConfigDataToConfig.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/runtime/AssetCacheManager.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/SkillEditorClassManager.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;

namespace SkillsEditor::Framework {

// Room for the three objects that `_init` stores: caster, scene and enemy.
SkillPlayer::SkillPlayer() {
    _tempGameObject.reserve(3);
}

int SkillPlayer::skillID() const {
    return _configSkillData ? _configSkillData->SkillID : 0;
}

// The value is stored as well as sent, so a group that arrives later still gets it. With a group
// present, its field is set before the message goes out, so a plug-in handling the message already
// finds the new layer there.
void SkillPlayer::SetLayer(int layer) {
    _layer = layer;
    if (_timeGroup) {
        _timeGroup->m_gameObjectLayer = layer;
        _timeGroup->OnTimeGroupMessage(TimeGroupMessagesCounstCmd::MESSAGE_CMD_GAMEOBJECT_LAYER_CHANGE, layer);
    }
}

void SkillPlayer::SetTag(const std::string& tag) {
    _tag = tag;
    if (_timeGroup) {
        _timeGroup->m_gameObjectTag = tag;
        _timeGroup->OnTimeGroupMessage(TimeGroupMessagesCounstCmd::MESSAGE_CMD_GAMEOBJECT_TAG_CHANGE, tag);
    }
}

// Negative speeds become 0. As with the layer, the stored speed is applied to a group that loads
// later.
void SkillPlayer::SetSpeed(float speed) {
    _speed = speed < 0 ? 0 : speed;
    if (_timeGroup) {
        _timeGroup->m_playSpeed = _speed;
        _timeGroup->OnTimeGroupMessage(TimeGroupMessagesCounstCmd::MESSAGE_CMD_PLAY_SPEED_CHANGE, _speed);
    }
}

// Setting this to true closes the group without sending `SKILL_OVER`, and from then on `OnEvent`
// holds back the group's events.
void SkillPlayer::SetIsOver(bool over) {
    _isSkillOver = over;
    if (_timeGroup) {
        _timeGroup->SetIsSkillClose(over);
    }
}

// An unknown skill id is logged and the call returns with the player unchanged: nothing is queued
// and no event reports it.
void SkillPlayer::Initialize(int skillId, int timeGroupId, Handle<GameObject> caster, Handle<GameObject> enemy,
                             Handle<GameObject> scene, int guid, bool isNotShowEffect, SkillSystemUserType userType) {
    const std::shared_ptr<ConfigSkillData> skill = ConfigCacheManager::instance().GetConfig(skillId);
    if (!skill) {
        Common::LogError("未再ConfigCacheManager配置缓存中找到ID为" + std::to_string(skillId) + "技能配置");
        return;
    }
    _init(skill, timeGroupId, caster, enemy, scene, guid, isNotShowEffect, userType);
}

void SkillPlayer::InitializeBytes(const std::string& bytes, int timeGroupId, Handle<GameObject> caster,
                                  Handle<GameObject> enemy, Handle<GameObject> scene, int guid) {
    _init(ByteToConfigData::instance().GetSkillData(bytes), timeGroupId, caster, enemy, scene, guid, false,
          SkillSystemUserType::All);
}

void SkillPlayer::InitializeBase64(const std::string& text, int timeGroupId, Handle<GameObject> caster,
                                   Handle<GameObject> enemy, Handle<GameObject> scene, int guid) {
    InitializeBytes(Base64::Decode(text), timeGroupId, caster, enemy, scene, guid);
}

void SkillPlayer::InitializeSkill(std::shared_ptr<const ConfigSkillData> skill, int timeGroupId,
                                  Handle<GameObject> caster, Handle<GameObject> enemy, Handle<GameObject> scene,
                                  int guid) {
    _init(std::move(skill), timeGroupId, caster, enemy, scene, guid, false, SkillSystemUserType::All);
}

// The common end of the `Initialize` variants. The player must be owned by a shared pointer,
// because `shared_from_this` is called below.
void SkillPlayer::_init(std::shared_ptr<const ConfigSkillData> skill, int timeGroupId, Handle<GameObject> caster,
                        Handle<GameObject> enemy, Handle<GameObject> scene, int guid, bool isNotShowEffect,
                        SkillSystemUserType userType) {
    _isSkillOver = false;
    _isFrameOver = false;
    _isDestroy = false;
    _isPlaying = false;
    // Without a caster, the tag and layer set earlier stay in force.
    if (caster) {
        SetTag(caster->Tag());
        SetLayer(caster->Layer());
    }
    // The order is caster, scene, enemy, unlike the parameter order; `_OnSkillLoadComplete` reads
    // them back by index 0, 1 and 2.
    _tempGameObject.clear();
    _tempGameObject.push_back(caster);
    _tempGameObject.push_back(scene);
    _tempGameObject.push_back(enemy);
    _timeGroupID = timeGroupId;
    m_isNotEffect = isNotShowEffect;
    _userType = userType;
    // -1 asks for a generated id; any other value is used as given.
    m_guid = guid == -1 ? GetGUID() : guid;
    _configSkillData = std::move(skill);
    const std::shared_ptr<SkillPlayer> self = shared_from_this();
    if (!m_onLoaded) {
        // Made once: a pooled player binds the same delegates for every play.
        m_onLoaded = Bind(self, &SkillPlayer::_OnSkillLoadComplete);
        m_onGroupEvent = Bind(self, &SkillPlayer::OnEvent);
    }
    // Must stay last: `Add` may call `Start` at once, which reads the fields and the delegate set
    // above.
    SkillPlayerStartQueue::instance()->Add(self);
}

void SkillPlayer::Start() {
    if (_isDestroy) {
        return;
    }
    _jsonLoadQueue = SkillEditorClassManager::Get<JsonLoadQueue>();
    _jsonLoadQueue->Add(_configSkillData, _timeGroupID, m_onLoaded, false, 0, !m_isNotEffect);
}

void SkillPlayer::CloseGroup() {
    if (_timeGroup) {
        _timeGroup->SetIsSkillClose(true);
    }
}

// Connects the loaded group to this player. A load that ends after the player was destroyed is
// ignored; a missing group is reported to the host as `TIME_GROUP_NOT`.
void SkillPlayer::_OnSkillLoadComplete(const std::shared_ptr<TimeGroup>& group) {
    if (_isDestroy) {
        return;
    }
    if (!group) {
        Common::LogError("SkillPlayer TimeGroup动作组未找到");
        FunEvent(SkillConstEvent::TIME_GROUP_NOT, {});
        return;
    }
    // The list is emptied once a group has been connected and on reset, so a completion without a
    // pending request stops here.
    if (_tempGameObject.empty()) {
        Debugger::LogError(std::to_string(m_guid) + "_tempGameObject.Count = 0");
        return;
    }
    _timeGroup = group;
    group->m_id = _timeGroupID;
    group->m_skillId = skillID();
    group->m_isNotEffect = m_isNotEffect;
    group->SetUserType(_userType);
    group->SetOneselfGameObject(_tempGameObject[0]);
    group->SetSceneGameObject(_tempGameObject[1]);
    group->SetTargetGameObject(_tempGameObject[2]);
    group->m_gameObjectLayer = _layer;
    group->m_gameObjectTag = _tag;
    group->m_playSpeed = _speed;
    group->OnEvents = m_onGroupEvent;
    // `SetIsOver` may have been called during the load, so the group takes over the current state
    // instead of assuming it is open.
    group->SetIsSkillClose(_isSkillOver);
    // The data goes in before the held messages, so that a plug-in handling a message can already
    // read it by key.
    for (auto& [key, value] : _tempData) {
        group->SetServerData(key, value);
    }
    for (const auto& [command, data] : _tempMessage) {
        group->OnTimeGroupMessage(command, data);
    }
    // Cleared before `SKILL_READY` is sent, because the host's callback may call back into this
    // player.
    _tempData.clear();
    _tempMessage.clear();
    _tempGameObject.clear();
    _isPlaying = true;
    FunEvent(SkillConstEvent::SKILL_READY, {});
    // A pause requested during the load only set the flag, so its message is sent now. The group
    // is tested again because the callback above may have reset the player.
    if (_isPause && _timeGroup) {
        _timeGroup->OnTimeGroupMessage(TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE);
    }
}

void SkillPlayer::FunEvent(int eventId, const Value& data) const {
    if (_funEvent) {
        _funEvent(eventId, data, m_guid);
    }
}

// Filters what the group reports. `SKILL_DESTROY_EVENT` ends the play even when it is already
// over; other events are dropped from then on. For `SKILL_OVER` the host receives the group id
// instead of the event's data.
void SkillPlayer::OnEvent(int eventId, const Value& data, TimeGroup&) {
    if (eventId == SkillConstEvent::SKILL_DESTROY_EVENT) {
        _setFrameOver(true);
        return;
    }
    if (_isSkillOver) {
        return;
    }
    if (eventId == SkillConstEvent::SKILL_OVER) {
        // Set before the group is closed, so that a `SKILL_OVER` raised by the closing itself is
        // not reported a second time.
        _isSkillOver = true;
        CloseGroup();
        FunEvent(eventId, _timeGroupID);
        return;
    }
    FunEvent(eventId, data);
}

// Stops the frame steps for good. If the skill has not yet been marked over, the host gets
// `SKILL_OVER` first, so a play that simply runs out of frames reports its end too.
void SkillPlayer::_setFrameOver(bool value) {
    if (!_isSkillOver && value) {
        FunEvent(SkillConstEvent::SKILL_OVER, _timeGroupID);
        _isSkillOver = true;
        CloseGroup();
    }
    _isFrameOver = value;
}

// Tells whether the current frame must be skipped, and uses up one of the group's `m_pauseFrame`
// when that is the reason. A full pause returns earlier, so it leaves that count untouched.
// `_IsPauseFrame` makes the same test without changing anything.
bool SkillPlayer::_PauseFrame() {
    if (_isPause) {
        return true;
    }
    if (!_timeGroup || _timeGroup->m_pauseFrame <= 0) {
        return false;
    }
    --_timeGroup->m_pauseFrame;
    return true;
}

bool SkillPlayer::_IsPauseFrame() const {
    return _isPause || (_timeGroup && _timeGroup->m_pauseFrame > 0);
}

// Called once per engine update. It advances by as many whole frames as fit into the elapsed time,
// or, when none fits, steps the group again at the same frame number with a later time.
void SkillPlayer::TimeLineUpdate() {
    // Once its group has come, the queue has nothing left to wait for.
    if (_jsonLoadQueue && !_timeGroup) {
        _jsonLoadQueue->Update();
    }
    if (_isFrameOver || !_timeGroup) {
        return;
    }
    // The frame numbered `m_frameCount` is still played; the end is noticed by the next update,
    // once `_frame` has gone past it. A group marked `m_forever` is exempt.
    if (_frame > _timeGroup->m_frameCount && !_timeGroup->m_forever) {
        _setFrameOver(true);
        return;
    }
    _frameTime = Common::FrameToTimelineValue(1, _timeGroup->m_playSpeed);
    // `_frameTime` is a divisor below, so it must not be zero.
    if (_frameTime == 0) {
        _frameTime = 1;
    }
    // Held by value: a plug-in's event may reach Lua, which may remove this player's group.
    const std::shared_ptr<TimeGroup> group = _timeGroup;
    // The first update plays the starting frame without adding the elapsed time, so the time that
    // passed before the play began does not skip any of it.
    if (_isFristUpdate) {
        _isFristUpdate = false;
        group->TimeLineUpdate(_frame, _passTime);
        return;
    }
    const float delta = Time::DeltaTime();
    float rest = _passFrameTime;
    // `rest` is the time already spent in the current frame. It can exceed a frame when a higher
    // speed has made frames shorter, and is then cut back to less than one.
    if (rest >= _frameTime) {
        rest = std::fmod(rest, _frameTime);
        _passFrameTime = rest;
    }
    // With a frame time of 0.5, a rest of 0.25 and a delta of 1.0, 1.25 / 0.5 gives 2 frames and
    // 0.25 beyond. The first step adds 0.5 - 0.25 = 0.25, the second 0.5 + 0.25 = 0.75, so
    // `_passTime` grows by exactly the delta.
    const int frames = static_cast<int>((delta + rest) / _frameTime);
    const float beyond = frames >= 1 ? std::fmod(delta + rest, _frameTime) : 0;
    for (int i = 1; i <= frames; ++i) {
        _passFrameTime = 0;
        // A skipped frame advances neither `_frame` nor `_passTime`, so the play resumes where it
        // stopped.
        if (_PauseFrame()) {
            continue;
        }
        ++_frame;
        _passTime += i == 1 ? _frameTime - rest : _frameTime;
        if (i == frames) {
            _passTime += beyond;
        }
        group->TimeLineUpdate(_frame, _passTime);
        // A step can raise events whose handlers destroy this player or replace its group; the
        // remaining frames then belong to a play that has ended.
        if (_isDestroy || _timeGroup != group) {
            return;
        }
    }
    if (frames >= 1) {
        _passFrameTime = beyond;
        return;
    }
    // Grows during a pause too: with updates shorter than a frame, this sum is what finally
    // completes one and lets the loop count down `m_pauseFrame`.
    _passFrameTime += delta;
    if (_IsPauseFrame()) {
        return;
    }
    _passTime += delta;
    group->TimeLineUpdate(_frame, _passTime);
}

void SkillPlayer::SetServerData(ServerDataKey key, Value value) {
    if (_timeGroup) {
        _timeGroup->SetServerData(key, std::move(value));
    } else {
        _tempData.insert_or_assign(key, std::move(value));
    }
}

// Takes integer keys. Before the group arrives, a key that already has a value is logged and then
// overwritten.
void SkillPlayer::SetServerDataMap(const std::unordered_map<int, Value>& values) {
    for (const auto& [number, value] : values) {
        const auto key = static_cast<ServerDataKey>(number);
        if (!_timeGroup && _tempData.contains(key)) {
            std::string text;
            try {
                // `As` can throw for a value that has no text form; the log then shows its type
                // name instead.
                text = value.As<std::string>();
            } catch (const std::exception&) {
                text = value.IsEmpty() ? "null" : std::string(value.GetType()->Name());
            }
            Debugger::LogWarning("SkillPlayer SetServerData guid " + std::to_string(m_guid) + ",key " +
                                 engine::EnumName(key) + ",value " + text);
        }
        SetServerData(key, value);
    }
}

Value SkillPlayer::GetServerData(ServerDataKey key) const {
    if (_timeGroup) {
        return _timeGroup->GetServerData(key);
    }
    const auto found = _tempData.find(key);
    return found == _tempData.end() ? Value() : found->second;
}

// Before the load this refers to `_tempData`, which is emptied when the group arrives, so callers
// should not keep the reference.
const std::unordered_map<ServerDataKey, Value>& SkillPlayer::GetServerDataAll() const {
    return _timeGroup ? _timeGroup->m_serverData : _tempData;
}

void SkillPlayer::SendMessage(const std::string& command, const Value& data) {
    if (_timeGroup) {
        _timeGroup->OnTimeGroupMessage(command, data);
    } else {
        // One entry per command: a second message with the same command replaces the first, and
        // only the last data reaches the group.
        _tempMessage.insert_or_assign(command, data);
    }
}

// Repeating the current state sends nothing. Without a group only the flag changes, and
// `_OnSkillLoadComplete` sends the pause later.
void SkillPlayer::Pause(bool pause) {
    if (pause == _isPause) {
        return;
    }
    _isPause = pause;
    if (_timeGroup) {
        _timeGroup->OnTimeGroupMessage(pause ? TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE
                                             : TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE_START);
    }
}

// Appends to `list` without clearing it; effects that have no scene object are left out.
void SkillPlayer::GetSkillGameObject(std::vector<Handle<GameObject>>& list) const {
    if (!_timeGroup) {
        return;
    }
    for (const auto& effects : _timeGroup->FindPlugins<Plugin::ComplexEffectsPlugin>()) {
        if (const Handle<GameObject> object = effects->SceneGameObject()) {
            list.push_back(object);
        }
    }
}

// Keeps the group until `OnReset` returns it. The new generation makes entries still waiting in
// the start queue stale, and `_isDestroy` turns away a late load.
void SkillPlayer::OnDestroy() {
    if (_timeGroup) {
        _timeGroup->OnDestroy();
    }
    _isDestroy = true;
    ++m_generation;
}

// Leaves `_isDestroy` and `_isFrameOver` alone; `_init` clears them. A destroyed player thus goes
// on ignoring late loads while it lies idle in the pool.
void SkillPlayer::OnReset() {
    _frame = 0;
    _isFristUpdate = true;
    _configSkillData = nullptr;
    _tempData.clear();
    _tempMessage.clear();
    _tempGameObject.clear();
    _isSkillOver = false;
    _funEvent = nullptr;
    _passTime = 0;
    _passFrameTime = 0;
    _frameTime = 0;
    _timeGroupID = 0;
    m_guid = -1;
    _speed = 1;
    _isPause = false;
    _isPlaying = false;
    _layer = 0;
    _tag.clear();
    m_tagData = {};
    if (_timeGroup) {
        // The flag chooses the pool that takes the group back; the player's own pointers are
        // dropped afterwards.
        if (Difference::Difference::IsSkillDataCache) {
            SkillDataCacheManager::Free(_timeGroup);
        } else {
            SkillEditorClassManager::Free(_timeGroup);
        }
    }
    if (_jsonLoadQueue) {
        SkillEditorClassManager::Free(_jsonLoadQueue);
    }
    _timeGroup = nullptr;
    _jsonLoadQueue = nullptr;
}

void SkillPlayer::PoolReset() {
    if (_timeGroup) {
        _timeGroup->PoolReset();
    }
}

void SkillPlayer::PoolReuse() {
    if (_timeGroup) {
        _timeGroup->PoolReuse();
    }
}

std::string SkillPlayer::ToString() const {
    return "[skillID: " + std::to_string(skillID()) + ", _timeGroupID: " + std::to_string(_timeGroupID) +
           ", _jsonLoadQueue: " + (_jsonLoadQueue ? _jsonLoadQueue->ToString() : std::string("null")) + "]";
}

// Creates the carrier object on first use and keeps it across scene loads. If the object exists
// but the component reference is gone, the component is fetched or added again on the same object.
Handle<SkillPlayerStartQueue> SkillPlayerStartQueue::instance() {
    if (_instance) {
        return _instance;
    }
    if (!_nodeGameObject) {
        _nodeGameObject = GameObject::Create(kObjectName);
        DontDestroyOnLoad(_nodeGameObject.Get());
        _instance = _nodeGameObject->AddComponent<SkillPlayerStartQueue>();
    } else {
        _instance = _nodeGameObject->GetOrAddComponent<SkillPlayerStartQueue>();
    }
    return _instance;
}

// A start number below 1 turns queueing off and starts the player inside this call. Otherwise the
// entry records the player's generation, which `Update` compares later.
void SkillPlayerStartQueue::Add(const std::shared_ptr<SkillPlayer>& player) {
    if (Difference::Difference::SkillPlayerStartQueueFrameStartNumber < 1) {
        player->Start();
        return;
    }
    _list.push_back({player, player->Generation()});
}

void SkillPlayerStartQueue::Update() {
    const int limit = Difference::Difference::SkillPlayerStartQueueFrameStartNumber;
    if (limit < 1) {
        return;
    }
    // Stale entries use up the limit as well. With a limit of 2 and a destroyed A ahead of B and
    // C, this update drops A and starts B; C waits for the next one.
    for (int taken = 0; taken < limit && !_list.empty(); ++taken) {
        // Moved out and popped before `Start` runs, so a start that changes the queue cannot
        // invalidate the entry in use.
        const Entry entry = std::move(_list.front());
        _list.pop_front();
        // A player destroyed after it was queued is skipped, even when a later request has queued it again.
        if (entry.player && entry.player->Generation() == entry.generation) {
            entry.player->Start();
        }
    }
}

void SkillPlayerStartQueue::OnDestroy() {
    _list.clear();
    // Only the registered instance clears the shared handles, so destroying another copy leaves
    // the active queue in place.
    if (_instance.Get() == this) {
        _instance = {};
        if (_nodeGameObject) {
            engine::Destroy(_nodeGameObject.Get());
        }
        _nodeGameObject = {};
    }
}

// `SetServerData` is registered twice, once for a single key and once for a map. The default given
// after `SendMessage` lets scripts leave out its data.
void SkillPlayer::Describe(ClassBuilder<SkillPlayer>& type) {
    type.Field("m_guid", &SkillPlayer::m_guid, Scripted)
        .Field("m_tagData", &SkillPlayer::m_tagData, Scripted)
        .Field("m_isNotEffect", &SkillPlayer::m_isNotEffect, Scripted)
        .Property("IsPlaying", &SkillPlayer::IsPlaying, Scripted)
        .Property("isFrameOver", &SkillPlayer::isFrameOver, Scripted)
        .Property("timeGroupID", &SkillPlayer::timeGroupID, Scripted)
        .Property("skillID", &SkillPlayer::skillID, Scripted)
        .Property("IsPause", &SkillPlayer::IsPause, Scripted)
        .Property("speed", &SkillPlayer::GetSpeed, &SkillPlayer::SetSpeed, Scripted)
        .Method("GetServerData", &SkillPlayer::GetServerData, Scripted)
        .Method("SendMessage", &SkillPlayer::SendMessage, Scripted)
        .Defaults({nullptr})
        .Method("Pause", &SkillPlayer::Pause, Scripted)
        .Method("GetSkillGameObject", &SkillPlayer::GetSkillGameObject, Scripted)
        .Method("ToString", &SkillPlayer::ToString, Scripted)
        .Method("GetGUID", &SkillPlayer::GetGUID, Scripted)
        .Property("layer", &SkillPlayer::GetLayer, &SkillPlayer::SetLayer, Scripted)
        .Property("tag", &SkillPlayer::GetTag, &SkillPlayer::SetTag, Scripted)
        .Property("isOver", &SkillPlayer::GetIsOver, &SkillPlayer::SetIsOver, Scripted)
        .Method("SetServerData", &SkillPlayer::SetServerData, Scripted)
        .Method("SetServerData", &SkillPlayer::SetServerDataMap, Scripted)
        .Method("_IsPauseFrame", &SkillPlayer::_IsPauseFrame, Scripted)
        .Method("Start", &SkillPlayer::Start, Scripted)
        .Method("OnDestroy", &SkillPlayer::OnDestroy, Scripted);
}

void SkillPlayerStartQueue::Describe(ClassBuilder<SkillPlayerStartQueue>& type) {
    type.Method("instance", &SkillPlayerStartQueue::instance, Scripted)
        .Method("Count", &SkillPlayerStartQueue::Count, Scripted);
}

}  // namespace SkillsEditor::Framework
