#pragma once

#include <string>

#include "engine/base/Settings.h"

/// What a package is built with: the ids under which the SDKs and the web services know it.
namespace BraskClient::SdkSettings {

using engine::Settings;

inline bool IsChannelBuild() {
    return Settings::GetBool("sdk.isVQSDK", true);
}
inline std::string CrashReporterId() {
    return Settings::GetString("sdk.crashReporterId", "0000000000");
}
/// The operator id of the base package.
inline std::string BaseOperatorId() {
    return Settings::GetString("sdk.mubaoId", "1000");
}
/// The one package whose activation is reported for advertising.
inline std::string AdvertisedPackage() {
    return Settings::GetString("sdk.advertisedPackage", "com.zelvane.xtrvk_dj");
}

/// These three stand in where the publishing SDK gives no ids.
inline std::string GameId() {
    return Settings::GetString("sdk.gameId", "100");
}
inline std::string OperatorId() {
    return Settings::GetString("sdk.operatorId", "2000");
}
inline std::string PackageId() {
    return Settings::GetString("sdk.packageId", "1");
}

inline std::string AppIdSuffix() {
    return Settings::GetString("sdk.appIdSuffix", "001");
}
/// A secret that is shared with the survey service.
inline std::string SurveySalt() {
    return Settings::GetString("sdk.surveySalt");
}

}  // namespace BraskClient::SdkSettings
