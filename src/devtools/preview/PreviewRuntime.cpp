/*
 * Hosts the role preview: it sets up Lua, loads a role's model and keeps trying to stand it on the
 * ground. Awake must make the Lua state before Start runs the preview scripts in it. LoadPrefab
 * replaces the model and resets go, go_pos and rayCastSucc, which Update then works on through
 * PlaceModel until a ray hits. Calls for animations and skills pass through to the current
 * RoleCtrl and do nothing without one.
 */
#include "devtools/preview/PreviewRuntime.h"

#include "assets/AssetDepot.h"
#include "core/CoroutineManager.h"
#include "core/EngineExtends.h"
#include "devtools/preview/RoleCtrl.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/device/Application.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/script/LuaLooper.h"
#include "engine/script/LuaState.h"
#include "engine/script/ScriptSource.h"
#include "lua/LuaBinder.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr float kCastHeight = 500;
constexpr float kCastLength = 1000;
constexpr const char* kTerrainLayer = "Terrain";

}  // namespace

const std::vector<std::string> PreviewRuntime::SceneDirs = {"Assets/ArtRes/Scenes"};

void PreviewRuntime::Awake() {
    DontDestroyOnLoad(GetGameObject());
    auto source = std::make_shared<ScriptSource>();
    // The search path goes in before the state is made, so the scripts that Start runs can find
    // their modules in this folder.
    source->AddSearchPath(Application::DataPath() + "/RolePreview/Luas/?.lua");
    m_luaState = engine::LuaState::Create(source);
    m_luaState->Start();
    LuaBinder::Bind(*m_luaState);
    // The looper is optional; when set, it gets the state only after the state has started and the
    // bindings are in.
    if (m_luaLooper) {
        m_luaLooper->SetState(m_luaState);
    }
    CoroutineManager::Init(this);
}

void PreviewRuntime::Start() {
    const std::string data = Application::DataPath();
    m_luaState->DoFile(data + "/Scripts/RolePreview/Editor/PreviewLuaEditor.lua");
    m_luaState->DoFile(data + "/Scripts/RolePreview/Luas/PreviewLuaMain.lua");
    // Looked up once, after both scripts have run, because a global function exists only when the
    // script that defines it has been executed.
    m_createLuaObjFunc = m_luaState->GetFunction("CreateLuaObj");
}

void PreviewRuntime::OnDestroy() {
    // The function refers into the Lua state, so it is let go before the state closes.
    m_createLuaObjFunc.Dispose();
    if (m_luaState) {
        m_luaState->Close();
    }
}

void PreviewRuntime::Update() {
    // No resources manager drives the depot in a preview scene.
    if (const auto depot = BraskEngine::AssetDepot::Instance()) {
        depot->Update();
    }
    PlaceModel();
}

// Runs on each frame until a ray hits, because the terrain's scene may arrive later than the
// model. After a hit the flag stops further casts, and the model can be moved without being pulled
// back.
void PreviewRuntime::PlaceModel() {
    if (rayCastSucc || !go) {
        return;
    }
    RaycastHit hit;
    // A project without the layer has nothing to hit.
    const int mask = Layers::GetMask({kTerrainLayer});
    // The ray starts well above the wanted place, so ground higher than that place is found too.
    // For a go_pos with y at 20 it runs from 520 down to -480.
    if (Physics::Raycast(go_pos + Vector3(0, kCastHeight, 0), Vector3::Down(), hit, kCastLength, mask)) {
        go->GetTransform()->SetPosition(hit.point);
        rayCastSucc = true;
        return;
    }
    Log::Info("Physics.Raycast failed!!!");
    // Until the ground is found, the model is held at the place it was asked for.
    go->GetTransform()->SetPosition(go_pos);
}

std::optional<std::string> PreviewRuntime::LoadPrefab(const std::string& name, const Vector3& position,
                                                      const Quaternion& rotation, const std::string&) {
    // Cleared before the load, so that a missing template leaves no model for PlaceModel to work
    // on.
    go = nullptr;
    rayCastSucc = false;
    if (m_roleCtrl) {
        EngineExtends::Destroy(m_roleCtrl->GetGameObject());
    }
    m_roleCtrl = nullptr;
    if (m_modelRefs) {
        // The old role is destroyed before the references that hold its bundle are released. The
        // new model then gets a set of its own, so its assets are counted apart from the old ones.
        m_modelRefs->ReleaseRef();
    }
    m_modelRefs = std::make_shared<BraskEngine::RefSet>();
    const Handle<GameObject> prefab(BraskEngine::AssetDepot::LoadAsset(RoleCtrl::RoleNameOf(name), m_modelRefs).Id());
    if (!prefab) {
        Log::Error("PreviewRuntime: there is no template " + name + " to preview.");
        return std::nullopt;
    }
    const Handle<GameObject> model = Instantiate(prefab, position, rotation);
    // The model has to outlast SwitchScene, which loads another scene under it.
    DontDestroyOnLoad(model);
    const Handle<RoleCtrl> role = model->GetOrAddComponent<RoleCtrl>();
    role->Initialize(this, name);
    m_roleCtrl = role;
    go = model;
    // The requested place is kept apart from the model's own position, as each cast starts above
    // it and a miss returns to it. With rayCastSucc reset above, the next Update begins the
    // search.
    go_pos = position;
    return std::nullopt;
}

void PreviewRuntime::SwitchScene(const std::string& sceneName) {
    // Scenes are known by their names alone; a name given with one of the folders has it taken off.
    std::string name = sceneName;
    for (const std::string& folder : SceneDirs) {
        if (name.starts_with(folder + "/")) {
            // The extra one takes the slash as well: "Assets/ArtRes/Scenes/Arena" becomes "Arena".
            name = name.substr(folder.size() + 1);
        }
    }
    SceneManager::LoadScene(Files::StemOf(name));
}

// Start must have run, since it fetches the function called here. A result that is not a table,
// nil included, comes back as an empty LuaTable rather than an error.
LuaTable PreviewRuntime::CreateLuaObj(Handle<GameObject> object, const std::string& name) const {
    const LuaValue result = m_createLuaObjFunc.Call<LuaValue>(object, name);
    return result.Kind() == LuaKind::Table ? result.As<LuaTable>() : LuaTable();
}

void PreviewRuntime::PlayPanimation(const std::string& name) {
    if (m_roleCtrl) {
        m_roleCtrl->PlayPanimation(name);
    }
}

void PreviewRuntime::PlaySkill(const std::string& skill) {
    if (m_roleCtrl) {
        m_roleCtrl->PlaySkill(skill);
    }
}

// No value means that there is no role, which a caller can tell apart from a role with an empty
// list.
std::optional<std::vector<std::string>> PreviewRuntime::AnimationNames() const {
    return m_roleCtrl ? std::optional(m_roleCtrl->AnimationNames()) : std::nullopt;
}

std::optional<std::vector<std::string>> PreviewRuntime::Skills() const {
    return m_roleCtrl ? std::optional(m_roleCtrl->Skills()) : std::nullopt;
}

// Only the looper is saved with the scene; the other fields describe the current run and are open
// to scripts without being stored.
void PreviewRuntime::Describe(ClassBuilder<PreviewRuntime>& type) {
    type.Field("SceneDirs", &SceneDirs, Scripted)
        .Field("m_luaLooper", &PreviewRuntime::m_luaLooper, Saved | Scripted)
        .Field("m_roleCtrl", &PreviewRuntime::m_roleCtrl, Scripted)
        .Field("go", &PreviewRuntime::go, Scripted)
        .Field("go_pos", &PreviewRuntime::go_pos, Scripted)
        .Field("rayCastSucc", &PreviewRuntime::rayCastSucc, Scripted)
        .Method("LoadPrefab", &PreviewRuntime::LoadPrefab, Scripted)
        .Method("SwitchScene", &PreviewRuntime::SwitchScene, Scripted)
        .Method("CreateLuaObj", &PreviewRuntime::CreateLuaObj, Scripted)
        .Method("PlayPanimation", &PreviewRuntime::PlayPanimation, Scripted)
        .Method("PlaySkill", &PreviewRuntime::PlaySkill, Scripted)
        .Property("AnimationNames", &PreviewRuntime::AnimationNames, Scripted)
        .Property("Skills", &PreviewRuntime::Skills, Scripted);
}

}  // namespace BraskClient
