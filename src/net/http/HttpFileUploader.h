#pragma once

#include <memory>
#include <string>

#include "engine/scene/Routine.h"
#include "engine/script/LuaTable.h"
#include "engine/web/WebForm.h"

namespace BraskClient {

/// Posts one file, as the part "file" of a form. It is held by `std::shared_ptr`, and its routine keeps it alive.
/// Exactly one of the events is raised, with the remote name, also for a local file that cannot be read, so that the
/// name is free for another try. Lua is called on success only.
class HttpFileUploader : public std::enable_shared_from_this<HttpFileUploader> {
public:
    /// The file's part follows those of `formData`.
    engine::Routine UpLoadFile(std::string url, std::string remoteFileName, std::string localFilePath,
                               engine::WebForm formData, engine::LuaFunction callback);
    /// Starts an upload to the object storage, with signed fields from `tab`. Throws when an entry is missing.
    /// Without an account, the game's id is the setting "upload.gameId".
    void UpLoadOssFile(std::string remoteFileName, std::string localFilePath, const engine::LuaTable& tab,
                       engine::LuaFunction callback);

    engine::Event<const std::string&> OnTaskCompletedEvent;
    engine::Event<const std::string&> OnTaskFailEvent;
};

}  // namespace BraskClient
