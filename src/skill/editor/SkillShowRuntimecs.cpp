/*
 * Plays a preview of a skill in the editor, one time group after another, together with the
 * reactions of the foe it hits. Update drives everything: it steps the current group by the clock
 * and calls Play when the group is over, and Play takes the next copy from NextGroup. Events of
 * the group come back through OnEvent, where a hit starts a PlayTarget. Running reactions sit in
 * the shared list _list, which StepReactions walks and from which a reaction removes itself in
 * Close. Both classes call shared_from_this, so their objects have to be owned by a shared_ptr
 * before they are played.
 */
#include "skill/editor/SkillShowRuntimecs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/object/Delegate.h"
#include "engine/object/Type.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "skill/editor/ConfigToJson.h"
#include "skill/editor/JsonToConfig.h"
#include "skill/plugins/Runtimes.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/PluginBase.h"
#include "skill/runtime/SkillConst.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

constexpr float kAnimatorCrossFade = 0.3f;

// The result is used as the divisor in CarryOver and as the shortest wait between steps. A zero
// would make fmod return NaN, so 1 takes its place.
float OneFrame() {
    const float frame = Common::FrameToTimelineValue(1, 1);
    return frame == 0 ? 1 : frame;
}

float Now() {
    return Time::RealtimeSinceStartup();
}

// Without an object the group keeps the layer and tag it already has.
void CopyLayerAndTag(TimeGroup& group, Handle<GameObject> object) {
    if (object) {
        group.m_gameObjectLayer = object->Layer();
        group.m_gameObjectTag = object->Tag();
    }
}

/// Moves the remainder of the elapsed time into the next step, so that no time is lost between frames.
float CarryOver(float now, float elapsed, float frameTime) {
    // With a frame time of 0.25 and 0.6 elapsed, the remainder is 0.1, so the next step is due
    // 0.15 from now. Callers take one step however many whole frames have passed. A start time of
    // 0 makes the elapsed time the full clock reading, and fmod cuts that down to less than one
    // frame too.
    return now - std::fmod(elapsed, frameTime);
}

// A preview plays a copy of each editor group. Plug-ins keep what a play works out in their own fields (a random
// distance drawn, a camera found, a zero speed replaced by 1), and the editor's tree is what its files are written
// from, so a play on the tree itself would leave that state in the next save.

/// Whether a plug-in field belongs in the play copy: what the skill writers keep. Fields they leave out, and shared
/// objects, are the plug-in's own state, which a new plug-in starts afresh.
bool CopiedField(const Member& field) {
    // A static belongs to the class and is the same for original and copy, and a field whose type
    // has no assign function cannot be copied at all. Copying a shared object would leave the play
    // and the editor's tree working on one instance.
    return !field.isStatic && !field.Has(ReadOnly) && !field.HasMark("NoSaveAttribute") && field.type->assign &&
           field.type->kind != TypeKind::Shared;
}

/// Sets the named members of `to` to those of `from`: the fields that a track or group is saved with.
template <typename T, typename... Members>
void CopyMembers(T& to, const T& from, Members... members) {
    ((to.*members = from.*members), ...);
}

// Builds the copy through the type's own factory, so the concrete plug-in class is kept although
// only the base is known here, then assigns the fields one by one through their described
// addresses.
std::shared_ptr<PluginBase> PlayCopy(const PluginBase& plugin) {
    const Class& type = plugin.GetClass();
    if (!type.GetFacts().makeShared) {
        throw std::runtime_error("The preview cannot copy the plug-in " + type.FullName() + ": it has no constructor.");
    }
    // A described class begins with its described base, so the new object's address is its plug-in base's.
    const std::shared_ptr<PluginBase> copy = std::static_pointer_cast<PluginBase>(type.GetFacts().makeShared());
    auto* const to = static_cast<void*>(copy.get());
    // FieldAddress is given a plain pointer, so the const is cast away; the original serves only
    // as the source of the assignment.
    auto* const from = const_cast<void*>(static_cast<const void*>(&plugin));
    for (const Member* field : PluginTypeCacheManager::PublicFields(type)) {
        if (CopiedField(*field)) {
            field->type->assign(field->FieldAddress(to), field->FieldAddress(from));
        }
    }
    copy->SetPlauingIndex(plugin.PlauingIndex());
    return copy;
}

// Copies the plug-ins in list order. Entries of m_pluginList are dereferenced unchecked, so the
// list must hold no null.
std::shared_ptr<TimeData> PlayCopy(const TimeData& track) {
    auto copy = std::make_shared<TimeData>();
    CopyMembers(*copy, track, &TimeData::m_startFrame, &TimeData::m_endFrame, &TimeData::m_forever,
                &TimeData::m_isClientControl, &TimeData::UserLimit, &TimeData::m_eventFrame, &TimeData::name,
                &TimeData::color);
    for (const std::shared_ptr<PluginBase>& plugin : track.m_pluginList) {
        copy->AddPlugin(PlayCopy(*plugin));
    }
    return copy;
}

/// The group as the editor holds it, under a running index of its own.
std::shared_ptr<TimeGroup> PlayCopy(const TimeGroup& group) {
    // The new group makes its own m_TimeGroupIndex, which is left out of the members below, as is
    // OnEvents, which NextGroup binds. The pause count and server data are copied, so counting
    // down a pause or adding a key during play changes the copy alone.
    auto copy = std::make_shared<TimeGroup>();
    CopyMembers(*copy, group, &TimeGroup::m_playSpeed, &TimeGroup::m_gameObjectLayer, &TimeGroup::m_gameObjectTag,
                &TimeGroup::m_skillData, &TimeGroup::m_serverData, &TimeGroup::m_pauseFrame, &TimeGroup::name,
                &TimeGroup::number, &TimeGroup::m_frameCount, &TimeGroup::m_forever, &TimeGroup::m_skillId,
                &TimeGroup::m_id, &TimeGroup::m_isNotEffect);
    // Before the tracks, so that the plug-ins keep their own user types.
    copy->SetUserType(group.UserType());
    for (const std::shared_ptr<TimeData>& track : group.m_timeLineList) {
        copy->AddTimeData(PlayCopy(*track));
    }
    return copy;
}

}  // namespace

// Nothing plays yet: binding the group's events needs shared_from_this, which does not work inside
// a constructor. The foe's skill is turned into a dictionary once, here, so edits made to it later
// do not reach this preview. Without such a skill or its JSON, _skillFoeDic is left as it was.
SkillShowRuntimecs::SkillShowRuntimecs(int skillId, int foeSkillId) {
    DataControl& control = DataControl::instance();
    _SkillData = control.GetSkill(skillId);
    control.UIClear("timeGroup");
    control.AllRepaint();
    _frameTime = OneFrame();
    if (control.GetSkill(foeSkillId)) {
        if (const std::optional<std::string> json = ConfigToJson::instance().GetSkillJson(foeSkillId)) {
            _skillFoeDic = JsonToDictionary::instance().JsonToDic(*json);
        }
    }
}

// Returns a prepared copy of the next group, or null. Gaps in the numbering are skipped until
// _GroupIndex has passed kFirstGroupsTried; from then on a call tries just one number.
std::shared_ptr<TimeGroup> SkillShowRuntimecs::NextGroup() {
    const DataControl& control = DataControl::instance();
    do {
        ++_GroupIndex;
        const std::shared_ptr<TimeGroup> edited = _SkillData ? _SkillData->GetTimeGroup(_GroupIndex) : nullptr;
        if (!edited) {
            // In a do-while loop this jumps to the condition at the bottom, so the limit is still
            // checked for a missing group.
            continue;
        }
        // If copying throws, the index has already moved on, so the next attempt starts with the
        // following number instead of failing on this one again.
        const std::shared_ptr<TimeGroup> group = PlayCopy(*edited);
        group->SetOneselfGameObject(control.m_targetObject);
        group->SetSceneGameObject(control.m_targetScene);
        CopyLayerAndTag(*group, control.m_targetObject);
        group->OnEvents = Bind(shared_from_this(), &SkillShowRuntimecs::OnEvent);
        // A start time of 0 makes the first step due at once rather than after a frame's wait.
        _timePlay = 0;
        _frame = 0;
        return group;
    } while (_GroupIndex <= kFirstGroupsTried);
    return nullptr;
}

void SkillShowRuntimecs::DestroyCurrentGroup() {
    if (_currentGroup) {
        // Cleared before OnDestroy, so that an event raised during the teardown cannot reach
        // OnEvent and start the next group from here.
        _currentGroup->OnEvents = nullptr;
        _currentGroup->OnDestroy();
        _currentGroup = nullptr;
    }
}

void SkillShowRuntimecs::Play() {
    // OnDestroy below may drop the reference held by DataControl; this one keeps the object alive
    // until the method returns.
    const auto self = shared_from_this();
    DestroyCurrentGroup();
    _currentGroup = NextGroup();
    if (!_currentGroup) {
        // With reactions still playing the preview waits for them, trying one further number a frame.
        if (_list->empty()) {
            OnDestroy();
        }
        return;
    }
    // Here and below, a value the group already carries wins over the preview's setting.
    if (m_isFramePausePlugin && !_currentGroup->m_serverData.contains(ServerDataKey::FRAME_PAUSE_WORK)) {
        _currentGroup->SetServerData(ServerDataKey::FRAME_PAUSE_WORK, 1);
    }
    if (!m_oneselfClientKey.empty() && !_currentGroup->m_serverData.contains(ServerDataKey::TIME_DATA_CLIENT_CONTROL)) {
        _currentGroup->SetServerData(ServerDataKey::TIME_DATA_CLIENT_CONTROL, m_oneselfClientKey);
    }
}

void SkillShowRuntimecs::StepReactions(bool sampling) const {
    // A reaction that ends erases itself from *_list, which would invalidate the iteration, so the
    // loop runs over a copy. Pass true when no animation sampling is open, and each reaction opens
    // its own; pass false inside an open one.
    const PlayTargetList reactions = *_list;
    for (const std::shared_ptr<PlayTarget>& reaction : reactions) {
        reaction->Update(sampling);
    }
}

void SkillShowRuntimecs::Update() {
    const auto self = shared_from_this();
    // m_frameCount is itself a played frame: with a count of 30, frames 0 to 30 run and 31 moves
    // on. This branch comes before the clock test, so changing groups does not wait for a frame.
    if (!_currentGroup || _frame > _currentGroup->m_frameCount) {
        // Reactions go first, so one that ends now has left the list before Play looks whether it
        // is empty.
        StepReactions(true);
        Play();
        return;
    }
    const float now = Now();
    const float elapsed = now - _timePlay;
    if (elapsed < _frameTime) {
        return;
    }
    // Asked once per step, since asking uses up one paused frame. A pause holds the frame number
    // but not the step: with m_pauseFrame at 2 on frame 5, frame 5 is played twice without
    // advancing, then once more before 6.
    const bool paused = _PauseFrame();
    AnimationRuntime::instance().BeginSampling();
    // Runs before the group's step, so a reaction started by a hit in that step makes its first
    // move in a later Update.
    StepReactions(false);
    _timePlay = CarryOver(now, elapsed, _frameTime);
    // The group lives through its own step even when an event ends it.
    const std::shared_ptr<TimeGroup> group = _currentGroup;
    // While this is set, OnEvent only notes a request to end the group.
    m_inStep = true;
    group->TimeLineUpdate(_frame, _frameTime * static_cast<float>(_frame));
    m_inStep = false;
    if (!paused) {
        ++_frame;
    }
    AnimationRuntime::instance().EndSampling();
    // Handled after EndSampling, so the next group is not set up within this step's sampling. Play
    // resets the frame number through NextGroup when it finds a group, which makes the increment
    // above harmless.
    if (m_endRequested) {
        m_endRequested = false;
        Play();
    }
}

bool SkillShowRuntimecs::_IsPauseFrame() const {
    return _currentGroup && _currentGroup->m_pauseFrame > 0;
}

// Changes the count, unlike _IsPauseFrame: each call that returns true takes one frame off the
// pause.
bool SkillShowRuntimecs::_PauseFrame() {
    if (!_IsPauseFrame()) {
        return false;
    }
    --_currentGroup->m_pauseFrame;
    return true;
}

// The preview knows one foe, the object chosen in DataControl, so the list has one entry or none.
std::vector<Handle<GameObject>> SkillShowRuntimecs::GetFoeTarget() const {
    const Handle<GameObject> foe = DataControl::instance().m_foeObject;
    if (!foe) {
        return {};
    }
    return {foe};
}

void SkillShowRuntimecs::RemoveFoePlay(Handle<GameObject> object) {
    // Close erases from the shared list, so the search walks a copy.
    const PlayTargetList reactions = *_list;
    for (const std::shared_ptr<PlayTarget>& reaction : reactions) {
        if (reaction->_gameObject == object) {
            reaction->Close();
        }
    }
}

// The foe must be a live object, as it is dereferenced unchecked. m_repelDirection is a switch
// here, while the field of that name in PlayTarget holds the resulting vector.
Vector3 SkillShowRuntimecs::RepelDirection(Handle<GameObject> foe) const {
    const Handle<GameObject> caster = DataControl::instance().m_targetObject;
    if (!caster) {
        return {};
    }
    const Vector3 from = caster->GetTransform()->Position();
    if (m_repelDirection) {
        // Points from caster to foe with length 1: a caster at (1, 0, 0) and a foe at (4, 0, 4)
        // give (0.6, 0, 0.8).
        return (foe->GetTransform()->Position() - from).Normalized();
    }
    return from.Normalized();
}

void SkillShowRuntimecs::OnEvent(int id, const Value& /*data*/, TimeGroup& /*group*/) {
    if (id == kEndGroupEvent) {
        // Ending the group from inside its own step waits until the step is over.
        if (m_inStep) {
            m_endRequested = true;
        } else {
            Play();
        }
        return;
    }
    if (id != kHitEvent) {
        return;
    }
    for (const Handle<GameObject>& foe : GetFoeTarget()) {
        // Ends an earlier reaction on the same foe first, so that two of them do not push and
        // animate one object together.
        RemoveFoePlay(foe);
        std::shared_ptr<SkillData> foeSkill;
        std::shared_ptr<TimeGroup> foeGroup;
        if (HasFoeSkill()) {
            // Built anew from the dictionary for each hit, so every reaction has its own group and
            // needs no PlayCopy. The group stays null if the skill has none numbered kFoeGroup.
            foeSkill = std::make_shared<SkillData>();
            JsonToConfig::instance().GetSkillDataDic(foeSkill, _skillFoeDic);
            foeGroup = foeSkill->GetTimeGroup(kFoeGroup);
        }
        const auto reaction = std::make_shared<PlayTarget>(foe, foeGroup, _list);
        reaction->m_foeSkill = foeSkill;
        reaction->m_isRepe = m_isRepe;
        reaction->m_repelTime = m_repelTime;
        reaction->m_repelLen = m_repelLen;
        reaction->m_animatorName = m_animatorName;
        reaction->m_clientKey = m_targetClientKey;
        reaction->m_repelDirection = RepelDirection(foe);
        // Comes last because start reads the animator name and client key set above, and then puts
        // the reaction into the list.
        reaction->start();
    }
}

void SkillShowRuntimecs::OnDestroy() {
    const auto self = shared_from_this();
    DestroyCurrentGroup();
    DataControl& control = DataControl::instance();
    // Only its own entry is cleared: if another preview has taken its place in DataControl, that
    // one stays.
    if (control.m_skillShowRuntimecs == self) {
        control.m_skillShowRuntimecs = nullptr;
    }
    control.AllRepaint();
}

// The group may be null. The list owns its reactions, so a reaction holds the list only weakly,
// which avoids a cycle of references. Joining the list is left to start, as shared_from_this is
// not available yet.
PlayTarget::PlayTarget(Handle<GameObject> gameObject, std::shared_ptr<TimeGroup> group,
                       const std::shared_ptr<PlayTargetList>& list)
    : _gameObject(gameObject), _currentGroup(std::move(group)), _list(list), _frameTime(OneFrame()) {
    if (_currentGroup) {
        _currentGroup->SetOneselfGameObject(_gameObject);
        CopyLayerAndTag(*_currentGroup, _gameObject);
    }
}

int PlayTarget::ID() const {
    return _gameObject ? _gameObject->InstanceId() : 0;
}

// Without an animator name the length is 0, which ShouldGoOn and Update read as no animation to
// play.
float PlayTarget::GetAmintorLen() const {
    if (m_animatorName.empty()) {
        return 0;
    }
    const uint32_t index = _currentGroup ? _currentGroup->m_TimeGroupIndex : 0;
    return AnimatorRuntime::instance().GetAnimatorLen(index, _gameObject, m_animatorName, 0);
}

void PlayTarget::start() {
    _animatorTime = GetAmintorLen();
    if (_currentGroup && !m_clientKey.empty() &&
        !_currentGroup->m_serverData.contains(ServerDataKey::TIME_DATA_CLIENT_CONTROL)) {
        _currentGroup->SetServerData(ServerDataKey::TIME_DATA_CLIENT_CONTROL, m_clientKey);
    }
    if (const auto list = _list.lock()) {
        list->push_back(shared_from_this());
    }
}

// The group's frames come first, then whatever is left of the animation. With a frame time of
// 0.25, an animation of 1.0 and a group ending at frame 2, frames 3 and 4 still run; at frame 5
// the time is 1.25 and the reaction closes.
bool PlayTarget::ShouldGoOn() {
    if (_currentGroup && _frame <= _currentGroup->m_frameCount) {
        return true;
    }
    if (!_currentGroup && _animatorTime == 0) {
        return false;
    }
    if (_animatorTime < _frameTime * static_cast<float>(_frame)) {
        Close();
        return false;
    }
    return true;
}

void PlayTarget::Update(bool sampling) {
    // Close may erase the last reference to this object while the method is still running.
    const auto self = shared_from_this();
    if (!ShouldGoOn()) {
        return;
    }
    const float now = Now();
    if (_frameFirst) {
        // The push is timed from the first update, not from start, so a delay between the two does
        // not shorten it.
        _startTime = now;
        _frameFirst = false;
    }
    const float elapsed = now - _timePlay;
    if (elapsed >= _frameTime) {
        if (sampling) {
            AnimationRuntime::instance().BeginSampling();
        }
        _timePlay = CarryOver(now, elapsed, _frameTime);
        const float time = _frameTime * static_cast<float>(_frame);
        if (_currentGroup) {
            _currentGroup->TimeLineUpdate(_frame, time);
        }
        if (_animatorTime > 0 && _currentGroup) {
            AnimatorRuntime::instance().Play(_currentGroup->m_TimeGroupIndex, m_animatorName, time, _gameObject, 0,
                                             false, kAnimatorCrossFade, false);
        }
        ++_frame;
        if (sampling) {
            AnimationRuntime::instance().EndSampling();
        }
    }
    // Outside the frame test, so the push follows the clock on every call and not just on whole
    // frames.
    Push(now);
}

void PlayTarget::Push(float now) {
    if (!m_isRepe || !_gameObject || _lastVal >= m_repelLen) {
        return;
    }
    const float duration = m_repelTime == 0 ? 1 : m_repelTime;
    const float elapsed = now - _startTime;
    // The step at or after the push time finishes the push, so the whole distance is reached even when no step
    // falls on that time exactly.
    const float reached =
        elapsed >= duration ? m_repelLen : std::clamp(m_repelLen * (elapsed / duration), 0.0f, m_repelLen);
    Transform& transform = *_gameObject->GetTransform();
    // Adds only the distance gained since the last call, so other movement of the object is kept.
    // For a length of 2 over 0.5, a quarter gives 1; if 0.6 was already covered, the object moves
    // by 0.4.
    transform.SetPosition(transform.Position() + m_repelDirection * (reached - _lastVal));
    _lastVal = reached;
}

// The events are cut before the group is destroyed, as in DestroyCurrentGroup. Closing a reaction
// that is not in the list, or whose list is gone, removes nothing.
void PlayTarget::Close() {
    const auto self = shared_from_this();
    if (_currentGroup) {
        _currentGroup->OnEvents = nullptr;
        _currentGroup->OnDestroy();
    }
    if (const auto list = _list.lock()) {
        list->erase(std::remove(list->begin(), list->end(), self), list->end());
    }
}

// Scripts find the members by these strings, spelling included. The flags m_inStep and
// m_endRequested are left out, so they are set from the native side alone.
void SkillShowRuntimecs::Describe(ClassBuilder<SkillShowRuntimecs>& type) {
    type.Constructor<int, int>()
        .Field("_SkillData", &SkillShowRuntimecs::_SkillData, Scripted)
        .Field("_skillFoeDic", &SkillShowRuntimecs::_skillFoeDic, Scripted)
        .Field("_GroupIndex", &SkillShowRuntimecs::_GroupIndex, Scripted)
        .Field("_currentGroup", &SkillShowRuntimecs::_currentGroup, Scripted)
        .Field("_foeList", &SkillShowRuntimecs::_foeList, Scripted)
        .Field("_list", &SkillShowRuntimecs::_list, Scripted)
        .Field("_frameTime", &SkillShowRuntimecs::_frameTime, Scripted)
        .Field("_timePlay", &SkillShowRuntimecs::_timePlay, Scripted)
        .Field("_frame", &SkillShowRuntimecs::_frame, Scripted)
        .Field("m_isRepe", &SkillShowRuntimecs::m_isRepe, Scripted)
        .Field("m_repelTime", &SkillShowRuntimecs::m_repelTime, Scripted)
        .Field("m_repelLen", &SkillShowRuntimecs::m_repelLen, Scripted)
        .Field("m_animatorName", &SkillShowRuntimecs::m_animatorName, Scripted)
        .Field("m_repelDirection", &SkillShowRuntimecs::m_repelDirection, Scripted)
        .Field("m_isShowRange", &SkillShowRuntimecs::m_isShowRange, Scripted)
        .Field("m_isFramePausePlugin", &SkillShowRuntimecs::m_isFramePausePlugin, Scripted)
        .Field("m_oneselfClientKey", &SkillShowRuntimecs::m_oneselfClientKey, Scripted)
        .Field("m_targetClientKey", &SkillShowRuntimecs::m_targetClientKey, Scripted)
        .Method("Play", &SkillShowRuntimecs::Play, Scripted)
        .Method("Update", &SkillShowRuntimecs::Update, Scripted)
        .Method("NextGroup", &SkillShowRuntimecs::NextGroup, Scripted)
        .Method("OnEvent", &SkillShowRuntimecs::OnEvent, Scripted)
        .Method("GetFoeTarget", &SkillShowRuntimecs::GetFoeTarget, Scripted)
        .Method("RemoveFoePlay", &SkillShowRuntimecs::RemoveFoePlay, Scripted)
        .Method("_PauseFrame", &SkillShowRuntimecs::_PauseFrame, Scripted)
        .Method("_IsPauseFrame", &SkillShowRuntimecs::_IsPauseFrame, Scripted)
        .Method("OnDestroy", &SkillShowRuntimecs::OnDestroy, Scripted);
}

void PlayTarget::Describe(ClassBuilder<PlayTarget>& type) {
    // Scripts pass the list as a shared pointer, but the reaction keeps it weakly, so the caller
    // has to hold on to it.
    type.Constructor<Handle<GameObject>, std::shared_ptr<TimeGroup>, std::shared_ptr<PlayTargetList>>()
        .Field("_gameObject", &PlayTarget::_gameObject, Scripted)
        .Field("_currentGroup", &PlayTarget::_currentGroup, Scripted)
        .Field("_frameTime", &PlayTarget::_frameTime, Scripted)
        .Field("_startTime", &PlayTarget::_startTime, Scripted)
        .Field("_timePlay", &PlayTarget::_timePlay, Scripted)
        .Field("_lastVal", &PlayTarget::_lastVal, Scripted)
        .Field("_frameFirst", &PlayTarget::_frameFirst, Scripted)
        .Field("_frame", &PlayTarget::_frame, Scripted)
        .Field("_animatorTime", &PlayTarget::_animatorTime, Scripted)
        .Field("m_animatorName", &PlayTarget::m_animatorName, Scripted)
        .Field("m_isRepe", &PlayTarget::m_isRepe, Scripted)
        .Field("m_repelTime", &PlayTarget::m_repelTime, Scripted)
        .Field("m_repelLen", &PlayTarget::m_repelLen, Scripted)
        .Field("m_repelDirection", &PlayTarget::m_repelDirection, Scripted)
        .Field("m_clientKey", &PlayTarget::m_clientKey, Scripted)
        .Property("ID", &PlayTarget::ID, Scripted)
        .Method("start", &PlayTarget::start, Scripted)
        .Method("Update", &PlayTarget::Update, Scripted)
        .Method("Close", &PlayTarget::Close, Scripted)
        .Method("GetAmintorLen", &PlayTarget::GetAmintorLen, Scripted);
}

}  // namespace SkillsEditor::Framework
