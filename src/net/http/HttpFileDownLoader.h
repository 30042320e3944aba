#pragma once

#include <memory>
#include <string>

#include "engine/scene/Routine.h"
#include "engine/script/LuaFunction.h"

namespace BraskClient {

/// Fetches one file into the persistent folder, 128 bytes a frame, and resumes what an earlier attempt has left when
/// its last bytes are the server's; a file longer than the server's, or with another end, is fetched whole.
/// It is held by `std::shared_ptr`, and its routine keeps it alive. Exactly one of the events is raised, with the
/// file's name; Lua is then told whether it succeeded. Any failure counts, a local one too, so that the caller always
/// hears and the name is free for another try.
class HttpFileDownLoader : public std::enable_shared_from_this<HttpFileDownLoader> {
public:
    engine::Routine DownLoadFile(std::string url, std::string downloadFilename, engine::LuaFunction callback);

    engine::Event<const std::string&> OnTaskCompletedEvent;
    engine::Event<const std::string&> OnTaskFailEvent;
};

}  // namespace BraskClient
