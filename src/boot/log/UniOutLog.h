#pragma once

#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"

namespace BraskClient {

class LogUI;

/// Decides by the package's version type whether developers' views may show. As a component, on the object "LogNode",
/// it shows the versions at the top of the screen, copies the engine's log into the file, and opens the log viewer
/// after three quick taps on those versions.
class UniOutLog : public engine::Behaviour {
    BRASK_CLASS(UniOutLog, engine::Behaviour)

public:
    static inline bool IsNeedShow = false;
    static inline std::string VersionType;
    /// The package declares an update package.
    static inline bool HasPackageUpdate = false;

    static bool IsNeedShowLog(std::string_view curVersionType);
    /// Reads the package's build stamp and `HasPackageUpdate`.
    static engine::Routine GetPackageAddVer();

protected:
    void Awake() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    static void HandleLog(engine::LogType type, std::string_view logString, std::string_view stackTrace);
    static void OfferInternalDownload(float left);

    bool ShowGui = false;
    bool m_sendDebugLog = false;  ///< A script asks for the managers' state in the log.
    float mShowCount = 0;         ///< Taps, which wear off by one a second.
    int m_listener = 0;
    engine::Handle<LogUI> mLogUI;
};

}  // namespace BraskClient
