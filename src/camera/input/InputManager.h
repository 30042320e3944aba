#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/events/EventData.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

namespace engine {
class EventSystem;
struct RaycastHit;
}  // namespace engine

namespace BraskEngine {

/// Turns the player's pointer and keys into game actions once a frame: drags of the screen turn the player camera,
/// presses on units and the PC mouse's ground point go to the scripts' "InputLuaManager", Escape (the phone's back key)
/// starts the SDK's exit flow, and on request the middle of the screen is checked for UI. It also gives scripts the
/// Windows client's window commands, which act on the game's own window. Main thread only.
class InputManager : public engine::Behaviour {
    BRASK_CLASS(InputManager, engine::Behaviour)

public:
    /// The Windows show-window commands.
    static constexpr int SW_SHOWRESTORE = 1;
    static constexpr int SW_SHOWMINIMIZED = 2;
    static constexpr int SW_SHOWMAXIMIZED = 3;

    /// A drag of the screen may turn the camera. The zoom surface sets it while pressed; close-ups set it as
    /// `InCloseUp`.
    static inline bool EnableDrag = false;
    /// The last drag turned the camera, so the next press is swallowed.
    static inline bool m_isRotate = false;
    /// The camera is in a close-up: presses and moves are ignored.
    static inline bool InCloseUp = false;
    /// The layers of units that take clicks.
    static inline int LayerMaskCount = 0;

    static void StartDrag();

    /// Our window while it has the focus; 0 for none. Outside the Windows client it throws, as the call has no library.
    static int64_t GetForegroundWindow();
    /// Whether the command was carried out on that window.
    static bool ShowWindow(int64_t hWnd, int nCmdShow);
    static void ShowMaxWindow();
    static void ShowMinWindow();
    static void ShowRestoreWindow();

    const engine::LuaTable& InputLuaManager();
    bool IsMobile() const { return m_isMobile; }
    /// Whether UI other than the camera's drag surface is under the pointer.
    bool CheckGuiRaycastObjects();
    /// Reports the units under the pointer with `clickModel`.
    void RaycastCheck(bool isRightClick);
    /// Reports the ground under the PC mouse with `onPCMouseMoveRayObj`.
    void CheckPosInTerrain();
    /// Reports the ground under the pointer with `onClickMove`. The frame step does not call it.
    void CheckClickTerrain();

    std::string IgnoreObjectName = "Img_ZoomScene";  ///< The camera's drag surface, which does not count as UI.
    std::vector<std::string> IgnoreObjectNameLs = {"Button_CloseMenu", "ClickBgGuide", "GuideButton"};
    std::vector<std::string> layerMask = {"Monster", "Player", "NPC"};
    float BrightnessTime = 60;  ///< For scripts only.
    float BrightnessValue = 0.2f;
    bool checkMainUI = false;  ///< Runs the check of the screen's middle, every third frame.
    bool iMainUi = false;      ///< Its result: the drag surface is what lies there.
    int m_scale = 10;          ///< The PC drag's gain.

protected:
    void Start() override;
    void Update() override;

private:
    /// Where a drag may turn the camera, the delta that does it; false when no button or touch qualifies.
    bool FindDragDelta(engine::Vector2& delta) const;
    void TurnCamera(engine::Vector2 delta);
    /// False when the press ends the frame's step: swallowed, in a close-up, during a pinch or over UI.
    bool HandlePress();
    void CheckMainUI();
    bool CastFromMainCamera(float maxDistance, int mask, engine::RaycastHit& hit) const;

    static inline engine::Vector3 _lastMousePos;

    engine::Handle<engine::EventSystem> mES;
    std::shared_ptr<engine::PointerEventData> eventData;
    std::vector<engine::RaycastResult> list;
    engine::LuaTable m_inputLuaManager;
    engine::LuaFunction m_luaFunc;
    engine::LuaFunction m_luaOnClickMoveFunc;
    bool m_isMobile = false;
    engine::Vector2 checkPos;
    int waitFram = 0;
};

}  // namespace BraskEngine
