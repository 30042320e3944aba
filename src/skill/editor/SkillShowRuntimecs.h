#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"
#include "engine/object/Value.h"
#include "skill/editor/JsonToDictionary.h"

namespace engine {
class GameObject;
}

namespace SkillsEditor::Framework {

class PlayTarget;
class SkillData;
class TimeGroup;

using PlayTargetList = std::vector<std::shared_ptr<PlayTarget>>;

/// Plays one editor skill on the preview caster, action group after action group, without the game's skill player,
/// and lets the preview enemy react to each hit with an action group of another skill and a push. The host creates it,
/// keeps it in the editor state and calls `Update` once a frame; it steps whole frames of the skill timeline against
/// the real time. Each group plays as a copy of the editor's group taken when it starts, so what the play works out
/// stays out of the editor's skill and its next save.
class SkillShowRuntimecs : public std::enable_shared_from_this<SkillShowRuntimecs> {
    BRASK_CLASS(SkillShowRuntimecs)

public:
    static constexpr int kHitEvent = 300;
    static constexpr int kEndGroupEvent = 102;
    static constexpr int kFoeGroup = 99;
    /// Numbers up to this one are tried in one call when missing.
    static constexpr int kFirstGroupsTried = 1;

    SkillShowRuntimecs(int skillId, int foeSkillId);

    std::shared_ptr<SkillData> _SkillData;
    Dic _skillFoeDic;  ///< The enemy skill's document, when that skill exists.
    int _GroupIndex = -1;
    std::shared_ptr<TimeGroup> _currentGroup;
    std::vector<std::shared_ptr<TimeGroup>> _foeList;
    std::shared_ptr<PlayTargetList> _list = std::make_shared<PlayTargetList>();
    float _frameTime = 1;
    float _timePlay = 0;
    int _frame = 0;
    bool m_isRepe = false;
    float m_repelTime = 0.1f;
    float m_repelLen = 0.6f;
    std::string m_animatorName;
    bool m_repelDirection = false;
    bool m_isShowRange = true;
    bool m_isFramePausePlugin = true;
    std::string m_oneselfClientKey;
    std::string m_targetClientKey;

    void Play();
    void Update();
    std::shared_ptr<TimeGroup> NextGroup();
    void OnEvent(int id, const engine::Value& data, TimeGroup& group);
    std::vector<engine::Handle<engine::GameObject>> GetFoeTarget() const;
    void RemoveFoePlay(engine::Handle<engine::GameObject> object);
    bool _PauseFrame();
    bool _IsPauseFrame() const;
    void OnDestroy();
    /// The reactions playing, for scripts.
    PlayTargetList GetList() const { return *_list; }

private:
    bool m_inStep = false;        ///< The current group is inside its timeline step.
    bool m_endRequested = false;  ///< It asked to end during that step.

    bool HasFoeSkill() const { return !_skillFoeDic.empty(); }
    engine::Vector3 RepelDirection(engine::Handle<engine::GameObject> foe) const;
    void StepReactions(bool sampling) const;
    void DestroyCurrentGroup();
};

/// One reaction of the preview enemy to a hit: an action group played on it, an animator state and a push.
class PlayTarget : public std::enable_shared_from_this<PlayTarget> {
    BRASK_CLASS(PlayTarget)

public:
    PlayTarget(engine::Handle<engine::GameObject> gameObject, std::shared_ptr<TimeGroup> group,
               const std::shared_ptr<PlayTargetList>& list);

    engine::Handle<engine::GameObject> _gameObject;
    std::shared_ptr<TimeGroup> _currentGroup;
    std::weak_ptr<PlayTargetList> _list;
    float _frameTime = 1;
    float _startTime = 0;
    float _timePlay = 0;
    float _lastVal = 0;
    bool _frameFirst = true;
    int _frame = 0;
    float _animatorTime = 0;
    std::string m_animatorName;
    bool m_isRepe = false;
    float m_repelTime = 0.1f;
    float m_repelLen = 0.6f;
    engine::Vector3 m_repelDirection;
    std::string m_clientKey;
    /// The enemy skill that the group was built from, which the group refers to.
    std::shared_ptr<SkillData> m_foeSkill;

    /// The enemy's instance id.
    int ID() const;
    void start();
    void Update(bool sampling);
    void Close();
    float GetAmintorLen() const;

private:
    bool ShouldGoOn();
    void Push(float now);
};

}  // namespace SkillsEditor::Framework
