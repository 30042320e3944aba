/*
 * Tells the Lua GuideManager about the guide steps of its object as that is initialised, enabled,
 * disabled and destroyed. Init(true) gathers the steps and reports the start, and Init(false)
 * reports only that the object is enabled. Components that come before Lua is ready queue in
 * listCom, and a later Init(true) works through them.
 */
#include "ui/guide/GuideComponent.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/script/LuaState.h"
#include "lua/LuaScriptMgr.h"
#include "ui/widgets/lists/IUIList.h"

using namespace engine;
using BraskClient::LuaScriptMgr;

void GuideComponent::FindLuaFunctions() {
    const LuaScriptMgr* host = LuaScriptMgr::Instance();
    if (!host || !host->lua()) {
        return;
    }
    const LuaTable globals = host->lua()->Globals();
    if (!globals) {
        Log::Error("GuideComponent Init _G is null");
        return;
    }
    const LuaTable guide = globals.GetTable("GuideManager");
    initGuideData = guide.GetFunction("initGuideData");
    dealGuidDataWithLifeCircle = guide.GetFunction("dealGuidDataWithLifeCircle");
}

void GuideComponent::Init(bool isInit) {
    // A reference tests false once its state has closed, and is looked up again in the new one.
    if (!initGuideData) {
        FindLuaFunctions();
        if (!dealGuidDataWithLifeCircle) {
            // A component can get here more than once while it waits, but is queued once.
            if (std::ranges::find(listCom, Handle<GuideComponent>(this)) == listCom.end()) {
                listCom.emplace_back(this);
            }
            isWaitInit = true;
            return;
        }
    }
    if (!isInit) {
        Report(kEnabled);
        return;
    }
    guidels.clear();
    guideStepls.clear();
    for (const GuideInfo& info : m_GuideinfoLs) {
        guidels.push_back(info.m_GuideId);
        guideStepls.push_back(info.m_GuideStep);
    }
    const bool hasSteps = HasSteps();
    if (hasSteps && m_GuideinfoLs.front().IsListBound()) {
        BindToList();
    }
    // Runs before the check for steps, so that a component without any still releases those that
    // wait.
    InitWaiting();
    if (!hasSteps) {
        return;
    }
    if (m_GuideinfoLs.front().m_listPosType == GuideInfo::listPosType::主界面动态加载prefab按功能id查找) {
        // For this position type the initial report is put off until OnEnable finds the flag.
        waitFrame = true;
    } else {
        ReportInit();
    }
}

void GuideComponent::BindToList() {
    IGuideList* list = GetComponent<IGuideList>();
    if (!list) {
        Log::Error(Concat("GuideComponent ", Name(), " points at a list entry, but its object has no list."));
        return;
    }
    rawNum = list->GetRawNum();
    // A callback that the list already has is left in place.
    if (!list->GetGuideCallBack()) {
        list->SetGuideCallBack(Bind(this, &GuideComponent::OnListCallBack));
    }
}

void GuideComponent::InitWaiting() {
    if (listCom.empty() || !isWaitInit) {
        return;
    }
    isWaitInit = false;
    // The queue is emptied before the loop, so the nested Init calls find nothing to work through,
    // and one that must wait again can join without disturbing the iteration.
    for (const Handle<GuideComponent> waiting : std::exchange(listCom, {})) {
        if (!waiting) {
            Log::Warning("A guide component that waited for Lua has been destroyed; it is skipped.");
            continue;
        }
        waiting->Init(true);
        // Makes up for the enable report missed while waiting. The handle is tested again because
        // the call into Lua may have destroyed the component.
        if (waiting && waiting->GetGameObject()->ActiveInHierarchy()) {
            waiting->Init(false);
        }
    }
}

void GuideComponent::OnListCallBack() {
    listCallBack = true;
    Init(false);
}

void GuideComponent::OnEnable() {
    if (!dealGuidDataWithLifeCircle) {
        return;
    }
    // An empty list was logged when the component started; it reports nothing, so it is not logged again.
    if (!m_GuideinfoLs.empty() && m_GuideinfoLs.front().IsListBound()) {
        // A component bound to a list stays silent until the list has called back.
        if (!listCallBack) {
            return;
        }
    } else if (waitFrame) {
        waitFrame = false;
        ReportInit();
    }
    Init(false);
}

void GuideComponent::OnDisable() {
    const Handle<Transform> root = GetTransform()->Root();
    // The callback is forgotten only when the whole hierarchy is inactive or has no root. If just
    // this object is switched off, its next OnEnable reports at once.
    if (listCallBack && !(root && root->GetGameObject()->ActiveInHierarchy())) {
        listCallBack = false;
    }
    Report(kDisabled);
}

void GuideComponent::OnDestroy() {
    Report(kDestroyed);
}

void GuideComponent::Report(Phase phase) const {
    if (dealGuidDataWithLifeCircle && !m_GuideinfoLs.empty()) {
        // The two lists run in parallel: entry n of each comes from the same step.
        dealGuidDataWithLifeCircle.Call(guidels, guideStepls, static_cast<int>(phase));
    }
}

void GuideComponent::ReportInit() const {
    if (initGuideData) {
        initGuideData.Call(Handle<Transform>(GetTransform()), rawNum);
    }
}

bool GuideComponent::HasSteps() const {
    if (m_GuideinfoLs.empty()) {
        Log::Error(Concat("GuideComponent ", Name(), " lists no guide steps; it reports nothing."));
        return false;
    }
    return true;
}

void GuideComponent::Describe(ClassBuilder<GuideComponent>& type) {
    type.Field("m_GuideinfoLs", &GuideComponent::m_GuideinfoLs, Saved | Scripted);
}
