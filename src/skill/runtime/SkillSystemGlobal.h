#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/lifetime/IPoolReset.h"
#include "engine/math/Vector3.h"
#include "engine/object/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "skill/runtime/SkillConst.h"

namespace SkillsEditor::Framework {
class ConfigSkillData;
class SkillPlayer;
}  // namespace SkillsEditor::Framework

namespace SkillsEditor {

/// The skill host: plays skills on request, steps its running players once per engine frame, removes the finished
/// ones at whole-frame boundaries of its own 1/30 s clock and relays every skill event to `OnEvents` as
/// (event id, data, skill guid). A guid of -1 means every player of this host.
class SkillSystemGlobal : public engine::Behaviour {
    BRASK_CLASS(SkillSystemGlobal, engine::Behaviour)

public:
    using OnEvent = engine::Action<int, const engine::Value&, int>;
    using PlayerPtr = std::shared_ptr<Framework::SkillPlayer>;

    /// Effect objects that complex-effects plug-ins hold in the scene.
    static inline int EffectsNum = 0;

    OnEvent OnEvents;
    bool m_isNotEffect = false;
    SkillSystemUserType UserType = SkillSystemUserType::All;

    /// Plays by skill id with the given caster; returns the skill guid.
    int _PlaySkill(int skillId, int timeGroupId, engine::Handle<engine::GameObject> caster,
                   engine::Handle<engine::GameObject> enemy = {}, engine::Handle<engine::GameObject> scene = {},
                   int guid = -1);
    int _PlaySkillBytes(const std::string& bytes, int timeGroupId, engine::Handle<engine::GameObject> caster,
                        engine::Handle<engine::GameObject> enemy = {}, engine::Handle<engine::GameObject> scene = {},
                        int guid = -1);
    int _PlaySkillBase64(const std::string& text, int timeGroupId, engine::Handle<engine::GameObject> caster,
                         engine::Handle<engine::GameObject> enemy = {}, engine::Handle<engine::GameObject> scene = {},
                         int guid = -1);
    int _PlaySkillParsed(std::shared_ptr<Framework::ConfigSkillData> skill, int timeGroupId,
                         engine::Handle<engine::GameObject> caster, engine::Handle<engine::GameObject> enemy = {},
                         engine::Handle<engine::GameObject> scene = {}, int guid = -1);

    virtual void SkillDestroy(int guid = -1);
    virtual void SendEvent(int eventId, const engine::Value& data, int guid);

    void CancelSkill(int guid = -1);
    void PauseSkill(bool pause, int guid = -1);
    void CloseSkill(int guid = -1);
    void SetSpeed(int guid, float speed);
    float GetSpeed(int guid) const;
    void SetSkillLayer(int guid, int layer);
    void SetSkillTag(int guid, const std::string& tag);
    PlayerPtr GetSkill(int guid) const;
    void SetUnitType(int type) { UserType = static_cast<SkillSystemUserType>(type); }
    void SetServerData(int guid, int key, const engine::Value& value);
    void SetServerDataMap(int guid, const std::unordered_map<int, engine::Value>& values);
    engine::Value GetServerData(int guid, int key) const;
    std::unordered_map<int, engine::Value> GetServerDataAll(int guid) const;
    /// None for a skill that is not in the config cache, so that scripts tell it from a cached one without groups.
    std::optional<std::vector<int>> GetTimeGroupIDs(int skillId) const;
    bool HasTimeGroup(int skillId, int timeGroupId) const;
    int GetLayer() const { return _layer; }
    void SetLayer(int layer);
    const std::string& GetTag() const { return _tag; }
    void SetTag(const std::string& tag);
    std::string ToString() const;
    int PlayerCount() const { return static_cast<int>(_skillList.size()); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int Adopt(const PlayerPtr& player);
    const std::vector<PlayerPtr>& Players() const { return _skillList; }
    void DestroyAndRecycle(const PlayerPtr& player);

private:
    void RemoveFinished();

    int _layer = 0;
    std::string _tag;
    std::vector<PlayerPtr> _skillList;
    float _timePlay = 0;
    float _frameTime = 0;
    OnEvent m_sink;
};

/// A skill host whose plays use its own scene object as caster; put on characters.
class SkillSystem : public SkillSystemGlobal {
    BRASK_CLASS(SkillSystem, SkillSystemGlobal)

public:
    int Play(int skillId, int timeGroupId, engine::Handle<engine::GameObject> enemy = {},
             engine::Handle<engine::GameObject> scene = {}, int guid = -1);
    int PlayBase64(const std::string& text, int timeGroupId, engine::Handle<engine::GameObject> enemy = {},
                   engine::Handle<engine::GameObject> scene = {}, int guid = -1);
    int PlayParsed(std::shared_ptr<Framework::ConfigSkillData> skill, int timeGroupId,
                   engine::Handle<engine::GameObject> enemy = {}, engine::Handle<engine::GameObject> scene = {},
                   int guid = -1);
};

/// A skill host on characters that live in the object instance cache.
class TRSkillSystem : public SkillSystem, public IPoolReset {
    BRASK_CLASS(TRSkillSystem, SkillSystem)

public:
    void PoolReset() override;
    void PoolReuse() override;
    void LuaReuse() override {}
};

/// The one persistent host for skills played at a world position: each play gets a pooled empty anchor as caster.
class SkillSystemPosition : public SkillSystemGlobal {
    BRASK_CLASS(SkillSystemPosition, SkillSystemGlobal)

public:
    static engine::Handle<SkillSystemPosition> instance();
    static constexpr const char* _objName = "SkillEditorPositonGameObject";

    int Play(int skillId, int timeGroupId, const engine::Vector3& position,
             engine::Handle<engine::GameObject> enemy = {}, engine::Handle<engine::GameObject> scene = {},
             int guid = -1);
    int PlayBase64(const std::string& text, int timeGroupId, const engine::Vector3& position,
                   engine::Handle<engine::GameObject> enemy = {}, engine::Handle<engine::GameObject> scene = {},
                   int guid = -1);
    int PlayParsed(std::shared_ptr<Framework::ConfigSkillData> skill, int timeGroupId, const engine::Vector3& position,
                   engine::Handle<engine::GameObject> enemy = {}, engine::Handle<engine::GameObject> scene = {},
                   int guid = -1);
    engine::Handle<engine::GameObject> GetSkillGameObject(int guid) const;
    void SkillDestroy(int guid = -1) override;
    void SendEvent(int eventId, const engine::Value& data, int guid) override;

protected:
    void OnDestroy() override;

private:
    engine::Handle<engine::GameObject> TakeAnchor(const engine::Vector3& position);
    void KeepAnchor(int guid, engine::Handle<engine::GameObject> anchor);
    void ReleaseAnchor(int guid);

    /// Anchors by guid; a guid that a caller reuses while its skill runs keeps every anchor releasable.
    std::unordered_map<int, std::vector<engine::Handle<engine::GameObject>>> dicGameobject;
    engine::Handle<engine::GameObject> _objAsset;
    static inline engine::Handle<engine::GameObject> _nodeGameObject;
    static inline engine::Handle<SkillSystemPosition> _instance;
};

/// Resets removed players and hands them back to the class pool in the late-frame callback of the same frame.
class SkillSystemPlayerRecycleManager : public engine::Behaviour {
    BRASK_CLASS(SkillSystemPlayerRecycleManager, engine::Behaviour)

public:
    static engine::Handle<SkillSystemPlayerRecycleManager> instance();
    static constexpr const char* kObjectName = "[SkillSystemPlayerRecycleManager]";

    void Free(const std::shared_ptr<Framework::SkillPlayer>& player) { _skillRemoveOverList.push_back(player); }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Recycle();

    std::vector<std::shared_ptr<Framework::SkillPlayer>> _skillRemoveOverList;
    static inline engine::Handle<engine::GameObject> _nodeGameObject;
    static inline engine::Handle<SkillSystemPlayerRecycleManager> _instance;
};

}  // namespace SkillsEditor
