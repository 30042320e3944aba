/*
 * Builds a character from a ReloadData record and shows it beside controls for its animator
 * parameters and for two scenes. Awake builds the model and loads a scene; when the scene is in,
 * SceneLoadedCallBack places the model and aims the orbit camera. A build must go root, parts,
 * weapon, because parts take their bones and the weapon its holder from the root's transforms in
 * m_hips. Update rebuilds when the record asks for it. The GUI writes straight to m_animator, with
 * m_dicField keeping typed text between passes.
 */
#include "devtools/preview/ReloadSystem.h"

#include "camera/views/SmallCameras.h"
#include "engine/animation/Animator.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiLayout.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

namespace BraskClient {

using namespace engine;
using ParameterType = AnimatorControllerParameterType;

namespace {

constexpr const char* kWeaponPointName = "weaponpoint";
constexpr float kPanelWidth = 325;
constexpr float kSceneAreaGap = 10;
constexpr float kSceneAreaHeight = 140;
constexpr float kToggleSpace = 8;

// Goes depth first, a parent before its children. This order decides which transform wins when two
// share a name, as the searches over the list take the first.
void CollectTransforms(Transform& transform, std::vector<Handle<Transform>>& into) {
    into.emplace_back(&transform);
    for (Transform* const child : transform.Children()) {
        CollectTransforms(*child, into);
    }
}

/// The text that a number field shows for a value, as the panel compares entries with it.
std::string TextOf(float value) {
    return Format("{0}", value);
}

std::string TextOf(int value) {
    return Format("{0}", value);
}

}  // namespace

// Without a main camera it stops here: no model is built, no scene is loaded and m_onSceneLoaded
// stays empty, which OnDestroy allows for.
void ReloadSystem::Awake() {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) {
        Log::Error("ReloadSystem needs a main camera to show the model.");
        return;
    }
    m_maincamera = camera->GetGameObject();
    if (const Handle<MoveCamera> orbit = m_maincamera->GetComponent<MoveCamera>()) {
        // SceneLoadedCallBack adds an orbit again once the preview scene is in, so the old one has
        // to be gone by then.
        DestroyImmediate(orbit);
    }
    m_dicField.clear();
    BuildPlayer();
    // The scene load at the end of this method would otherwise take this object, the camera and
    // the new model away with the old scene.
    DontDestroyOnLoad(GetGameObject());
    DontDestroyOnLoad(m_maincamera);
    if (m_rootGo) {
        DontDestroyOnLoad(m_rootGo);
    }
    m_onSceneLoaded = Bind(this, &ReloadSystem::SceneLoadedCallBack);
    // Subscribed before the first load is asked for, so that the callback runs for that scene too.
    // The bound delegate is kept in a member because OnDestroy has to remove the same one.
    SceneManager::sceneLoaded += m_onSceneLoaded;
    // The record remembers the last scene shown; with no record or an empty name the preview opens
    // in SceneUp.
    const std::string scene =
        m_reloadData && !m_reloadData->selectScene.empty() ? m_reloadData->selectScene : std::string(SceneUp);
    LoadPreviewScene(scene);
}

void ReloadSystem::OnDestroy() {
    if (m_onSceneLoaded) {
        SceneManager::sceneLoaded -= m_onSceneLoaded;
    }
}

void ReloadSystem::LoadPreviewScene(const std::string& scene) {
    // Set before the load, because the callback chooses the model's place by this name.
    m_selectScene = scene;
    SceneManager::LoadScene(scene);
}

void ReloadSystem::BuildPlayer() {
    if (!m_reloadData) {
        Log::Error("ReloadSystem has no ReloadData to build the model from.");
        return;
    }
    CreateRoot();
    CreatePlayer();
    CreateWeapon();
}

// Drops everything that belongs to the previous model first. If the record has no root, m_rootGo
// stays null, CreatePlayer then adds no parts, and the GUI finds no animator.
void ReloadSystem::CreateRoot() {
    m_rootGo = nullptr;
    m_animator = nullptr;
    m_animParams.clear();
    m_hips.clear();
    m_weaponPoint = nullptr;
    if (!m_reloadData->root) {
        Log::Error("ReloadData has no root to build the model on.");
        return;
    }
    m_rootGo = Instantiate(m_reloadData->root);
    // Gives the copy the template's plain name, without what instantiation may add to it.
    m_rootGo->SetName(m_reloadData->root->Name());
    Transform& transform = *m_rootGo->GetTransform();
    transform.SetPosition(Vector3::Zero());
    transform.SetEulerAngles({0, 180, 0});
    transform.SetLocalScale(Vector3::One());

    m_animator = m_rootGo->GetComponentInChildren<Animator>(true);
    // The texts belong to the previous animator's parameters. Each number field starts with the
    // animator's current value, so confirming an untouched field changes nothing. Bool and trigger
    // rows need no text and get no entry.
    m_dicField.clear();
    if (m_animator) {
        m_animParams = m_animator->Parameters();
        for (const AnimatorControllerParameter& parameter : m_animParams) {
            if (parameter.type == ParameterType::Float) {
                m_dicField[parameter.name] = TextOf(m_animator->GetFloat(parameter.name));
            } else if (parameter.type == ParameterType::Int) {
                m_dicField[parameter.name] = TextOf(m_animator->GetInteger(parameter.name));
            }
        }
    }
    // Gathered before any part is attached, so the list holds the root's own skeleton alone.
    // Gathered later, it would also hold the parts' bones, and FindBone could give a part its own
    // bone back.
    CollectTransforms(transform, m_hips);
    for (const Handle<Transform> bone : m_hips) {
        if (bone->GetGameObject()->Name() == kWeaponPointName) {
            m_weaponPoint = bone;
            break;
        }
    }
}

void ReloadSystem::CreatePlayer() {
    if (!m_rootGo) {
        return;
    }
    // Empty slots in the list are skipped, so a part can be left out without shifting the others.
    for (const Handle<GameObject> prefab : m_reloadData->listPrefab) {
        if (prefab) {
            CreatePart(prefab);
        }
    }
}

void ReloadSystem::CreatePart(Handle<GameObject> prefab) {
    const Handle<GameObject> part = Instantiate(prefab);
    part->SetName(prefab->Name());
    // With false the part keeps its local placement and takes on the root's half turn, instead of
    // holding its place in the world.
    part->GetTransform()->SetParent(m_rootGo->GetTransform(), false);
    BindBones(*part);
}

// Makes a part move with the root's animation by swapping its bones for the root's bones of the
// same names. Inactive renderers are included, so a part that is switched on later is bound as
// well.
void ReloadSystem::BindBones(GameObject& part) const {
    for (const Handle<SkinnedMeshRenderer> skin : part.GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        std::vector<Handle<Transform>> bones;
        for (const Handle<Transform> own : skin->Bones()) {
            const Handle<Transform> bound = own ? FindBone(own->GetGameObject()->Name()) : nullptr;
            // The list must keep its length and order, because the mesh's weights refer to bones
            // by index. A bone that the root lacks therefore stays the part's own: for hip and
            // tail with only hip in the root, the result is the root's hip and the part's tail. An
            // empty slot stays empty.
            bones.push_back(bound ? bound : own);
        }
        skin->SetBones(bones);
        if (const Handle<Transform> rootBone = skin->RootBone()) {
            // The renderer's root bone is replaced only on a match, and otherwise stays as the
            // part brought it.
            if (const Handle<Transform> bound = FindBone(rootBone->GetGameObject()->Name())) {
                skin->SetRootBone(bound);
            }
        }
    }
}

// The match is exact, case included. Handles whose transform has been destroyed are passed over,
// and null means that there is no such bone.
Handle<Transform> ReloadSystem::FindBone(const std::string& name) const {
    for (const Handle<Transform> bone : m_hips) {
        if (bone && bone->GetGameObject()->Name() == name) {
            return bone;
        }
    }
    return nullptr;
}

void ReloadSystem::CreateWeapon() {
    if (!m_reloadData->weapon) {
        return;
    }
    // Made at the origin without rotation and then parented with its local placement kept, so the
    // weapon sits exactly on the weapon point.
    const Handle<GameObject> weapon = Instantiate(m_reloadData->weapon, Vector3::Zero(), Quaternion::Identity());
    weapon->SetName(m_reloadData->weapon->Name());
    // Without a weapon point the weapon stays at the top of the scene.
    if (m_weaponPoint) {
        weapon->GetTransform()->SetParent(m_weaponPoint, false);
    }
}

// Polls the record's flag, so whoever changes the record sets isNeedUpdate last and the model is
// rebuilt on the next frame.
void ReloadSystem::Update() {
    if (!m_reloadData || !m_reloadData->isNeedUpdate) {
        return;
    }
    if (m_rootGo) {
        // Destroyed at once and not at the end of the frame, so the old and the new model never
        // stand together.
        DestroyImmediate(m_rootGo);
    }
    BuildPlayer();
    // Cleared even when the build failed, so that a record without a root logs its error once per
    // request and not on each frame.
    m_reloadData->isNeedUpdate = false;
    if (m_rootGo) {
        // The rebuilt root is a new object that has not been marked to outlive scenes. It also
        // stands at the origin, and as no scene load follows to move it, it is placed here.
        DontDestroyOnLoad(m_rootGo);
        StandModel();
    }
}

void ReloadSystem::StandModel() {
    if (m_rootGo) {
        // Any scene name other than SceneUp counts as the lower one.
        m_rootGo->GetTransform()->SetPosition(m_selectScene == SceneUp ? m_upPos : m_downPos);
    }
}

void ReloadSystem::SceneLoadedCallBack(std::shared_ptr<Scene>, LoadSceneMode) {
    StandModel();
    if (!m_maincamera) {
        return;
    }
    // An orbit that is already registered is used again; a second one is not added.
    if (!MoveCamera::SInstance) {
        m_maincamera->AddComponent<MoveCamera>();
    }
    // Read afresh after the add, because the instance is registered by the component and not by
    // this method.
    if (MoveCamera::SInstance) {
        MoveCamera::SInstance->SetTarget(m_selectScene == SceneUp ? m_upPos : m_downPos);
    }
    if (m_reloadData) {
        // Recorded only once the scene is in, for the next Awake to open the same one.
        m_reloadData->selectScene = m_selectScene;
    }
}

// Runs on each GUI pass, but the flag lets it do its work only once. The flag is per object, and
// changes made to the styles afterwards are kept.
void ReloadSystem::CreateStyles() {
    if (m_isCreateStyle) {
        return;
    }
    m_isCreateStyle = true;
    m_styleBt01 = Gui::ButtonStyle();
    m_styleBt01.fontSize = 15;
    m_styleBt01.fixedHeight = 30;
    m_styleBt01.fixedWidth = 300;
    m_styleBt01.textColor = Color::White();
    // Copied after the sizes are set, so the highlighted button differs from the plain one in its
    // text colour alone.
    m_styleBt02 = m_styleBt01;
    m_styleBt02.textColor = Color::Green();
    m_styleField = Gui::TextFieldStyle();
    m_styleField.fontSize = 13;
    m_styleField.alignment = TextAnchor::MiddleCenter;
    m_styleField.fixedWidth = 100;
    m_styleField.fixedHeight = 30;
    m_styleBt03 = Gui::ButtonStyle();
    m_styleBt03.fontSize = 13;
    m_styleBt03.fixedHeight = 30;
    m_styleBt03.fixedWidth = 100;
    m_styleField01 = Gui::TextFieldStyle();
    m_styleField01.fontSize = 13;
    m_styleField01.alignment = TextAnchor::MiddleCenter;
    m_styleField01.fixedHeight = 30;
    m_styleField01.fixedWidth = 260;
}

void ReloadSystem::OnGUI() {
    CreateStyles();
    GuiLayout::BeginVertical();
    DrawParameters();
    DrawSceneButtons();
    GuiLayout::EndVertical();
}

void ReloadSystem::DrawParameters() {
    const float half = static_cast<float>(Screen::Height()) / 2;
    GuiLayout::BeginArea({0, 0, kPanelWidth, half});
    // The scroll view keeps no position itself; the returned one is stored and handed back on the
    // next pass.
    m_scrollPos = GuiLayout::BeginScrollView(m_scrollPos, {kPanelWidth, 0});
    // The animator may be gone with its model between a rebuild's destroy and the next pass.
    if (m_animator) {
        for (const AnimatorControllerParameter& parameter : m_animParams) {
            switch (parameter.type) {
                case ParameterType::Float:
                case ParameterType::Int:
                    DrawNumberRow(parameter);
                    break;
                case ParameterType::Bool: {
                    GuiLayout::Label(parameter.name, m_styleField01);
                    GuiLayout::Space(kToggleSpace);
                    const bool value = GuiLayout::Toggle(m_animator->GetBool(parameter.name), "");
                    // The toggle gives back the animator's own value unless it was clicked, so
                    // writing it on each pass leaves a bool that was changed elsewhere as it is.
                    m_animator->SetBool(parameter.name, value);
                    break;
                }
                case ParameterType::Trigger:
                    DrawTriggerRow(parameter.name);
                    break;
            }
        }
    }
    GuiLayout::EndScrollView();
    GuiLayout::EndArea();
}

void ReloadSystem::DrawNumberRow(const AnimatorControllerParameter& parameter) {
    const std::string& name = parameter.name;
    GuiLayout::BeginHorizontal();
    GuiLayout::Label(name, m_styleField);
    // The typed text has to be stored on each pass, as the field shows whatever it is given. The
    // animator is left alone until the button is pressed, so a half-typed number has no effect.
    m_dicField[name] = GuiLayout::TextField(m_dicField[name], m_styleField);
    const bool confirmed = GuiLayout::Button("确认", m_styleBt03);
    // The row is closed before the early return, because each begin needs its end on every pass.
    GuiLayout::EndHorizontal();
    if (!confirmed) {
        return;
    }
    const std::string& entered = m_dicField[name];
    if (parameter.type == ParameterType::Float) {
        const std::optional<float> value = Text::TryParse<float>(entered);
        // The comparison is between texts, so confirming the value already set does nothing and
        // leaves the selected trigger alone. Text that is no number, such as "abc", is ignored and
        // stays in the field.
        if (entered != TextOf(m_animator->GetFloat(name)) && value) {
            ClearTrigger();
            m_animator->SetFloat(name, *value);
        }
        return;
    }
    const std::optional<int> value = Text::TryParse<int>(entered);
    if (entered != TextOf(m_animator->GetInteger(name)) && value) {
        ClearTrigger();
        m_animator->SetInteger(name, *value);
    }
}

// The trigger buttons work as one group with at most one selected. Pressing another moves the
// selection; pressing the selected one only resets it. The state is read before ClearTrigger,
// which empties the name that it is compared with.
void ReloadSystem::DrawTriggerRow(const std::string& name) {
    const bool selected = name == m_selectTrigger;
    if (!GuiLayout::Button(name, selected ? m_styleBt02 : m_styleBt01)) {
        return;
    }
    ClearTrigger();
    if (!selected) {
        m_animator->SetTrigger(name);
        m_selectTrigger = name;
    }
}

// The name is forgotten even when the animator is gone, so no button stays highlighted for a
// trigger that can no longer be reset.
void ReloadSystem::ClearTrigger() {
    if (!m_selectTrigger.empty() && m_animator) {
        m_animator->ResetTrigger(m_selectTrigger);
    }
    m_selectTrigger.clear();
}

void ReloadSystem::DrawSceneButtons() {
    const float top = static_cast<float>(Screen::Height()) / 2 + kSceneAreaGap;
    GuiLayout::BeginArea({0, top, kPanelWidth, kSceneAreaHeight});
    for (const char* scene : {SceneDown, SceneUp}) {
        const bool shown = m_selectScene == scene;
        // The button comes first in the condition so that it is drawn for both scenes; with the
        // test for shown in front, the current scene's button would vanish. Pressing the current
        // scene's button loads nothing.
        if (GuiLayout::Button(scene, shown ? m_styleBt02 : m_styleBt01) && !shown) {
            if (m_maincamera) {
                if (const Handle<MoveCamera> orbit = m_maincamera->GetComponent<MoveCamera>()) {
                    // Removed before the load, so that the callback adds a fresh orbit and gives
                    // it the new scene's target.
                    DestroyImmediate(orbit);
                }
            }
            LoadPreviewScene(scene);
        }
    }
    GuiLayout::EndArea();
}

// All five fields are saved, the request flag and the last scene included, so they can carry over
// to the next run.
void ReloadData::Describe(ClassBuilder<ReloadData>& type) {
    type.Field("root", &ReloadData::root, Saved | Scripted)
        .Field("listPrefab", &ReloadData::listPrefab, Saved | Scripted)
        .Field("weapon", &ReloadData::weapon, Saved | Scripted)
        .Field("isNeedUpdate", &ReloadData::isNeedUpdate, Saved | Scripted)
        .Field("selectScene", &ReloadData::selectScene, Saved | Scripted);
}

// Of the system itself only the record and the two standing places are saved; the model, the texts
// and the styles are made anew in each run.
void ReloadSystem::Describe(ClassBuilder<ReloadSystem>& type) {
    type.Property(
            "SceneUp", +[] { return std::string(SceneUp); }, Scripted)
        .Property(
            "SceneDown", +[] { return std::string(SceneDown); }, Scripted)
        .Field("m_reloadData", &ReloadSystem::m_reloadData, Saved | Scripted)
        .Field("m_rootGo", &ReloadSystem::m_rootGo, Scripted)
        .Field("m_animator", &ReloadSystem::m_animator, Scripted)
        .Field("m_animParams", &ReloadSystem::m_animParams, Scripted)
        .Field("m_hips", &ReloadSystem::m_hips, Scripted)
        .Field("m_weaponPoint", &ReloadSystem::m_weaponPoint, Scripted)
        .Field("m_maincamera", &ReloadSystem::m_maincamera, Scripted)
        .Field("m_upPos", &ReloadSystem::m_upPos, Saved | Scripted)
        .Field("m_downPos", &ReloadSystem::m_downPos, Saved | Scripted)
        .Field("m_dicField", &ReloadSystem::m_dicField, Scripted)
        .Field("m_selectTrigger", &ReloadSystem::m_selectTrigger, Scripted)
        .Field("m_selectScene", &ReloadSystem::m_selectScene, Scripted)
        .Field("m_scrollPos", &ReloadSystem::m_scrollPos, Scripted)
        .Field("m_isCreateStyle", &ReloadSystem::m_isCreateStyle, Scripted)
        .Field("m_styleBt01", &ReloadSystem::m_styleBt01, Scripted)
        .Field("m_styleBt02", &ReloadSystem::m_styleBt02, Scripted)
        .Field("m_styleBt03", &ReloadSystem::m_styleBt03, Scripted)
        .Field("m_styleField", &ReloadSystem::m_styleField, Scripted)
        .Field("m_styleField01", &ReloadSystem::m_styleField01, Scripted)
        .Method("BuildPlayer", &ReloadSystem::BuildPlayer, Scripted)
        .Method("CreateRoot", &ReloadSystem::CreateRoot, Scripted)
        .Method("CreatePlayer", &ReloadSystem::CreatePlayer, Scripted)
        .Method("CreatePart", &ReloadSystem::CreatePart, Scripted)
        .Method("CreateWeapon", &ReloadSystem::CreateWeapon, Scripted)
        .Method("SceneLoadedCallBack", &ReloadSystem::SceneLoadedCallBack, Scripted);
}

}  // namespace BraskClient
