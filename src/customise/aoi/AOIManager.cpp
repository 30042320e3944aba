/*
 * Passes script events and the frame tick on to a list of handlers. `instance` builds the manager
 * from its template and calls `DoAwake`, which registers it, puts the face baker in the list and
 * then sends it the grade in force. `SetPlayer` has to supply a transform before `Update` ticks
 * anything, while players entering or leaving, level changes and grades are forwarded without one.
 */
#include "customise/aoi/AOIManager.h"

#include <exception>

#include "assets/AssetDepot.h"
#include "core/Debugger.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "quality/Grade.h"

namespace BraskClient {

using namespace engine;

// A failure on the way registers nothing, so the next call tries the whole load again.
Handle<AOIManager> AOIManager::instance() {
    if (_instance) {
        return _instance;
    }
    // The manager lives for the process, and so does what holds its template.
    static const BraskEngine::RefSetPtr refSet = BraskEngine::RefSet::New();
    Handle<GameObject> original;
    try {
        original = BraskEngine::AssetDepot::LoadAsset("AOIManager", refSet).As<GameObject>();
    } catch (const std::exception& error) {
        Debugger::LogError("AOIManager: cannot load the object template \"AOIManager\": {0}", error.what());
        return {};
    }
    if (!original) {
        Debugger::LogError("AOIManager: the asset \"AOIManager\" is no object template");
        return {};
    }
    const Handle<GameObject> made = Instantiate(original);
    const Handle<AOIManager> manager = made->GetComponent<AOIManager>();
    if (!manager) {
        Debugger::LogError("AOIManager: the object template \"AOIManager\" has no AOIManager component");
        Destroy(made);
        return {};
    }
    manager->DoAwake();
    // Not `manager`: had another one been registered by now, `DoAwake` would have destroyed the
    // new object and left that other one here.
    return _instance;
}

void AOIManager::DoAwake() {
    if (_instance) {
        Destroy(GetGameObject());
        return;
    }
    DontDestroyOnLoad(GetGameObject());
    _instance = Handle<AOIManager>(this);
    // Before `Reset`, which reaches only the handlers in the list; the other way round the baker
    // would keep its zero distances and load nobody.
    handlers.push_back(kneadFaceBaker);
    Reset();
}

void AOIManager::Reset() {
    // Without a grade object the level is 0, which the handlers treat like level 1.
    const int level = Grade::instance ? static_cast<int>(Grade::instance->gradeLevel()) : 0;
    OnGradeChanged(level);
}

void AOIManager::SetPlayer(int64_t id, Handle<Transform> tran) {
    m_playerId = id;
    m_playerTran = tran;
}

void AOIManager::Update() {
    // With no own player there is nothing to measure from, so ranking timers stand still and
    // queued loads wait.
    if (!m_playerTran) {
        return;
    }
    const Vector3 position = m_playerTran->Position();
    const float dt = Time::DeltaTime();
    for (const std::shared_ptr<AOI_Handler>& handler : handlers) {
        handler->Update(dt, position);
    }
}

void AOIManager::OnPlayerEnter(int64_t id, Handle<Transform> tran) {
    for (const std::shared_ptr<AOI_Handler>& handler : handlers) {
        handler->OnPlayerEnter(id, tran);
    }
}

void AOIManager::OnPlayerLeave(int64_t id, Handle<Transform> tran) {
    for (const std::shared_ptr<AOI_Handler>& handler : handlers) {
        handler->OnPlayerLeave(id, tran);
    }
}

void AOIManager::OnEnterLevel() {
    Reset();
}

void AOIManager::OnLevelLevel() {
    for (const std::shared_ptr<AOI_Handler>& handler : handlers) {
        handler->Clean();
    }
}

void AOIManager::OnGradeChanged(int level) {
    for (const std::shared_ptr<AOI_Handler>& handler : handlers) {
        handler->OnGradeChanged(level);
    }
}

void AOIManager::OnDestroy() {
    for (const std::shared_ptr<AOI_Handler>& handler : handlers) {
        handler->DoDestroy();
    }
    // A surplus manager destroyed by `DoAwake` comes through here too and must not clear the
    // registration of the one in use.
    if (_instance.Get() == this) {
        _instance = {};
    }
}

void AOIManager::Describe(ClassBuilder<AOIManager>& type) {
    type.Field("kneadFaceBaker", &AOIManager::kneadFaceBaker, Saved | Scripted)
        .Property("instance", &AOIManager::instance, Scripted)
        .Method("SetPlayer", &AOIManager::SetPlayer, Scripted)
        .Method("Update", &AOIManager::Update, Scripted)
        .Method("OnDestroy", &AOIManager::OnDestroy, Scripted)
        .Method("OnPlayerEnter", &AOIManager::OnPlayerEnter, Scripted)
        .Method("OnPlayerLeave", &AOIManager::OnPlayerLeave, Scripted)
        .Method("OnEnterLevel", &AOIManager::OnEnterLevel, Scripted)
        .Method("OnLevelLevel", &AOIManager::OnLevelLevel, Scripted);
}

}  // namespace BraskClient
