#pragma once

#include <string>
#include <string_view>

#include "core/Define.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/web/WebRequest.h"

// What the zip stages' sources share.
namespace BraskClient::zips {

constexpr int kCheckingCaption = 10016;

inline std::string DownloadRoot() {
    return Define::DownLoadPath();
}

inline std::string PlatformFolder() {
    return engine::Text::ToLower(Define::PlatformCode);
}

inline void MakeFolderOf(const std::string& path) {
    engine::Files::MakeFolders(engine::Files::FolderOf(path));
}

/// The text of a failed zip request, after `prefix`; `infix` comes before each kind of error.
inline std::string FailureText(std::string_view prefix, std::string_view infix, const engine::WebRequest& request) {
    std::string text(prefix);
    if (request.IsHttpError()) {
        text += engine::Concat(infix, " HTTP ERROR; ");
    } else if (request.IsNetworkError()) {
        text += engine::Concat(infix, " NETWORK ERROR; ");
    }
    if (!request.ErrorText().empty()) {
        text += engine::Concat(infix, "webRequest.error", request.ErrorText());
    }
    return text;
}

}  // namespace BraskClient::zips
