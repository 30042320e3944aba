#pragma once

#include <optional>
#include <string>

#include "engine/object/Delegate.h"

namespace engine {
class Behaviour;
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace BraskClient {

/// What the managers high up know and the folders below them need. Each value names its owner, which alone writes or
/// connects it, and which shows it to scripts. Main thread only.
struct GameState {
    // The game manager's.
    static inline engine::Handle<engine::Behaviour> GameManager;
    static inline bool IsDestroy = false;  ///< The process is shutting down.
    static inline bool CanReadUserData = false;
    static inline bool IsSDKInit = true;  ///< The publishing SDK is in use.
    static inline bool IsEditor = false;
    /// Whether the device is an emulator; asked of quality grading once.
    static inline engine::Delegate<bool()> IsSimulator;
    static inline std::string CurVersionType;  ///< The text of "VersionType.txt", as it stands.
    static inline std::string CurResVertionType;
    static inline std::string CurPackageName;
    static inline std::string token;  ///< The login's, which signs uploads.
    static inline engine::Handle<engine::Camera> UICamera;
    /// The cut-scene camera, or null while the scene lacks it.
    static inline engine::Delegate<engine::Handle<engine::Camera>()> GetPlotCamera;

    // Quality grading's.
    /// Whether the device is an emulator; tests false while grading does not exist.
    static inline engine::Delegate<bool()> GradeIsSimulator;

    // The log viewer's.
    static inline std::optional<std::string> VersionAdd;  ///< The package's build stamp, none when it has none.

    // The update manager's. They give the empty text while it does not exist.
    static inline engine::Delegate<std::string()> GetCurResVersionType;
    static inline engine::Delegate<std::string()> GetCurVersion;
    static inline engine::Delegate<std::string()> GetPackageVersion;
    static inline bool IsFirstLoadGame = false;  ///< This is the first run after the installation.

    /// What the log viewer shows and log uploads are named by: the resources' version once the user data may be read,
    /// else the package's, and the build stamp.
    static std::string VersionText() {
        const bool knowsResources = GameManager && CanReadUserData;
        return (knowsResources ? GetCurVersion() : GetPackageVersion()) + VersionAdd.value_or("");
    }

    // The player controller's and the camera controller's.
    static inline engine::Delegate<engine::Handle<engine::Transform>()> GetLocalPlayer;
    /// Whether the object carries the local player's enabled controller, in itself or below.
    static inline engine::Delegate<bool(engine::GameObject&)> IsLocalPlayer;
    static inline engine::Delegate<engine::Handle<engine::Camera>()> GetGameCamera;
    /// The transform that the camera controller turns: its local x angle is the camera's pitch.
    static inline engine::Delegate<engine::Handle<engine::Transform>()> GetGameCameraController;
    /// Sets the game camera's zoom to drive the main light's shadow distance itself.
    static inline engine::Delegate<void(bool)> SetAutoUpdateShadow;
};

}  // namespace BraskClient
