/*
 * Start prepares the collider and looks up two Lua functions, which are kept in fields so that
 * entering the trigger needs no search of the script globals. The lookup can run several times,
 * since it schedules itself again while the script host or its Lua state is absent. Entry then
 * calls whichever functions have been found.
 */
#include "world/features/triggers/MovePointTrigger.h"

#include "core/Debugger.h"
#include "engine/base/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/script/LuaState.h"
#include "lua/LuaScriptMgr.h"

using namespace engine;
using BraskClient::LuaScriptMgr;

void MovePointTrigger::Start() {
    if (const Handle<SphereCollider> sphere = GetComponent<SphereCollider>(); sphere && !sphere->IsTrigger()) {
        sphere->SetTrigger(true);
    }
    ResolveFunctions();
}

void MovePointTrigger::ResolveFunctions() {
    // Ends the work once both are held; with only one held, the lookup goes on for the other.
    if (mTaskMovePointTrigger && mAnecdoteTaskMovePointTrigger) {
        return;
    }
    const LuaScriptMgr* host = LuaScriptMgr::Instance();
    if (!host || !host->lua()) {
        Log::Error("GameManager.Instance.m_ScriptMgr is null");
        // Only a missing host or Lua state leads to another try; the name passed here is the one
        // registered in Describe.
        Invoke("ResolveFunctions", kRetrySeconds);
        return;
    }
    const LuaTable globals = host->lua()->Globals();
    if (!globals) {
        Debugger::LogError("MovePointTrigger _G is null ");
        return;
    }
    // Each function is tested on its own, so a repeated call keeps one that was found before.
    if (!mTaskMovePointTrigger) {
        mTaskMovePointTrigger = globals.GetTable("TaskManager").GetFunction("taskMovePointTrigger");
    }
    if (!mAnecdoteTaskMovePointTrigger) {
        mAnecdoteTaskMovePointTrigger = globals.GetTable("AnecdoteDataMgr").GetFunction("taskMovePointTrigger");
    }
}

void MovePointTrigger::OnTriggerEnter(Collider& other) {
    if (Layers::LayerToName(other.GetGameObject()->Layer()) != "LocalPlayer") {
        return;
    }
    if (mTaskMovePointTrigger) {
        mTaskMovePointTrigger.Call(mTaskID, mStep);
    }
    // Independent of the call above, so one entry can reach both scripts; this one also takes the
    // task type, between the task id and the step.
    if (mAnecdoteTaskMovePointTrigger) {
        mAnecdoteTaskMovePointTrigger.Call(mTaskID, mTaskType, mStep);
    }
}

void MovePointTrigger::Describe(ClassBuilder<MovePointTrigger>& type) {
    type.Field("mTaskMovePointTrigger", &MovePointTrigger::mTaskMovePointTrigger, ByName)
        .Field("mAnecdoteTaskMovePointTrigger", &MovePointTrigger::mAnecdoteTaskMovePointTrigger, ByName)
        .Field("mTaskID", &MovePointTrigger::mTaskID, Saved | Scripted)
        .Field("mStep", &MovePointTrigger::mStep, Saved | Scripted)
        .Field("mTaskType", &MovePointTrigger::mTaskType, Saved | Scripted)
        .Method("ResolveFunctions", &MovePointTrigger::ResolveFunctions, ByName);
}
