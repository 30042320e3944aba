/*
 * Runs the in-game heat-map window, from the static switch down to the drop-down that picks a
 * view. Turning it on needs a main camera, finds or makes the one window and gives it a context;
 * after that Update paces the active view and OnGUI draws the window. A choice in the drop-down
 * goes through Switch to the context, which swaps the view. The static instance and s_enable tie
 * these together, and both are cleared whether the window is switched off or its object is
 * destroyed.
 */
#include "devtools/heatmap/HeatmapInGame.h"

#include "devtools/heatmap/HeatmapUI.h"
#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiLayout.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace MorwenKit::MorwenTools {

using namespace engine;

namespace {

constexpr float kLegendSpace = 50;
// Starts at y 20, just below the drag strip, which is 20 high.
constexpr Rect kLegendArea = {5, 20, 460, 50};
constexpr Rect kLegendRect = {0, 0, 470, 35};

}  // namespace

const std::vector<HeatmapViewMode> HeatmapManager::viewModes = {
    HeatmapViewMode::HMVM_None, HeatmapViewMode::HMVM_LODColoration, HeatmapViewMode::HMVM_OverDraw,
    HeatmapViewMode::HMVM_Mipmaps};

Handle<HeatmapInGame> HeatmapInGame::Instance() {
    if (instance) {
        return instance;
    }
    // An object of that name is reused, along with a window it already carries, so no second root
    // is made.
    Handle<GameObject> root = GameObject::Find(kRootName);
    if (!root) {
        root = GameObject::Create(kRootName);
        DontDestroyOnLoad(root);
    }
    instance = root->GetOrAddComponent<HeatmapInGame>();
    return instance;
}

void HeatmapInGame::enable(bool value) {
    if (value == s_enable) {
        return;
    }
    if (!value) {
        // Restore works through Switch, which does nothing once s_enable is false, so it has to
        // come first. Clearing the flag before the destruction then keeps OnDestroy from restoring
        // a second time.
        Restore();
        s_enable = false;
        if (instance) {
            DestroyImmediate(instance);
        }
        instance = nullptr;
        return;
    }
    const Handle<Camera> camera = Camera::Main();
    // The switch stays off here, so a later call can try again once there is a main camera.
    if (!camera) {
        Log::Error("HeatmapInGame Init Failed! Camera.main == null!");
        return;
    }
    const Handle<HeatmapInGame> window = Instance();
    if (!window->context) {
        window->context = std::make_shared<HeatmapContext>(camera);
    }
    s_enable = true;
}

void HeatmapInGame::Switch(HeatmapViewMode mode) {
    if (!s_enable) {
        return;
    }
    const Handle<HeatmapInGame> window = Instance();
    // A window that Instance has only just made has no context, and there is no view to switch.
    if (window->context) {
        window->context->SetViewMode(mode);
    }
}

std::shared_ptr<HeatmapBase> HeatmapInGame::GetHeatmap() {
    if (!s_enable || !instance || !instance->context) {
        return nullptr;
    }
    // The caller shares ownership: a view held across a Switch stays alive, but is no longer the
    // active one.
    return instance->context->heatmap;
}

void HeatmapInGame::Awake() {
    // A window that was not made through Instance registers itself here; a further one leaves the
    // first in place.
    if (!instance) {
        instance = this;
    }
}

void HeatmapInGame::OnDestroy() {
    // Only the registered window may clear the shared state; another one going away changes
    // nothing.
    if (instance == this) {
        // The window went with its object: the scenes get their own look back, and the switch is off.
        if (s_enable && context) {
            context->SetViewMode(HeatmapViewMode::HMVM_None);
        }
        instance = nullptr;
        s_enable = false;
    }
}

void HeatmapInGame::Update() {
    if (context && context->heatmap) {
        context->heatmap->IntervalUpdate();
    }
}

void HeatmapInGame::OnGUI() {
    if (!s_enable) {
        return;
    }
    windowRect = Gui::Window(0, windowRect, Bind(this, &HeatmapInGame::DrawWindow), "热图");
    // Tested after the call, as its result overwrites the whole rectangle, height included. The
    // zero height is then what the next pass starts from.
    if (m_fitWindow) {
        windowRect.height = 0;
        m_fitWindow = false;
    }
}

void HeatmapInGame::DrawWindow(int) {
    Gui::DragWindow(m_dragRect);
    DrawLegend();
    GuiLayout::BeginHorizontal();
    const std::string label = context ? HeatmapViewModeHelper::GetDescription(context->GetViewModel()) : "";
    if (GuiLayout::Button(label)) {
        ToggleDropDown();
    }
    if (context) {
        context->DrawCustomUI();
    }
    GuiLayout::EndHorizontal();
    DrawDropDown();
}

void HeatmapInGame::DrawLegend() {
    if (!context || !context->showSample()) {
        return;
    }
    GuiLayout::Space(kLegendSpace);
    GuiLayout::BeginArea(kLegendArea, HeatmapUI::BlackBackground());
    context->DrawColorSample(kLegendRect);
    GuiLayout::EndArea();
}

void HeatmapInGame::ToggleDropDown() {
    m_fitWindow = true;
    if (m_dropDown) {
        m_dropDown.reset();
        return;
    }
    // HMVM_Max stands for having no context. It is not among the offered modes, so the filter
    // drops nothing; with HMVM_None active, the list holds LOD colouring, overdraw and mipmaps.
    const HeatmapViewMode active = context ? context->GetViewModel() : HeatmapViewMode::HMVM_Max;
    m_dropDown.emplace();
    std::copy_if(HeatmapManager::viewModes.begin(), HeatmapManager::viewModes.end(), std::back_inserter(*m_dropDown),
                 [active](HeatmapViewMode mode) { return mode != active; });
}

void HeatmapInGame::DrawDropDown() {
    if (!m_dropDown) {
        return;
    }
    for (const HeatmapViewMode mode : *m_dropDown) {
        if (GuiLayout::Button(HeatmapViewModeHelper::GetDescription(mode))) {
            Switch(mode);
            m_fitWindow = true;
            // The reset destroys the list that the loop is walking, so the loop must end at once.
            m_dropDown.reset();
            break;
        }
    }
}

void HeatmapManager::SRGM_EnableHeatMapInGame() {
    HeatmapInGame::enable(true);
}

void HeatmapManager::SwitchHeatMapInGame(HeatmapViewMode mode) {
    // The game always runs here, so the editor's "游戏运行时才能操作！" never applies.
    HeatmapInGame::Switch(mode);
}

void HeatmapManager::RestoreAll() {
    HeatmapInGame::Restore();
}

void HeatmapInGame::Describe(ClassBuilder<HeatmapInGame>& type) {
    // The casts pick the getter and the setter from the two overloads of enable.
    type.Property("Instance", &HeatmapInGame::Instance, Scripted)
        .Property("enable", static_cast<bool (*)()>(&HeatmapInGame::enable),
                  static_cast<void (*)(bool)>(&HeatmapInGame::enable), Scripted)
        .Method("Switch", &HeatmapInGame::Switch, Scripted)
        .Method("Restore", &HeatmapInGame::Restore, Scripted)
        .Method("GetHeatmap", &HeatmapInGame::GetHeatmap, Scripted)
        .Field("context", &HeatmapInGame::context, Scripted)
        .Field("windowRect", &HeatmapInGame::windowRect, Saved | Scripted)
        .Property("DropDownModes", &HeatmapInGame::DropDownModes, Scripted)
        .Property("IsDropDownOpen", &HeatmapInGame::IsDropDownOpen, Scripted);
}

void HeatmapManager::Describe(ClassBuilder<HeatmapManager>& type) {
    type.Field("viewModes", &viewModes, Scripted)
        .Method("SRGM_EnableHeatMapInGame", &SRGM_EnableHeatMapInGame, Scripted)
        .Method("SwitchHeatMapInGame", &SwitchHeatMapInGame, Scripted)
        .Method("RestoreAll", &RestoreAll, Scripted);
}

}  // namespace MorwenKit::MorwenTools
