#pragma once

#include "engine/animation/AnimatorGraph.h"
#include "engine/base/OrderedMap.h"
#include "engine/gui/GuiStyle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace BraskClient {

/// What the player reload preview builds: set in the scene by whoever edits the model. `isNeedUpdate` asks the
/// preview to build the model again; `selectScene` remembers the preview scene last shown.
class ReloadData : public engine::Behaviour {
    BRASK_CLASS(ReloadData, engine::Behaviour)

public:
    /// The skeleton with its animator.
    engine::Handle<engine::GameObject> root;
    /// Body parts with skinned meshes; empty entries are skipped.
    std::vector<engine::Handle<engine::GameObject>> listPrefab;
    engine::Handle<engine::GameObject> weapon;
    bool isNeedUpdate = false;
    std::string selectScene;
};

/// An artists' preview: assembles a player from a root, body parts and a weapon, stands it in one of two preview
/// scenes under an orbit camera, and draws a panel on which the animator's parameters are set by hand. It lives across
/// scene loads with the camera and the model. Main thread only.
class ReloadSystem : public engine::Behaviour {
    BRASK_CLASS(ReloadSystem, engine::Behaviour)

public:
    static constexpr const char* SceneUp = "Vudizeze_up";
    static constexpr const char* SceneDown = "Vudizeze_down";

    void BuildPlayer();
    void SceneLoadedCallBack(std::shared_ptr<engine::Scene> scene, engine::LoadSceneMode mode);

    engine::Handle<ReloadData> m_reloadData;
    engine::Handle<engine::GameObject> m_rootGo;
    engine::Handle<engine::Animator> m_animator;
    std::vector<engine::AnimatorControllerParameter> m_animParams;
    /// Every transform of the model, itself first, in hierarchy order.
    std::vector<engine::Handle<engine::Transform>> m_hips;
    engine::Handle<engine::Transform> m_weaponPoint;
    engine::Handle<engine::GameObject> m_maincamera;
    engine::Vector3 m_upPos = {-7.92f, -0.34758f, 77.92f};
    engine::Vector3 m_downPos = {-729.66f, 0.0409f, 69.19f};
    /// The text entered for each float or integer parameter.
    engine::OrderedMap<std::string, std::string> m_dicField;
    /// The trigger set last; empty for none.
    std::string m_selectTrigger;
    std::string m_selectScene;
    engine::Vector2 m_scrollPos;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnGUI() override;

private:
    void CreateRoot();
    void CreatePlayer();
    void CreatePart(engine::Handle<engine::GameObject> prefab);
    void CreateWeapon();
    /// The part's skinned meshes take the model's bones of the same names.
    void BindBones(engine::GameObject& part) const;
    engine::Handle<engine::Transform> FindBone(const std::string& name) const;
    void StandModel();
    void LoadPreviewScene(const std::string& scene);

    void CreateStyles();
    void DrawParameters();
    void DrawNumberRow(const engine::AnimatorControllerParameter& parameter);
    void DrawTriggerRow(const std::string& name);
    void DrawSceneButtons();
    void ClearTrigger();

    engine::GuiStyle m_styleBt01;
    engine::GuiStyle m_styleBt02;
    engine::GuiStyle m_styleField;
    engine::GuiStyle m_styleBt03;
    engine::GuiStyle m_styleField01;
    bool m_isCreateStyle = false;
    engine::Action<std::shared_ptr<engine::Scene>, engine::LoadSceneMode> m_onSceneLoaded;
};

}  // namespace BraskClient
