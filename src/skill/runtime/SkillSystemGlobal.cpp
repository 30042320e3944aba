/*
 * Hosts that play skills, look after the running players and expose all of this to scripts. A play
 * takes a player from the pool, initialises it and adopts it into the host's list; Update then
 * steps the listed players, and finished ones are removed once a whole frame has built up. Removal
 * goes through the recycle manager, which returns players to the pool only in its late update, so
 * a player can be dropped from inside its own event. The positional host also lends each play a
 * pooled anchor object as caster and must give it back when the play ends.
 */
#include "skill/runtime/SkillSystemGlobal.h"

#include <cmath>

#include "core/Debugger.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "skill/format/ConfigCacheManager.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/SkillEditorClassManager.h"
#include "skill/runtime/SkillPlayer.h"

using namespace engine;
using namespace SkillsEditor::Framework;

namespace SkillsEditor {

namespace {

constexpr int kAnchorPreload = 2;
// Selects every player in SkillDestroy, CancelSkill, PauseSkill and CloseSkill. GetSkill gives it
// no such meaning, so the calls built on it, such as SetSpeed or SetSkillLayer, address one player
// at most.
constexpr int kAllSkills = -1;

}  // namespace

// Must run before the first play: Adopt hands m_sink, the tag and the layer to each new player.
// The sink is bound once here and shared by all players of the host.
void SkillSystemGlobal::Awake() {
    _tag = GetGameObject()->Tag();
    _layer = GetGameObject()->Layer();
    m_sink = Bind(this, &SkillSystemGlobal::SendEvent);
}

// Runs after the player has been initialised, so the host's tag and layer are applied last.
// Returns the player's guid, which is the caller's key for all later calls on this play.
int SkillSystemGlobal::Adopt(const PlayerPtr& player) {
    player->SetEventFun(m_sink);
    _skillList.push_back(player);
    player->SetTag(_tag);
    player->SetLayer(_layer);
    return player->m_guid;
}

// Passes the host's m_isNotEffect and UserType to the player. The bytes, Base64 and parsed
// variants do not pass them on.
int SkillSystemGlobal::_PlaySkill(int skillId, int timeGroupId, Handle<GameObject> caster, Handle<GameObject> enemy,
                                  Handle<GameObject> scene, int guid) {
    const PlayerPtr player = SkillEditorClassManager::Get<SkillPlayer>();
    player->Initialize(skillId, timeGroupId, caster, enemy, scene, guid, m_isNotEffect, UserType);
    return Adopt(player);
}

int SkillSystemGlobal::_PlaySkillBytes(const std::string& bytes, int timeGroupId, Handle<GameObject> caster,
                                       Handle<GameObject> enemy, Handle<GameObject> scene, int guid) {
    const PlayerPtr player = SkillEditorClassManager::Get<SkillPlayer>();
    player->InitializeBytes(bytes, timeGroupId, caster, enemy, scene, guid);
    return Adopt(player);
}

int SkillSystemGlobal::_PlaySkillBase64(const std::string& text, int timeGroupId, Handle<GameObject> caster,
                                        Handle<GameObject> enemy, Handle<GameObject> scene, int guid) {
    const PlayerPtr player = SkillEditorClassManager::Get<SkillPlayer>();
    player->InitializeBase64(text, timeGroupId, caster, enemy, scene, guid);
    return Adopt(player);
}

int SkillSystemGlobal::_PlaySkillParsed(std::shared_ptr<ConfigSkillData> skill, int timeGroupId,
                                        Handle<GameObject> caster, Handle<GameObject> enemy, Handle<GameObject> scene,
                                        int guid) {
    const PlayerPtr player = SkillEditorClassManager::Get<SkillPlayer>();
    if (skill) {
        player->InitializeSkill(std::move(skill), timeGroupId, caster, enemy, scene, guid);
    }
    return Adopt(player);
}

// The common exit for events, both those that players raise through m_sink and those the host
// raises itself. Without a listener the event is dropped.
void SkillSystemGlobal::SendEvent(int eventId, const Value& data, int guid) {
    if (OnEvents) {
        OnEvents(eventId, data, guid);
    }
}

// Steps every player on each call, but looks for finished ones only when the accumulated time
// fills a frame. With an empty list it returns early, so _timePlay does not grow while nothing
// plays.
void SkillSystemGlobal::Update() {
    if (_skillList.empty()) {
        return;
    }
    const float delta = Time::DeltaTime();
    // The value is a divisor below, both in the quotient and in fmod, so zero has to be replaced
    // before it is used. With 1, finished players are looked for each time the summed delta
    // reaches 1.
    if (_frameTime == 0) {
        _frameTime = 1;
        Debugger::LogError("Update() _frameTime == 0 line:108");
    }
    // With _frameTime 0.04, _timePlay 0.01 and a delta of 0.02 the quotient is 0.75, cut to 0, and
    // the time is just added up to 0.03. A further delta of 0.03 makes 0.06, quotient 1.5, cut to
    // 1: finished players go and fmod keeps 0.02 for the next frame. A long delta covering several
    // frames still causes one removal pass.
    if (static_cast<int>((delta + _timePlay) / _frameTime) < 1) {
        _timePlay += delta;
    } else {
        RemoveFinished();
        _timePlay = std::fmod(delta + _timePlay, _frameTime);
    }
    // By index: Lua may play, destroy or cancel skills of this host from any event. A removed player lives on in the
    // recycle manager until the late-frame callback, so a plain pointer serves for its step.
    for (size_t i = 0; i < _skillList.size(); ++i) {
        _skillList[i]->TimeLineUpdate();
    }
}

void SkillSystemGlobal::Start() {
    // Sets the length of a single frame on the timeline, the unit against which Update measures
    // its accumulated time.
    _frameTime = Common::FrameToTimelineValue(1, 1);
}

// Walks from the back, so erasing an entry does not shift those still to be visited. The event
// sent in the loop can run script that removes further players of this host.
void SkillSystemGlobal::RemoveFinished() {
    for (size_t i = _skillList.size(); i-- > 0;) {
        // The list may have shrunk by more than one entry during the last event. With i at 3 and
        // only two players left, the loop counts down until the index is valid again.
        if (i >= _skillList.size()) {
            continue;
        }
        if (!_skillList[i]->isFrameOver()) {
            continue;
        }
        // A copy of the pointer, since the erase below destroys the list's own reference while the
        // player is still needed for the event and its destruction.
        const PlayerPtr player = _skillList[i];
        _skillList.erase(_skillList.begin() + static_cast<ptrdiff_t>(i));
        // Sent after the player has left the list, so GetSkill no longer finds it from a listener,
        // but before OnDestroy, while its group id and guid can still be read.
        SendEvent(SkillConstEvent::SKILL_DESTROY_EVENT, player->timeGroupID(), player->m_guid);
        DestroyAndRecycle(player);
    }
}

// Ends the play at once but delays the return to the pool. The call may come from an event raised
// inside this player's own step; if it were freed here, a new play started by the same event could
// receive the object that is still executing.
void SkillSystemGlobal::DestroyAndRecycle(const PlayerPtr& player) {
    player->OnDestroy();
    SkillSystemPlayerRecycleManager::instance()->Free(player);
}

// Removes one player or, with -1, all of them, whether playing or not. It sends no
// SKILL_DESTROY_EVENT itself, unlike RemoveFinished. An unknown guid changes nothing.
void SkillSystemGlobal::SkillDestroy(int guid) {
    if (guid == kAllSkills) {
        // The players are moved into a local list first, so calls back into the host during
        // destruction cannot disturb the loop. A skill played meanwhile lands in the emptied
        // _skillList and is not destroyed by this pass.
        const std::vector<PlayerPtr> players = std::move(_skillList);
        _skillList.clear();
        for (const PlayerPtr& player : players) {
            DestroyAndRecycle(player);
        }
        return;
    }
    for (size_t i = 0; i < _skillList.size(); ++i) {
        if (_skillList[i]->m_guid == guid) {
            const PlayerPtr player = _skillList[i];
            _skillList.erase(_skillList.begin() + static_cast<ptrdiff_t>(i));
            DestroyAndRecycle(player);
            return;
        }
    }
}

// Drops only players that are not playing yet or any more; a playing one is left alone. With a
// single guid the search ends at the first match, whichever of the two applies.
void SkillSystemGlobal::CancelSkill(int guid) {
    for (size_t i = 0; i < _skillList.size();) {
        const PlayerPtr player = _skillList[i];
        const bool matches = guid == kAllSkills || player->m_guid == guid;
        if (matches && !player->IsPlaying()) {
            _skillList.erase(_skillList.begin() + static_cast<ptrdiff_t>(i));
            DestroyAndRecycle(player);
            if (guid != kAllSkills) {
                return;
            }
            // The erase has moved the next player into slot i, so the index must not advance, or
            // that player would be skipped.
            continue;
        }
        if (matches && guid != kAllSkills) {
            return;
        }
        ++i;
    }
}

void SkillSystemGlobal::PauseSkill(bool pause, int guid) {
    for (size_t i = 0; i < _skillList.size(); ++i) {
        if (guid == kAllSkills || _skillList[i]->m_guid == guid) {
            _skillList[i]->Pause(pause);
            if (guid != kAllSkills) {
                return;
            }
        }
    }
}

// Marks players as over instead of removing them. They stay in the list and keep being stepped
// until isFrameOver() turns true, when RemoveFinished takes them out and sends the destroy event.
void SkillSystemGlobal::CloseSkill(int guid) {
    for (size_t i = 0; i < _skillList.size(); ++i) {
        if (guid == kAllSkills || _skillList[i]->m_guid == guid) {
            _skillList[i]->SetIsOver(true);
            if (guid != kAllSkills) {
                return;
            }
        }
    }
}

// Searches the list in order and returns the first match, or null when the play has ended or never
// existed. The result shares ownership, but players are pooled: a pointer kept past removal may
// later stand for another play, so keep the guid instead.
SkillSystemGlobal::PlayerPtr SkillSystemGlobal::GetSkill(int guid) const {
    for (const PlayerPtr& player : _skillList) {
        if (player->m_guid == guid) {
            return player;
        }
    }
    return nullptr;
}

void SkillSystemGlobal::SetSpeed(int guid, float speed) {
    if (const PlayerPtr player = GetSkill(guid)) {
        player->SetSpeed(speed);
    }
}

float SkillSystemGlobal::GetSpeed(int guid) const {
    const PlayerPtr player = GetSkill(guid);
    // An unknown guid gives -1, which tells it apart from a player at the default speed of 1.
    return player ? player->GetSpeed() : -1;
}

void SkillSystemGlobal::SetSkillLayer(int guid, int layer) {
    if (const PlayerPtr player = GetSkill(guid)) {
        player->SetLayer(layer);
    }
}

void SkillSystemGlobal::SetSkillTag(int guid, const std::string& tag) {
    if (const PlayerPtr player = GetSkill(guid)) {
        player->SetTag(tag);
    }
}

void SkillSystemGlobal::SetServerData(int guid, int key, const Value& value) {
    if (const PlayerPtr player = GetSkill(guid)) {
        player->SetServerData(static_cast<ServerDataKey>(key), value);
    }
}

void SkillSystemGlobal::SetServerDataMap(int guid, const std::unordered_map<int, Value>& values) {
    if (const PlayerPtr player = GetSkill(guid)) {
        player->SetServerDataMap(values);
    }
}

// An unknown guid gives an empty Value, so the caller cannot tell from that alone whether the play
// is gone or holds no data.
Value SkillSystemGlobal::GetServerData(int guid, int key) const {
    const PlayerPtr player = GetSkill(guid);
    return player ? player->GetServerData(static_cast<ServerDataKey>(key)) : Value();
}

// Builds a separate map with the enum keys turned into plain ints. Changing the result does not
// affect the player.
std::unordered_map<int, Value> SkillSystemGlobal::GetServerDataAll(int guid) const {
    std::unordered_map<int, Value> values;
    if (const PlayerPtr player = GetSkill(guid)) {
        for (const auto& [key, value] : player->GetServerDataAll()) {
            values.emplace(static_cast<int>(key), value);
        }
    }
    return values;
}

// Answers from the cache alone and never triggers a load. No value means the skill is not cached,
// which differs from an empty list, meaning a cached skill without groups.
std::optional<std::vector<int>> SkillSystemGlobal::GetTimeGroupIDs(int skillId) const {
    ConfigCacheManager& cache = ConfigCacheManager::instance();
    if (!cache.IsCache(skillId)) {
        return std::nullopt;
    }
    return cache.GetConfig(skillId)->TimeGroupIDs;
}

// False covers two cases: the skill is not cached, or it is cached without this group. The cache
// test comes first, so GetConfig is called only for a cached skill.
bool SkillSystemGlobal::HasTimeGroup(int skillId, int timeGroupId) const {
    ConfigCacheManager& cache = ConfigCacheManager::instance();
    return cache.IsCache(skillId) && cache.GetConfig(skillId)->GetTimeGroup(timeGroupId) != nullptr;
}

// Stores the layer for players adopted later and applies it to the current ones, overriding what
// SetSkillLayer gave a single player. The loop runs over the live list, so a player's SetLayer
// must not add or remove skills.
void SkillSystemGlobal::SetLayer(int layer) {
    _layer = layer;
    for (const PlayerPtr& player : _skillList) {
        player->SetLayer(layer);
    }
}

void SkillSystemGlobal::SetTag(const std::string& tag) {
    _tag = tag;
    for (const PlayerPtr& player : _skillList) {
        player->SetTag(tag);
    }
}

std::string SkillSystemGlobal::ToString() const {
    std::string players;
    for (const PlayerPtr& player : _skillList) {
        players += player->ToString() + ", ";
    }
    // Each player adds a trailing separator: two players shown as a and b give "[_skillList: a, b,
    // ]", and an empty list gives "[_skillList: null]".
    return "[_skillList: " + (players.empty() ? std::string("null") : players) + "]";
}

void SkillSystemGlobal::OnDestroy() {
    // Cleared before the players are destroyed, so that nothing raised during teardown reaches a
    // listener.
    OnEvents = nullptr;
    SkillDestroy(kAllSkills);
}

int SkillSystem::Play(int skillId, int timeGroupId, Handle<GameObject> enemy, Handle<GameObject> scene, int guid) {
    return _PlaySkill(skillId, timeGroupId, GetGameObject(), enemy, scene, guid);
}

int SkillSystem::PlayBase64(const std::string& text, int timeGroupId, Handle<GameObject> enemy,
                            Handle<GameObject> scene, int guid) {
    return _PlaySkillBase64(text, timeGroupId, GetGameObject(), enemy, scene, guid);
}

int SkillSystem::PlayParsed(std::shared_ptr<ConfigSkillData> skill, int timeGroupId, Handle<GameObject> enemy,
                            Handle<GameObject> scene, int guid) {
    return _PlaySkillParsed(std::move(skill), timeGroupId, GetGameObject(), enemy, scene, guid);
}

// The players are reset while they are still listed; SkillDestroy then empties the list and hands
// them to the recycle manager, so the two steps cannot be swapped.
void TRSkillSystem::PoolReset() {
    for (const PlayerPtr& player : Players()) {
        player->PoolReset();
    }
    SkillDestroy(kAllSkills);
}

void TRSkillSystem::PoolReuse() {
    for (const PlayerPtr& player : Players()) {
        player->PoolReuse();
    }
}

Handle<SkillSystemPosition> SkillSystemPosition::instance() {
    if (_instance) {
        return _instance;
    }
    // When the node is still there and only the component has gone, the component is put back on
    // the same node rather than a second node being created.
    if (!_nodeGameObject) {
        _nodeGameObject = GameObject::Create("[SkillEditorSkillSystemPositionGameObject]");
        DontDestroyOnLoad(_nodeGameObject.Get());
        _instance = _nodeGameObject->AddComponent<SkillSystemPosition>();
    } else {
        _instance = _nodeGameObject->GetOrAddComponent<SkillSystemPosition>();
    }
    return _instance;
}

// Lends an object that stands at the given position and acts as caster. The first call builds and
// registers the template; later calls raise the asset's use count instead, and ReleaseAnchor
// lowers that count once for each anchor.
Handle<GameObject> SkillSystemPosition::TakeAnchor(const Vector3& position) {
    GameObjectCacheManager& pool = GameObjectCacheManager::instance();
    if (pool.IsCache(_objName)) {
        pool.UrlAssetAddNum(_objName);
    } else {
        _objAsset = GameObject::Create(_objName);
        DontDestroyOnLoad(_objAsset.Get());
        // The template only serves as the source for pooled anchors, so it stays inactive itself.
        _objAsset->SetActive(false);
        pool.Register(_objName, _objAsset);
        pool.Preload(_objName, kAnchorPreload);
    }
    const Handle<GameObject> anchor = pool.Get(std::string_view(_objName), true);
    // Position and rotation are both set on every take, so a pose left over from an earlier play
    // cannot carry into this one.
    anchor->GetTransform()->SetPosition(position);
    // A rotation of four zero components is no rotation here: the identity stands for it.
    anchor->GetTransform()->SetRotation(Quaternion::Identity());
    return anchor;
}

// Files the anchor under the guid that the play returned, which is why it runs after the play has
// started. A guid the caller uses twice collects both anchors in one list.
void SkillSystemPosition::KeepAnchor(int guid, Handle<GameObject> anchor) {
    dicGameobject[guid].push_back(anchor);
}

// Gives back every anchor held under the guid. Both an end event and SkillDestroy can lead here
// for the same play, so a guid with nothing left must simply be ignored.
void SkillSystemPosition::ReleaseAnchor(int guid) {
    const auto found = dicGameobject.find(guid);
    if (found == dicGameobject.end()) {
        return;
    }
    GameObjectCacheManager& pool = GameObjectCacheManager::instance();
    for (const Handle<GameObject>& anchor : found->second) {
        pool.Free(anchor);
        pool.AssetRemoveNum(_objName);
    }
    dicGameobject.erase(found);
}

int SkillSystemPosition::Play(int skillId, int timeGroupId, const Vector3& position, Handle<GameObject> enemy,
                              Handle<GameObject> scene, int guid) {
    const Handle<GameObject> anchor = TakeAnchor(position);
    const int played = _PlaySkill(skillId, timeGroupId, anchor, enemy, scene, guid);
    KeepAnchor(played, anchor);
    return played;
}

int SkillSystemPosition::PlayBase64(const std::string& text, int timeGroupId, const Vector3& position,
                                    Handle<GameObject> enemy, Handle<GameObject> scene, int guid) {
    const Handle<GameObject> anchor = TakeAnchor(position);
    const int played = _PlaySkillBase64(text, timeGroupId, anchor, enemy, scene, guid);
    KeepAnchor(played, anchor);
    return played;
}

int SkillSystemPosition::PlayParsed(std::shared_ptr<ConfigSkillData> skill, int timeGroupId, const Vector3& position,
                                    Handle<GameObject> enemy, Handle<GameObject> scene, int guid) {
    const Handle<GameObject> anchor = TakeAnchor(position);
    const int played = _PlaySkillParsed(std::move(skill), timeGroupId, anchor, enemy, scene, guid);
    KeepAnchor(played, anchor);
    return played;
}

// Returns the anchor added last: if guid 7 holds A and then B, the result is B. Without an anchor
// the handle is empty.
Handle<GameObject> SkillSystemPosition::GetSkillGameObject(int guid) const {
    const auto found = dicGameobject.find(guid);
    return found == dicGameobject.end() || found->second.empty() ? Handle<GameObject>() : found->second.back();
}

// Listeners are served first, so they can still fetch the anchor with GetSkillGameObject while
// handling the event. Only the two events that end a play release it.
void SkillSystemPosition::SendEvent(int eventId, const Value& data, int guid) {
    SkillSystemGlobal::SendEvent(eventId, data, guid);
    if (eventId == SkillConstEvent::TIME_GROUP_NOT || eventId == SkillConstEvent::SKILL_DESTROY_EVENT) {
        ReleaseAnchor(guid);
    }
}

void SkillSystemPosition::SkillDestroy(int guid) {
    if (guid == kAllSkills) {
        // Every anchor goes back to the pool, so that none is lost when all skills go at once.
        std::vector<int> guids;
        // The keys are copied out first, because ReleaseAnchor erases from dicGameobject and would
        // invalidate the iterator of a loop running over it.
        for (const auto& [held, anchors] : dicGameobject) {
            guids.push_back(held);
        }
        for (const int held : guids) {
            ReleaseAnchor(held);
        }
    } else {
        ReleaseAnchor(guid);
    }
    SkillSystemGlobal::SkillDestroy(guid);
}

void SkillSystemPosition::OnDestroy() {
    // Clears the shared handle only if it refers to this object, so the end of another copy leaves
    // the current instance reachable.
    if (_instance.Get() == this) {
        _instance = {};
    }
    GameObjectCacheManager& pool = GameObjectCacheManager::instance();
    pool.AssetRemoveNum(_objName);
    pool.GameObjectClear(_objName);
    SkillSystemGlobal::OnDestroy();
    // The template exists only once TakeAnchor has built it; a host that never played at a
    // position has nothing to destroy here.
    if (_objAsset) {
        engine::Destroy(_objAsset.Get());
    }
    _objAsset = {};
}

Handle<SkillSystemPlayerRecycleManager> SkillSystemPlayerRecycleManager::instance() {
    if (_instance) {
        return _instance;
    }
    if (!_nodeGameObject) {
        _nodeGameObject = GameObject::Create(kObjectName);
        DontDestroyOnLoad(_nodeGameObject.Get());
        _instance = _nodeGameObject->AddComponent<SkillSystemPlayerRecycleManager>();
    } else {
        _instance = _nodeGameObject->GetOrAddComponent<SkillSystemPlayerRecycleManager>();
    }
    return _instance;
}

// Takes the whole list out before freeing, so a player added while this runs waits for the next
// pass instead of changing the list under the loop.
void SkillSystemPlayerRecycleManager::Recycle() {
    const std::vector<std::shared_ptr<SkillPlayer>> players = std::move(_skillRemoveOverList);
    _skillRemoveOverList.clear();
    for (const std::shared_ptr<SkillPlayer>& player : players) {
        SkillEditorClassManager::Free(player);
    }
}

void SkillSystemPlayerRecycleManager::LateUpdate() {
    Recycle();
}

void SkillSystemPlayerRecycleManager::OnDestroy() {
    // Players still waiting are returned to the pool now, since no further LateUpdate will come
    // for them.
    Recycle();
    if (_instance.Get() == this) {
        _instance = {};
    }
}

// Publishes the host to scripts under the quoted names, so changing one breaks the scripts that
// use it. Each Defaults entry belongs to the method before it and fills its last parameters: {-1}
// makes SkillDestroy() act on all players, and _PlaySkill may be called without enemy, scene and
// guid. SetServerData is registered twice, once for a key with a value and once for a whole map.
void SkillSystemGlobal::Describe(ClassBuilder<SkillSystemGlobal>& type) {
    using H = Handle<GameObject>;
    type.Field("EffectsNum", &SkillSystemGlobal::EffectsNum, Scripted)
        .Field("OnEvents", &SkillSystemGlobal::OnEvents, Scripted)
        .Field("m_isNotEffect", &SkillSystemGlobal::m_isNotEffect, Scripted)
        .Field("UserType", &SkillSystemGlobal::UserType, Scripted)
        .Method("SkillDestroy", &SkillSystemGlobal::SkillDestroy, Scripted)
        .Defaults({-1})
        .Method("CancelSkill", &SkillSystemGlobal::CancelSkill, Scripted)
        .Defaults({-1})
        .Method("PauseSkill", &SkillSystemGlobal::PauseSkill, Scripted)
        .Defaults({-1})
        .Method("CloseSkill", &SkillSystemGlobal::CloseSkill, Scripted)
        .Defaults({-1})
        .Method("SetSpeed", &SkillSystemGlobal::SetSpeed, Scripted)
        .Method("GetSpeed", &SkillSystemGlobal::GetSpeed, Scripted)
        .Method("SetSkillLayer", &SkillSystemGlobal::SetSkillLayer, Scripted)
        .Method("SetSkillTag", &SkillSystemGlobal::SetSkillTag, Scripted)
        .Method("GetSkill", &SkillSystemGlobal::GetSkill, Scripted)
        .Method("SetUnitType", &SkillSystemGlobal::SetUnitType, Scripted)
        .Method("SetServerData", &SkillSystemGlobal::SetServerData, Scripted)
        .Method("SetServerData", &SkillSystemGlobal::SetServerDataMap, Scripted)
        .Method("GetServerData", &SkillSystemGlobal::GetServerData, Scripted)
        .Method("GetServerDataAll", &SkillSystemGlobal::GetServerDataAll, Scripted)
        .Method("GetTimeGroupIDs", &SkillSystemGlobal::GetTimeGroupIDs, Scripted)
        .Method("HasTimeGroup", &SkillSystemGlobal::HasTimeGroup, Scripted)
        .Property("Layer", &SkillSystemGlobal::GetLayer, &SkillSystemGlobal::SetLayer, Scripted)
        .Property("Tag", &SkillSystemGlobal::GetTag, &SkillSystemGlobal::SetTag, Scripted)
        .Method("ToString", &SkillSystemGlobal::ToString, Scripted)
        .Method("PlayerCount", &SkillSystemGlobal::PlayerCount, Scripted)
        .Method("_PlaySkill", &SkillSystemGlobal::_PlaySkill, Scripted)
        .Defaults({H(), H(), -1});
}

// The three Play variants share one script name and differ in their first argument: a skill id,
// Base64 text or a parsed skill. The caster is not a parameter, as the host's own object takes
// that role.
void SkillSystem::Describe(ClassBuilder<SkillSystem>& type) {
    using H = Handle<GameObject>;
    type.Method("Play", &SkillSystem::Play, Scripted)
        .Defaults({H(), H(), -1})
        .Method("Play", &SkillSystem::PlayBase64, Scripted)
        .Defaults({H(), H(), -1})
        .Method("Play", &SkillSystem::PlayParsed, Scripted)
        .Defaults({H(), H(), -1});
}

void TRSkillSystem::Describe(ClassBuilder<TRSkillSystem>& type) {
    type.Method("PoolReset", &TRSkillSystem::PoolReset, Scripted)
        .Method("PoolReuse", &TRSkillSystem::PoolReuse, Scripted)
        .Method("LuaReuse", &TRSkillSystem::LuaReuse, Scripted);
}

// As with the other host, the first argument selects the variant, but here the position is
// required, because the defaults cover only enemy, scene and guid.
void SkillSystemPosition::Describe(ClassBuilder<SkillSystemPosition>& type) {
    using H = Handle<GameObject>;
    type.Method("instance", &SkillSystemPosition::instance, Scripted)
        .Method("Play", &SkillSystemPosition::Play, Scripted)
        .Defaults({H(), H(), -1})
        .Method("Play", &SkillSystemPosition::PlayBase64, Scripted)
        .Defaults({H(), H(), -1})
        .Method("Play", &SkillSystemPosition::PlayParsed, Scripted)
        .Defaults({H(), H(), -1})
        .Method("GetSkillGameObject", &SkillSystemPosition::GetSkillGameObject, Scripted);
}

void SkillSystemPlayerRecycleManager::Describe(ClassBuilder<SkillSystemPlayerRecycleManager>& type) {
    type.Method("instance", &SkillSystemPlayerRecycleManager::instance, Scripted);
}

}  // namespace SkillsEditor
