#pragma once

#include "assets/RefSet.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class LuaLooper;
class LuaState;
}  // namespace engine

namespace BraskClient {

class RoleCtrl;

/// A stand-alone preview of a game role in a preview scene. It owns a Lua state of its own, apart from the game's,
/// that runs the preview scripts of the data folder; it drives the asset depot itself, and stands the previewed model
/// on the terrain. It lives across scene loads; its Lua state lives as long as it does. Main thread only.
class PreviewRuntime : public engine::Behaviour {
    BRASK_CLASS(PreviewRuntime, engine::Behaviour)

public:
    /// The folders searched for preview scenes.
    static const std::vector<std::string> SceneDirs;

    /// Ends the current role, then makes the template's model at the place and gives it a role. Gives nothing.
    std::optional<std::string> LoadPrefab(const std::string& name, const engine::Vector3& position,
                                          const engine::Quaternion& rotation, const std::string& sceneName);
    /// Loads the preview scene of that name, from one of `SceneDirs` or by its name alone.
    void SwitchScene(const std::string& sceneName);
    /// The first result of the preview's "CreateLuaObj" when it is a table.
    engine::LuaTable CreateLuaObj(engine::Handle<engine::GameObject> object, const std::string& name) const;
    void PlayPanimation(const std::string& name);
    void PlaySkill(const std::string& skill);
    std::optional<std::vector<std::string>> AnimationNames() const;
    std::optional<std::vector<std::string>> Skills() const;

    const std::shared_ptr<engine::LuaState>& LuaState() const { return m_luaState; }

    engine::Handle<engine::LuaLooper> m_luaLooper;
    engine::Handle<RoleCtrl> m_roleCtrl;
    engine::Handle<engine::GameObject> go;
    engine::Vector3 go_pos;
    bool rayCastSucc = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceModel();

    std::shared_ptr<engine::LuaState> m_luaState;
    engine::LuaFunction m_createLuaObjFunc;
    BraskEngine::RefSetPtr m_modelRefs;  ///< Holds the bundle of the model's template while the model lives.
};

}  // namespace BraskClient
