/*
 * Declares the state of one skill play and a queue that staggers the starts of such plays. A host
 * initialises a player from a skill id, raw bytes, Base64 text or an already parsed skill, then
 * gives it an event sink, a tag and a layer, and steps it through TimeLineUpdate. Events of the
 * time group arrive at OnEvent with their group, while the sink takes an event id, a value and an
 * int. The host polls isFrameOver to learn when the player can be removed.
 */
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/OrderedMap.h"
#include "engine/object/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/SkillConst.h"

namespace engine {
class GameObject;
}

namespace SkillsEditor::Framework {

// Forward declarations are enough here, because these types appear only behind shared_ptr, a
// reference or a template argument. Code that calls into them has to include their full
// definitions.
class ConfigSkillData;
class JsonLoadQueue;
class TimeGroup;

/// Plays one action group of one skill on one caster: waits in the start queue, has its group built and its assets
/// loaded, binds the characters, steps the group in whole frames carrying the remainder, honours host and frame
/// pauses, and filters the events that come up from the plug-ins. Pooled; its host removes and recycles it.
class SkillPlayer : public IEditorClass, public std::enable_shared_from_this<SkillPlayer> {
    BRASK_CLASS(SkillPlayer)

    // What every step of a loaded play reads and writes comes first, to share few cache lines.
    bool _isFrameOver = false;
    bool _isFristUpdate = true;
    bool _isDestroy = false;
    int _frame = 0;
    float _frameTime = 0;
    float _passTime = 0;
    float _passFrameTime = 0;
    std::shared_ptr<TimeGroup> _timeGroup;
    std::shared_ptr<JsonLoadQueue> _jsonLoadQueue;

public:
    using EventSink = engine::Action<int, const engine::Value&, int>;

    static inline int GuidIndex = 100000000;
    // Hands out the current index and then advances it: the first call gives 100000000, the next
    // 100000001. The counter is one plain static int shared by all players, so concurrent calls
    // would need outside synchronisation.
    static int GetGUID() { return GuidIndex++; }

    // A player has to be owned by a shared_ptr before shared_from_this() is used on it, which
    // rules that call out inside this constructor: it would throw std::bad_weak_ptr.
    SkillPlayer();

    // The host returns this number from its play methods and finds the player by it later, so it
    // must stay the same while the player is in the host's list.
    int m_guid = 0;
    engine::Value m_tagData;
    bool m_isNotEffect = false;

    bool IsPlaying() const { return _isPlaying; }
    // Read by the host to decide on removal. It is a separate flag from GetIsOver(): closing a
    // skill sets the latter through SetIsOver(true), and the player stays listed until this one is
    // true.
    bool isFrameOver() const { return _isFrameOver; }
    int timeGroupID() const { return _timeGroupID; }
    int skillID() const;
    bool IsPause() const { return _isPause; }
    bool IsDestroyed() const { return _isDestroy; }
    /// Counts the player's destructions, so that a queued start that a destruction outdated can be told apart.
    uint64_t Generation() const { return m_generation; }
    // Returns the member itself by reference, so the result follows later changes and can be null.
    // Copy the shared_ptr to keep a group alive beyond the next change.
    const std::shared_ptr<TimeGroup>& GetTimeGroup() const { return _timeGroup; }

    int GetLayer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& GetTag() const { return _tag; }
    void SetTag(const std::string& tag);
    void SetSpeed(float speed);
    float GetSpeed() const { return _speed; }
    bool GetIsOver() const { return _isSkillOver; }
    void SetIsOver(bool over);

    // Only this variant takes the effect switch and the user type; the three below have no
    // parameter for either.
    void Initialize(int skillId, int timeGroupId, engine::Handle<engine::GameObject> caster,
                    engine::Handle<engine::GameObject> enemy = {}, engine::Handle<engine::GameObject> scene = {},
                    int guid = -1, bool isNotShowEffect = false,
                    SkillSystemUserType userType = SkillSystemUserType::All);
    void InitializeBytes(const std::string& bytes, int timeGroupId, engine::Handle<engine::GameObject> caster,
                         engine::Handle<engine::GameObject> enemy = {}, engine::Handle<engine::GameObject> scene = {},
                         int guid = -1);
    void InitializeBase64(const std::string& text, int timeGroupId, engine::Handle<engine::GameObject> caster,
                          engine::Handle<engine::GameObject> enemy = {}, engine::Handle<engine::GameObject> scene = {},
                          int guid = -1);
    // Takes shared ownership of the skill as const: the same parsed data can serve several players
    // at once, and none of them may change it through this pointer.
    void InitializeSkill(std::shared_ptr<const ConfigSkillData> skill, int timeGroupId,
                         engine::Handle<engine::GameObject> caster, engine::Handle<engine::GameObject> enemy = {},
                         engine::Handle<engine::GameObject> scene = {}, int guid = -1);

    void Start();
    void SetEventFun(EventSink sink) { _funEvent = std::move(sink); }
    void SetServerData(ServerDataKey key, engine::Value value);
    void SetServerDataMap(const std::unordered_map<int, engine::Value>& values);
    engine::Value GetServerData(ServerDataKey key) const;
    // Gives a view of the live map rather than a copy, so a reference or iterator into it must not
    // be kept across calls that change the server data.
    const std::unordered_map<ServerDataKey, engine::Value>& GetServerDataAll() const;
    void SendMessage(const std::string& command, const engine::Value& data = {});
    void Pause(bool pause);
    bool _IsPauseFrame() const;
    void GetSkillGameObject(std::vector<engine::Handle<engine::GameObject>>& list) const;
    void TimeLineUpdate();
    void OnEvent(int eventId, const engine::Value& data, TimeGroup& group);
    void OnDestroy();
    void OnReset() override;
    void PoolReset();
    void PoolReuse();
    std::string ToString() const;

private:
    void _init(std::shared_ptr<const ConfigSkillData> skill, int timeGroupId, engine::Handle<engine::GameObject> caster,
               engine::Handle<engine::GameObject> enemy, engine::Handle<engine::GameObject> scene, int guid,
               bool isNotShowEffect, SkillSystemUserType userType);
    void _OnSkillLoadComplete(const std::shared_ptr<TimeGroup>& group);
    void _setFrameOver(bool value);
    bool _PauseFrame();
    void FunEvent(int eventId, const engine::Value& data) const;
    void CloseGroup();

    int _layer = 0;
    std::string _tag;
    float _speed = 1;
    bool _isPause = false;
    bool _isPlaying = false;
    bool _isSkillOver = false;
    int _timeGroupID = 0;
    EventSink _funEvent;
    std::shared_ptr<const ConfigSkillData> _configSkillData;
    std::unordered_map<ServerDataKey, engine::Value> _tempData;
    engine::OrderedMap<std::string, engine::Value> _tempMessage;
    std::vector<engine::Handle<engine::GameObject>> _tempGameObject;
    SkillSystemUserType _userType = SkillSystemUserType::All;
    uint64_t m_generation = 0;
    engine::Action<int, const engine::Value&, TimeGroup&> m_onGroupEvent;
    engine::Action<const std::shared_ptr<TimeGroup>&> m_onLoaded;

    // Lets the queue reach the private state and steps of a player without opening them to hosts.
    friend class SkillPlayerStartQueue;
};

/// Spreads the starts of new players over frames: at most `Difference.SkillPlayerStartQueueFrameStartNumber` a frame.
class SkillPlayerStartQueue : public engine::Behaviour {
    BRASK_CLASS(SkillPlayerStartQueue, engine::Behaviour)

public:
    static engine::Handle<SkillPlayerStartQueue> instance();
    static constexpr const char* kObjectName = "[SkillsEditor_SkillPlayerStartQueueGameObject]";

    void Add(const std::shared_ptr<SkillPlayer>& player);
    int Count() const { return static_cast<int>(_list.size()); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Pairs the player with a generation number because a pooled object can be destroyed and
    // reused while it waits, and its pointer would look the same. An entry holding 3 no longer
    // matches a player whose Generation() has moved on to 4. The shared_ptr keeps the player alive
    // while it is queued.
    struct Entry {
        std::shared_ptr<SkillPlayer> player;
        uint64_t generation = 0;
    };

    std::deque<Entry> _list;
    static inline engine::Handle<engine::GameObject> _nodeGameObject;
    static inline engine::Handle<SkillPlayerStartQueue> _instance;
};

}  // namespace SkillsEditor::Framework
