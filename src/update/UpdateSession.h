#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "update/files/Md5Data.h"
#include "update/flow/ServerUpdateData.h"

namespace BraskClient {

class UpdateFileMgr;

/// Scripts and the check screen know these numbers.
enum class EUpdateState {
    EUpdateState_GetUpdateListFile,
    EUpdateState_GetVersionUpdateFile,
    EUpdateState_DownLoadUpdateFile,
    EUpdateState_ExtractResource,
    EUpdateState_ExtractFile,
    EUpdateState_InitShared,
    EUpdateState_ExtractFirstEnter,
    EUpdateState_ExtractFirstOver,
    EUpdateState_FinishAll,
};

/// The outcome of a version check.
enum class WebResponseState {
    TIMEOUT,
    NO_UPDATE,
    HAS_UPDATE,
    HAS_NEWPAKCAGE,
    CANT_FIND_URL,
    NO_ENOUGTH_SPACE,
    ReversionException,
};

/// The errors that the check screen shows, by their ids in the string table.
enum class StartUpError {
    None = 0,
    NoVersionFile = 10053,
    BadVersionFile = 10054,
    NoMd5List = 10055,
    BadMd5List = 10056,
};

/// What the stages of the update share. It belongs to the main thread, but for `mDownloadBytes`.
struct UpdateSession {
    EUpdateState mEUpdateState = EUpdateState::EUpdateState_GetUpdateListFile;
    WebResponseState m_RequestWebStatus = WebResponseState::TIMEOUT;
    StartUpError mErrorCodeID = StartUpError::None;

    /// The zip stages that are still due.
    bool mIsPackageUpdate = false;
    bool mIsAudioUpdate = false;
    bool mIsPatchUpdate = false;
    /// All lists and files come from the internal development server.
    bool m_useInternal = false;

    std::optional<ServerUpdateData> _serverUpdateData;
    std::shared_ptr<Md5Data> _md5Data;
    /// Never null.
    std::shared_ptr<UpdateFileMgr> m_UpFileMgr;
    /// The scripts that the new script bundle brings. They are recorded once it is in place.
    std::vector<Md5Data::FileVerInfoPtr> cacheLuaAry;

    int64_t m_needAvailableSpace = 0;
    int64_t mTotleBytes = 0;
    std::atomic<int64_t> mDownloadBytes = 0;
};

}  // namespace BraskClient
