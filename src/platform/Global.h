#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace BraskEngine {

/// Game-wide flags, which the scripts set, with helpers for scene objects and the device. Main thread only.
class Global {
    BRASK_CLASS(Global)

public:
    static constexpr int NORMALL1_MONSTER_POOL_INDEX = 1;
    static constexpr int NORMALL2_MONSTER_POOL_INDEX = 2;
    static constexpr int GENIUS_MONSTER_POOL_INDEX = 3;
    static constexpr int BOSS_MONSTER_POOL_INDEX = 4;
    static constexpr int EXTRA_MONSTER_POOL_INDEX = 5;
    static constexpr int REWARDTHAT_MONSTER_POOL_INDEX = 6;
    static constexpr int MAX_MONSTER_POOL_INDEX = 7;

    static inline bool PauseAll = false;
    static inline bool ON_PVP_IGNORE_ACTIONLEVEL = false;
    static inline bool IsInCutscene = false;
    static inline bool OnAutoFighting = false;
    static inline int TotalMonster = 0;
    static inline bool GuideMode = false;
    static inline bool IsASO_Pack = false;
    /// Hides the logo on the start-up screens.
    static inline bool IsChangeNamePack = false;
    static inline std::string PlayerName;
    static inline bool IsCameraInCollider = false;
    static inline std::string FastUIPrefabName;
    static inline engine::Vector2 MoveForward;
    /// The screen's brightness when the game started.
    static inline float LocalBrightnessValue = 0;
    static inline bool IsLoginSuccess = false;

    static void SetPlayerName(std::string_view name);

    /// On the object and all below it.
    static void SetLayer(engine::Handle<engine::GameObject> go, int layer);
    static void SetActive(engine::GameObject& go, bool active);
    /// Takes a scene object, a behaviour or a transform, and ignores anything else.
    static void SetActiveGOForLua(const engine::Value& go, bool show);
    static void SetEnableBehaviourForLua(engine::Component& component, bool enable);

    /// Puts the names from `trans` upwards in front of `path`: to the root, or to just below `endNodeName`.
    static void GetNodePath(const engine::Transform& trans, std::string& path, std::string_view endNodeName = {});
    /// The object at the path `name` below `parent`, or else the first of that name, `parent` included.
    static engine::Handle<engine::GameObject> Control(std::string_view name, engine::Handle<engine::GameObject> parent,
                                                      bool includeInactive = true);

    /// Throws when the activity fails.
    static int GetBatteryLevel();
    static void SetBrightnessLua(float val);
    static float GetBrightnessLua();
    static void ResetBrightnessLua();
    static bool IsNetConnectSuccess();

    /// The engine's log.
    static void EnableLog(bool isEnable);
    /// The SDK facade starts the crash reporter; scripts still call this.
    static void InitSetUpBugly(std::string_view /*id*/) {}
};

}  // namespace BraskEngine
