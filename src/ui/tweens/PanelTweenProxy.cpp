/*
 * Builds this object's animations from a template in Awake, then drives them through the first
 * copy alone. Restart is only carried out once every copy has reported its tween as created; until
 * then the request is stored and OnTweenCreated replays it. Creation and completion reports share
 * one counter, completeLen, which is compared with compLen and set back to zero whenever a round
 * is full or a new play begins. The Lua function and table of the latest accepted play are kept
 * until all copies have reported completion, and are then handed over once.
 */
#include "ui/tweens/PanelTweenProxy.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenAnimation.h"

using namespace engine;

namespace {

// Play schedules by this name and PlayBack looks up and cancels by it, so it has to stay equal to
// the method name registered in Describe.
constexpr const char* kDelayRestart = "DelayRestart";

}  // namespace

void PanelTweenProxy::Awake() {
    if (!m_AniPrefab) {
        return;
    }
    CopyCanvasGroup();
    CopyAnimations();
    compLen = static_cast<int>(m_aniList.size());
}

void PanelTweenProxy::CopyCanvasGroup() {
    // A group that the object already has wins over the template's and keeps its own settings.
    if (GetComponent<CanvasGroup>()) {
        return;
    }
    const Handle<CanvasGroup> model = m_AniPrefab->GetComponentInChildren<CanvasGroup>();
    if (!model) {
        return;
    }
    const Handle<CanvasGroup> group = GetGameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(model->Alpha());
    group->SetInteractable(model->IsInteractable());
    group->SetBlocksRaycasts(model->BlocksRaycasts());
    group->SetIgnoreParentGroups(model->IgnoreParentGroups());
}

void PanelTweenProxy::CopyAnimations() {
    // Taken before anything is added, so the list holds only the animations that the object had to
    // begin with.
    const std::vector<Handle<TweenAnimation>> own = GetComponents<TweenAnimation>();
    const std::vector<Handle<TweenAnimation>> models = m_AniPrefab->GetComponentsInChildren<TweenAnimation>();
    for (size_t index = 0; index < models.size(); ++index) {
        const TweenAnimation& model = *models[index];
        // Skipped models still use up their index. With three models, the second inactive, and two
        // own animations, model 0 reuses own[0], model 2 gets a new component, and own[1] stays
        // untouched.
        if (!model.settings.isActive || !model.settings.IsValid() || !model.GetGameObject()->ActiveSelf() ||
            !model.IsEnabled()) {
            continue;
        }
        const Handle<TweenAnimation> copy =
            index < own.size() ? own[index] : GetGameObject()->AddComponent<TweenAnimation>();
        copy->settings = model.settings;
        // The model's target belongs to the template, so the copy is pointed at the component of
        // the same class on this object.
        copy->target = model.target ? GetGameObject()->FindComponent(model.target->GetClass()) : nullptr;
        copy->autoPlay = false;
        copy->onStepComplete += Bind(this, &PanelTweenProxy::OnStepComplete);
        copy->onTweenCreated += Bind(this, &PanelTweenProxy::OnTweenCreated);
        m_aniList.push_back(copy);
    }
}

void PanelTweenProxy::OnEnable() {
    if (m_autoPlay) {
        Play();
    }
}

void PanelTweenProxy::Play() {
    // Drops a restart still waiting for the tweens; the Restart below, or the one after the delay,
    // takes its place.
    playRestart = false;
    if (m_delayTime == 0) {
        Restart();
        return;
    }
    if (m_delayVisibleObj) {
        m_delayVisibleObj->SetActive(false);
    }
    // Puts the animation at its start while the delay runs.
    if (const Handle<TweenAnimation> leader = Leader()) {
        leader->Rewind();
    }
    Invoke(kDelayRestart, m_delayTime);
}

void PanelTweenProxy::DelayRestart() {
    if (m_delayVisibleObj) {
        m_delayVisibleObj->SetActive(true);
    }
    Restart();
}

void PanelTweenProxy::Restart(const LuaFunction& func, const LuaTable& table) {
    // The latest request wins: a second call before the tweens exist overwrites the stored
    // function and table.
    if (!createComplete) {
        luaFunction = func;
        luaTable = table;
        playRestart = true;
        return;
    }
    if (!BeginPlay(func, table)) {
        return;
    }
    if (const Handle<TweenAnimation> leader = Leader()) {
        leader->Restart();
    }
}

void PanelTweenProxy::PlayBack(const LuaFunction& func, const LuaTable& table) {
    // While a delayed play is pending, cancelling it replaces the backward play: func and table
    // are not stored, and the frame does not count as used.
    if (IsInvoking(kDelayRestart)) {
        CancelInvoke(kDelayRestart);
        return;
    }
    if (!BeginPlay(func, table)) {
        return;
    }
    if (const Handle<TweenAnimation> leader = Leader()) {
        leader->PlayBackwards();
    }
}

bool PanelTweenProxy::BeginPlay(const LuaFunction& func, const LuaTable& table) {
    if (Time::FrameCount() == lastFrame) {
        return false;
    }
    // Clears the reports of a play that was cut short, which would otherwise make this one seem
    // finished too early.
    completeLen = 0;
    lastFrame = Time::FrameCount();
    luaFunction = func;
    luaTable = table;
    return true;
}

Handle<TweenAnimation> PanelTweenProxy::Leader() const {
    return m_aniList.empty() ? nullptr : m_aniList.front();
}

void PanelTweenProxy::OnTweenCreated() {
    // With three copies the first two reports return here and the third opens the way for Restart.
    if (++completeLen < compLen) {
        return;
    }
    completeLen = 0;
    createComplete = true;
    if (playRestart) {
        playRestart = false;
        // The arguments are the fields themselves, so BeginPlay assigns each to itself and the
        // stored request survives.
        Restart(luaFunction, luaTable);
    }
}

void PanelTweenProxy::OnStepComplete() {
    if (++completeLen < compLen) {
        return;
    }
    // The fields and the counter are cleared before the call, because the function may start
    // another play, whose own function and table must not be wiped afterwards.
    const LuaFunction function = std::exchange(luaFunction, {});
    const LuaTable table = std::exchange(luaTable, {});
    completeLen = 0;
    function.Call(table);
}

void PanelTweenProxy::Describe(ClassBuilder<PanelTweenProxy>& type) {
    using Self = PanelTweenProxy;
    constexpr MemberFlags kOpen = Saved | Scripted;
    // The defaults given to Restart and PlayBack let scripts leave out the function and the table.
    type.Field("m_delayTime", &Self::m_delayTime, kOpen)
        .Field("m_delayVisibleObj", &Self::m_delayVisibleObj, kOpen)
        .Field("m_AniPrefab", &Self::m_AniPrefab, kOpen)
        .Field("m_aniList", &Self::m_aniList, kOpen)
        .Field("m_autoPlay", &Self::m_autoPlay, kOpen)
        .Method("Play", &Self::Play, Scripted)
        .Method("DelayRestart", &Self::DelayRestart, Scripted)
        .Method("Restart", &Self::Restart, Scripted)
        .Defaults({nullptr, nullptr})
        .Method("PlayBack", &Self::PlayBack, Scripted)
        .Defaults({nullptr, nullptr});
}
